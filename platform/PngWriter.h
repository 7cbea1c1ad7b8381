#pragma once

#include <cstdint>
#include <string>
#include <vector>

// kFast trades a little file size for speed, for programs that write many large pictures.
enum class PngCompression { kDefault, kFast };

// Writes RGBA rows, top row first, as an 8-bit RGBA PNG. The file is written under a
// temporary name and renamed (ReplaceFileContents), so that it is never left half written;
// it replaces a regular file only, never a link, a device or a pipe. A picture is for anyone
// to look at: a new one gets the mode any new file gets, one written over keeps its mode.
// False, after a console message naming the file, when it cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              PngCompression compression = PngCompression::kDefault);
