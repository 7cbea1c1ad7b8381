/*
 * Parses the shared platform options by matching each argument against a table of member pointers
 * into PlatformOptions, then applies them to the device profile, the folders and the services
 * file. Parsing keeps unknown arguments in order and records an error instead of stopping.
 */
#include "platform/CommandLine.h"

#include <cstdio>
#include <string_view>
#include <utility>

#include "platform/DeviceFacts.h"
#include "platform/DeviceProfile.h"
#include "platform/Folders.h"
#include "platform/ServiceSettings.h"

namespace {

struct OptionSlot {
  std::string_view name;
  std::optional<std::string> PlatformOptions::*value;
};

constexpr OptionSlot kOptions[] = {
    {"--device", &PlatformOptions::device},
    {"--resources", &PlatformOptions::resources},
    {"--documents", &PlatformOptions::documents},
    {"--services", &PlatformOptions::services},
};

std::string KnownDeviceNames() {
  std::string names;
  for (const DeviceProfile& profile : DeviceProfiles()) {
    names += names.empty() ? "" : ", ";
    names += profile.name;
  }
  return names;
}

}  // namespace

PlatformOptions ParsePlatformOptions(int argc, const char* const* argv) {
  PlatformOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    const OptionSlot* matched = nullptr;
    std::optional<std::string> value;
    for (const OptionSlot& option : kOptions) {
      if (argument == option.name) {
        matched = &option;
        if (i + 1 < argc) {
          // The next argument is consumed even when it looks like an option: "--device
          // --resources" sets the device to "--resources".
          value = argv[++i];
        }
      } else if (argument.starts_with(option.name) && argument[option.name.size()] == '=') {
        matched = &option;
        value = argument.substr(option.name.size() + 1);
      }
    }
    if (matched == nullptr) {
      options.otherArguments.emplace_back(argument);
    } else if (!value || value->empty()) {
      // A later error overwrites an earlier one, and an empty "--device=" counts as a missing
      // value.
      options.error = std::string(matched->name) + " needs a value";
    } else {
      options.*(matched->value) = std::move(value);
    }
  }
  if (options.error.empty() && options.device && !FindDeviceProfile(*options.device)) {
    options.error =
        "unknown device \"" + *options.device + "\" (known: " + KnownDeviceNames() + ")";
  }
  return options;
}

bool ApplyPlatformOptions(const PlatformOptions& options) {
  if (!options.error.empty()) {
    std::printf("%s\n", options.error.c_str());
    return false;
  }
  const DeviceProfile* device = FindDeviceProfile(options.device.value_or(""));
  // An absent device name matches no profile, so the first built-in profile is used.
  SetCurrentDevice(device != nullptr ? *device : DeviceProfiles().front());
  PublishDeviceFacts(CurrentDevice());
  SetResourceFolder(options.resources.value_or(""));
  SetDocumentsFolder(options.documents.value_or(""));
  SetServicesFile(options.services.value_or(""));
  return true;
}
