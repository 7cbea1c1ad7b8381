#pragma once

#include <memory>
#include <string>

// Tells the promotion network each time the application opens: one open request when it is
// created and one at every activation after. The mediation package's adapter for that network
// creates the shared requester with the network's token and secret from its request's
// information; it then lives for the rest of the run. Main thread only.
class PromotionOpenRequester {
 public:
  // Creates the shared requester unless one exists; both values are needed (an empty one is
  // missing). Returns the shared requester, or null when there is none.
  static PromotionOpenRequester* createSharedRequesterWithToken(const std::string& token,
                                                                const std::string& secret);
  static PromotionOpenRequester* sharedRequester();
  // Ends the shared requester (tests: the run's requester otherwise lives to its end).
  static void dropSharedRequester();

  // Observes the application's activations and sends the first open request at once.
  PromotionOpenRequester(const std::string& token, const std::string& secret);
  ~PromotionOpenRequester();
  PromotionOpenRequester(const PromotionOpenRequester&) = delete;
  PromotionOpenRequester& operator=(const PromotionOpenRequester&) = delete;

  // Sends the open request when both the token and the secret are present.
  void appDidBecomeActive();

  const std::string& token() const { return m_token; }
  const std::string& secret() const { return m_secret; }

 private:
  std::string m_token;
  std::string m_secret;
  int m_observer = 0;
};
