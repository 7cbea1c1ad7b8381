/*
 * Renders a UTF-8 line into a Mask with FreeType. Each character is decoded, kerned against the
 * glyph before it, and rendered into float coverage placed relative to the pen. The union of the
 * glyph boxes and the pen's final advance sets the mask's size, origin and baseline, and then
 * every glyph is raised into the mask. Faces are opened on first use and cached in m_faces for the
 * life of the Typesetter, which frees them before the library.
 */
#include "Typesetter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace assetgen {
namespace {

// The lead byte sets how many continuation bytes follow, and each one adds 6 bits. For example,
// 0xC3 0xA9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9. Bytes below 0xC0 become a code of their
// own value. A sequence cut short by the end of the text keeps the bits gathered so far.
std::u32string DecodeUtf8(const std::string& text) {
  std::u32string result;
  for (size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t code = lead;
    if (lead >= 0xF0) {
      extra = 3;
      code = lead & 0x07;
    } else if (lead >= 0xE0) {
      extra = 2;
      code = lead & 0x0F;
    } else if (lead >= 0xC0) {
      extra = 1;
      code = lead & 0x1F;
    }
    ++i;
    for (int k = 0; k < extra && i < text.size(); ++k, ++i) {
      code = (code << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    }
    result.push_back(code);
  }
  return result;
}

// The coverage is row-major, width × rows, with values from 0 to 1.
struct PlacedGlyph {
  std::vector<float> coverage;
  int width = 0;
  int rows = 0;
  int left = 0;  // pen-relative x of the bitmap's left column
  int top = 0;   // rows of the bitmap above the baseline
};

}  // namespace

const char* DejaVuFileName(Typeface typeface) {
  switch (typeface) {
    case Typeface::Serif:
      return "DejaVuSerif.ttf";
    case Typeface::SerifItalic:
      return "DejaVuSerif-Italic.ttf";
    case Typeface::SerifCondensedItalic:
      return "DejaVuSerifCondensed-Italic.ttf";
    case Typeface::MonoBold:
      return "DejaVuSansMono-Bold.ttf";
    case Typeface::Sans:
      return "DejaVuSans.ttf";
  }
  // Reached only for a value outside the enum's cases.
  return "DejaVuSans.ttf";
}

// Throws when FreeType cannot start, so a constructed Typesetter always holds a library.
Typesetter::Typesetter(std::string fontDir) : m_fontDir(std::move(fontDir)) {
  if (FT_Init_FreeType(&m_library) != 0) {
    throw std::runtime_error("cannot initialise FreeType");
  }
}

// The faces belong to the library, so they are released before it.
Typesetter::~Typesetter() {
  for (auto& [typeface, face] : m_faces) {
    FT_Done_Face(face);
  }
  FT_Done_FreeType(m_library);
}

// Opens face 0 of the typeface's file the first time it is asked for and reuses it after that.
// Throws, naming the path, when the file cannot be opened.
FT_Face Typesetter::Face(Typeface typeface) {
  auto found = m_faces.find(typeface);
  if (found != m_faces.end()) {
    return found->second;
  }
  const std::string path = m_fontDir + "/" + DejaVuFileName(typeface);
  FT_Face face = nullptr;
  if (FT_New_Face(m_library, path.c_str(), 0, &face) != 0) {
    throw std::runtime_error("cannot open the font " + path);
  }
  m_faces[typeface] = face;
  return face;
}

RenderedText Typesetter::Render(Typeface typeface, const std::string& utf8, float pixelSize) {
  FT_Face face = Face(typeface);
  // The size is in 26.6 units, and at 72 dpi a point is a pixel, so 24 px becomes 1536 units per
  // em.
  FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(pixelSize * 64.0f)), 72, 72);

  std::vector<PlacedGlyph> glyphs;
  long pen = 0;  // 26.6 pixels
  FT_UInt previous = 0;
  for (char32_t code : DecodeUtf8(utf8)) {
    const FT_UInt index = FT_Get_Char_Index(face, code);
    // Glyph index 0 means the font lacks the character, so the call throws rather than draw the
    // missing-glyph box.
    if (index == 0) {
      throw std::runtime_error("the font " + std::string(DejaVuFileName(typeface)) +
                               " has no glyph for a character of \"" + utf8 + "\"");
    }
    // previous is 0 for the first glyph, so kerning applies only between pairs.
    if (previous != 0 && FT_HAS_KERNING(face)) {
      FT_Vector kerning{};
      FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &kerning);
      pen += kerning.x;
    }
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
      throw std::runtime_error("cannot render a glyph of \"" + utf8 + "\"");
    }
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    PlacedGlyph glyph;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.rows = static_cast<int>(bitmap.rows);
    // Rounds the 26.6 pen to the nearest pixel. For example, pen 100 (1.5625 px) gives (100 + 32)
    // >> 6 = 2.
    glyph.left = static_cast<int>((pen + 32) >> 6) + face->glyph->bitmap_left;
    glyph.top = face->glyph->bitmap_top;
    glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.rows);
    for (int y = 0; y < glyph.rows; ++y) {
      for (int x = 0; x < glyph.width; ++x) {
        // Rows are stepped by pitch, and each 0..255 grey byte becomes a coverage value from 0 to
        // 1.
        glyph.coverage[static_cast<size_t>(y) * glyph.width + x] =
            static_cast<float>(bitmap.buffer[y * bitmap.pitch + x]) / 255.0f;
      }
    }
    glyphs.push_back(std::move(glyph));
    pen += face->glyph->advance.x;
    previous = index;
  }

  // left starts at 0 so that the pen's start always lies inside the mask. A glyph that overhangs
  // to the left makes left negative and moves originX right.
  int left = 0;
  // Starts from the final advance rounded up, so trailing spaces still widen the mask.
  int right = static_cast<int>((pen + 63) >> 6);
  int above = 0;
  int below = 0;
  for (const PlacedGlyph& g : glyphs) {
    left = std::min(left, g.left);
    right = std::max(right, g.left + g.width);
    above = std::max(above, g.top);
    below = std::max(below, g.rows - g.top);
  }
  RenderedText text;
  // Keeps the mask at least 1 × 1 for empty text or text that has only blank glyphs.
  text.mask = Mask(std::max(1, right - left), std::max(1, above + below));
  text.originX = -left;
  text.baselineY = above;
  for (const PlacedGlyph& g : glyphs) {
    for (int y = 0; y < g.rows; ++y) {
      for (int x = 0; x < g.width; ++x) {
        // Bitmap row 0 lands g.top rows above the baseline.
        text.mask.Raise(text.originX + g.left + x, text.baselineY - g.top + y,
                        g.coverage[static_cast<size_t>(y) * g.width + x]);
      }
    }
  }
  text.capHeight = 0.0f;
  // Loading 'H' replaces face->glyph, which is why it comes after every glyph has been copied out.
  // capHeight stays 0 when the face has no 'H'.
  const FT_UInt capital = FT_Get_Char_Index(face, 'H');
  if (capital != 0 && FT_Load_Glyph(face, capital, FT_LOAD_DEFAULT) == 0) {
    text.capHeight = static_cast<float>(face->glyph->metrics.horiBearingY) / 64.0f;
  }
  return text;
}

}  // namespace assetgen
