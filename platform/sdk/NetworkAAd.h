#pragma once

#include <string>

#include "platform/sdk/AdTypes.h"

// What network A tells the owner of one of its advertisements.
class NetworkAAdDelegate {
 public:
  virtual ~NetworkAAdDelegate() = default;
  virtual void networkAAdFailed(const AdError& error) = 0;
  virtual void networkAAdReceived() = 0;
  virtual void networkAAdDisplayed() = 0;
  virtual void networkAAdClicked() = 0;
  virtual void networkAAdClosed() = 0;
};

// One advertisement of network A: a banner view for a placement, or the session's
// full-screen ad. Its owner creates and destroys it; loading and showing go through network
// A's package in use, which answers through the delegate. Main thread only.
class NetworkAAd {
 public:
  enum Kind { kBanner, kFullscreen };

  NetworkAAd(Kind kind, std::string placementId);
  // Tells the package, so that no answer reaches an advertisement that is gone.
  ~NetworkAAd();
  NetworkAAd(const NetworkAAd&) = delete;
  NetworkAAd& operator=(const NetworkAAd&) = delete;

  Kind kind() const { return m_kind; }
  const std::string& placementId() const { return m_placementId; }
  AdFrame frame() const { return m_frame; }
  void setFrame(const AdFrame& frame) { m_frame = frame; }
  NetworkAAdDelegate* delegate() const { return m_delegate; }
  void setDelegate(NetworkAAdDelegate* delegate) { m_delegate = delegate; }

  void load();
  void show();

  // The package's answers. The delegate may destroy this advertisement from its answer.
  void deliverFailed(const AdError& error);
  void deliverReceived();
  void deliverDisplayed();
  void deliverClicked();
  void deliverClosed();

 private:
  Kind m_kind;
  std::string m_placementId;
  AdFrame m_frame;
  NetworkAAdDelegate* m_delegate = nullptr;
};
