/*
 * Checks how DocumentsFolder and ResourceFolder choose their paths. A folder given through the
 * setter wins; otherwise an absolute XDG_DATA_HOME is used, then HOME's .local/share, each with
 * chess appended and created along with its parents. EnvironmentGuard swaps the variables and
 * restores them at scope end, and the fixture clears any given documents folder around every test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "EnvironmentGuard.h"
#include "platform/Folders.h"
#include "platform/TemporaryFolder.h"

namespace {

bool IsFolder(const std::string& path) {
  return std::filesystem::is_directory(path);
}

class DocumentsFolderDefaults : public testing::Test {
 protected:
  // An empty folder lets the defaults apply, as the tests below expect. Clearing it in TearDown as
  // well keeps the folder given in AGivenFolderWinsAndIsCreated out of later tests.
  void SetUp() override { SetDocumentsFolder(""); }
  void TearDown() override { SetDocumentsFolder(""); }

  TemporaryFolder m_temporary;
};

TEST_F(DocumentsFolderDefaults, XdgDataHomeComesFirstAndIsCreatedWithItsParents) {
  const std::string dataHome = m_temporary.File("deep/data");
  EnvironmentGuard xdg("XDG_DATA_HOME", dataHome.c_str());
  EnvironmentGuard home("HOME", m_temporary.File("home").c_str());
  // deep/data does not exist yet. The checks below therefore show the chess folder is made with
  // its parents, and that HOME is left alone once XDG_DATA_HOME is usable.
  EXPECT_FALSE(IsFolder(dataHome));
  EXPECT_EQ(DocumentsFolder(), dataHome + "/chess");
  EXPECT_TRUE(IsFolder(dataHome + "/chess"));
  EXPECT_FALSE(IsFolder(m_temporary.File("home")));
}

TEST_F(DocumentsFolderDefaults, HomeWhenXdgDataHomeIsUnsetEmptyOrRelative) {
  EnvironmentGuard home("HOME", m_temporary.Path().c_str());
  const std::string expected = m_temporary.File(".local/share/chess");
  // nullptr unsets the variable rather than leaving it empty. Each guard lives for one pass, so
  // the three values are tried one at a time.
  for (const char* xdg : {static_cast<const char*>(nullptr), "", "relative/data"}) {
    EnvironmentGuard guard("XDG_DATA_HOME", xdg);
    EXPECT_EQ(DocumentsFolder(), expected) << (xdg ? xdg : "(unset)");
  }
  EXPECT_TRUE(IsFolder(expected));
}

TEST_F(DocumentsFolderDefaults, NoFolderWithoutXdgDataHomeOrHome) {
  EnvironmentGuard xdg("XDG_DATA_HOME", nullptr);
  EnvironmentGuard home("HOME", nullptr);
  testing::internal::CaptureStdout();
  EXPECT_EQ(DocumentsFolder(), "");
  EXPECT_NE(testing::internal::GetCapturedStdout().find("no documents folder"), std::string::npos);
}

TEST_F(DocumentsFolderDefaults, AFileInTheWayGivesNoFolderAndNamesIt) {
  const std::string blocker = m_temporary.File("blocker");
  std::ofstream(blocker) << "not a folder";
  EnvironmentGuard xdg("XDG_DATA_HOME", blocker.c_str());
  testing::internal::CaptureStdout();
  EXPECT_EQ(DocumentsFolder(), "");
  // The message names the folder that could not be made beneath the file, blocker/chess.
  EXPECT_NE(testing::internal::GetCapturedStdout().find(blocker + "/chess"), std::string::npos);
}

TEST_F(DocumentsFolderDefaults, AGivenFolderWinsAndIsCreated) {
  EnvironmentGuard xdg("XDG_DATA_HOME", m_temporary.File("xdg").c_str());
  const std::string given = m_temporary.File("given/docs");
  // Both trailing slashes are dropped from the given path.
  SetDocumentsFolder(given + "//");
  EXPECT_EQ(DocumentsFolder(), given);
  EXPECT_TRUE(IsFolder(given));
  EXPECT_FALSE(IsFolder(m_temporary.File("xdg")));
}

TEST(ResourceFolder, DefaultsToResourcesBesideTheExecutable) {
  SetResourceFolder("");
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(ResourceFolder(), (executable.parent_path() / "resources").string());
}

TEST(ResourceFolder, AGivenFolderWinsWithoutTrailingSlash) {
  // The trailing slash is dropped, but a lone root slash is kept.
  SetResourceFolder("/opt/chess/resources/");
  EXPECT_EQ(ResourceFolder(), "/opt/chess/resources");
  SetResourceFolder("/");
  EXPECT_EQ(ResourceFolder(), "/");
  SetResourceFolder("");
}

}  // namespace
