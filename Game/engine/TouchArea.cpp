#include "engine/TouchArea.h"

#include "platform/DeviceFacts.h"

namespace {

float g_touchAreaScaleY = 1.0f;

}  // namespace

CVector2 WorldToTouchPixels(float x, float y) {
  const float width = static_cast<float>(g_framebufferWidth);
  const float height = static_cast<float>(g_framebufferHeight);
  // The canvas is 20 world units wide and 20 x 1.33333 high, stretched over the framebuffer.
  const float stretch = width * 1.33333f / height;
  return CVector2(x * width / 20, (y * g_touchAreaScaleY * width / 20) / stretch);
}

ScopedTouchAreaScale::ScopedTouchAreaScale(float yScale) : m_previous(g_touchAreaScaleY) {
  g_touchAreaScaleY = yScale;
}

ScopedTouchAreaScale::~ScopedTouchAreaScale() {
  g_touchAreaScaleY = m_previous;
}
