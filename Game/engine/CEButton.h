#pragma once

#include <cstdint>

#include "engine/CEBase.h"
#include "engine/WidgetCallback.h"

class CImage;

// A push button: a touch that goes down inside captures it and shows the pressed image; the
// release of that touch inside is a click, which calls the callback.
class CEButton : public CEBase {
 public:
  // A 50 x 50 button without images or callback.
  CEButton() = default;
  // The hit box takes the pressed image's size.
  CEButton(CImage* normalImage, CImage* pressedImage, const CVector2& position,
           WidgetCallback<> callback);

  // Shown at once unless the button is pressed, so a button set up before its first update
  // is drawn in its first frame.
  void SetNormalImage(CImage* image);
  // The hit box takes the image's size.
  void SetPressedImage(CImage* image);
  void SetCallback(WidgetCallback<> callback) { m_callback = callback; }

  void Update(float dt) override;
  void Draw() override;

  CVector2 GetSize() const { return m_size; }
  bool IsPressed() const { return m_capturedTouch != kNoTouch; }
  CImage* GetCurrentImage() const { return m_currentImage; }

 private:
  static constexpr int32_t kNoTouch = -1;

  CVector2 m_size = CVector2(50, 50);
  CImage* m_normalImage = nullptr;
  CImage* m_pressedImage = nullptr;
  int32_t m_capturedTouch = kNoTouch;  // pool index of the touch that pressed the button
  CImage* m_currentImage = nullptr;
  WidgetCallback<> m_callback;
};
