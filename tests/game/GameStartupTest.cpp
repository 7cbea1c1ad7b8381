#include <gtest/gtest.h>

#include "../presentation/GLTestHarness.h"
#include "engine/CImage.h"
#include "engine/ImageCache.h"
#include "platform/Folders.h"
#include "platform/PngWriter.h"
#include "platform/TemporaryFolder.h"
#include "states/CState.h"
#include "states/CStateManager.h"
#include "states/Frame.h"
#include "states/GameStartup.h"

namespace {

// A screen holding a picture, as every screen of the game does.
class PictureScreen : public CState {
 public:
  PictureScreen() : m_picture(GetImage("picture.png")) {}
  void OnEnter() override {}
  int Update() override { return 1; }
  void Draw() override { m_picture->DrawAt(0, 0); }

 private:
  CImage* m_picture;
};

TEST(GameStartup, StackStartsEmptyAndShutdownEndsScreensThenTextures) {
  TemporaryFolder resources;
  SetResourceFolder(resources.Path());
  ASSERT_TRUE(WritePng(resources.File("picture.png"), 1, 1, {255, 255, 255, 255}));
  {
    GLTestHarness gl("ipod");
    ASSERT_TRUE(gl.Ready());
    InitGameEntry();
    ASSERT_NE(nullptr, g_stateManager);
    EXPECT_EQ(g_stateManagerSelf, g_stateManager);
    gl.RunFrame(DrawFrame);
    EXPECT_TRUE(g_stateManager->Stack().empty());
    EXPECT_EQ(Rgba(0, 0, 0, 255), gl.PixelAt(0, 0));

    g_stateManager->Switch(new PictureScreen);
    gl.RunFrame(DrawFrame);
    EXPECT_EQ(Rgba(255, 255, 255, 255), gl.PixelAt(0, 0));
    EXPECT_EQ(1u, CImage::LoadedCount());

    ShutdownGame();
    EXPECT_EQ(nullptr, g_stateManager);
    EXPECT_EQ(nullptr, g_stateManagerSelf);
    EXPECT_EQ(0u, CImage::LoadedCount());
  }
  SetResourceFolder("");
}

}  // namespace
