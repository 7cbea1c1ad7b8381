/*
 * Draws text with a FreeType face. Each character code is rendered once into its own alpha texture
 * and cached with its metrics until the size changes or the font is destroyed. Measuring and
 * drawing both decode the text into a view of 8- or 16-bit units, cache every code in it, then sum
 * or walk the cached advances. A font whose file could not be opened keeps no face: it measures
 * zero and draws nothing.
 */
#include "engine/CFont.h"

#include <GLES/gl.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Paths.h"
#include "engine/Texture.h"
#include "platform/SafeFiles.h"

namespace {

constexpr int kDotsPerInch = 130;
// No glyph of a font at the game's sizes comes near this; a hostile font could ask for a
// bitmap of 65535 rows, which must not become a texture of gigabytes.
constexpr unsigned kMaxGlyphSide = 2048;

// The one FreeType library of the program, created by the first font and kept while any
// font uses it, so that no face outlives it whatever the order of destruction at exit.
std::shared_ptr<FT_LibraryRec_> AcquireFreeType() {
  // Held weakly, so the library goes with the last font and a later font creates it afresh.
  static std::weak_ptr<FT_LibraryRec_> shared;
  if (std::shared_ptr<FT_LibraryRec_> library = shared.lock()) {
    return library;
  }
  FT_Library handle = nullptr;
  if (FT_Error error = FT_Init_FreeType(&handle)) {
    std::printf("Library initialize error #%i\n", error);
    return nullptr;
  }
  std::shared_ptr<FT_LibraryRec_> library(handle, FT_Done_FreeType);
  shared = library;
  return library;
}

// The coverage of bitmap row `row` (0 the top) at `column`, for the two pixel modes that
// FreeType's renderer and embedded bitmaps give at this load mode.
uint8_t Coverage(const FT_Bitmap& bitmap, unsigned row, unsigned column) {
  // A negative pitch means the rows are stored bottom-up, so the memory row is flipped to keep row
  // 0 at the top.
  const unsigned stride = static_cast<unsigned>(bitmap.pitch < 0 ? -bitmap.pitch : bitmap.pitch);
  const unsigned memoryRow = bitmap.pitch < 0 ? bitmap.rows - 1 - row : row;
  const unsigned char* line = bitmap.buffer + static_cast<size_t>(memoryRow) * stride;
  if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
    // Eight pixels to a byte, most significant bit first: column 10 is bit 0x20 of byte 1.
    return (line[column / 8] & (0x80 >> (column % 8))) != 0 ? 255 : 0;
  }
  return line[column];
}

bool IsReadableBitmap(const FT_Bitmap& bitmap) {
  const unsigned stride = static_cast<unsigned>(bitmap.pitch < 0 ? -bitmap.pitch : bitmap.pitch);
  switch (bitmap.pixel_mode) {
    case FT_PIXEL_MODE_GRAY:
      // A stride shorter than one row's bytes would let Coverage read beyond the row, so such
      // bitmaps are refused.
      return stride >= bitmap.width;
    case FT_PIXEL_MODE_MONO:
      return stride >= (bitmap.width + 7) / 8;
    default:
      return false;
  }
}

struct GlyphTexture {
  unsigned int name = 0;
  float uMax = 0;
  float vMax = 0;
};

