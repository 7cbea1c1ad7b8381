/*
 * Tests the settings-file reader and its typed getters. ReadIniFile turns file text into a
 * key-to-value map under the line rules shown by the cases. GetIniInt and GetIniDouble parse the
 * leading number of a value, saturate at the type's range and fall back to a default for a missing
 * key. ReadEngineIniFile looks for a regular Stilb.ini in the current directory before the given
 * resource folder. The CurrentDirectory helper moves the working directory for those tests and
 * puts it back when it goes out of scope.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cfloat>
#include <string>

#include "platform/TemporaryFolder.h"
#include "stilb/inifile.h"

namespace {

IniMap ReadText(const std::string& text) {
  // The text is written to a fresh folder's Stilb.ini, so each case reads only its own file.
  const TemporaryFolder folder;
  return ReadIniFile(folder.Write("Stilb.ini", text));
}

struct LineCase {
  std::string text;
  IniMap expected;
};

TEST(IniFile, ReadsKeysAndValuesByTheLineRules) {
  const std::string longValue(253, 'x');
  // The rules: a line needs an '=', and the split is at the first one. An empty value drops the
  // line, while an empty key is kept. Blanks are not trimmed and a later duplicate wins. CR before
  // LF and a last line without a newline are read. Lines starting with ';' are ordinary keys, and
  // "#x" is dropped only for lacking '='.
  const LineCase cases[] = {
      {"Material=60\n", {{"Material", "60"}}},
      {"no equals sign\n", {}},
      {"PruningMargin1=\n", {}},
      {"=5\n", {{"", "5"}}},
      {"a=b=c\n", {{"a", "b=c"}}},
      {"Material = 60\n", {{"Material ", " 60"}}},
      {"Material=60\nMaterial=70\n", {{"Material", "70"}}},
      {"HashMB=8\r\nMobility=40\r\n", {{"HashMB", "8"}, {"Mobility", "40"}}},
      {"Last=3", {{"Last", "3"}}},
      {"Cr=1\r", {{"Cr", "1"}}},
      {"\n\n;comment=yes\n#x\n", {{";comment", "yes"}}},
      {"Key=1\n\nOther=2\n", {{"Key", "1"}, {"Other", "2"}}},
      // 255 characters make one piece; the rest of the line is a line of its own.
      {"K=" + longValue + "Z=7\n", {{"K", longValue}, {"Z", "7"}}},
      {"", {}},
      {std::string("A=1\0tail\nB=2\n", 13), {{"A", "1"}, {"B", "2"}}},
  };
  for (const LineCase& c : cases) {
    EXPECT_EQ(ReadText(c.text), c.expected) << "file text: " << c.text;
  }
}

TEST(IniFile, MissingFileGivesAnEmptyMap) {
  const TemporaryFolder folder;
  EXPECT_TRUE(ReadIniFile(folder.Path() + "/absent.ini").empty());
  // A directory path reads as an empty map, just like a missing file.
  EXPECT_TRUE(ReadIniFile(folder.Path()).empty());
}

TEST(IniFile, IntegersTakeTheLeadingNumberAndSaturate) {
  const struct {
    const char* value;
    int32_t expected;
  } cases[] = {
      {"60", 60},
      {"  -12abc", -12},
      {"+7", 7},
      {"abc", 0},
      {"1e3", 1},
      {"0x10", 0},
      {"2147483647", 2147483647},
      {"2147483648", 2147483647},
      {"99999999999999999999999", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"-99999999999999999999999", -2147483647 - 1},
      {"60\r", 60},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetIniInt({{"Key", c.value}}, "Key", 50), c.expected) << "value " << c.value;
  }
  // The default 50 is returned only when the key is missing.
  EXPECT_EQ(GetIniInt({{"Other", "1"}}, "Key", 50), 50);
  EXPECT_EQ(GetIniInt({{"key", "1"}}, "Key", 50), 50) << "keys are case-sensitive";
}

TEST(IniFile, RealsTakeTheLeadingNumberSaturateAndRefuseNanAndInfinity) {
  const struct {
    const char* value;
    double expected;
  } cases[] = {
      {"8", 8.0},           {"2.5MB", 2.5}, {" -0.25", -0.25},  {"abc", 0.0},  {"1e999", DBL_MAX},
      {"-1e999", -DBL_MAX}, {"nan", 32.0},  {"NAN(123)", 32.0}, {"inf", 32.0}, {"-Infinity", 32.0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetIniDouble({{"HashMB", c.value}}, "HashMB", 32.0), c.expected)
        << "value " << c.value;
  }
  EXPECT_EQ(GetIniDouble({}, "HashMB", 16.0), 16.0);
}

// Runs a test body with the current directory moved to a folder, and moves it back.
class CurrentDirectory {
 public:
  explicit CurrentDirectory(const std::string& path) {
    // getcwd with a null buffer and size 0 allocates the path, hence the free. If it fails, "/" is
    // the directory to return to.
    char* previous = getcwd(nullptr, 0);
    m_previous = previous == nullptr ? "/" : previous;
    free(previous);
    EXPECT_EQ(chdir(path.c_str()), 0);
  }
  // Restores the directory even when the test body fails, so later tests see the original current
  // directory.
  ~CurrentDirectory() { EXPECT_EQ(chdir(m_previous.c_str()), 0); }

 private:
  std::string m_previous;
};

TEST(IniFile, EngineSettingsComeFromTheCurrentDirectoryFirst) {
  const TemporaryFolder current;
  const TemporaryFolder resources;
  resources.Write("Stilb.ini", "Material=70\n");
  {
    const CurrentDirectory inside(current.Path());
    // With no Stilb.ini in the current directory, the resource folder's file is read.
    EXPECT_EQ(ReadEngineIniFile(resources.Path()), (IniMap{{"Material", "70"}}));
    current.Write("Stilb.ini", "Mobility=40\n");
    // Once the current directory has its own Stilb.ini, that file is used and the resource file is
    // not merged in.
    EXPECT_EQ(ReadEngineIniFile(resources.Path()), (IniMap{{"Mobility", "40"}}));
  }
  const TemporaryFolder empty;
  const CurrentDirectory inside(empty.Path());
  EXPECT_TRUE(ReadEngineIniFile(empty.Path() + "/none").empty());
  // An empty resource path with no local file gives an empty map.
  EXPECT_TRUE(ReadEngineIniFile("").empty());
}

TEST(IniFile, OnlyARegularFileCountsAsTheSettingsFile) {
  // A folder reads as empty and a pipe nobody writes to would block the engine start; either
  // must leave the way open to the resource folder's file.
  const TemporaryFolder current;
  const TemporaryFolder resources;
  resources.Write("Stilb.ini", "Material=70\n");
  const CurrentDirectory inside(current.Path());
  // A directory named Stilb.ini in the current directory must be passed over for the resource
  // file.
  ASSERT_EQ(mkdir("Stilb.ini", 0700), 0);
  EXPECT_EQ(ReadEngineIniFile(resources.Path()), (IniMap{{"Material", "70"}}));
  ASSERT_EQ(rmdir("Stilb.ini"), 0);
  // So must a FIFO. Opening it for reading would block with no writer.
  ASSERT_EQ(mkfifo("Stilb.ini", 0600), 0);
  EXPECT_EQ(ReadEngineIniFile(resources.Path()), (IniMap{{"Material", "70"}}));
  // ReadIniFile given the FIFO directly also returns an empty map instead of blocking.
  EXPECT_TRUE(ReadIniFile("Stilb.ini").empty());
}

}  // namespace
