/*
 * Keeps at most one process-wide requester in a function-local slot. Creating it subscribes it to
 * the application's activations and sends the first open request at once; destroying it
 * unsubscribes it.
 */
#include "shell/PromotionOpenRequester.h"

#include "platform/NotificationCenter.h"
#include "platform/sdk/PromotionPackage.h"

namespace {

std::unique_ptr<PromotionOpenRequester>& Shared() {
  static std::unique_ptr<PromotionOpenRequester> shared;
  return shared;
}

}  // namespace

PromotionOpenRequester* PromotionOpenRequester::createSharedRequesterWithToken(
    const std::string& token, const std::string& secret) {
  // An existing requester is returned unchanged even when the call brings other values; an empty
  // token or secret creates none.
  if (!Shared() && !token.empty() && !secret.empty()) {
    Shared() = std::make_unique<PromotionOpenRequester>(token, secret);
  }
  return Shared().get();
}

PromotionOpenRequester* PromotionOpenRequester::sharedRequester() {
  return Shared().get();
}

void PromotionOpenRequester::dropSharedRequester() {
  Shared().reset();
}

PromotionOpenRequester::PromotionOpenRequester(const std::string& token, const std::string& secret)
    : m_token(token), m_secret(secret) {
  // The observer captures this, which is why the destructor must remove it before the object goes.
  m_observer = DefaultNotificationCenter().Observe(
      kApplicationDidBecomeActive, nullptr, [this](const Notification&) { appDidBecomeActive(); });
  appDidBecomeActive();
}

PromotionOpenRequester::~PromotionOpenRequester() {
  DefaultNotificationCenter().RemoveObserver(m_observer);
}

void PromotionOpenRequester::appDidBecomeActive() {
  if (!m_token.empty() && !m_secret.empty()) {
    InUse<PromotionPackage>().sendOpenRequest(m_token, m_secret);
  }
}
