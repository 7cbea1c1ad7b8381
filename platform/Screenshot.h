#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The pixels of the bound framebuffer's lower-left width x height pixels as RGBA bytes,
// top row first (GL reads them bottom-up; this turns them round).
std::vector<std::uint8_t> ReadFramebufferPixels(int width, int height);

// Writes RGBA rows, top row first, as an 8-bit RGBA PNG. The file is written under a
// temporary name and renamed, so that it is never left half written. False, after a console
// message naming the file, when it cannot be written.
bool WritePng(const std::string& path, int width, int height,
              const std::vector<std::uint8_t>& rgba);
