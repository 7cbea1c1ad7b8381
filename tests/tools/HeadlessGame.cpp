/*
 * Drives the game's drawing code on an offscreen GL surface for tests. The constructor points the
 * resource folder at the given one and sets up GL state only when a surface was made. DrawFrame
 * binds the surface, wraps the caller's drawing in the canvas frame calls and reads the pixels
 * back before presenting. The destructor releases cached images while the context still exists,
 * then drops the surface and clears the folder.
 */
#include "HeadlessGame.h"

#include "engine/CMenuSprite.h"
#include "engine/Canvas.h"
#include "engine/ImageCache.h"
#include "platform/Folders.h"
#include "platform/HeadlessGLSurface.h"
#include "platform/Screenshot.h"

namespace {

CanvasRect FromWorld(const SpriteRect& rect) {
  // One factor serves both axes, so a sprite keeps its proportions on the canvas.
  const float scale = kCanvasWidth / kWorldWidth;
  return CanvasRect{rect.x * scale, rect.y * scale, rect.w * scale, rect.h * scale};
}

}  // namespace

HeadlessGame::HeadlessGame(const std::string& resourceFolder)
    : m_surface(HeadlessGLSurface::Create(static_cast<int>(kCanvasWidth),
                                          static_cast<int>(kCanvasHeight))) {
  SetResourceFolder(resourceFolder);
  if (m_surface != nullptr) {
    InitGLState();
  }
}

HeadlessGame::~HeadlessGame() {
  // The textures belong to this context: the images go with it.
  if (m_surface != nullptr) {
    ReleaseImageCache();
  }
  // Reset here so the surface is gone before the folder is cleared, not after the destructor body.
  m_surface.reset();
  SetResourceFolder("");
}

std::vector<uint8_t> HeadlessGame::DrawFrame(const std::function<void()>& draw) {
  m_surface->BindFramebuffer();
  BeginCanvasFrame();
  draw();
  FinishCanvasFrame();
  // Pixels are read before Present so the returned bytes are the frame just drawn.
  std::vector<uint8_t> pixels =
      ReadFramebufferPixels(m_surface->PixelWidth(), m_surface->PixelHeight());
  m_surface->Present();
  return pixels;
}

bool Overlap(const CanvasRect& a, const CanvasRect& b) {
  // Strict comparisons: rectangles that only touch along an edge do not overlap.
  return a.left < b.Right() && b.left < a.Right() && a.bottom < b.Top() && b.bottom < a.Top();
}

SpritePlacement PlaceSprite(const std::string& folder) {
  CMenuSprite sprite(folder, CMenuSprite::kNoId);
  SpritePlacement placement;
  placement.first = FromWorld(sprite.GetFirstRect());
  placement.second = FromWorld(sprite.GetSecondRect());
  placement.twoLooks = !sprite.IsSingle();
  // The images are released once the rectangles are read, so placing a sprite leaves no textures
  // loaded.
  sprite.ReleaseImages();
  return placement;
}
