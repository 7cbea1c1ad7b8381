#pragma once

#include <string>
#include <string_view>

#include "shell/FormEncoding.h"

// OAuth 1.0 request signing with HMAC-SHA1 (RFC 5849): the signature base string, the
// signature and the "Authorization" header. The nonce and the time are the caller's, so that
// a test can fix them. Pure functions but MakeNonce; any thread.

struct OAuthKeys {
  std::string consumerKey;
  std::string consumerSecret;
  std::string token;  // empty before the service granted one
  std::string tokenSecret;
};

// "METHOD&<base URL>&<parameters>": the parameters are those of the URL's query, of the form
// `formBody` and `oauthParameters`, each encoded, sorted by name and then value.
std::string SignatureBaseString(std::string_view method, std::string_view url,
                                std::string_view formBody, const FormFields& oauthParameters);

// The base64 HMAC-SHA1 of `baseString` under "<consumer secret>&<token secret>", both encoded.
std::string HmacSha1Signature(std::string_view baseString, std::string_view consumerSecret,
                              std::string_view tokenSecret);

// The header value, beginning "OAuth ": the consumer key, the nonce, the signature, the
// method "HMAC-SHA1", the timestamp, the token (when there is one) and the version "1.0".
std::string OAuthAuthorizationHeader(std::string_view method, std::string_view url,
                                     std::string_view formBody, const OAuthKeys& keys,
                                     std::string_view nonce, long long timestamp);

// 32 random hex digits.
std::string MakeNonce();
