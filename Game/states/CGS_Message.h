#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "states/CState.h"

// A message the game draws itself, over the screens beneath through the veil: a title, the
// message's lines and a row of labelled buttons. The desktop shows an alert so when no dialog
// can come up. A touch that ends inside a button answers: the screen leaves and `answered`
// hears the button's index; a screen that goes without an answer (switched away with the
// stack) tells it -1. Main thread only.
class CGS_Message : public CState {
 public:
  // Above every screen of the game, as a dialog over the window.
  static constexpr std::int32_t kLayer = 1000;

  CGS_Message(std::string title, std::vector<std::string> lines, std::vector<std::string> buttons,
              std::function<void(int)> answered);
  ~CGS_Message() override;

  void OnEnter() override {}
  int Update() override;
  void Draw() override;
  bool WaitsForAnswer() const override { return true; }

  // Leaves at the end of the frame without telling anyone, and takes no more touches: the
  // message is answered elsewhere or no longer stands.
  void Withdraw();

  struct Box {
    float x;
    float y;
    float width;
    float height;
    bool Contains(float px, float py) const {
      return px >= x && px <= x + width && py >= y && py <= y + height;
    }
  };
  // Where the button `index` stands, in canvas pixels (origin bottom-left).
  Box ButtonBox(std::size_t index) const;

 private:
  Box Panel() const;

  std::string m_title;
  std::vector<std::string> m_lines;
  std::vector<std::string> m_buttons;
  std::function<void(int)> m_answered;
  bool m_closed = false;
};
