#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Why `text` is not well-formed UTF-8, or empty when it is: "malformed UTF-8 at byte offset 12:
// a sequence cut short by the end of the text". Refuses stray continuation bytes, overlong
// encodings, surrogates, code points above U+10FFFF and sequences cut short, also by the end
// of the text; never quotes the text. Linear in its length, reads no byte past its end.
std::string MalformedUtf8(std::string_view text);

// Why the sequence that begins at byte `at` of `text` is malformed, in the words of
// MalformedUtf8, or empty when it is well-formed or `at` is past the end.
std::string MalformedUtf8SequenceAt(std::string_view text, std::size_t at);
