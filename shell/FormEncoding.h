#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Percent-encoding (RFC 3986), the `name=value&...` form bodies that the status posting
// sends and the service answers with, and the hex text of digests and nonces. Pure functions;
// any thread.

using FormFields = std::vector<std::pair<std::string, std::string>>;

// Every byte but the unreserved letters, digits and "-._~" becomes "%XX" (upper-case hex), as
// OAuth 1.0 asks; UTF-8 text is encoded byte by byte.
std::string PercentEncode(std::string_view text);

// Undoes "%XX" (either case); with `plusIsSpace`, '+' is a space as in form bodies. A '%'
// without two hex digits after it stays as it is.
std::string PercentDecode(std::string_view text, bool plusIsSpace);

// The fields of a form body or query, decoded, in their order; a field without '=' has an
// empty value, empty fields are skipped.
FormFields ParseForm(std::string_view body);

// The value of the first field named `name`, or empty.
std::string FormValue(const FormFields& fields, std::string_view name);

// "name=value&..." with names and values percent-encoded.
std::string FormBody(const FormFields& fields);

// Two lower-case hex digits a byte.
std::string LowerHex(const unsigned char* bytes, std::size_t size);
