#pragma once

#include <string>
#include <vector>

// One command of the bench program. A command file defines a static BenchCommand,
// which registers itself before main runs.
struct BenchCommand {
  using Run = int (*)(const std::vector<std::string>& args);

  BenchCommand(const char* name, const char* usage, Run run);

  const char* name;
  const char* usage;
  Run run;
};

// Seconds of a monotonic clock, for timing a command.
double BenchSeconds();
