#pragma once

#include <string>

namespace assetgen {

// A TrueType or OpenType font file, given whole as bytes, with its em made larger so that every
// glyph renders `scale` times its former size at the same nominal size (0 < scale <= 1): the
// unitsPerEm of its "head" table grows by 1 / scale, the outlines stay as they are, and the
// table's checksum and the file's checksum adjustment are set anew. Throws std::runtime_error
// for a file without a whole "head" table or a scale that would take the em past the format's
// limit.
std::string WithGlyphsScaled(const std::string& fontFile, float scale);

}  // namespace assetgen
