#pragma once

// Builds the process-wide attack, key and evaluation tables on the first call, for programs
// that use the engine without starting an engine copy (the tests and the benchmarks). The
// engine starts rebuild them every time.
void BuildEngineTables();
