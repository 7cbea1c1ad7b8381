/*
 * Implements the desktop's offline social network and the switch that picks what Social() returns.
 * Each offline request reports the service off and answers at once with the "not signed in" error:
 * an empty token, an empty user, or a dialog that was not completed. ScopedSocialNetwork swaps the
 * global pointer and restores the earlier one in its destructor, so nested scopes must end in
 * reverse order.
 */
#include "platform/sdk/SocialNetwork.h"

#include "platform/ServiceSettings.h"
#include "platform/sdk/SocialLoginView.h"

namespace {

constexpr const char* kNotSignedIn = "not signed in";

// The offline instance is a static object and the pointer's default, so Social() works before any
// test installs a network.
OfflineSocialNetwork g_offline;
SocialNetwork* g_network = &g_offline;

void SayOffline() {
  ServiceOff("social network", "the desktop has no social network; not signed in");
}

}  // namespace

void OfflineSocialNetwork::Authorize(
    const SocialSession&, std::function<void(const std::string&, const std::string&)> done) {
  SayOffline();
  // The empty token makes SocialSession::SignedIn treat this as a failed sign-in with this error
  // text.
  done("", kNotSignedIn);
}

void OfflineSocialNetwork::RequestMe(
    const SocialSession&, std::function<void(const SocialUser&, const std::string&)> done) {
  SayOffline();
  done({}, kNotSignedIn);
}

void OfflineSocialNetwork::PresentRequestsDialog(
    const SocialSession&, const std::string&, const std::string&,
    std::function<void(const SocialDialogResult&)> done) {
  SayOffline();
  done(SocialDialogResult{kNotSignedIn, false, ""});
}

void OfflineSocialNetwork::PresentFeedDialog(const SocialSession&,
                                             const std::map<std::string, std::string>&,
                                             std::function<void(const SocialDialogResult&)> done) {
  SayOffline();
  done(SocialDialogResult{kNotSignedIn, false, ""});
}

// A sign-in that never happens leaves nothing open to complete.
void OfflineSocialNetwork::HandleDidBecomeActive(const SocialSession*) {}

void OfflineSocialNetwork::WatchLoginView(SocialLoginView& view) {
  // A watched view hears at once that nobody is signed in.
  view.ShowLoggedOutUser();
}

SocialNetwork& Social() {
  return *g_network;
}

ScopedSocialNetwork::ScopedSocialNetwork(SocialNetwork& network) : m_previous(g_network) {
  g_network = &network;
}

ScopedSocialNetwork::~ScopedSocialNetwork() {
  g_network = m_previous;
}
