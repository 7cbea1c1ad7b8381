// The resource generator as a program: the same files from every run, and a clear failure
// when it cannot write.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "GeneratedResources.h"

namespace {

// Collects every regular file below root as a path relative to root, so two runs in different
// temporary folders compare by the same names; the set keeps them sorted for the equality check.
std::set<std::string> FilesUnder(const std::string& root) {
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) {
      files.insert(std::filesystem::relative(entry.path(), root).string());
    }
  }
  return files;
}

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string.
std::string Contents(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(AssetgenRun, TwoRunsWriteIdenticalFiles) {
  GeneratedResources first;
  GeneratedResources second;
  ASSERT_TRUE(first.Succeeded());
  ASSERT_TRUE(second.Succeeded());
  const std::set<std::string> files = FilesUnder(first.Root());
  EXPECT_EQ(files, FilesUnder(second.Root()));
  // More than 100 files keeps two runs that both wrote almost nothing from passing as identical.
  EXPECT_GT(files.size(), 100u);
  for (const std::string& file : files) {
    EXPECT_TRUE(Contents(first.Path(file)) == Contents(second.Path(file))) << file << " differs";
  }
}

TEST(AssetgenRun, FailsWhenTheFolderCannotBeWritten) {
  const TemporaryFolder temp;
  // A plain file where the resource folder should go.
  const std::string blocked = temp.File("resources");
  // The tool must report this as exit status 1.
  std::ofstream(blocked) << "not a folder";
  EXPECT_EQ(RunAssetgen({blocked}), 1);
}

TEST(AssetgenRun, RefusesUnknownArguments) {
  const TemporaryFolder temp;
  // No arguments at all and unknown options both give exit status 2.
  EXPECT_EQ(RunAssetgen({}), 2);
  EXPECT_EQ(RunAssetgen({temp.File("out"), "--only", "pieces,paintings"}), 2);
  EXPECT_EQ(RunAssetgen({temp.File("out"), "--colour"}), 2);
  // The refusal comes before anything is written: the output folder is never created.
  EXPECT_FALSE(std::filesystem::exists(temp.File("out")));
}
