#pragma once

#include <cstdint>

// Binds a sprite's enabled or selected look to a fixed value or to a flag of the game. The
// flag is not owned: the game binds its globals, which outlive every sprite.
struct SpriteCondition {
  enum Mode : int32_t {
    kFixed = 0,          // value decides
    kFollow = 1,         // the flag decides
    kFollowNegated = 2,  // the negation of the flag decides
  };

  int32_t mode = kFixed;
  bool value = false;
  const bool* flag = nullptr;

  static SpriteCondition Fixed(bool fixedValue);
  static SpriteCondition Following(const bool* boundFlag);
  static SpriteCondition FollowingNegated(const bool* boundFlag);

  bool Holds() const;
};
