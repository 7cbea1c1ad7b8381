// The fonts the resource generator copies: each opens with FreeType under the game's name and
// draws what the game writes with it.

#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

#include "GeneratedResources.h"
#include "HeadlessGame.h"
#include "engine/CFont.h"
#include "engine/GameFonts.h"

namespace {

// A FreeType library and one face, released together.
class FontFace {
 public:
  explicit FontFace(const std::string& path) {
    if (FT_Init_FreeType(&m_library) == 0) {
      m_opened = FT_New_Face(m_library, path.c_str(), 0, &m_face) == 0;
    }
  }
  ~FontFace() {
    if (m_opened) {
      FT_Done_Face(m_face);
    }
    FT_Done_FreeType(m_library);
  }
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  bool Opened() const { return m_opened; }
  FT_Face Face() const { return m_face; }

 private:
  FT_Library m_library = nullptr;
  FT_Face m_face = nullptr;
  bool m_opened = false;
};

}  // namespace

TEST(AssetgenFonts, EveryFontOpensAndHasEveryPrintableAsciiCharacter) {
  GeneratedResources resources({"fonts"});
  ASSERT_TRUE(resources.Succeeded());
  HeadlessGame game(resources.Root());
  ASSERT_TRUE(game.Ready());
  for (const GameFont& font :
       {kFontTimcyr15, kFontGabriola30, kFontTerminator14, kFontTerminator18}) {
    CFont gameFont(font.file, font.size);
    ASSERT_TRUE(gameFont.IsLoaded()) << font.file;
    EXPECT_GT(gameFont.TextWidth("1. e4 e5", CFont::kEncoding8Bit), 0) << font.file;
    // The game's font reader says nothing of missing characters: ask FreeType.
    const FontFace face(resources.Path(font.file));
    ASSERT_TRUE(face.Opened()) << font.file;
    for (char32_t c = 32; c < 127; ++c) {
      EXPECT_NE(FT_Get_Char_Index(face.Face(), c), 0u) << font.file << " lacks '" << char(c) << "'";
    }
  }
}

// The clocks and scores change every second: their digits must not make the text jump.
TEST(AssetgenFonts, ClockFontDigitsShareOneWidth) {
  GeneratedResources resources({"fonts"});
  ASSERT_TRUE(resources.Succeeded());
  HeadlessGame game(resources.Root());
  ASSERT_TRUE(game.Ready());
  for (const GameFont& font : {kFontTerminator14, kFontTerminator18}) {
    CFont clock(font.file, font.size);
    const int width = clock.TextWidth("00:00", CFont::kEncoding8Bit);
    EXPECT_GT(width, 0);
    for (const char* text : {"11:11", "12:34", "56:78", "99:99", "10:01"}) {
      EXPECT_EQ(clock.TextWidth(text, CFont::kEncoding8Bit), width) << text << " at " << font.size;
    }
  }
}

TEST(AssetgenFonts, LicenceLiesBesideTheFonts) {
  GeneratedResources resources({"fonts"});
  ASSERT_TRUE(resources.Succeeded());
  bool found = false;
  for (const auto& entry : std::filesystem::directory_iterator(resources.Path("data/font"))) {
    std::ifstream file(entry.path());
    std::stringstream text;
    text << file.rdbuf();
    if (text.str().find("Bitstream") != std::string::npos &&
        text.str().find("Permission is hereby granted") != std::string::npos) {
      found = true;
    }
  }
  EXPECT_TRUE(found);
}
