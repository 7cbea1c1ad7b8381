/*
 * Percent-encodes and decodes text, splits and builds form bodies, and writes bytes as hex.
 * FormBody and ParseForm are inverses: spaces and '+' are encoded as "%20" and "%2B", and decoding
 * turns them back.
 */
#include "shell/FormEncoding.h"

namespace {

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  return -1;
}

}  // namespace

std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  // Worst case: every byte becomes three characters.
  encoded.reserve(text.size() * 3);
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (IsUnreserved(byte)) {
      encoded += c;
    } else {
      encoded += '%';
      // High nibble, then low nibble: a space (0x20) becomes "%20", and the UTF-8 bytes 0xC3 0xA9
      // become "%C3%A9".
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 0x0F];
    }
  }
  return encoded;
}

std::string PercentDecode(std::string_view text, bool plusIsSpace) {
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Both hex digits must exist and be valid: "a%41" gives "aA", while "%zz" and a trailing "%4"
    // are kept as they are.
    if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
        HexValue(text[i + 2]) >= 0) {
      // This case is checked before '+', so "%2B" decodes to '+' and not to a space.
      decoded += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else if (c == '+' && plusIsSpace) {
      decoded += ' ';
    } else {
      decoded += c;
    }
  }
  return decoded;
}

FormFields ParseForm(std::string_view body) {
  FormFields fields;
  while (!body.empty()) {
    const std::size_t end = body.find('&');
    const std::string_view field = body.substr(0, end);
    // Without another '&' this is the last field, and the loop ends.
    body = end == std::string_view::npos ? std::string_view() : body.substr(end + 1);
    if (field.empty()) {
      continue;
    }
    const std::size_t equals = field.find('=');
    const std::string_view name = field.substr(0, equals);
    // Split at the first '=' only: "a=b=c" gives the name "a" and the value "b=c".
    const std::string_view value =
        equals == std::string_view::npos ? std::string_view() : field.substr(equals + 1);
    // Repeated names are all kept, in order; FormValue returns the first one.
    fields.emplace_back(PercentDecode(name, true), PercentDecode(value, true));
  }
  return fields;
}

std::string FormValue(const FormFields& fields, std::string_view name) {
  for (const auto& [fieldName, value] : fields) {
    if (fieldName == name) {
      return value;
    }
  }
  return {};
}

std::string FormBody(const FormFields& fields) {
  std::string body;
  for (const auto& [name, value] : fields) {
    if (!body.empty()) {
      body += '&';
    }
    body += PercentEncode(name) + '=' + PercentEncode(value);
  }
  return body;
}

std::string LowerHex(const unsigned char* bytes, std::size_t size) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    // 0xAB becomes "ab".
    hex += kHex[bytes[i] >> 4];
    hex += kHex[bytes[i] & 0x0F];
  }
  return hex;
}
