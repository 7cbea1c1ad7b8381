/*
 * Builds sprite conditions and evaluates them. Fixed returns its stored value, while the two
 * following modes read the bound flag at every Holds call, so a change to the flag shows without
 * rebuilding the condition.
 */
#include "engine/SpriteCondition.h"

#include <cassert>

SpriteCondition SpriteCondition::Fixed(bool fixedValue) {
  SpriteCondition condition;
  condition.value = fixedValue;
  return condition;
}

SpriteCondition SpriteCondition::Following(const bool* boundFlag) {
  assert(boundFlag != nullptr);
  SpriteCondition condition;
  condition.mode = kFollow;
  condition.flag = boundFlag;
  return condition;
}

SpriteCondition SpriteCondition::FollowingNegated(const bool* boundFlag) {
  assert(boundFlag != nullptr);
  SpriteCondition condition;
  condition.mode = kFollowNegated;
  condition.flag = boundFlag;
  return condition;
}

bool SpriteCondition::Holds() const {
  if (mode == kFixed) {
    return value;
  }
  return mode == kFollow ? *flag : !*flag;
}
