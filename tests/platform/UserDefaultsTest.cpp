#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Folders.h"
#include "platform/TemporaryFolder.h"
#include "platform/UserDefaults.h"

namespace {

class UserDefaultsTest : public testing::Test {
 protected:
  TemporaryFolder m_folder;
  std::string m_path = m_folder.File(kUserDefaultsFileName);
};

TEST_F(UserDefaultsTest, ValuesSurviveARestart) {
  {
    UserDefaults defaults(m_path);
    EXPECT_FALSE(defaults.Contains("OneFBInvite"));
    EXPECT_TRUE(defaults.GetBool("OneFBInvite", true));
    defaults.SetBool("OneFBInvite", false);
    defaults.SetBool("SubscriptionNewsTolvane", true);
    defaults.SetString("odd text", "a <b> & \"c\"\nline two");
    defaults.SetString("empty", "");
    defaults.SetString("gone", "soon");
    defaults.Remove("gone");
  }
  UserDefaults reread(m_path);
  EXPECT_TRUE(reread.Contains("OneFBInvite"));
  EXPECT_FALSE(reread.GetBool("OneFBInvite", true));
  EXPECT_TRUE(reread.GetBool("SubscriptionNewsTolvane", false));
  EXPECT_EQ(reread.GetString("odd text", ""), "a <b> & \"c\"\nline two");
  EXPECT_TRUE(reread.Contains("empty"));
  EXPECT_EQ(reread.GetString("empty", "absent"), "");
  EXPECT_FALSE(reread.Contains("gone"));
}

TEST_F(UserDefaultsTest, TextThatIsNoBoolReadsAsAbsent) {
  UserDefaults defaults(m_path);
  defaults.SetString("flag", "yes");
  EXPECT_TRUE(defaults.GetBool("flag", true));
  EXPECT_FALSE(defaults.GetBool("flag", false));
}

TEST_F(UserDefaultsTest, ADamagedFileIsSetAsideAndReadAsEmpty) {
  for (const char* damaged : {"<UserDefaults><value key=\"a\">1</val", "", "<Other/>"}) {
    std::ofstream(m_path) << damaged;
    testing::internal::CaptureStdout();
    UserDefaults defaults(m_path);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find(m_path), std::string::npos) << output;
    EXPECT_FALSE(defaults.Contains("a")) << damaged;
    EXPECT_FALSE(std::filesystem::exists(m_path)) << damaged;
    EXPECT_TRUE(std::filesystem::exists(m_path + ".bad")) << damaged;
  }
}

// Whatever length of the file survives, the values of the last whole save come back.
TEST_F(UserDefaultsTest, AFileCutAtAnyByteGivesBackTheLastGoodSave) {
  {
    UserDefaults defaults(m_path);
    defaults.SetBool("OneFBInvite", true);
    defaults.SetBool("SubscriptionNewsTolvane", false);
    defaults.SetString("later", "text & more");
  }
  const std::string earlier = m_folder.Read(kUserDefaultsFileName);
  UserDefaults(m_path).SetBool("OneFBInvite", false);
  const std::string later = m_folder.Read(kUserDefaultsFileName);
  ASSERT_EQ(m_folder.Read(std::string(kUserDefaultsFileName) + ".bak"), earlier);

  for (std::size_t cut = 0; cut < later.size(); ++cut) {
    SCOPED_TRACE("cut after " + std::to_string(cut) + " bytes");
    m_folder.Write(kUserDefaultsFileName, later.substr(0, cut));
    testing::internal::CaptureStdout();
    const UserDefaults defaults(m_path);
    const std::string output = testing::internal::GetCapturedStdout();
    const bool whole = later.find_first_not_of(" \r\n", cut) == std::string::npos;
    EXPECT_EQ(defaults.GetBool("OneFBInvite", !whole), !whole) << output;
    EXPECT_FALSE(defaults.GetBool("SubscriptionNewsTolvane", true));
    EXPECT_EQ(defaults.GetString("later", ""), "text & more");
    EXPECT_EQ(m_folder.Read(kUserDefaultsFileName), whole ? later.substr(0, cut) : earlier);
  }
}

TEST_F(UserDefaultsTest, AValueWithoutKeyIsSkipped) {
  std::ofstream(m_path) << "<UserDefaults><value>1</value><value key=\"k\">1</value>"
                           "</UserDefaults>";
  testing::internal::CaptureStdout();
  UserDefaults defaults(m_path);
  testing::internal::GetCapturedStdout();
  EXPECT_TRUE(defaults.GetBool("k", false));
}

TEST_F(UserDefaultsTest, WithoutAPathValuesStayInMemory) {
  UserDefaults defaults("");
  defaults.SetBool("k", true);
  EXPECT_TRUE(defaults.GetBool("k", false));
}

TEST_F(UserDefaultsTest, StandardDefaultsFollowTheDocumentsFolder) {
  TemporaryFolder other;
  SetDocumentsFolder(m_folder.Path());
  StandardUserDefaults().SetBool("OneFBInvite", false);
  EXPECT_EQ(StandardUserDefaults().Path(), m_path);
  SetDocumentsFolder(other.Path());
  EXPECT_FALSE(StandardUserDefaults().Contains("OneFBInvite"));
  SetDocumentsFolder(m_folder.Path());
  EXPECT_FALSE(StandardUserDefaults().GetBool("OneFBInvite", true));
  SetDocumentsFolder("");
}

}  // namespace
