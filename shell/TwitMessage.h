#pragma once

#include <optional>
#include <string>

#include "shell/BlockingRequest.h"

// Posts a status message on the microblogging service: signs in with the person's name and
// password through the service's OAuth 1.0 authorisation pages, then posts. Every request
// waits for its answer, 15 s at most each, so a post blocks the caller. Nothing is logged
// but each request's path, status and length: never a password, token, secret or answer.
// Main thread only.

// What authenticateAndTweet answers.
enum PostResult : int {
  kPostSent = 0,
  kPostEmptyAnswer = 1,      // the service answered the post with nothing
  kPostRefused = 2,          // sign-in or post refused: the name or the password is wrong
  kPostCouldNotConnect = 3,  // no answer, a time-out, a server error, or no service set up
};

// The service's hosts and the application's consumer key and secret, from services.ini:
// [posting] apiHost, webHost, consumerKey, consumerSecret. Hosts are "name" or "name:port".
struct PostingService {
  std::string apiHost;
  std::string webHost;
  std::string consumerKey;
  std::string consumerSecret;

  // The settings in use; none, after the service's one "off" line, when any is missing.
  static std::optional<PostingService> FromSettings();
};

class TwitMessage {
 public:
  // Signs in and posts `status`; a PostResult. The password goes only to the sign-in page.
  static int authenticateAndTweet(const std::string& status, const std::string& username,
                                  const std::string& password);

  // Sends `body` (a form) to `url` with an OAuth 1.0 "Authorization" header signed with the
  // consumer's and the given token's secrets; an empty token signs without one.
  static HttpAnswer request(const PostingService& service, const std::string& url,
                            const std::string& method, const std::string& body,
                            const std::string& oauthToken, const std::string& oauthTokenSecret);
};
