/*
 * Dispatches bench commands: each BenchCommand registers itself in a shared list when it is
 * constructed, and main matches the first argument against the registered names and hands the
 * remaining arguments to that command's run function. Shared helpers parse a count argument and
 * read the steady clock and a thread or process CPU clock.
 */
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "BenchCommand.h"

namespace {

// A function-local static, so the list exists before any command file's static BenchCommand
// constructor pushes into it, whatever order the files are initialized in.
std::vector<const BenchCommand*>& Commands() {
  static std::vector<const BenchCommand*> commands;
  return commands;
}

int PrintUsage() {
  std::fprintf(stderr, "usage: bench COMMAND [ARGS...]\n");
  for (const BenchCommand* command : Commands()) {
    std::fprintf(stderr, "  bench %s %s\n", command->name, command->usage);
  }
  return 2;
}

}  // namespace

BenchCommand::BenchCommand(const char* name_, const char* usage_, Run run_)
    : name(name_), usage(usage_), run(run_) {
  Commands().push_back(this);
}

int CountArgument(const std::vector<std::string>& args, int fallback, const char* command,
                  const char* what) {
  // With no argument the fallback is used; text that is not a number becomes 0 and is reported,
  // and callers exit with 2 when 0 comes back.
  const int count = args.empty() ? fallback : std::atoi(args[0].c_str());
  if (count < 1) {
    std::fprintf(stderr, "bench %s: the number of %s must be 1 or more\n", command, what);
    return 0;
  }
  return count;
}

double BenchSeconds() {
  using Clock = std::chrono::steady_clock;
  return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

double CpuSeconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

int main(int argc, char** argv) {
  if (argc < 2) {
    return PrintUsage();
  }
  for (const BenchCommand* command : Commands()) {
    if (std::strcmp(command->name, argv[1]) == 0) {
      return command->run(std::vector<std::string>(argv + 2, argv + argc));
    }
  }
  std::fprintf(stderr, "bench: unknown command '%s'\n", argv[1]);
  return PrintUsage();
}
