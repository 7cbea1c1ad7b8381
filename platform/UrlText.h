#pragma once

#include <map>
#include <string>
#include <string_view>

// Small pieces of web-address text that the services share.

// Every byte but the unreserved ones (letters, digits, "-", ".", "_", "~") as "%XX" with
// upper-case digits (RFC 3986), so that a value cannot end its query parameter early.
std::string PercentEncode(std::string_view text);

// "%XX" escapes replaced by their bytes; a "%" without two hexadecimal digits stays as it is.
std::string PercentDecode(std::string_view text);

// A query ("a=1&b=2") as keys and values. Only values are unescaped; a piece without "="
// is skipped; a value ends at its next "="; a later key replaces an earlier one.
std::map<std::string, std::string> ParseUrlQuery(std::string_view query);

// The parts of an absolute address: "https://host:8080/path?q#f" gives scheme "https",
// host "host", port "8080", and the rest from the path on. Scheme and host are lower case.
struct UrlParts {
  std::string scheme;
  std::string host;
  std::string port;
  std::string rest;
};
// False when `url` has no "scheme://host" start.
[[nodiscard]] bool SplitUrl(std::string_view url, UrlParts& parts);

// What a log line may show of an address: "scheme://host", never its path or query, which can
// carry tokens or addresses. "(no address)" when it has no scheme and host.
std::string UrlForLog(std::string_view url);

// Whether `host` is this machine's loopback address.
bool IsLoopbackHost(std::string_view host);