// A white texture whose alpha is the bitmap's coverage; the picture sits in the top-left
// corner of a power-of-two texture, the rest is transparent.
GlyphTexture CreateGlyphTexture(const FT_Bitmap& bitmap, uint16_t code) {
  // A blank glyph gets texture name 0, which DrawGlyphs skips while still advancing the pen.
  if (bitmap.width == 0 || bitmap.rows == 0) {
    return {};
  }
  if (bitmap.width > kMaxGlyphSide || bitmap.rows > kMaxGlyphSide) {
    std::printf("Glyph %u too large: %ux%u\n", code, bitmap.width, bitmap.rows);
    return {};
  }
  if (bitmap.buffer == nullptr || !IsReadableBitmap(bitmap)) {
    std::printf("Glyph %u has an unreadable bitmap (pixel mode %i)\n", code, bitmap.pixel_mode);
    return {};
  }
  const auto textureWidth = static_cast<unsigned>(TextureSide(bitmap.width));
  const auto textureHeight = static_cast<unsigned>(TextureSide(bitmap.rows));
  // Every texel starts opaque white and the loop writes only alpha, so the padding around the
  // bitmap becomes transparent.
  std::vector<uint8_t> texels(static_cast<size_t>(textureWidth) * textureHeight * 4, 255);
  for (unsigned row = 0; row < textureHeight; ++row) {
    for (unsigned column = 0; column < textureWidth; ++column) {
      const bool inside = row < bitmap.rows && column < bitmap.width;
      texels[(static_cast<size_t>(row) * textureWidth + column) * 4 + 3] =
          inside ? Coverage(bitmap, row, column) : 0;
    }
  }

  GLint previous = 0;
  // The caller's bound texture is restored afterwards, so rendering a glyph during drawing leaves
  // that binding alone.
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
  GlyphTexture texture;
  texture.name = NewCanvasTexture();
  glBindTexture(GL_TEXTURE_2D, texture.name);
  // A min filter without mipmaps makes this one-level texture complete; clamping keeps linear
  // filtering off the opposite edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(textureWidth),
               static_cast<GLsizei>(textureHeight), 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
  // Example: a 13 x 20 bitmap in a 16 x 32 texture gives uMax 13/16 and vMax 20/32.
  texture.uMax = static_cast<float>(bitmap.width) / static_cast<float>(textureWidth);
  texture.vMax = static_cast<float>(bitmap.rows) / static_cast<float>(textureHeight);
  return texture;
}

int32_t Pixels(FT_Pos value) {
  // 26.6 fixed point to whole pixels by an arithmetic shift, rounding down: 704 gives 11 and -32
  // gives -1.
  return static_cast<int32_t>(value >> 6);
}

}  // namespace

void CFont::FaceCloser::operator()(FT_FaceRec_* face) const {
  FT_Done_Face(face);
}

CFont::CFont(const char* fileName, int size) : m_library(AcquireFreeType()), m_size(size) {
  if (m_library != nullptr) {
    const std::string path = ResourcePath() + fileName;
    FT_Face face = nullptr;
    // A missing or irregular file is reported as FT_Err_Cannot_Open_Resource without the path
    // reaching FreeType.
    const FT_Error error = IsRegularFile(path)
                               ? FT_New_Face(m_library.get(), path.c_str(), 0, &face)
                               : FT_Err_Cannot_Open_Resource;
    if (error == FT_Err_Unknown_File_Format) {
      std::printf("Unknown file format error\n");
    } else if (error != 0) {
      std::printf("Font initialize error #%i\n", error);
    }
    if (error != 0) {
      std::printf("Font %s cannot be used: its text is not drawn\n", path.c_str());
    } else {
      m_face.reset(face);
    }
  }
  SetFontSize(size);
}

CFont::~CFont() {
  ClearGlyphCache();
}

void CFont::SetFontSize(int size) {
  // Cached glyphs were rendered at the old size, so they are dropped first.
  ClearGlyphCache();
  m_size = size;
  if (m_face == nullptr) {
    return;
  }
  // Example: size 12 becomes 768 in 26.6 units; a width of 0 makes FreeType use the height for
  // both.
  const FT_F26Dot6 height = static_cast<FT_F26Dot6>(size) * 64;
  if (FT_Error error = FT_Set_Char_Size(m_face.get(), 0, height, kDotsPerInch, kDotsPerInch)) {
    std::printf("Size setting error #%i\n", error);
  }
}

int CFont::TextWidth(const void* text, int encoding) {
  if (m_face == nullptr) {
    return 0;
  }
  return GlyphsWidth(DecodeText(text, encoding));
}

void CFont::DrawText(const void* text, int encoding, float x, float y, int flags) {
  if (m_face == nullptr) {
    return;
  }
  DrawGlyphs(DecodeText(text, encoding), x, y, flags);
}

uint16_t CFont::Characters::At(int index) const {
  const unsigned char* character = first + static_cast<size_t>(index) * bytesPerChar;
  if (bytesPerChar == 1) {
    return *character;
  }
  uint16_t unit = 0;
  std::memcpy(&unit, character, sizeof unit);
  return unit;
}

// Encodings other than 16-bit are read as 8-bit text, bytes above 127 as Latin-1.
CFont::Characters CFont::DecodeText(const void* text, int encoding) {
  Characters characters;
  if (text == nullptr) {
    return characters;
  }
  characters.first = static_cast<const unsigned char*>(text);
  if (encoding == kEncoding16Bit) {
    characters.bytesPerChar = 2;
    // A 16-bit text runs up to its first zero unit, which is not counted.
    while (characters.At(characters.count) != 0) {
      ++characters.count;
    }
  } else {
    characters.count = static_cast<int>(std::strlen(static_cast<const char*>(text)));
  }
  return characters;
}

