#pragma once

#include <cstdint>
#include <map>
#include <memory>

struct FT_FaceRec_;
struct FT_LibraryRec_;

// A TrueType font at one nominal size (points at 130 dots per inch), drawn from a cache of
// white glyph textures that the current draw colour tints. One glyph pixel is one canvas
// pixel. A font whose file cannot be opened measures 0 and draws nothing.
class CFont {
 public:
  enum Encoding {
    kEncoding8Bit = 1,   // one byte per character, ends at a zero byte
    kEncoding16Bit = 2,  // one 16-bit unit per character, ends at a zero unit
  };
  enum AlignmentFlags {
    kAlignRight = 1,    // the text ends at x
    kAlignCenterX = 2,  // the text is centred on x
    kAlignTop = 4,      // y is lowered by the nominal size
    kAlignCenterY = 8,  // y is lowered by half the nominal size
  };

  // fileName is relative to the resource folder, e.g. "data/font/TIMCYR.TTF".
  CFont(const char* fileName, int size);
  ~CFont();
  CFont(const CFont&) = delete;
  CFont& operator=(const CFont&) = delete;

  // Sets the nominal size; the glyph cache starts afresh.
  void SetFontSize(int size);
  int GetFontSize() const { return m_size; }
  bool IsLoaded() const { return m_face != nullptr; }

  // Width of the text in canvas pixels: the sum of the characters' advances.
  int TextWidth(const void* text, int encoding);
  // Draws the text with its pen starting at (x, y) in world units, on the baseline unless
  // the alignment flags move it, in the current draw colour.
  void DrawText(const void* text, int encoding, float x, float y, int flags);

 private:
  struct GlyphInfo {
    unsigned int texture = 0;  // 0 for an empty glyph (a space, or one that failed)
    float uMax = 0;
    float vMax = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t bearingX = 0;
    int32_t bearingY = 0;
    int32_t advance = 0;
  };
  struct Characters {
    const unsigned char* first = nullptr;
    int count = 0;
    int bytesPerChar = 1;
    uint16_t At(int index) const;
  };
  struct FaceCloser {
    void operator()(FT_FaceRec_* face) const;
  };

  static Characters DecodeText(const void* text, int encoding);
  void ClearGlyphCache();
  void CacheGlyphs(const Characters& characters);
  GlyphInfo RenderGlyph(uint16_t code) const;
  int GlyphsWidth(const Characters& characters);
  void DrawGlyphs(const Characters& characters, float x, float y, int flags);

  // The library is shared by every font and outlives each font's face.
  std::shared_ptr<FT_LibraryRec_> m_library;
  std::unique_ptr<FT_FaceRec_, FaceCloser> m_face;
  int m_size = 0;
  std::map<uint16_t, GlyphInfo> m_glyphs;
};
