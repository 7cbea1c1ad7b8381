// bench perft-suite: the leaf counts of the well-known positions, each to its full depth,
// with the expected figure and the time.

#include <cstdio>
#include <memory>

#include "BenchCommand.h"
#include "EngineSetup.h"
#include "stilb/perft.h"

namespace {

int RunPerftSuite(const std::vector<std::string>& args) {
  if (!args.empty()) {
    std::fprintf(stderr, "usage: bench perft-suite\n");
    return 2;
  }
  // One Position is reused across the suite, and each case reads its own FEN into it.
  const auto pos = std::make_unique<Position>();
  int failures = 0;
  for (const PerftCase& suiteCase : PERFT_SUITE) {
    if (!ReadBenchPosition(*pos, suiteCase.text)) {
      return 1;
    }
    // leaves is indexed from depth 1, so the expected count at the full depth is leaves[depth -
    // 1]; for example, depths 5 reads leaves[4].
    const int depth = suiteCase.depths;
    const uint64_t expected = suiteCase.leaves[depth - 1];
    const double start = BenchSeconds();
    const uint64_t leaves = Perft(*pos, depth);
    const double seconds = BenchSeconds() - start;
    const bool matches = leaves == expected;
    failures += matches ? 0 : 1;
    std::printf("%-18s perft %d: %llu leaves in %.3f s (%.0f leaves/s) %s\n", suiteCase.name, depth,
                static_cast<unsigned long long>(leaves), seconds,
                seconds > 0 ? static_cast<double>(leaves) / seconds : 0.0,
                matches ? "ok" : "WRONG");
    if (!matches) {
      std::printf("%-18s expected %llu\n", "", static_cast<unsigned long long>(expected));
    }
  }
  // Exits with 1 if any case's count differs from its expected figure; a FEN that fails to read
  // stops the suite at once, also with 1.
  return failures == 0 ? 0 : 1;
}

const BenchCommand command("perft-suite", "", RunPerftSuite);

}  // namespace
