#pragma once

#include "stilb/inifile.h"

// What the two engine starts take from the settings file. Every key has its built-in value
// as default, so the engine plays the same with or without the file.

struct Search;

// "HashMB": the size of an engine copy's table in megabytes; by default 16 on a small
// device (a phone) and 32 otherwise.
double HashMegabytesSetting(const IniMap& map, bool smallDevice);

// The hint engine's start: "LimitKnps" into the hint copy's search, then the evaluation
// weights and the search parameters, which both engine copies share. Every value is
// written, the default where the file has no key.
void ApplyHintEngineSettings(const IniMap& map, Search& hintSearch);
