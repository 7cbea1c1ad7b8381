#pragma once

#include <cstdint>

#include "engine/SpriteList.h"
#include "states/CState.h"

// The engine parameter list, one row per parameter: a horizontal drag on a row changes its
// value by one per pixel; dragging the last row ("All") moves every value at once. Play
// leads back to a new board. Main thread only.
class CGS_Param : public CState {
 public:
  CGS_Param();

  void OnEnter() override;
  int Update() override;
  void Draw() override;

  int32_t SelectedRow() const { return selectedRow; }

 private:
  void SelectRow();
  void DragRow();
  void ReleaseRow();

  SpriteList sprites;
  float startValue = 0;  // the selected row's value when its drag began
  float startX = 0;      // canvas pixels: the finger's x when the drag began
  int32_t selectedRow = -1;
};
