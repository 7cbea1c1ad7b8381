/*
 * Builds image buttons from a resource folder and drives them from the newest touch.
 * LoadFromFolder and RefreshLanguage run ReadLayout, FetchImages and Place in that order: the
 * layout gives the paths and shifts, the images come from the image cache, and the rectangles
 * follow from the images' sizes. Each frame, Update or UpdateHeld reads touch 0 of g_touchManager
 * and appends identifiers to the two global vectors. Draw picks the look from the select condition
 * or the pressed state. The offset moves drawing and hit testing alike.
 */
#include "engine/CMenuSprite.h"

#include "engine/CImage.h"
#include "engine/CTouchManager.h"
#include "engine/Canvas.h"
#include "engine/ImageCache.h"
#include "engine/Paths.h"
#include "engine/Sound.h"
#include "engine/SpriteLayout.h"
#include "engine/TouchArea.h"

std::vector<int32_t> g_clickedSprites;
std::vector<int32_t> g_heldSprites;

namespace {

constexpr float kCanvasCentreX = 384;
constexpr float kCanvasCentreY = 512;

// Where an image of the given shift stands on the canvas: half sizes by integer division,
// the shift's x counted to the left and its y upwards from the canvas centre.
SpriteRect PlaceByShift(const CImage* image, const CVector2& shift) {
  const int width = image != nullptr ? image->GetWidth() : 0;
  const int height = image != nullptr ? image->GetHeight() : 0;
  SpriteRect rect;
  // A 101-pixel-wide image with a shift x of 0 starts at 384 - 50 = 334, because integer division
  // drops the odd pixel. A 60-pixel-high image with a shift y of 10 starts at 10 + 512 - 30 = 492.
  rect.x = ToWorld(kCanvasCentreX - shift.x - static_cast<float>(width / 2));
  rect.y = ToWorld(shift.y + kCanvasCentreY - static_cast<float>(height / 2));
  rect.w = ToWorld(static_cast<float>(width));
  rect.h = ToWorld(static_cast<float>(height));
  return rect;
}

void DrawImageInRect(CImage* image, const SpriteRect& rect) {
  if (image != nullptr) {
    image->DrawInRect(rect.x, rect.y, rect.w, rect.h);
  }
}

// Began and moved count as down; ended does not.
bool IsDown(const TouchRecord& touch) {
  return touch.phase == kTouchPhaseBegan || touch.phase == kTouchPhaseMoved;
}

}  // namespace

namespace {

std::string ImageName(const std::string& folder, const std::string& language, int look) {
  // Look 1 gives "_1.png" and any other value gives "_2.png". Folder "data/Menu", language "en"
  // and look 2 give "data/Menu/en_2.png"; an empty language gives "data/Menu/_2.png".
  return folder + "/" + language + (look == 1 ? "_1.png" : "_2.png");
}

}  // namespace

std::string CMenuSprite::FirstImageName(const std::string& folder) {
  return ImageName(folder, "", 1);
}

CMenuSprite::CMenuSprite(const std::string& folder, int32_t id) {
  // With an empty language the names start right after the slash, and RefreshLanguage leaves such
  // a sprite as it is.
  LoadFromFolder(folder, "");
  SetId(id);
}

void CMenuSprite::LoadFromFolder(const std::string& folder, const std::string& language) {
  m_folder = folder;
  m_language = language;
  ReadLayout();
  FetchImages();
  Place();
}

void CMenuSprite::ReadLayout() {
  const SpriteLayout layout =
      ReadSpriteLayout(ResourcePath() + m_folder + "/shiftCenter.xml", m_language);
  // A single sprite keeps its previous second shift. Its second path is cleared, so FetchImages
  // fetches no second image and Place reuses the first one.
  m_single = !layout.hasSecondImage;
  m_firstShift = layout.firstShift;
  m_firstPath = ImageName(m_folder, m_language, 1);
  if (m_single) {
    m_secondPath.clear();
  } else {
    m_secondShift = layout.secondShift;
    m_secondPath = ImageName(m_folder, m_language, 2);
  }
}

void CMenuSprite::RefreshLanguage() {
  if (m_language.empty() || m_language == kCurrentLanguage) {
    return;
  }
  m_language = kCurrentLanguage;
  ReadLayout();
  // The old images are released before FetchImages replaces the pointers; the other way round, the
  // new images would be unloaded.
  ReleaseImages();
  FetchImages();
  Place();
}

void CMenuSprite::FetchImages() {
  // An empty path gives null, which placement treats as zero size and drawing skips.
  m_firstImage = m_firstPath.empty() ? nullptr : GetImage(m_firstPath);
  m_secondImage = m_secondPath.empty() ? nullptr : GetImage(m_secondPath);
}

