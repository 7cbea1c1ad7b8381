/*
 * Turns a picture of the resource folder into a texture that lives under the shared texture
 * budget, and draws all or part of it. The constructor reads only the picture's size from its
 * header. LoadResource, run through the limiter's EnsureLoaded, takes an already decoded picture
 * or decodes one, uploads it, and records the texture coordinates, the coverage and the memory
 * size. Every draw path ends in DrawAreaInRect, which makes sure the texture is loaded, trims the
 * area to the drawn box and maps what is left to texture coordinates and a quad.
 */
#include "engine/CImage.h"

#include <GLES/gl.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/Canvas.h"
#include "engine/DrawChoice.h"
#include "engine/ImageCache.h"
#include "engine/ImageLib.h"
#include "engine/Paths.h"
#include "engine/Texture.h"
#include "platform/DeviceFacts.h"

CImage::CImage(std::string name) : m_name(std::move(name)) {
  // Only the header is read here; the texture waits for the first draw.
  ImageLib::GetImageSize(ResourcePath() + m_name, m_width, m_height);
}

CImage::~CImage() {
  // Unload frees the texture and takes the image out of the budget's list; the limiter's own
  // destructor can only unlist.
  Unload();
}

float CImage::GetBudget() {
  const float budget = CMemoryLimiter::GetBudget();
  const bool largeScreen = g_framebufferWidth > 480 && g_framebufferHeight > 320;
  // A 960 x 640 phone framebuffer passes both strict tests and gets the full 50; a 480 x 320 one
  // fails them and gets 25.
  return g_isIPad || largeScreen ? budget : budget / 2.0f;
}

void CImage::FreeResource() {
  DeleteCanvasTexture(m_texture);
}

int CImage::LoadResource() {
  // Once an upload has failed, every later EnsureLoaded returns false here without decoding again.
  if (m_tooLargeForGL) {
    return 0;
  }
  const std::string path = ResourcePath() + m_name;
  // A picture already decoded for this name is used instead of decoding the file a second time.
  std::optional<DecodedPicture> prefetched = TakePrefetchedPicture(m_name);
  m_texture = UploadTexture(path, prefetched ? std::move(*prefetched) : DecodePicture(path),
                            m_width, m_height, m_uMax, m_vMax, m_coverage);
  // A texture of 0 means the upload failed.
  if (m_texture == 0) {
    m_tooLargeForGL = true;
    return 0;
  }
  // Dividing by uMax and vMax gives the whole texture, padding included: a 300 x 200 picture in a
  // 512 x 256 texture counts 131072 texels, 0.5 MiB at four bytes each.
  const double texels = (m_width / m_uMax) * (m_height / m_vMax);
  m_sizeMiB = static_cast<float>(texels * 4.0) / 1048576.0f;
  return 1;
}

void CImage::DrawAt(float x, float y) {
  if (EnsureLoaded()) {
    DrawInRect(x, y, ToWorld(static_cast<float>(m_width)), ToWorld(static_cast<float>(m_height)));
  }
}

void CImage::DrawInRect(float x, float y, float w, float h) {
  DrawAreaInRect(x, y, w, h,
                 {0.0f, 0.0f, static_cast<float>(m_width), static_cast<float>(m_height)});
}

void CImage::DrawAreaInRect(float x, float y, float w, float h, const PictureArea& area) {
  // A texture that is not there (refused by the budget) draws nothing rather than a white
  // rectangle.
  if (!EnsureLoaded()) {
    return;
  }
  // What lies outside the drawn box is fully transparent: blended, it would change nothing.
  const PictureBox& drawn = m_coverage.drawn;
  // The requested area is cut down to the drawn box: an area of columns 0 to 100 with drawn
  // columns 10 to 100 keeps 10 to 100.
  const float left = std::max(area.left, static_cast<float>(drawn.left));
  const float right = std::min(area.right, static_cast<float>(drawn.right));
  const float top = std::max(area.top, static_cast<float>(drawn.top));
  const float bottom = std::min(area.bottom, static_cast<float>(drawn.bottom));
  // This also returns for an empty or inverted area.
  if (left >= right || top >= bottom) {
    return;
  }
  // The shown part's share of the area, exactly 0 and 1 where nothing is cut, so that an
  // uncut picture's quad is the rectangle itself.
  const float leftShare = (left - area.left) / (area.right - area.left);
  const float rightShare = (right - area.left) / (area.right - area.left);
  const float topShare = (top - area.top) / (area.bottom - area.top);
  const float bottomShare = (bottom - area.top) / (area.bottom - area.top);
  const double width = m_width;
  const double height = m_height;
  TexturePart part;
  part.texture = m_texture;
  // Picture pixels become texture fractions. A cut at picture column 300 of 300 lands exactly on
  // uMax.
  part.u0 = static_cast<float>(m_uMax * (left / width));
  part.u1 = static_cast<float>(m_uMax * (right / width));
  part.v0 = static_cast<float>(m_vMax * (top / height));
  part.v1 = static_cast<float>(m_vMax * (bottom / height));
  part.texelsWide = right - left;
  part.texelsHigh = bottom - top;
  part.opaque = m_coverage.opaque;
  // Transparent padding lies beyond the picture's right and bottom edges, unless the
  // picture fills its texture there.
  part.openSides = (right >= static_cast<float>(m_width) && m_uMax < 1.0 ? kOpenRight : 0u) |
                   (bottom >= static_cast<float>(m_height) && m_vMax < 1.0 ? kOpenBottom : 0u);
  // The fully opaque core is given as fractions of the shown part, clamped so that a core reaching
  // past it still yields values from 0 to 1.
  const PictureBox& core = m_coverage.opaqueCore;
  const auto shareAcross = [&](int column) {
    return std::clamp((static_cast<float>(column) - left) / (right - left), 0.0f, 1.0f);
  };
  const auto shareDown = [&](int row) {
    return std::clamp((static_cast<float>(row) - top) / (bottom - top), 0.0f, 1.0f);
  };
  part.opaqueShare = {shareAcross(core.left), shareDown(core.top), shareAcross(core.right),
                      shareDown(core.bottom)};
  // Rows count from the top but y is the bottom edge, so a cut at the bottom raises the quad. With
  // rows 0 to 100 shown only to 80, bottomShare is 0.8, the quad starts at y + 0.2h and is 0.8h
  // high.
  DrawTexturedQuad(part, x + w * leftShare, y + h * (1.0f - bottomShare),
                   w * (rightShare - leftShare), h * (bottomShare - topShare));
}

void CImage::DrawCentered(float x, float y) {
  if (EnsureLoaded()) {
    DrawCenteredInRect(x, y, ToWorld(static_cast<float>(m_width)),
                       ToWorld(static_cast<float>(m_height)));
  }
}

void CImage::DrawCenteredInRect(float x, float y, float w, float h) {
  // Half the size back from the centre gives the bottom-left corner.
  DrawInRect(x - w * 0.5f, y - h * 0.5f, w, h);
}
