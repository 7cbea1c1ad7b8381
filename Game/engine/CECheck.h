#pragma once

#include <cstdint>

#include "engine/CEBase.h"
#include "engine/WidgetCallback.h"

class CImage;

// A check box: a touch that goes down inside and is released inside flips its state and
// calls the callback with the new state. Optional pressed images show while a touch is on it.
class CECheck : public CEBase {
 public:
  // The hit box takes the unchecked image's size.
  CECheck(bool checked, CImage* checkedImage, CImage* uncheckedImage, const CVector2& position);
  CECheck(bool checked, CImage* checkedImage, CImage* uncheckedImage, const CVector2& position,
          WidgetCallback<bool> callback);

  void SetPressedImages(CImage* pressedChecked, CImage* pressedUnchecked);
  void SetCallback(WidgetCallback<bool> callback) { m_callback = callback; }
  // Sets the state and its image without calling the callback.
  void SetChecked(bool checked);
  bool IsChecked() const { return m_checked; }

  void Update(float dt) override;
  void Draw() override;

  CImage* GetCurrentImage() const { return m_currentImage; }

 private:
  static constexpr int32_t kNoTouch = -1;

  CImage* StateImage() const { return m_checked ? m_checkedImage : m_uncheckedImage; }
  void ShowPressedImage();
  void ShowStateImage();

  bool m_checked = false;
  CImage* m_pressedCheckedImage = nullptr;
  CImage* m_pressedUncheckedImage = nullptr;
  CImage* m_checkedImage = nullptr;
  CImage* m_uncheckedImage = nullptr;
  CVector2 m_size;
  int32_t m_capturedTouch = kNoTouch;  // pool index of the touch that went down on it
  CImage* m_currentImage = nullptr;
  WidgetCallback<bool> m_callback;
};