void CMenuSprite::Place() {
  m_firstRect = PlaceByShift(m_firstImage, m_firstShift);
  if (m_single) {
    // A single sprite shows the same image in the same place when pressed.
    m_secondImage = m_firstImage;
    m_secondRect = m_firstRect;
  } else {
    m_secondRect = PlaceByShift(m_secondImage, m_secondShift);
  }
  // In select mode touches are tested against the second rectangle.
  m_hitRect = m_selectMode ? m_secondRect : m_firstRect;
}

void CMenuSprite::SetImage(CImage* image) {
  m_firstImage = image;
  m_secondImage = image;
}

void CMenuSprite::SetPositionPx(float x, float y) {
  // Only the first image's size is used; without an image the rectangle has zero size. The hit
  // rectangle becomes the first one even in select mode.
  const float width = m_firstImage != nullptr ? static_cast<float>(m_firstImage->GetWidth()) : 0;
  const float height = m_firstImage != nullptr ? static_cast<float>(m_firstImage->GetHeight()) : 0;
  m_firstRect = {ToWorld(x), ToWorld(y), ToWorld(width), ToWorld(height)};
  m_hitRect = m_firstRect;
}

void CMenuSprite::SetSelectedRect(float x, float y, float w, float h) {
  m_secondRect = {ToWorld(x), ToWorld(y), ToWorld(w), ToWorld(h)};
}

void CMenuSprite::EnableWhen(const bool* flag) {
  m_enableCondition = SpriteCondition::Following(flag);
}

void CMenuSprite::EnableUnless(const bool* flag) {
  m_enableCondition = SpriteCondition::FollowingNegated(flag);
}

void CMenuSprite::SelectWhen(const bool* flag) {
  BindSelect(SpriteCondition::Following(flag));
}

void CMenuSprite::SelectUnless(const bool* flag) {
  BindSelect(SpriteCondition::FollowingNegated(flag));
}

void CMenuSprite::BindSelect(const SpriteCondition& condition) {
  m_selectCondition = condition;
  m_selectMode = true;
  // Place keeps the second rectangle as the hit area from now on, because m_selectMode stays set.
  m_hitRect = m_secondRect;
}

SpriteRect CMenuSprite::Moved(const SpriteRect& rect) const {
  return {rect.x + m_offset.x, rect.y + m_offset.y, rect.w, rect.h};
}

bool CMenuSprite::HitTest(float x, float y) const {
  const SpriteRect rect = Moved(m_hitRect);
  // Both corners are converted, and the bounds are compared inclusively.
  const CVector2 low = WorldToTouchPixels(rect.x, rect.y);
  const CVector2 high = WorldToTouchPixels(rect.x + rect.w, rect.y + rect.h);
  return low.x <= x && x <= high.x && low.y <= y && y <= high.y && m_id != kNoId;
}

void CMenuSprite::Update() {
  if (!IsEnabled()) {
    return;
  }
  // This is cleared before the identifier check, so a sprite without an identifier, or a clicked
  // one, is never left pressed.
  m_pressed = false;
  if (m_id == kNoId) {
    return;
  }
  const TouchRecord& touch = g_touchManager.GetTouch(0);
  // A release inside clicks wherever the touch began.
  if (touch.phase == kTouchPhaseEnded && HitTest(touch.x, touch.y)) {
    // Each sprite hit by the release plays the sound and queues itself, so overlapping sprites all
    // click.
    PlaySound(kSoundClick);
    g_clickedSprites.push_back(m_id);
    return;
  }
  m_pressed = IsDown(touch) && HitTest(touch.x, touch.y);
}

void CMenuSprite::UpdateHeld() {
  if (!IsEnabled() || m_id == kNoId) {
    return;
  }
  const TouchRecord& touch = g_touchManager.GetTouch(0);
  // Unlike Update, this leaves m_pressed untouched.
  if (IsDown(touch) && HitTest(touch.x, touch.y)) {
    g_heldSprites.push_back(m_id);
  }
}

void CMenuSprite::Draw() const {
  if (!IsEnabled()) {
    return;
  }
  // In select mode the flag alone chooses the look; otherwise the first image shows unless the
  // sprite is pressed.
  const bool showFirst = m_selectMode ? m_selectCondition.Holds() : !m_pressed;
  if (showFirst) {
    DrawImageInRect(m_firstImage, Moved(m_firstRect));
  } else {
    DrawImageInRect(m_secondImage, Moved(m_secondRect));
  }
}

void CMenuSprite::ReleaseImages() {
  // A single sprite holds the same image twice; the second Unload finds it unloaded and returns.
  for (CImage* image : {m_firstImage, m_secondImage}) {
    if (image != nullptr) {
      image->Unload();
    }
  }
}
