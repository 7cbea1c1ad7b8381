/*
 * Signs OAuth 1.0 requests with HMAC-SHA1. Split reduces a URL to its normalized base and its raw
 * query. NormalizedParameters encodes and orders every parameter, and SignatureBaseString joins
 * the method, the base and the parameters into one text. HmacSha1Signature keys an HMAC over that
 * text. OAuthAuthorizationHeader runs these steps in that order with the caller's nonce and
 * timestamp, then adds the signature to the same fields to build the header; only MakeNonce draws
 * randomness.
 */
#include "shell/OAuthSignature.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cctype>
#include <random>

#include "platform/UrlText.h"

namespace {

struct SignedUrl {
  std::string baseUrl;  // scheme and host in lower case, without a default port, and the path
  std::string_view query;
};

SignedUrl Split(std::string_view url) {
  const std::size_t fragment = url.find('#');
  url = url.substr(0, fragment);
  const std::size_t question = url.find('?');
  const std::string_view query =
      question == std::string_view::npos ? std::string_view() : url.substr(question + 1);
  url = url.substr(0, question);

  const std::size_t schemeEnd = url.find("://");
  if (schemeEnd == std::string_view::npos) {
    return {std::string(url), query};
  }
  const std::string scheme = LowerCase(url.substr(0, schemeEnd));
  const std::string_view rest = url.substr(schemeEnd + 3);
  const std::size_t slash = rest.find('/');
  std::string authority = LowerCase(rest.substr(0, slash));
  const std::string_view path = slash == std::string_view::npos ? "/" : rest.substr(slash);
  const std::string defaultPort = scheme == "https" ? ":443" : scheme == "http" ? ":80" : "";
  if (!defaultPort.empty() && authority.size() > defaultPort.size() &&
      authority.ends_with(defaultPort)) {
    authority.resize(authority.size() - defaultPort.size());
  }
  return {scheme + "://" + authority + std::string(path), query};
}

// Names and values are encoded before sorting because the order is that of the encoded text; pairs
// sort by name, then by value, and duplicates stay in.
std::string NormalizedParameters(FormFields parameters) {
  for (auto& [name, value] : parameters) {
    name = PercentEncode(name);
    value = PercentEncode(value);
  }
  std::sort(parameters.begin(), parameters.end());
  std::string normalized;
  for (const auto& [name, value] : parameters) {
    if (!normalized.empty()) {
      normalized += '&';
    }
    normalized += name + '=' + value;
  }
  return normalized;
}

std::string Base64(const unsigned char* bytes, std::size_t size) {
  // Base64 takes four characters for each started group of three bytes: a 20-byte SHA-1 digest
  // gives 4 * 7 = 28.
  std::string text(4 * ((size + 2) / 3), '\0');
  const int written =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes, static_cast<int>(size));
  // A count from the encoder below one leaves an empty string.
  text.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
  return text;
}

}  // namespace

std::string SignatureBaseString(std::string_view method, std::string_view url,
                                std::string_view formBody, const FormFields& oauthParameters) {
  const SignedUrl split = Split(url);
  // Query, body and OAuth parameters go into one list before encoding, so a name given in more
  // than one place appears once for each place.
  FormFields parameters = ParseForm(split.query);
  const FormFields bodyFields = ParseForm(formBody);
  parameters.insert(parameters.end(), bodyFields.begin(), bodyFields.end());
  parameters.insert(parameters.end(), oauthParameters.begin(), oauthParameters.end());
  std::string upperMethod(method);
  std::transform(upperMethod.begin(), upperMethod.end(), upperMethod.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return upperMethod + '&' + PercentEncode(split.baseUrl) + '&' +
         PercentEncode(NormalizedParameters(std::move(parameters)));
}

std::string HmacSha1Signature(std::string_view baseString, std::string_view consumerSecret,
                              std::string_view tokenSecret) {
  const std::string key = PercentEncode(consumerSecret) + '&' + PercentEncode(tokenSecret);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int digestSize = 0;
  HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()),
       reinterpret_cast<const unsigned char*>(baseString.data()), baseString.size(), digest,
       &digestSize);
  return Base64(digest, digestSize);
}

std::string OAuthAuthorizationHeader(std::string_view method, std::string_view url,
                                     std::string_view formBody, const OAuthKeys& keys,
                                     std::string_view nonce, long long timestamp) {
  FormFields oauth = {
      {"oauth_consumer_key", keys.consumerKey},
      {"oauth_nonce", std::string(nonce)},
      {"oauth_signature_method", "HMAC-SHA1"},
      {"oauth_timestamp", std::to_string(timestamp)},
      {"oauth_version", "1.0"},
  };
  if (!keys.token.empty()) {
    oauth.emplace_back("oauth_token", keys.token);
  }
  // The signature is computed over the fields without oauth_signature and only then added; sorting
  // afterwards gives the header a fixed order.
  const std::string signature = HmacSha1Signature(SignatureBaseString(method, url, formBody, oauth),
                                                  keys.consumerSecret, keys.tokenSecret);
  oauth.emplace_back("oauth_signature", signature);
  std::sort(oauth.begin(), oauth.end());

  std::string header = "OAuth ";
  for (const auto& [name, value] : oauth) {
    // "OAuth " is six characters long, so the first field gets no separator and each later one is
    // preceded by ", ".
    if (header.size() > 6) {
      header += ", ";
    }
    header += name + "=\"" + PercentEncode(value) + '"';
  }
  return header;
}

std::string MakeNonce() {
  unsigned char bytes[16];
  // RAND_bytes returns 1 on success; any other value sends the bytes to the fallback below.
  if (RAND_bytes(bytes, sizeof bytes) != 1) {
    // A nonce need only be unique per timestamp; a seeded engine is enough when the
    // cryptographic source is unavailable.
    std::random_device device;
    for (unsigned char& byte : bytes) {
      byte = static_cast<unsigned char>(device());
    }
  }
  return LowerHex(bytes, sizeof bytes);
}
