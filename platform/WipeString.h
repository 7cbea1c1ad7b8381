#pragma once

#include <string>

// Overwrites the text, in a way the compiler keeps, and empties it: for passwords and the
// request bodies that carry them, so that they do not linger in freed memory. The copies that
// libcurl makes while it sends such a body are overwritten by its memory functions
// (StartCurl).
void WipeString(std::string& text);
