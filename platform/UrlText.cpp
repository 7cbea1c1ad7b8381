#include "platform/UrlText.h"

#include <algorithm>
#include <cctype>

namespace {

bool IsUnreserved(unsigned char c) {
  return std::isalnum(c) != 0 || c == '-' || c == '.' || c == '_' || c == '~';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

std::string LowerCase(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

}  // namespace

std::string PercentEncode(std::string_view text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(text.size() * 3);
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (IsUnreserved(byte)) {
      encoded += c;
    } else {
      encoded += '%';
      encoded += kDigits[byte >> 4];
      encoded += kDigits[byte & 0x0F];
    }
  }
  return encoded;
}

std::string PercentDecode(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = HexValue(text[i + 1]);
      const int low = HexValue(text[i + 2]);
      if (high >= 0 && low >= 0) {
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
        continue;
      }
    }
    decoded += text[i];
  }
  return decoded;
}

std::map<std::string, std::string> ParseUrlQuery(std::string_view query) {
  std::map<std::string, std::string> params;
  while (!query.empty()) {
    const size_t amp = query.find('&');
    const std::string_view piece = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    const size_t equals = piece.find('=');
    if (equals == std::string_view::npos) {
      continue;
    }
    const std::string_view value = piece.substr(equals + 1);
    params[std::string(piece.substr(0, equals))] = PercentDecode(value.substr(0, value.find('=')));
  }
  return params;
}

bool SplitUrl(std::string_view url, UrlParts& parts) {
  const size_t colon = url.find("://");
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
  if (portColon != std::string_view::npos && authority.find(']', portColon) == std::string_view::npos) {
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

bool IsLoopbackHost(std::string_view host) {
  return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}
