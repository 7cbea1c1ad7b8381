/*
 * Checks where resource and documents paths point, that the documents folder is created on demand,
 * and that OpenURL hands only non-empty addresses to the shell bridge. The folder setters change
 * process-wide state, so each test sets the folder back to empty before it ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Paths.h"
#include "platform/Folders.h"
#include "platform/RecordingShellBridge.h"
#include "platform/ShellBridge.h"
#include "platform/TemporaryFolder.h"

namespace {

TEST(ResourcePath, IsTheResourceFolderWithOneSlash) {
  // The trailing slash given here must come back once, not doubled, when a relative name is
  // appended.
  SetResourceFolder("/opt/chess/resources/");
  EXPECT_EQ(ResourcePath(), "/opt/chess/resources/");
  EXPECT_EQ(ResourcePath() + "data/font/TIMCYR.TTF", "/opt/chess/resources/data/font/TIMCYR.TTF");
  SetResourceFolder("");
  // With no folder set, the path falls back to a "resources" folder beside the running executable,
  // which Linux names through /proc/self/exe.
  const std::string beside = ResourcePath();
  EXPECT_EQ(beside,
            std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/resources/");
}

TEST(DocumentsPath, NamesAFileInTheDocumentsFolderCreatingTheFolder) {
  TemporaryFolder temporary;
  const std::string documents = temporary.File("documents");
  SetDocumentsFolder(documents + "/");
  EXPECT_EQ(DocumentsPath("config.cfg"), documents + "/config.cfg");
  EXPECT_TRUE(std::filesystem::is_directory(documents));
  EXPECT_EQ(DocumentsPath(""), documents + "/");
  const std::string longName(5000, 'n');  // no buffer cuts a long path short
  EXPECT_EQ(DocumentsPath(longName), documents + "/" + longName);
  SetDocumentsFolder("");
}

TEST(DocumentsPath, EmptyWhenNoDocumentsFolderCanBeMade) {
  TemporaryFolder temporary;
  const std::string notAFolder = temporary.File("file");
  // A regular file sits where the folder should be, so creating the folder there cannot succeed.
  std::ofstream(notAFolder) << "x";
  SetDocumentsFolder(notAFolder);
  testing::internal::CaptureStdout();
  EXPECT_EQ(DocumentsPath("config.cfg"), "");
  // The failure is printed on stdout and names the path that could not be made.
  EXPECT_NE(testing::internal::GetCapturedStdout().find(notAFolder), std::string::npos);
  SetDocumentsFolder("");
}

// A page whose address the shell was not given opens nothing, not an empty browser.
TEST(OpenURL, HandsTheAddressToTheShellButNeverAnEmptyOne) {
  RecordingShellBridge recorder;
  // The recorder stands in for the shell only while `scoped` lives, and it logs each call as
  // "goWeb <address>".
  ScopedShellBridge scoped(recorder);
  OpenURL("http://127.0.0.1/apps");
  OpenURL("");
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"goWeb http://127.0.0.1/apps"}));
}

TEST(OpenURL, WithoutAShellNothingHappens) {
  // There are no expectations: the test passes if OpenURL returns without a shell bridge
  // installed.
  OpenURL("http://127.0.0.1/");
}

}  // namespace
