#include "platform/SdlAlertDialogs.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/DialogCentring.h"
#include "platform/QuitClosesDialog.h"
#include "platform/ui/AlertView.h"

namespace {

// Wide enough for a sentence, narrow enough that the dialog, in the X core font's seven
// pixels a character and its margins, fits within the phone's window 320 points wide.
constexpr std::size_t kDialogLineWidth = 40;

// SDL's box draws in X core fonts, small and thin: dark text on a light ground reads best.
// The hovered button's title turns the game's brown; the default colours' grey on grey and
// yellow on grey read worst.
constexpr SDL_MessageBoxColorScheme kClearColours{{
    {250, 247, 240},  // background
    {16, 12, 8},      // text
    {96, 64, 32},     // button border
    {228, 214, 190},  // button background
    {140, 60, 0},     // button selected: the title of the button under the mouse
}};

// The window a press, move, release or key happened in; 0 for every other event.
Uint32 WindowOfInput(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return event.key.windowID;
    case SDL_TEXTEDITING:
      return event.edit.windowID;
    case SDL_TEXTINPUT:
      return event.text.windowID;
    case SDL_MOUSEMOTION:
      return event.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return event.button.windowID;
    case SDL_MOUSEWHEEL:
      return event.wheel.windowID;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      return event.tfinger.windowID;
    default:
      return 0;
  }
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
  if (m_fallback != nullptr) {
    m_fallback->Withdraw(alert);
  }
}

void SdlAlertDialogs::ShowPending() {
  while (!m_pending.empty()) {
    AlertView* const alert = m_pending.front();
    if (QuitAsked()) {
      ReportTheEnd(*alert);
      break;
    }
    m_pending.pop_front();
    ShowDialogFor(*alert);
  }
  if (m_parent != nullptr) {
    ReturnToTheGame();
  }
}

// An alert is no change of the application's state: the focus that its dialog took and gave
// up is not the game resigning and becoming active. Without a window manager the focus would
// not even come back, and the game would stay resigned. What the person pressed, moved or
// typed in the game's window while a dialog was up was meant for the dialog, or a click
// beside it would act on the game only after the answer.
void SdlAlertDialogs::ReturnToTheGame() {
  SDL_SetWindowInputFocus(m_parent);
  SDL_PumpEvents();
  Uint32 window = SDL_GetWindowID(m_parent);
  SDL_FilterEvents(
      [](void* id, SDL_Event* event) {
        const Uint32 parent = *static_cast<Uint32*>(id);
        const bool focus = event->type == SDL_WINDOWEVENT && event->window.windowID == parent &&
                           (event->window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                            event->window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                            event->window.event == SDL_WINDOWEVENT_TAKE_FOCUS);
        const bool input = parent != 0 && WindowOfInput(*event) == parent;
        return focus || input ? 0 : 1;
      },
      &window);
}

// SDL's signal handler only notes a quit, which the next pumping of events queues: one asked
// for since the last frame is heard before a dialog would hold the game up.
bool SdlAlertDialogs::QuitAsked() {
  if (!m_quitting) {
    SDL_PumpEvents();
    m_quitting = SDL_HasEvent(SDL_QUIT) == SDL_TRUE;
  }
  return m_quitting;
}

// Everything is saved as it happens: the game ends at once, the alert unanswered.
void SdlAlertDialogs::ReportTheEnd(const AlertView& alert) {
  std::printf("alert: the game is asked to end; \"%s\" stays unanswered\n", alert.Title().c_str());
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
  SDL_MessageBoxData dialog{};
  dialog.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
  dialog.window = m_parent;
  dialog.title = alert.Title().c_str();
  dialog.numbuttons = count;
  dialog.buttons = buttons.data();
  dialog.colorScheme = &kClearColours;
  int pressed = -1;
  int shown = 0;
  {
    const DialogCentring centring(m_parent);
    const QuitClosesDialog quitCloses(m_parent);
    // The title stands in the title bar, which only a window manager draws: without one it
    // heads the message.
    const std::string message = WrapLines(
        centring.PlacesWindows() ? alert.Title() + "\n\n" + alert.Message() : alert.Message(),
        kDialogLineWidth);
    dialog.message = message.c_str();
    shown = m_show(&dialog, &pressed);
    m_quitting = quitCloses.QuitAsked();
  }
  if (m_quitting) {
    ReportTheEnd(alert);
    return;
  }
  if (shown != 0 && m_fallback != nullptr) {
    std::printf("alert: no dialog can be shown (%s); the game shows \"%s\" itself\n",
                SDL_GetError(), alert.Title().c_str());
    m_fallback->Present(alert);
    return;
  }
  if (shown != 0) {
    std::printf("alert: no dialog can be shown (%s); \"%s\" stays unanswered\n", SDL_GetError(),
                alert.Title().c_str());
    return;
  }
  // A dialog closed without a button (by the window manager) counts as Escape.
  PressAndReport(alert, pressed >= 0 && pressed < count ? pressed : 0);
}
