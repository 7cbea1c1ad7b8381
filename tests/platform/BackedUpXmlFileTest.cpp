#include <gtest/gtest.h>
#include <tinyxml.h>

#include <filesystem>
#include <string>

#include "platform/BackedUpXmlFile.h"
#include "platform/TemporaryFolder.h"

namespace {

// A file of a kind whose "n" attribute must not be negative, as a saved game's moves must be
// moves.
std::string NegativeIsDamage(const TiXmlElement& root) {
  int n = 0;
  root.QueryIntAttribute("n", &n);
  return n < 0 ? "n is negative" : "";
}

std::string Whole(int n) {
  return "<Root n=\"" + std::to_string(n) + "\" />\n";
}

TiXmlDocument Document(int n) {
  TiXmlDocument document;
  TiXmlElement root("Root");
  root.SetAttribute("n", n);
  document.InsertEndChild(root);
  return document;
}

class BackedUpXmlFileTest : public testing::Test {
 protected:
  BackedUpXmlFile File() const { return BackedUpXmlFile(m_path, "Root", 1000, NegativeIsDamage); }
  // The "n" of what Load gives, -100 for nothing; the console's lines in `output`.
  int Load(std::string& output) const {
    TiXmlDocument document;
    testing::internal::CaptureStdout();
    const TiXmlElement* root = File().Load(document, "carrying on");
    output = testing::internal::GetCapturedStdout();
    int n = -100;
    if (root != nullptr) {
      root->QueryIntAttribute("n", &n);
    }
    return n;
  }

