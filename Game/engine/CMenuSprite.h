#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/CVector2.h"
#include "engine/SpriteCondition.h"

class CImage;

// A rectangle in world units: bottom-left corner and size.
struct SpriteRect {
  float x = 0;
  float y = 0;
  float w = 0;
  float h = 0;
};

// Identifiers of the sprites released this frame, in the order of their Update calls; a
// screen empties it before updating its sprites and then acts on what it holds.
extern std::vector<int32_t> g_clickedSprites;
// Identifiers of the sprites held this frame, in the order of their UpdateHeld calls.
extern std::vector<int32_t> g_heldSprites;

// The image button every screen builds its pictures and buttons from: a resource folder with
// "_1.png" (the first look), optionally "_2.png" (the second look: pressed, or not
// selected), and "shiftCenter.xml", which places each image by its shift from the canvas
// centre. A sprite with an identifier other than -1 reacts to the newest touch: pressed
// while the touch is inside, clicked (effect 1 and a queued identifier) when released inside.
class CMenuSprite {
 public:
  static constexpr int32_t kNoId = -1;
  // The language every sprite is shown in.
  static constexpr const char* kCurrentLanguage = "en";

  // The resource name of a folder's first image, in the default language, as such a sprite
  // shows it.
  static std::string FirstImageName(const std::string& folder);

  CMenuSprite() = default;
  // A sprite laid out from `folder` (relative to the resource folder) in the default
  // language, with the given identifier.
  CMenuSprite(const std::string& folder, int32_t id);
  CMenuSprite(const CMenuSprite&) = delete;
  CMenuSprite& operator=(const CMenuSprite&) = delete;

  // Reads the folder's layout, fetches its images and places them.
  void LoadFromFolder(const std::string& folder, const std::string& language);
  // Reads "shiftCenter.xml" of the folder: the shifts, whether there is a second image, and
  // the image paths.
  void ReadLayout();
  // Switches a sprite made for another language to the current one.
  void RefreshLanguage();

  void SetId(int32_t id) { m_id = id; }
  int32_t GetId() const { return m_id; }
  // One image for both looks; the rectangles stay.
  void SetImage(CImage* image);
  // Places the first image's bottom-left corner at (x, y) canvas pixels, at its own size.
  void SetPositionPx(float x, float y);
  // The rectangle of the second look, in canvas pixels.
  void SetSelectedRect(float x, float y, float w, float h);

  // The sprite is shown and takes touches only while the flag is true (EnableWhen) or false
  // (EnableUnless). The flag must outlive the sprite.
  void EnableWhen(const bool* flag);
  void EnableUnless(const bool* flag);
  // The flag chooses the look: the first image while the flag is true (SelectWhen) or false
  // (SelectUnless), else the second; touches are tested against the second rectangle.
  void SelectWhen(const bool* flag);
  void SelectUnless(const bool* flag);

  // Whether a touch at (x, y) framebuffer pixels (origin bottom-left) hits the sprite;
  // bounds are inclusive. Always false without an identifier.
  bool HitTest(float x, float y) const;
  // The button logic for this frame: pressed, or clicked into g_clickedSprites.
  void Update();
  // Queues the identifier into g_heldSprites while the newest touch is down inside.
  void UpdateHeld();
  void Draw() const;
  // Gives the images' textures back to the budget; they reload when drawn again.
  void ReleaseImages();

  bool IsEnabled() const { return m_enableCondition.Holds(); }
  bool IsPressed() const { return m_pressed; }
  CImage* GetFirstImage() const { return m_firstImage; }
  CImage* GetSecondImage() const { return m_secondImage; }
  const CVector2& GetFirstShift() const { return m_firstShift; }
  const CVector2& GetSecondShift() const { return m_secondShift; }
  bool IsSingle() const { return m_single; }

  // Screens move and reshape sprites: the offset (world units) moves drawing and hit area.
  const SpriteRect& GetFirstRect() const { return m_firstRect; }
  const SpriteRect& GetSecondRect() const { return m_secondRect; }
  const SpriteRect& GetHitRect() const { return m_hitRect; }
  void SetFirstRect(const SpriteRect& rect) { m_firstRect = rect; }
  void SetSecondRect(const SpriteRect& rect) { m_secondRect = rect; }
  void SetHitRect(const SpriteRect& rect) { m_hitRect = rect; }
  const CVector2& GetOffset() const { return m_offset; }
  void SetOffset(const CVector2& offset) { m_offset = offset; }

 private:
  void FetchImages();
  void Place();
  SpriteRect Moved(const SpriteRect& rect) const;
  void BindSelect(const SpriteCondition& condition);

  SpriteRect m_firstRect;
  SpriteRect m_secondRect;
  SpriteRect m_hitRect;
  CImage* m_firstImage = nullptr;
  CImage* m_secondImage = nullptr;
  std::string m_firstPath;
  std::string m_secondPath;
  std::string m_language;
  std::string m_folder;
  CVector2 m_firstShift;
  CVector2 m_secondShift;
  int32_t m_id = kNoId;
  bool m_pressed = false;
  bool m_selectMode = false;
  SpriteCondition m_selectCondition = SpriteCondition::Fixed(false);
  SpriteCondition m_enableCondition = SpriteCondition::Fixed(true);
  bool m_single = true;
  CVector2 m_offset;
};
