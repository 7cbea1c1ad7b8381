/*
 * Reads the bound framebuffer as packed RGBA bytes and flips its rows in place, so the top row
 * comes first.
 */
#include "platform/Screenshot.h"

#include <GLES/gl.h>

#include <cstring>

std::vector<std::uint8_t> ReadFramebufferPixels(int width, int height) {
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(height));
  // With alignment 1 GL pads no row, so rows lie exactly rowBytes apart, as the flip assumes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  std::vector<std::uint8_t> swapRow(rowBytes);
  // With height 5 this swaps rows 0 and 4, then 1 and 3; row 2 stays.
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
    std::uint8_t* topRow = pixels.data() + rowBytes * static_cast<std::size_t>(top);
    std::uint8_t* bottomRow = pixels.data() + rowBytes * static_cast<std::size_t>(bottom);
    std::memcpy(swapRow.data(), topRow, rowBytes);
    std::memcpy(topRow, bottomRow, rowBytes);
    std::memcpy(bottomRow, swapRow.data(), rowBytes);
  }
  return pixels;
}
