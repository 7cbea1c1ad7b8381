/*
 * Trailing slashes are trimmed, so "site/" and "site" both end in a single "/subscribe".
 */
#include "shell/MakerPages.h"

#include "platform/ServiceSettings.h"

std::string MakerSubscribePage() {
  std::string site = Services().Get("news.site");
  while (!site.empty() && site.back() == '/') {
    site.pop_back();
  }
  return site.empty() ? site : site + "/subscribe";
}
