#pragma once

#include <string>

// The maker's subscribe page: "/subscribe" on the maker's site ("news.site" of the
// settings); empty when no site is set.
std::string MakerSubscribePage();
