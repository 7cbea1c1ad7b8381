#pragma once

#include <functional>
#include <string>

// Hands a web page to the person's own web browser: the desktop shows pages the way desktop
// programs do. By default `xdg-open` is started when it is on the PATH (without waiting for
// it), otherwise the address is printed for the person to open, without its query, which
// can carry tokens. With the environment
// variable CHESS_BROWSER_RECORD naming a file, each address is appended to that file instead
// (scripted runs of the real program). Main thread only.
void HandPageToBrowser(const std::string& url);

// Replaces the hand-off for the lifetime of this object (tests record, never launch).
class ScopedBrowserHandOff {
 public:
  explicit ScopedBrowserHandOff(std::function<void(const std::string&)> handOff);
  ~ScopedBrowserHandOff();
  ScopedBrowserHandOff(const ScopedBrowserHandOff&) = delete;
  ScopedBrowserHandOff& operator=(const ScopedBrowserHandOff&) = delete;

 private:
  std::function<void(const std::string&)> m_previous;
};
