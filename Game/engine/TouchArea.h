#pragma once

#include "engine/CVector2.h"

// Where a point drawn at world position (x, y) lies in framebuffer pixels (origin
// bottom-left), the space in which touches are recorded. Image buttons and widgets test
// touches against their drawn area through this one rule, so a touch hits what it sees on
// framebuffers of any shape.
CVector2 WorldToTouchPixels(float x, float y);
