#pragma once

#include <string>
#include <string_view>

// Small pieces of web-address text that the services share.

// The parts of an absolute address: "https://host:8080/path?q#f" gives scheme "https",
// host "host", port "8080", and the rest from the path on. Scheme and host are lower case.
struct UrlParts {
  std::string scheme;
  std::string host;
  std::string port;
  std::string rest;
};
// False when `url` has no "scheme://host" start, or HoldsControlByte.
[[nodiscard]] bool SplitUrl(std::string_view url, UrlParts& parts);

// Whether `url` holds a control byte (a NUL, a tab, a line end, DEL...).
bool HoldsControlByte(std::string_view url);

// What a log line may show of an address: "scheme://host", never its path or query, which can
// carry tokens or addresses. "(no address)" when it has no scheme and host.
std::string UrlForLog(std::string_view url);

// What the person may be shown to open: "scheme://host:port/path", without credentials, query
// or fragment, which can carry tokens. "(no address)" when it has no scheme and host.
std::string UrlWithoutQuery(std::string_view url);

// ASCII lower case: schemes and host names compare without regard to case.
std::string LowerCase(std::string_view text);

// Whether `host` is this machine's loopback address.
bool IsLoopbackHost(std::string_view host);
