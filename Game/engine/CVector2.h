#pragma once

// A pair of floats: a position or a size, in canvas pixels or world units as the user decides.
struct CVector2 {
  constexpr CVector2() = default;
  constexpr CVector2(float x_, float y_) : x(x_), y(y_) {}

  constexpr CVector2 operator+(const CVector2& other) const { return {x + other.x, y + other.y}; }
  constexpr CVector2 operator-(const CVector2& other) const { return {x - other.x, y - other.y}; }
  constexpr CVector2 operator*(float factor) const { return {x * factor, y * factor}; }

  float x = 0.0f;
  float y = 0.0f;
};
