#pragma once

// Whether the application is in the foreground and receiving events, numbered as the
// platform numbers its application states. The shell's application delegate keeps it up to
// date through the lifecycle; the advertising code reads it. Main thread only.
enum ApplicationState {
  kApplicationActive = 0,
  kApplicationInactive = 1,
  kApplicationBackground = 2,
};

ApplicationState CurrentApplicationState();
void SetApplicationState(ApplicationState state);

// Sets the state for the lifetime of this object (tests), then puts the one before back.
class ScopedApplicationState {
 public:
  explicit ScopedApplicationState(ApplicationState state) : m_previous(CurrentApplicationState()) {
    SetApplicationState(state);
  }
  ~ScopedApplicationState() { SetApplicationState(m_previous); }
  ScopedApplicationState(const ScopedApplicationState&) = delete;
  ScopedApplicationState& operator=(const ScopedApplicationState&) = delete;

 private:
  ApplicationState m_previous;
};
