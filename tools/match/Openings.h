#pragma once

// The match's openings: the first plies of the games of a "book.txt", each distinct
// beginning once, in the order of the file.

#include <string>
#include <vector>

// Each opening is its moves in coordinate text. Lines shorter than plies, or with a move
// that is not legal, are left out; a file that cannot be read gives none, with a line on
// standard error.
std::vector<std::vector<std::string>> ReadOpenings(const std::string& path, int plies);
