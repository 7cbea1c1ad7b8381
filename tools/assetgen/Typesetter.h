#pragma once

#include <map>
#include <memory>
#include <string>

#include "Mask.h"

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

namespace assetgen {

// The typefaces the art is lettered in and the game ships (under its own font names), and
// DejaVu Sans for the chess figures and symbols.
enum class Typeface { Serif, SerifItalic, SerifCondensedItalic, MonoBold, Sans };

// The DejaVu file behind a typeface.
const char* DejaVuFileName(Typeface typeface);

// A line of text rendered into a mask, with the pen's start on the baseline inside it.
struct RenderedText {
  Mask mask{0, 0};
  int originX = 0;
  int baselineY = 0;
  // Height of a capital letter above the baseline, in pixels.
  float capHeight = 0.0f;
};

// Renders text with FreeType. One per thread: FreeType faces are not shared between threads.
class Typesetter {
 public:
  // `fontDir` holds the DejaVu font files.
  explicit Typesetter(std::string fontDir);
  ~Typesetter();
  Typesetter(const Typesetter&) = delete;
  Typesetter& operator=(const Typesetter&) = delete;

  // UTF-8 text at `pixelSize` pixels to the em, hinted and kerned.
  RenderedText Render(Typeface typeface, const std::string& utf8, float pixelSize);

 private:
  FT_Face Face(Typeface typeface);

  std::string m_fontDir;
  FT_Library m_library = nullptr;
  std::map<Typeface, FT_Face> m_faces;
};

}  // namespace assetgen
