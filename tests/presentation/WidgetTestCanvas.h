#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/HeadlessGLSurface.h"
#include "platform/TemporaryFolder.h"

// A headless framebuffer of a device's pixel size with the frame's projection (the canvas
// stretched over it), cleared to black, and a temporary resource folder that the tests fill.
class WidgetTestCanvas {
 public:
  struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
  };
  // The smallest box holding every pixel whose red, green or blue exceeds 127, in
  // framebuffer pixels from the bottom-left; empty when there is none.
  struct Box {
    int left = 0, bottom = 0, right = -1, top = -1;
    bool Empty() const { return right < left; }
  };

  WidgetTestCanvas(int width, int height);
  ~WidgetTestCanvas();

  bool Ready() const { return m_surface != nullptr; }
  const TemporaryFolder& Resources() const { return m_resources; }
  // Copies `source` into the resource folder under `name` (folders are created).
  void AddResource(const std::string& source, const std::string& name) const;
  // Writes `text` into the resource folder under `name` (folders are created).
  void WriteResource(const std::string& name, const std::string& text) const;
  // Writes a PNG of one colour into the resource folder under `name`.
  void WriteImage(const std::string& name, int width, int height, Rgb colour) const;

  void Clear();
  // Reads the framebuffer back; the probes below look at that copy.
  void Read();
  Rgb At(int x, int yFromBottom) const;
  Box InkBox() const;

 private:
  TemporaryFolder m_resources;
  std::unique_ptr<HeadlessGLSurface> m_surface;
  int m_width;
  int m_height;
  std::vector<std::uint8_t> m_pixels;
};
