/*
 * Splits absolute addresses into scheme, host, port and rest, and rebuilds the reduced forms that
 * logs and the person may see. SplitUrl is the one parser: UrlForLog and UrlWithoutQuery rebuild
 * text from its parts and fall back to "(no address)" when it refuses. IsLoopbackHost matches
 * three exact spellings, so it expects a host already lowered, as SplitUrl gives it.
 */
#include "platform/UrlText.h"

#include <algorithm>
#include <cctype>

bool HoldsControlByte(std::string_view url) {
  return std::any_of(url.begin(), url.end(), [](unsigned char c) { return std::iscntrl(c) != 0; });
}

bool SplitUrl(std::string_view url, UrlParts& parts) {
  // Whoever reads the address next (libcurl, a web browser) may stop at a NUL or break the line
  // at a line end, and so read another host than the one judged here.
  if (HoldsControlByte(url)) {
    return false;
  }
  const size_t colon = url.find("://");
  // A scheme must come before "://": "://host" is refused, as is an address with no "://" at all.
  if (colon == std::string_view::npos || colon == 0) {
    return false;
  }
  const std::string_view scheme = url.substr(0, colon);
  if (!std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '+' || c == '-' || c == '.';
      })) {
    return false;
  }
  std::string_view authority = url.substr(colon + 3);
  const size_t end = authority.find_first_of("/?#");
  const std::string_view rest =
      end == std::string_view::npos ? std::string_view() : authority.substr(end);
  authority = authority.substr(0, end);
  const size_t at = authority.rfind('@');  // credentials are never kept
  if (at != std::string_view::npos) {
    authority = authority.substr(at + 1);
  }
  std::string_view host = authority;
  std::string_view port;
  const size_t portColon = authority.rfind(':');
  // A colon counts as the port's only when no "]" follows it, so "[::1]" stays whole as the host,
  // while "[::1]:8080" gives port "8080".
  if (portColon != std::string_view::npos &&
      authority.find(']', portColon) == std::string_view::npos) {
    host = authority.substr(0, portColon);
    port = authority.substr(portColon + 1);
  }
  if (host.empty()) {
    return false;
  }
  parts = UrlParts{LowerCase(scheme), LowerCase(host), std::string(port), std::string(rest)};
  return true;
}

std::string UrlForLog(std::string_view url) {
  UrlParts parts;
  if (!SplitUrl(url, parts)) {
    return "(no address)";
  }
  return parts.scheme + "://" + parts.host;
}

std::string UrlWithoutQuery(std::string_view url) {
  UrlParts parts;
  if (!SplitUrl(url, parts)) {
    return "(no address)";
  }
  // The port comes back only when one was written. The rest is cut at its first "?" or "#": rest
  // "/p?q#f" keeps "/p".
  return parts.scheme + "://" + parts.host + (parts.port.empty() ? "" : ":" + parts.port) +
         parts.rest.substr(0, parts.rest.find_first_of("?#"));
}

bool IsLoopbackHost(std::string_view host) {
  return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

std::string LowerCase(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}
