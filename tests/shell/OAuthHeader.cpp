/*
 * Walks the header after its "OAuth " prefix and cuts out name="value" pairs one by one; anything
 * left that cannot be cut becomes one final (unreadable) entry.
 */
#include "OAuthHeader.h"

FormFields OAuthHeaderParameters(const std::string& header) {
  FormFields parameters;
  if (header.rfind("OAuth ", 0) != 0) {
    return parameters;
  }
  std::string rest = header.substr(6);
  while (!rest.empty()) {
    const std::size_t equals = rest.find("=\"");
    const std::size_t close = equals == std::string::npos ? equals : rest.find('"', equals + 2);
    if (close == std::string::npos) {
      parameters.emplace_back("(unreadable)", rest);
      break;
    }
    parameters.emplace_back(rest.substr(0, equals),
                            PercentDecode(rest.substr(equals + 2, close - equals - 2), false));
    // Three past the closing quote skips the `", ` separator: for `a="x", b="y"` the quote is at
    // 4, so b starts at 7, and after the last pair rest becomes empty.
    rest = close + 3 < rest.size() ? rest.substr(close + 3) : "";
  }
  return parameters;
}
