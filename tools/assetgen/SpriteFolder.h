#pragma once

#include <string>

#include "Canvas.h"
#include "OutputFolder.h"

namespace assetgen {

// Writes an image button's folder: "_1.png" (and "_2.png" when a second look is given), each
// cropped to its content, and "shiftCenter.xml", which places each picture back where it was
// drawn on the screen layer. Throws when a look is empty.
void WriteSprite(const OutputFolder& out, const std::string& folder, const Canvas& firstLook,
                 const Canvas* secondLook = nullptr);

// The shifts that place a picture of the given size, whose top-left corner lies at (left,
// top) of the screen layer, back at that place: from the canvas centre to the picture's
// centre, x positive to the left and y positive upwards, as the image buttons read them.
struct SpriteShift {
  int x = 0;
  int y = 0;
};
SpriteShift ShiftFor(int left, int top, int width, int height);

enum class Cropping { ToContent, None };

// Writes a picture that the game places itself (widgets, pieces).
void WritePicture(const OutputFolder& out, const std::string& relative, const Canvas& picture,
                  Cropping cropping = Cropping::ToContent);

}  // namespace assetgen
