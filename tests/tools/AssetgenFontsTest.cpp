// The fonts the resource generator copies: each opens with FreeType under the game's name and
// draws what the game writes with it.

#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ExpectedResources.h"
#include "GeneratedResources.h"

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
  for (const std::string& font : kFonts) {
    const FontFace face(resources.Path(font));
    ASSERT_TRUE(face.Opened()) << font;
    for (char32_t c = 32; c < 127; ++c) {
      EXPECT_NE(FT_Get_Char_Index(face.Face(), c), 0u) << font << " lacks '" << char(c) << "'";
    }
  }
}

// The clocks and scores change every second: their digits must not make the text jump.
TEST(AssetgenFonts, ClockFontDigitsShareOneWidth) {
  GeneratedResources resources({"fonts"});
  ASSERT_TRUE(resources.Succeeded());
  const FontFace face(resources.Path("data/font/Terminator.ttf"));
  ASSERT_TRUE(face.Opened());
  ASSERT_EQ(FT_Set_Char_Size(face.Face(), 0, 14 * 64, 130, 130), 0);
  FT_Pos width = -1;
  for (char c : std::string("0123456789:")) {
    ASSERT_EQ(FT_Load_Char(face.Face(), static_cast<FT_ULong>(c), FT_LOAD_DEFAULT), 0);
    if (width < 0) {
      width = face.Face()->glyph->advance.x;
    }
    EXPECT_EQ(face.Face()->glyph->advance.x, width) << "'" << c << "'";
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
