#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/CMenuSprite.h"

// The image buttons of one screen, in drawing order, owned by the screen that holds the list.
// Every screen's sprites follow the same rules, kept here: a sprite is shown in the current
// language as soon as it is added; the click queue is emptied before the sprites update, so
// that it holds this frame's clicks only; the sprites are drawn in the order they were added;
// the images go back to the budget when the list goes. Main thread only.
class SpriteList {
 public:
  SpriteList() = default;
  SpriteList(const SpriteList&) = delete;
  SpriteList& operator=(const SpriteList&) = delete;
  ~SpriteList();

  // A sprite laid out from `folder` (relative to the resource folder) with identifier `id`
  // (CMenuSprite::kNoId for a picture that never reports a click).
  CMenuSprite& Add(const std::string& folder, int32_t id);
  // A sprite the screen has set up itself (image, place, conditions).
  CMenuSprite& Add(std::unique_ptr<CMenuSprite> sprite);

  // Stretches every sprite's height for a surface whose shape is not 3:4 (k = width x 1.33333
  // / height; 1 on 768 x 1024), positions and widths kept; the hit area follows the first look.
  void CorrectHeights();
  // Multiplies the y and the height of both looks of every sprite from index `first` on by
  // `factor`, x and widths kept; the hit area follows the first look. Phones squeeze the
  // menus' pictures this way to make room above and below.
  void ScaleVertically(size_t first, float factor);

  // Empties g_clickedSprites, updates every sprite in order and returns what was clicked.
  const std::vector<int32_t>& Update();
  // Empties g_heldSprites, lets every sprite report a hold and returns what is held.
  const std::vector<int32_t>& UpdateHeld();
  void Draw() const;
  // Gives the last sprite's images back to the budget and deletes it.
  void RemoveLast();

  CMenuSprite& operator[](size_t index) { return *m_sprites[index]; }
  const CMenuSprite& operator[](size_t index) const { return *m_sprites[index]; }
  size_t Size() const { return m_sprites.size(); }

 private:
  std::vector<std::unique_ptr<CMenuSprite>> m_sprites;
};

// What the menus' ScaleVertically takes on phones, to make room above and below.
inline constexpr float kPhoneSpriteSqueeze = 0.95f;

// The height factor of CorrectHeights for the current framebuffer.
float SurfaceHeightFactor();
