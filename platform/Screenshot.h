#pragma once

#include <cstdint>
#include <vector>

// The pixels of the bound framebuffer's lower-left width x height pixels as RGBA bytes,
// top row first (GL reads them bottom-up; this turns them round).
std::vector<std::uint8_t> ReadFramebufferPixels(int width, int height);
