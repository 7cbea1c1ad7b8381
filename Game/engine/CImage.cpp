#include "engine/CImage.h"

#include <GLES/gl.h>

#include <utility>

#include "engine/Canvas.h"
#include "engine/ImageLib.h"
#include "engine/Paths.h"
#include "engine/Texture.h"
#include "platform/DeviceFacts.h"

CImage::CImage(std::string name) : m_name(std::move(name)) {
  ImageLib::GetImageSize(ResourcePath() + m_name, m_width, m_height);
}

CImage::~CImage() {
  Unload();
}

float CImage::GetBudget() {
  const float budget = CMemoryLimiter::GetBudget();
  const bool largeScreen = g_framebufferWidth > 480 && g_framebufferHeight > 320;
  return g_isIPad || largeScreen ? budget : budget / 2.0f;
}

void CImage::FreeResource() {
  CanvasTexturesChanged();
  glDeleteTextures(1, &m_texture);
  m_texture = 0;
}

int CImage::LoadResource() {
  if (m_tooLargeForGL) {
    return 0;
  }
  m_texture = LoadTexture(ResourcePath() + m_name, m_width, m_height, m_uMax, m_vMax);
  if (m_texture == 0) {
    m_tooLargeForGL = true;
    return 0;
  }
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
  // A texture that is not there (refused by the budget) draws nothing rather than a white
  // rectangle.
  if (EnsureLoaded()) {
    DrawTexturedQuad(m_texture, x, y, w, h, static_cast<float>(m_uMax), static_cast<float>(m_vMax));
  }
}

void CImage::DrawCentered(float x, float y) {
  if (EnsureLoaded()) {
    DrawCenteredInRect(x, y, ToWorld(static_cast<float>(m_width)),
                       ToWorld(static_cast<float>(m_height)));
  }
}

void CImage::DrawCenteredInRect(float x, float y, float w, float h) {
  DrawInRect(x - w * 0.5f, y - h * 0.5f, w, h);
}
