/*
 * Cleanses the string's first size() bytes, then empties it.
 */
#include "platform/WipeString.h"

#include <openssl/crypto.h>

void WipeString(std::string& text) {
  OPENSSL_cleanse(text.data(), text.size());
  text.clear();
}