  TemporaryFolder m_folder;
  std::string m_path = m_folder.File("file.xml");
  std::string m_backup = m_path + ".bak";
};

TEST_F(BackedUpXmlFileTest, EachSaveKeepsTheFileBeforeAsTheBackup) {
  ASSERT_TRUE(File().Save(Document(1)));
  EXPECT_FALSE(std::filesystem::exists(m_backup));
  ASSERT_TRUE(File().Save(Document(2)));
  ASSERT_TRUE(File().Save(Document(3)));
  EXPECT_EQ(m_folder.Read("file.xml"), Whole(3));
  EXPECT_EQ(m_folder.Read("file.xml.bak"), Whole(2));
}

// The backup is the last good save: a damaged file, whether it does not parse or the kind's
// own check refuses it, is replaced without taking the backup's place.
TEST_F(BackedUpXmlFileTest, ADamagedFileNeverReplacesTheBackup) {
  for (const std::string& damaged : {Whole(2).substr(0, 8), std::string("<Other/>"), Whole(-2)}) {
    SCOPED_TRACE(damaged);
    m_folder.Write("file.xml.bak", Whole(1));
    m_folder.Write("file.xml", damaged);
    ASSERT_TRUE(File().Save(Document(3)));
    EXPECT_EQ(m_folder.Read("file.xml"), Whole(3));
    EXPECT_EQ(m_folder.Read("file.xml.bak"), Whole(1));
  }
}

struct DamagedFileCase {
  const char* title;
  std::string file;
  const char* fault;  // as the console says it after the path
};

void PrintTo(const DamagedFileCase& c, std::ostream* out) {
  *out << c.title;
}

class BackedUpXmlFileDamage : public BackedUpXmlFileTest,
                              public testing::WithParamInterface<DamagedFileCase> {};

TEST_P(BackedUpXmlFileDamage, TheBackupIsReadSaidSoAndWrittenBack) {
  const DamagedFileCase& c = GetParam();
  m_folder.Write("file.xml", c.file);
  m_folder.Write("file.xml.bak", Whole(1));
  std::string output;
  EXPECT_EQ(Load(output), 1);

  EXPECT_EQ(output, m_path + " " + c.fault + "; the previous save " + m_backup +
                        " is read instead\n" + m_path + " is kept as " + m_path + ".bad\n");
  EXPECT_EQ(m_folder.Read("file.xml.bad"), c.file);
  EXPECT_EQ(m_folder.Read("file.xml"), Whole(1));
  EXPECT_EQ(m_folder.Read("file.xml.bak"), Whole(1));
}

TEST_P(BackedUpXmlFileDamage, WithADamagedBackupTooTheFileIsTreatedAsWithoutOne) {
  const DamagedFileCase& c = GetParam();
  m_folder.Write("file.xml", c.file);
  m_folder.Write("file.xml.bak", "<Root n=\"1\"");
  std::string output;
  const int n = Load(output);

  const std::string backupLine = m_backup + " cannot be read (unclosed token, line 1)" +
                                 "; it cannot stand in for " + m_path + "\n";
  EXPECT_EQ(output.substr(0, output.find('\n') + 1), backupLine) << output;
  EXPECT_EQ(m_folder.Read("file.xml.bak"), "<Root n=\"1\"");
  if (c.file == Whole(-2)) {
    // Parsed, refused only by the kind's own check: its reader decides what to keep of it.
    EXPECT_EQ(n, -2);
    EXPECT_EQ(output, backupLine);
    EXPECT_EQ(m_folder.Read("file.xml"), c.file);
  } else {
    EXPECT_EQ(n, -100);
    EXPECT_EQ(output, backupLine + m_path + " " + c.fault + "; carrying on\n" + m_path +
                          " is kept as " + m_path + ".bad\n");
    EXPECT_EQ(m_folder.Read("file.xml.bad"), c.file);
    EXPECT_FALSE(std::filesystem::exists(m_path));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, BackedUpXmlFileDamage,
    testing::Values(
        DamagedFileCase{"CutShort", Whole(2).substr(0, 9),
                        "cannot be read (unclosed token, line 1)"},
        DamagedFileCase{"Empty", "", "cannot be read (empty)"},
        DamagedFileCase{"TooLarge", "<Root n=\"2\" a=\"" + std::string(1000, 'a') + "\" />",
                        "cannot be read (1019 bytes, more than the 1000 the game writes)"},
        DamagedFileCase{"NoRoot", "<Other n=\"2\" />", "holds no Root"},
        DamagedFileCase{"RefusedByItsKindsCheck", Whole(-2), "cannot be read (n is negative)"}),
    [](const testing::TestParamInfo<DamagedFileCase>& info) { return info.param.title; });

// A file missing beside its backup is what a kill during a repair of older builds left: the
// backup stands in for it as for a damaged one. Without either, it is a first start.
TEST_F(BackedUpXmlFileTest, AWholeFileIsReadQuietlyAndAMissingOneComesFromTheBackup) {
  std::string output;
  EXPECT_EQ(Load(output), -100);
  EXPECT_EQ(output, "");
  m_folder.Write("file.xml.bak", Whole(1));
  EXPECT_EQ(Load(output), 1);
  EXPECT_EQ(output, m_path + " is missing; the previous save " + m_backup + " is read instead\n");
  EXPECT_EQ(m_folder.Read("file.xml"), Whole(1));
  EXPECT_FALSE(std::filesystem::exists(m_path + ".bad"));
  m_folder.Write("file.xml", Whole(2));
  EXPECT_EQ(Load(output), 2);
  EXPECT_EQ(output, "");
  EXPECT_EQ(m_folder.Read("file.xml.bak"), Whole(1));
}

TEST_F(BackedUpXmlFileTest, AFolderInTheFilesPlaceIsLeftAloneAndTheBackupRead) {
  std::filesystem::create_directory(m_path);
  m_folder.Write("file.xml.bak", Whole(1));
  std::string output;
  EXPECT_EQ(Load(output), 1);
  EXPECT_NE(output.find(m_path + " cannot be opened as a file; the previous save " + m_backup +
                        " is read instead"),
            std::string::npos)
      << output;
  EXPECT_TRUE(std::filesystem::is_directory(m_path));
  EXPECT_FALSE(std::filesystem::exists(m_path + ".bad"));
}

}  // namespace
