/*
 * Shows a modal message centred on the canvas, with a title, its lines and a row of equal-width
 * buttons, and turns a touch that ends inside a button into the answer. Panel and ButtonBox derive
 * the layout in canvas pixels from the counts of lines and buttons, so Update's hit test and Draw
 * use the same geometry. Answering or Withdraw clears the callback and sets the closed flag before
 * removal, and the destructor reports -1 only while the callback is still set, so the callback is
 * told at most once.
 */
#include "states/CGS_Message.h"

#include "engine/CFont.h"
#include "engine/CTouchManager.h"
#include "engine/Canvas.h"
#include "states/CStateManager.h"
#include "states/GameResources.h"
#include "states/Veil.h"

namespace {

constexpr float kPanelWidth = 640;
constexpr float kPadding = 32;
constexpr float kLineHeight = 36;
constexpr float kButtonHeight = 64;
constexpr float kButtonGap = 24;

// Dark text on a light ground, as the desktop's dialogs.
void SetPanelColour() {
  SetDrawColor(0.98f, 0.97f, 0.94f, 1);
}
void SetButtonColour() {
  SetDrawColor(0.89f, 0.84f, 0.75f, 1);
}
void SetTextColour() {
  SetDrawColor(0.06f, 0.05f, 0.03f, 1);
}

void Fill(const CGS_Message::Box& box) {
  FillRect(ToWorld(box.x), ToWorld(box.y), ToWorld(box.width), ToWorld(box.height));
}

}  // namespace

CGS_Message::CGS_Message(std::string title, std::vector<std::string> lines,
                         std::vector<std::string> buttons, std::function<void(int)> answered)
    : m_title(std::move(title)),
      m_lines(std::move(lines)),
      m_buttons(std::move(buttons)),
      m_answered(std::move(answered)) {
  // kLayer is 1000, so the message sorts above every other screen of the game.
  layer = kLayer;
}

CGS_Message::~CGS_Message() {
  // Reached with a callback only when the screen goes without an answer or a Withdraw, for
  // instance when the stack is switched away.
  if (m_answered) {
    m_answered(-1);
  }
}

CGS_Message::Box CGS_Message::Panel() const {
  // Three paddings, a line for each message line plus two for the title and its gap, and the
  // button row: with 2 lines, 32*3 + 36*4 + 64 = 304 pixels.
  const float height =
      kPadding * 3 + kLineHeight * static_cast<float>(m_lines.size() + 2) + kButtonHeight;
  return {(kCanvasWidth - kPanelWidth) / 2, (kCanvasHeight - height) / 2, kPanelWidth, height};
}

CGS_Message::Box CGS_Message::ButtonBox(std::size_t index) const {
  const Box panel = Panel();
  const float count = static_cast<float>(m_buttons.size());
  // The inner width, less one gap between each pair of buttons, is split evenly: with 2 buttons,
  // (640 - 64 - 24) / 2 = 276 pixels each, the second starting 300 pixels after the first.
  const float width = (panel.width - 2 * kPadding - kButtonGap * (count - 1)) / count;
  // With the origin at the bottom-left, the button row sits one padding above the panel's bottom
  // edge.
  return {panel.x + kPadding + static_cast<float>(index) * (width + kButtonGap), panel.y + kPadding,
          width, kButtonHeight};
}

int CGS_Message::Update() {
  // Answered or withdrawn, the message stays on the stack until the frame's commands are
  // applied; a touch in between must not answer it again, nor answer it for the code that
  // took it back.
  if (m_closed) {
    return 1;
  }
  const TouchRecord& touch = g_touchManager.GetTouch(0);
  // Only the first touch counts, and only as it ends, so a finger that slides off a button before
  // lifting does not answer.
  if (touch.phase != kTouchPhaseEnded) {
    return 1;
  }
  for (std::size_t i = 0; i < m_buttons.size(); ++i) {
    if (ButtonBox(i).Contains(touch.canvasX, touch.canvasY)) {
      // The callback is taken out before Withdraw clears it and called after, so the destructor
      // cannot also report -1 for an answered message.
      const std::function<void(int)> answered = std::move(m_answered);
      Withdraw();
      if (answered) {
        answered(static_cast<int>(i));
      }
      // One answer per touch, even if two boxes were to share the point.
      break;
    }
  }
  return 1;
}

void CGS_Message::Withdraw() {
  m_answered = nullptr;
  m_closed = true;
  g_stateManager->Remove(this);
}

void CGS_Message::Draw() {
  DrawVeil();
  const Box panel = Panel();
  SetPanelColour();
  Fill(panel);
  ResetDrawColor();
  for (std::size_t i = 0; i < m_buttons.size(); ++i) {
    SetButtonColour();
    Fill(ButtonBox(i));
    ResetDrawColor();
  }
  // Without the font the panel and buttons are still drawn, only the text is skipped.
  if (g_fontTimcyr15 == nullptr) {
    return;
  }
  SetTextColour();
  // The panel is centred on the canvas, so the canvas centre is also the panel's centre.
  const float centre = ToWorld(kCanvasWidth / 2);
  // The title's baseline stands one padding plus 0.7 of a line below the panel's top; the message
  // lines start 1.5 lines lower.
  float baseline = panel.y + panel.height - kPadding - kLineHeight * 0.7f;
  g_fontTimcyr15->DrawText(m_title.c_str(), CFont::kEncoding8Bit, centre, ToWorld(baseline),
                           CFont::kAlignCenterX);
  baseline -= kLineHeight * 1.5f;
  for (const std::string& line : m_lines) {
    g_fontTimcyr15->DrawText(line.c_str(), CFont::kEncoding8Bit, ToWorld(panel.x + kPadding),
                             ToWorld(baseline), 0);
    baseline -= kLineHeight;
  }
  for (std::size_t i = 0; i < m_buttons.size(); ++i) {
    const Box button = ButtonBox(i);
    g_fontTimcyr15->DrawText(
        m_buttons[i].c_str(), CFont::kEncoding8Bit, ToWorld(button.x + button.width / 2),
        ToWorld(button.y + button.height / 2), CFont::kAlignCenterX | CFont::kAlignCenterY);
  }
  ResetDrawColor();
}
