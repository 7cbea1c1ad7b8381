#pragma once

#include <string>

#include "engine/CMemoryLimiter.h"
#include "engine/PictureCoverage.h"

// A part of a picture in picture pixels, rows counted from the top; may end between pixels.
struct PictureArea {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;
};

// A picture of the resource folder as a texture, with what it takes to draw it at its natural
// size. Images are made by the image cache (GetImage) and live as long as it; the texture
// comes and goes under the texture budget and reloads itself at the next draw. Draw calls are
// in world units and use the current colour (SetDrawColor). Main thread, GL context current.
class CImage final : public CMemoryLimiter<CImage, 50, 5> {
 public:
  // Not loaded yet: width and height are what the file's header says.
  explicit CImage(std::string name);
  ~CImage();

  // Bottom-left corner at (x, y), natural size (one canvas pixel per picture pixel).
  void DrawAt(float x, float y);
  // Stretched over the rectangle with its bottom-left corner at (x, y).
  void DrawInRect(float x, float y, float w, float h);
  // Centred on (x, y), natural size.
  void DrawCentered(float x, float y);
  // Centred on (x, y), stretched to w by h.
  void DrawCenteredInRect(float x, float y, float w, float h);
  // The area of the picture stretched over the rectangle with its bottom-left corner at
  // (x, y). Only what is not fully transparent is drawn.
  void DrawAreaInRect(float x, float y, float w, float h, const PictureArea& area);

  // The texture budget: 50 MiB, or 25 on a small screen (not a tablet, framebuffer not larger
  // than 480 x 320).
  float GetBudget() override;

  const std::string& GetName() const { return m_name; }
  int GetWidth() const { return m_width; }  // picture pixels
  int GetHeight() const { return m_height; }
  unsigned GetTexture() const { return m_texture; }  // 0 while not loaded
  double GetUMax() const { return m_uMax; }
  double GetVMax() const { return m_vMax; }
  float GetSizeMiB() const { return m_sizeMiB; }  // texture memory at the last load
  const PictureCoverage& GetCoverage() const { return m_coverage; }  // as of the last load

 protected:
  void FreeResource() override;
  int LoadResource() override;
  float GetResourceSize() override { return m_sizeMiB; }

 private:
  unsigned m_texture = 0;
  int m_width = 0;
  int m_height = 0;
  double m_uMax = 0.0;
  double m_vMax = 0.0;
  std::string m_name;  // relative to the resource folder, such as "data/Figurs/pw.png"
  float m_sizeMiB = 0.0f;
  PictureCoverage m_coverage;
  bool m_tooLargeForGL = false;  // no load can succeed: not tried again
};
