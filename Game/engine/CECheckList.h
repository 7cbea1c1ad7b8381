#pragma once

#include <memory>
#include <vector>

#include "engine/CEBase.h"
#include "engine/CECheck.h"
#include "engine/CImage.h"
#include "engine/WidgetCallback.h"

// A panel that folds out of its base line: its header check box opens it when checked and
// closes it when unchecked; the background slides up, revealed from its top edge down, and
// the children ride on the moving top edge. Children take touches only while the panel is
// fully open and are drawn only while their centre is above the base line. The position is
// the centre of the base line. The panel owns its header and children.
class CECheckList : public CEBase {
 public:
  // Opening and closing speed in canvas pixels per second.
  static constexpr float kSpeed = 1000;

  explicit CECheckList(const CVector2& position);

  // Takes the header, adopts its state and has it open and close the panel.
  void SetHeader(std::unique_ptr<CECheck> header);
  // 1 opens the panel, anything else closes it; the header follows and the callback is told.
  void SetOpen(int state);
  // Adds a widget that stands at `openPosition` (canvas pixels) when the panel is open.
  void AddChild(std::unique_ptr<CEBase> widget, const CVector2& openPosition);
  // The background and the open height (0: the image's height; a negative height counts as
  // 0, and a panel without height stays closed); closes the panel at once.
  void SetBackground(CImage* image, float openHeight);
  // Called with 1 or 0 whenever the panel is opened or closed.
  void SetCallback(WidgetCallback<int> callback) { m_callback = callback; }

  void Update(float dt) override;
  void Draw() override;

  bool IsOpen() const { return m_open; }
  float GetHeight() const { return m_height; }
  float GetOpenHeight() const { return m_openHeight; }
  CECheck* GetHeader() const { return m_header.get(); }

 private:
  struct Child {
    std::unique_ptr<CEBase> widget;
    CVector2 fromTop;  // x when open, and distance below the open top edge
    CVector2 openPosition;
  };
  // The background's quad in world units and the part of its picture shown.
  struct Quad {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
    PictureArea shown;
  };

  static void OnHeaderToggled(void* panel, bool checked);
  CVector2 FromTop(const CVector2& openPosition) const;
  bool IsFullyOpen() const;
  void Move(float dt);
  void SetQuad();

  std::unique_ptr<CECheck> m_header;
  std::vector<Child> m_children;
  float m_openHeight = 0;
  float m_height = 0;
  CImage* m_background = nullptr;
  Quad m_quad;
  bool m_open = false;
  int m_direction = -1;  // +1 opening, -1 closing, 0 at rest
  WidgetCallback<int> m_callback;
};
