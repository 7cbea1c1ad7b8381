/*
 * Produces two-look button sprites. Each call draws the same box and label twice, in two states,
 * on separate screen-sized layers, then writes both as one sprite with the second layer as its
 * other look.
 */
#include "ButtonSprites.h"

#include "DesignCanvas.h"
#include "SpriteFolder.h"

namespace assetgen {
namespace {

// The box is in image coordinates; both layers are full screen, so the two looks line up pixel for
// pixel.
void WriteTwoLooks(const OutputFolder& out, Typesetter& typesetter, const std::string& folder,
                   const RectF& box, const std::string& label, float labelSize, ButtonState first,
                   ButtonState second) {
  Canvas firstLook = NewScreenLayer();
  DrawButton(firstLook, typesetter, box, label, first, labelSize);
  Canvas secondLook = NewScreenLayer();
  DrawButton(secondLook, typesetter, box, label, second, labelSize);
  WriteSprite(out, folder, firstLook, &secondLook);
}

}  // namespace

void WriteButtonSprite(const OutputFolder& out, Typesetter& typesetter, const std::string& folder,
                       float x, float yUp, float width, float height, const std::string& label,
                       float labelSize) {
  WriteTwoLooks(out, typesetter, folder, ScreenBox(x, yUp, width, height), label, labelSize,
                ButtonState::Normal, ButtonState::Pressed);
}

void WriteOptionSprite(const OutputFolder& out, Typesetter& typesetter, const std::string& folder,
                       float x, float yUp, float width, float height, const std::string& label) {
  // Passes 0 as the label size, the same value as WriteButtonSprite's default, so option labels
  // are sized the same way as buttons left at that default.
  WriteTwoLooks(out, typesetter, folder, ScreenBox(x, yUp, width, height), label, 0.0f,
                ButtonState::Selected, ButtonState::Dimmed);
}

}  // namespace assetgen
