#pragma once

#include <string>

#include "Look.h"
#include "OutputFolder.h"
#include "Typesetter.h"

namespace assetgen {

// An image button of the screens: a labelled panel centred on the design-canvas point
// (x, y upwards), its first look as it stands and its second look pressed.
void WriteButtonSprite(const OutputFolder& out, Typesetter& typesetter, const std::string& folder,
                       float x, float yUp, float width, float height, const std::string& label,
                       float labelSize = 0.0f);

// An option button: first look while its option is in force, second look otherwise.
void WriteOptionSprite(const OutputFolder& out, Typesetter& typesetter, const std::string& folder,
                       float x, float yUp, float width, float height, const std::string& label);

}  // namespace assetgen
