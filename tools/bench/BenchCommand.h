#pragma once

#include <time.h>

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

// The count the first argument asks for, or `fallback` without one. Below 1 it prints
// "bench <command>: the number of <what> must be 1 or more" and gives 0.
int CountArgument(const std::vector<std::string>& args, int fallback, const char* command,
                  const char* what);

// Seconds of a monotonic clock, for timing a command.
double BenchSeconds();
// Seconds of a processor-time clock (CLOCK_PROCESS_CPUTIME_ID or CLOCK_THREAD_CPUTIME_ID),
// which a loaded machine inflates less than the monotonic clock.
double CpuSeconds(clockid_t clock);
