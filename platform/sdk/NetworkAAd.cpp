/*
 * Sends one advertisement's load and show to network A's package in use, and relays the package's
 * answers to the delegate when one is set.
 */
#include "platform/sdk/NetworkAAd.h"

#include <utility>

#include "platform/sdk/NetworkAPackage.h"

NetworkAAd::NetworkAAd(Kind kind, std::string placementId)
    : m_kind(kind), m_placementId(std::move(placementId)) {}

NetworkAAd::~NetworkAAd() {
  // Runs on every destruction, including one started from within a delegate answer.
  InUse<NetworkAPackage>().adGone(*this);
}

void NetworkAAd::load() {
  InUse<NetworkAPackage>().load(*this);
}

void NetworkAAd::show() {
  InUse<NetworkAPackage>().show(*this);
}

// Nothing follows the delegate call in any deliver method, since the delegate may destroy this
// advertisement from it.
void NetworkAAd::deliverFailed(const AdError& error) {
  if (m_delegate != nullptr) {
    m_delegate->networkAAdFailed(error);
  }
}

void NetworkAAd::deliverReceived() {
  if (m_delegate != nullptr) {
    m_delegate->networkAAdReceived();
  }
}

void NetworkAAd::deliverDisplayed() {
  if (m_delegate != nullptr) {
    m_delegate->networkAAdDisplayed();
  }
}

void NetworkAAd::deliverClicked() {
  if (m_delegate != nullptr) {
    m_delegate->networkAAdClicked();
  }
}

void NetworkAAd::deliverClosed() {
  if (m_delegate != nullptr) {
    m_delegate->networkAAdClosed();
  }
}
