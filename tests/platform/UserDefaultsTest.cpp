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
