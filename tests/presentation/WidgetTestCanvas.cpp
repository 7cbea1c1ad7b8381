/*
 * A headless GL framebuffer with the canvas projection, a temporary resource folder and a CPU copy
 * of the pixels for probing. The constructor sets the resource folder and the framebuffer size
 * globals even when the surface cannot be made; Ready() reports whether it was made. Drawing goes
 * to the bound framebuffer, Read copies it, and At and InkBox look only at that copy.
 */
#include "WidgetTestCanvas.h"

#include <GLES/gl.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/Canvas.h"
#include "platform/DeviceFacts.h"
#include "platform/Folders.h"
#include "platform/Screenshot.h"

namespace {

std::string PreparedPath(const TemporaryFolder& folder, const std::string& name) {
  const std::string path = folder.File(name);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  return path;
}

}  // namespace

WidgetTestCanvas::WidgetTestCanvas(int width, int height)
    : m_surface(HeadlessGLSurface::Create(width, height)), m_width(width), m_height(height) {
  SetResourceFolder(m_resources.Path());
  // The globals are set before the surface check, so they hold the canvas size whether or not
  // drawing is possible.
  g_framebufferWidth = width;
  g_framebufferHeight = height;
  if (m_surface == nullptr) {
    return;
  }
  m_surface->BindFramebuffer();
  InitGLState();
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // The projection maps kWorldWidth x kWorldHeight canvas units over the whole viewport,
  // stretching the canvas to any framebuffer shape.
  glOrthof(0, kWorldWidth, 0, kWorldHeight, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  Clear();
}

WidgetTestCanvas::~WidgetTestCanvas() {
  SetResourceFolder("");
}

void WidgetTestCanvas::AddResource(const std::string& source, const std::string& name) const {
  std::filesystem::copy_file(source, PreparedPath(m_resources, name),
                             std::filesystem::copy_options::overwrite_existing);
}

void WidgetTestCanvas::WriteResource(const std::string& name, const std::string& text) const {
  std::ofstream(PreparedPath(m_resources, name), std::ios::binary) << text;
}

void WidgetTestCanvas::WriteImage(const std::string& name, int width, int height,
                                  Rgb colour) const {
  std::vector<std::uint8_t> rgba;
  // Each pixel is four bytes with full opacity, so the PNG is width * height * 4 bytes.
  for (int i = 0; i < width * height; ++i) {
    rgba.insert(rgba.end(), {static_cast<std::uint8_t>(colour.r),
                             static_cast<std::uint8_t>(colour.g),
                             static_cast<std::uint8_t>(colour.b), 255});
  }
  WritePng(PreparedPath(m_resources, name), width, height, rgba);
}

void WidgetTestCanvas::Clear() {
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
}

void WidgetTestCanvas::Read() {
  // Must run after drawing and before At or InkBox, which read only this copy.
  m_pixels = ReadFramebufferPixels(m_width, m_height);
}

WidgetTestCanvas::Rgb WidgetTestCanvas::At(int x, int yFromBottom) const {
  // The copy's first row is the top, so y from the bottom is flipped: at height 960, y 0 reads row
  // 959.
  const size_t offset = (static_cast<size_t>(m_height - 1 - yFromBottom) * m_width + x) * 4;
  return {m_pixels[offset], m_pixels[offset + 1], m_pixels[offset + 2]};
}

WidgetTestCanvas::Box WidgetTestCanvas::InkBox() const {
  Box box{m_width, m_height, -1, -1};
  for (int y = 0; y < m_height; ++y) {
    for (int x = 0; x < m_width; ++x) {
      const Rgb pixel = At(x, y);
      if (std::max({pixel.r, pixel.g, pixel.b}) > 127) {
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.bottom = std::min(box.bottom, y);
        box.top = std::max(box.top, y);
      }
    }
  }
  // With no pixel above 127, right stays -1 and the default empty Box is returned.
  return box.right < 0 ? Box{} : box;
}
