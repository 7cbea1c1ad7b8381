#include "platform/SdlAlertDialogs.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <vector>

#include "platform/ui/AlertView.h"

namespace {

// Wide enough for a sentence, narrow enough for the phone's window.
constexpr std::size_t kDialogLineWidth = 56;

std::size_t CodePoints(const std::string& text) {
  return static_cast<std::size_t>(std::count_if(
      text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

SdlAlertDialogs::SdlAlertDialogs(SDL_Window* parent, ShowDialog show)
    : m_parent(parent), m_show(std::move(show)), m_previous(SetAlertPresenter(this)) {}

SdlAlertDialogs::~SdlAlertDialogs() {
  SetAlertPresenter(m_previous);
}

void SdlAlertDialogs::Present(AlertView& alert) {
  if (std::find(m_pending.begin(), m_pending.end(), &alert) == m_pending.end()) {
    m_pending.push_back(&alert);
  }
}

void SdlAlertDialogs::Withdraw(AlertView& alert) {
  m_pending.erase(std::remove(m_pending.begin(), m_pending.end(), &alert), m_pending.end());
}

void SdlAlertDialogs::ShowPending() {
  while (!m_pending.empty()) {
    AlertView* const alert = m_pending.front();
    m_pending.pop_front();
    ShowDialogFor(*alert);
  }
  if (m_parent != nullptr) {
    GiveFocusBack();
  }
}

// An alert is no change of the application's state: the focus that its dialog took and gave
// up is not the game resigning and becoming active. Without a window manager the focus would
// not even come back, and the game would stay resigned.
void SdlAlertDialogs::GiveFocusBack() {
  SDL_SetWindowInputFocus(m_parent);
  SDL_PumpEvents();
  Uint32 window = SDL_GetWindowID(m_parent);
  SDL_FilterEvents(
      [](void* id, SDL_Event* event) {
        const bool focus = event->type == SDL_WINDOWEVENT &&
                           event->window.windowID == *static_cast<Uint32*>(id) &&
                           (event->window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                            event->window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                            event->window.event == SDL_WINDOWEVENT_TAKE_FOCUS);
        return focus ? 0 : 1;
      },
      &window);
}

void SdlAlertDialogs::ShowDialogFor(AlertView& alert) {
  const std::vector<std::string>& titles = alert.ButtonTitles();
  const int count = static_cast<int>(titles.size());
  // Return presses the last button, where the answer that goes ahead stands; Escape the
  // first, where a cancel stands.
  std::vector<SDL_MessageBoxButtonData> buttons(titles.size());
  for (int i = 0; i < count; ++i) {
    buttons[i].buttonid = i;
    buttons[i].text = titles[i].c_str();
    buttons[i].flags = 0;
    if (i == count - 1) {
      buttons[i].flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    }
    if (i == 0) {
      buttons[i].flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    }
  }
  const std::string message = WrapLines(alert.Message(), kDialogLineWidth);
  SDL_MessageBoxData dialog{};
  dialog.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
  dialog.window = m_parent;
  dialog.title = alert.Title().c_str();
  dialog.message = message.c_str();
  dialog.numbuttons = count;
  dialog.buttons = buttons.data();
  int pressed = -1;
  if (m_show(&dialog, &pressed) != 0) {
    std::printf("alert: no dialog can be shown (%s); \"%s\" stays unanswered\n", SDL_GetError(),
                alert.Title().c_str());
    return;
  }
  // A dialog closed without a button (by the window manager) counts as Escape.
  const int index = pressed >= 0 && pressed < count ? pressed : 0;
  std::printf("alert: %s: \"%s\" pressed\n", alert.Title().c_str(), titles[index].c_str());
  alert.Press(index);
}

std::string WrapLines(const std::string& text, std::size_t width) {
  std::istringstream paragraphs(text);
  std::string paragraph;
  std::string wrapped;
  bool firstLine = true;
  while (std::getline(paragraphs, paragraph, '\n')) {
    std::istringstream words(paragraph);
    std::string word;
    std::string line;
    std::size_t lineLength = 0;
    const auto endLine = [&] {
      wrapped += (firstLine ? "" : "\n") + line;
      firstLine = false;
      line.clear();
      lineLength = 0;
    };
    while (words >> word) {
      const std::size_t wordLength = CodePoints(word);
      if (lineLength > 0 && lineLength + 1 + wordLength > width) {
        endLine();
      }
      line += (lineLength > 0 ? " " : "") + word;
      lineLength += (lineLength > 0 ? 1 : 0) + wordLength;
    }
    endLine();
  }
  return wrapped;
}
