#pragma once

#include <optional>
#include <string>
#include <vector>

// The options every program of ours (the game, tools/shot, tests) shares:
//   --device NAME      ipad (the default), iphone, iphone5 or ipod
//   --resources DIR    the resource folder
//   --documents DIR    the documents folder
//   --services FILE    the online services' settings (else services.ini in the documents folder)
// Each may also be written --name=value.
struct PlatformOptions {
  std::optional<std::string> device;
  std::optional<std::string> resources;
  std::optional<std::string> documents;
  std::optional<std::string> services;
  std::vector<std::string> otherArguments;  // everything else, in order, without argv[0]
  std::string error;                        // what is wrong with the command line, or empty
};

// Picks the platform options out of the command line and leaves the rest for the caller.
PlatformOptions ParsePlatformOptions(int argc, const char* const* argv);

// Makes the options take effect: the device profile (also published as the device facts),
// the two folders and the services' settings file. Prints the error and returns false when
// the options carry one; nothing is changed then.
bool ApplyPlatformOptions(const PlatformOptions& options);
