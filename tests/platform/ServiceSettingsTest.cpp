/*
 * Tests ServiceSettings, a file of `key = value` lines under [section] headings that turns the
 * program's services on, and the process-wide choice of which settings Services() serves. The
 * reading tests cover trimming, comments, broken lines reported by number alone, a byte-order
 * mark, unknown keys, and refusal of missing, folder or oversized paths. Services() reads the file
 * named by SetServicesFile or --services. When that name is empty, it reads kServicesFileName in
 * the documents folder. A live ScopedServiceSettings overrides both. ServiceOff prints each reason
 * once for the settings in use. Tests that set the folder or file reset them to "" at the end, so
 * later tests start from defaults.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/CommandLine.h"
#include "platform/Folders.h"
#include "platform/ServiceSettings.h"
#include "platform/TemporaryFolder.h"

namespace {

TEST(ServiceSettingsTest, ReadsKeysBySectionAndSkipsCommentsAndBrokenLines) {
  TemporaryFolder folder;
  const std::string path = folder.Write("services.ini",
                                        "# the maker's servers\r\n"
                                        "site = https://example.test/\r\n"
                                        "[news]\n"
                                        "  feed =  https://example.test/feed.xml  \n"
                                        "; no value here\n"
                                        "not a setting\n"
                                        "= nameless\n"
                                        "empty =\n"
                                        "[ads ]\n"
                                        "banner = a=b=c\n");
  testing::internal::CaptureStdout();
  const ServiceSettings settings = ServiceSettings::ReadFile(path);
  const std::string output = testing::internal::GetCapturedStdout();

  EXPECT_EQ(settings.Get("site"), "https://example.test/");
  EXPECT_EQ(settings.Get("news.feed"), "https://example.test/feed.xml");
  EXPECT_EQ(settings.Get("ads.banner"), "a=b=c");
  // A key with an empty value counts as absent.
  EXPECT_FALSE(settings.Has("news.empty"));
  EXPECT_FALSE(settings.Has("feed"));
  // A key that is missing reads as the empty string.
  EXPECT_EQ(settings.Get("nothing"), "");
  EXPECT_NE(output.find("line 6 is not `key = value`"), std::string::npos) << output;
  EXPECT_NE(output.find("line 7 is not `key = value`"), std::string::npos) << output;
  // Messages name only the line number, never the line's text.
  EXPECT_EQ(output.find("nameless"), std::string::npos) << "a line's text is never printed";
}

TEST(ServiceSettingsTest, MissingFolderOrHugeFileLeavesEveryServiceOff) {
  TemporaryFolder folder;
  // A folder and a missing file both read as no settings.
  EXPECT_FALSE(ServiceSettings::ReadFile(folder.Path()).Has("site"));
  EXPECT_FALSE(ServiceSettings::ReadFile(folder.File("absent.ini")).Has("site"));
  // The file of 9 + 100000 bytes is refused whole, even its valid first line.
  const std::string huge = folder.Write("huge.ini", "site = x\n" + std::string(100000, '#'));
  testing::internal::CaptureStdout();
  EXPECT_FALSE(ServiceSettings::ReadFile(huge).Has("site"));
  EXPECT_NE(testing::internal::GetCapturedStdout().find("larger than any settings file"),
            std::string::npos);
}

TEST(ServiceSettingsTest, TheNamedFileOrTheDocumentsFolderServes) {
  TemporaryFolder documents;
  TemporaryFolder elsewhere;
  documents.Write(kServicesFileName, "site = from-documents\n");
  const std::string named = elsewhere.Write("mine.ini", "site = from-option\n");
  SetDocumentsFolder(documents.Path());
  // An empty name means no file is named, so the documents folder's kServicesFileName serves.
  SetServicesFile("");
  EXPECT_EQ(Services().Get("site"), "from-documents");
  SetServicesFile(named);
  EXPECT_EQ(Services().Get("site"), "from-option");
  {
    // While `scoped` lives, its map replaces any file.
    ScopedServiceSettings scoped(std::map<std::string, std::string>{{"site", "from-test"}});
    EXPECT_EQ(Services().Get("site"), "from-test");
  }
  EXPECT_EQ(Services().Get("site"), "from-option");
  // Both global settings are reset so later tests start from the defaults.
  SetServicesFile("");
  SetDocumentsFolder("");
}

TEST(ServiceSettingsTest, TheServicesOptionNamesTheFile) {
  TemporaryFolder folder;
  const std::string named = folder.Write("mine.ini", "site = from-option\n");
  const char* argv[] = {"chess", "--services", named.c_str(), "--documents", folder.Path().c_str()};
  const PlatformOptions options = ParsePlatformOptions(5, argv);
  ASSERT_EQ(options.services, named);
  ASSERT_TRUE(ApplyPlatformOptions(options));
  EXPECT_EQ(Services().Get("site"), "from-option");
  // Options parsed from the program name alone carry no --services. Applying them drops the named
  // file, so site is gone.
  ASSERT_TRUE(ApplyPlatformOptions(ParsePlatformOptions(1, argv)));
  EXPECT_FALSE(Services().Has("site"));
}

// Other settings may turn the service off for another reason, which the person must read.
TEST(ServiceSettingsTest, AServiceSaysOnceThatItIsOffWhileTheSameSettingsAreInUse) {
  const ScopedServiceSettings first({});
  testing::internal::CaptureStdout();
  ServiceOff("news-test", "no news.feed in services.ini");
  // The same reason, repeated while the same settings are in use, prints nothing.
  ServiceOff("news-test", "no news.feed in services.ini");
  {
    // Other settings in use count as a new occasion, so their reason prints once.
    const ScopedServiceSettings other(std::map<std::string, std::string>{{"news.site", "x"}});
    ServiceOff("news-test", "the site answers no feed");
    ServiceOff("news-test", "the site answers no feed");
  }
  // When `other` ends, the first settings come back, and the earlier reason is printed again.
  ServiceOff("news-test", "no news.feed in services.ini");
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "news-test: off (no news.feed in services.ini)\n"
            "news-test: off (the site answers no feed)\n"
            "news-test: off (no news.feed in services.ini)\n");
}

// Editors that save UTF-8 with a byte-order mark put it before the first section's heading.
TEST(ServiceSettingsTest, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
  TemporaryFolder folder;
  const std::string path =
      folder.Write("services.ini", "\xEF\xBB\xBF[news]\nfeed = https://example.test/feed\n");
  testing::internal::CaptureStdout();
  const ServiceSettings settings = ServiceSettings::ReadFile(path);
  // With the mark skipped, the heading parses and no line is reported.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(settings.Get("news.feed"), "https://example.test/feed");
}

// A misspelt section or key would otherwise leave its service off without a word.
TEST(ServiceSettingsTest, UnknownSectionsAndKeysAreNamedInOneLine) {
  TemporaryFolder folder;
  // Expected: site outside any section is unknown; [newz] is named once as a section, not key by
  // key; news.fed is a misspelt key; case matters, so phonebanner differs from phoneBanner; a
  // control byte in a name prints as '?'. Names come in file order, on one line that begins with
  // the path.
  const std::string path = folder.Write("mine.ini",
                                        "site = a\n"
                                        "[newz]\n"
                                        "feed = b\n"
                                        "site = c\n"
                                        "[news]\n"
                                        "fed = d\n"
                                        "site = e\n"
                                        "[ads]\n"
                                        "phoneBanner = f\n"
                                        "phonebanner = g\n"
                                        "[news]\n"
                                        "\x1b[31m = h\n");
  testing::internal::CaptureStdout();
  const ServiceSettings settings = ServiceSettings::ReadFile(path);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            path +
                ": unknown sections and keys are passed over: site, [newz], news.fed, "
                "ads.phonebanner, news.?[31m\n");
  // Unknown entries are still stored.
  EXPECT_EQ(settings.Get("news.site"), "e");
  EXPECT_EQ(settings.Get("newz.feed"), "b") << "kept all the same";
}

// With --services FILE, the lines about the settings name that file.
TEST(ServiceSettingsTest, LinesAboutTheSettingsNameTheFileRead) {
  TemporaryFolder folder;
  const std::string named = folder.Write("mine.ini", "");
  SetServicesFile(named);
  // Once a file is named, ServicesFileName returns its path.
  EXPECT_EQ(ServicesFileName(), named);
  testing::internal::CaptureStdout();
  // A reason's mention of services.ini is printed with the name ServicesFileName gives, here the
  // named path.
  ServiceOff("news-test", "no [news] feed in services.ini");
  SetServicesFile("");
  EXPECT_EQ(ServicesFileName(), "services.ini");
  ServiceOff("news-test", "no [news] feed in services.ini");
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "news-test: off (no [news] feed in " + named +
                ")\n"
                "news-test: off (no [news] feed in services.ini)\n");
}

}  // namespace
