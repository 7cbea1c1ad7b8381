/*
 * Keeps a screen's sprites as owned pointers in insertion order and applies operations across the
 * whole list. Adding a sprite refreshes its language. Resizing rewrites each sprite's two
 * rectangles and its hit rectangle. The update passes clear a shared global queue that the sprites
 * then fill. Images are released explicitly, both on removal and on destruction.
 */
#include "engine/SpriteList.h"

#include "platform/DeviceFacts.h"

SpriteList::~SpriteList() {
  for (const std::unique_ptr<CMenuSprite>& sprite : m_sprites) {
    sprite->ReleaseImages();
  }
}

CMenuSprite& SpriteList::Add(const std::string& folder, int32_t id) {
  return Add(std::make_unique<CMenuSprite>(folder, id));
}

CMenuSprite& SpriteList::Add(std::unique_ptr<CMenuSprite> sprite) {
  sprite->RefreshLanguage();
  m_sprites.push_back(std::move(sprite));
  return *m_sprites.back();
}

float SurfaceHeightFactor() {
  // A height of zero or less would divide by zero, so such a surface gets factor 1.
  if (g_framebufferHeight <= 0) {
    return 1.0f;
  }
  // Example: a 640 x 960 framebuffer gives 640 x 1.33333 / 960 ≈ 0.889, and 768 x 1024 gives about
  // 1.
  return static_cast<float>(g_framebufferWidth) * 1.33333f /
         static_cast<float>(g_framebufferHeight);
}

void SpriteList::CorrectHeights() {
  const float k = SurfaceHeightFactor();
  for (const std::unique_ptr<CMenuSprite>& sprite : m_sprites) {
    SpriteRect first = sprite->GetFirstRect();
    SpriteRect second = sprite->GetSecondRect();
    first.h *= k;
    second.h *= k;
    sprite->SetFirstRect(first);
    sprite->SetSecondRect(second);
    // The hit area is reset to the corrected first rectangle, replacing any separate hit area set
    // before.
    sprite->SetHitRect(first);
  }
}

void SpriteList::ScaleVertically(size_t first, float factor) {
  for (size_t i = first; i < m_sprites.size(); ++i) {
    CMenuSprite& sprite = *m_sprites[i];
    SpriteRect firstRect = sprite.GetFirstRect();
    SpriteRect secondRect = sprite.GetSecondRect();
    firstRect.y *= factor;
    firstRect.h *= factor;
    secondRect.y *= factor;
    secondRect.h *= factor;
    sprite.SetFirstRect(firstRect);
    sprite.SetSecondRect(secondRect);
    sprite.SetHitRect(firstRect);
  }
}

const std::vector<int32_t>& SpriteList::Update() {
  g_clickedSprites.clear();
  for (const std::unique_ptr<CMenuSprite>& sprite : m_sprites) {
    sprite->Update();
  }
  return g_clickedSprites;
}

void SpriteList::Draw() const {
  for (const std::unique_ptr<CMenuSprite>& sprite : m_sprites) {
    sprite->Draw();
  }
}

const std::vector<int32_t>& SpriteList::UpdateHeld() {
  g_heldSprites.clear();
  for (const std::unique_ptr<CMenuSprite>& sprite : m_sprites) {
    sprite->UpdateHeld();
  }
  return g_heldSprites;
}

void SpriteList::RemoveLast() {
  if (m_sprites.empty()) {
    return;
  }
  m_sprites.back()->ReleaseImages();
  m_sprites.pop_back();
}