void CFont::ClearGlyphCache() {
  for (auto& [code, glyph] : m_glyphs) {
    DeleteCanvasTexture(glyph.texture);
  }
  m_glyphs.clear();
}

void CFont::CacheGlyphs(const Characters& characters) {
  for (int index = 0; index < characters.count; ++index) {
    const uint16_t code = characters.At(index);
    // Each code is rendered once per size, even when that failed, since the empty result is cached
    // too.
    if (!m_glyphs.contains(code)) {
      m_glyphs.emplace(code, RenderGlyph(code));
    }
  }
}

// A glyph that FreeType cannot load or render is cached empty: no picture, no advance.
CFont::GlyphInfo CFont::RenderGlyph(uint16_t code) const {
  FT_Face face = m_face.get();
  // A code the face lacks maps to glyph index 0, the face's missing-glyph shape.
  if (FT_Error error = FT_Load_Glyph(face, FT_Get_Char_Index(face, code), FT_LOAD_DEFAULT)) {
    std::printf("Glyph load error #%i\n", error);
    return {};
  }
  if (FT_Error error = FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL)) {
    std::printf("Glyph render error #%i\n", error);
    return {};
  }
  // A glyph whose texture could not be made keeps its metrics, so it takes up its advance but
  // draws nothing.
  const GlyphTexture texture = CreateGlyphTexture(face->glyph->bitmap, code);
  const FT_Glyph_Metrics& metrics = face->glyph->metrics;
  GlyphInfo glyph;
  glyph.texture = texture.name;
  glyph.uMax = texture.uMax;
  glyph.vMax = texture.vMax;
  glyph.width = Pixels(metrics.width);
  glyph.height = Pixels(metrics.height);
  glyph.bearingX = Pixels(metrics.horiBearingX);
  glyph.bearingY = Pixels(metrics.horiBearingY);
  glyph.advance = Pixels(metrics.horiAdvance);
  return glyph;
}

int CFont::GlyphsWidth(const Characters& characters) {
  CacheGlyphs(characters);
  // Summed in 64 bits and clamped, so many wide advances cannot overflow int.
  int64_t width = 0;
  for (int index = 0; index < characters.count; ++index) {
    width += m_glyphs.find(characters.At(index))->second.advance;
  }
  constexpr int64_t kLargest = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(width, -kLargest, kLargest));
}

void CFont::DrawGlyphs(const Characters& characters, float x, float y, int flags) {
  const int width = GlyphsWidth(characters);
  if ((flags & kAlignRight) != 0) {
    // Widths are canvas pixels converted to world units; centring halves them in integers, so 25
    // pixels shift by 12.
    x -= ToWorld(static_cast<float>(width));
  } else if ((flags & kAlignCenterX) != 0) {
    x -= ToWorld(static_cast<float>(width / 2));
  }
  if ((flags & kAlignTop) != 0) {
    // Top and centre alignment take the font size as the line height: size 20 with kAlignTop
    // lowers the baseline by 20 pixels.
    y -= ToWorld(static_cast<float>(m_size));
  } else if ((flags & kAlignCenterY) != 0) {
    y -= ToWorld(static_cast<float>(m_size / 2));
  }
  for (int index = 0; index < characters.count; ++index) {
    const GlyphInfo& glyph = m_glyphs.find(characters.At(index))->second;
    if (glyph.texture != 0) {
      const float left = x + ToWorld(static_cast<float>(glyph.bearingX));
      // The baseline is y, and a glyph reaches height - bearingY below it: 15 pixels high with a
      // bearing of 10 ends 5 below.
      const float bottom = y - ToWorld(static_cast<float>(glyph.height - glyph.bearingY));
      TexturePart part;
      part.texture = glyph.texture;
      part.u1 = glyph.uMax;
      part.v1 = glyph.vMax;
      part.texelsWide = static_cast<float>(glyph.width);
      part.texelsHigh = static_cast<float>(glyph.height);
      DrawTexturedQuad(part, left, bottom, ToWorld(static_cast<float>(glyph.width)),
                       ToWorld(static_cast<float>(glyph.height)));
    }
    x += ToWorld(static_cast<float>(glyph.advance));
  }
}
