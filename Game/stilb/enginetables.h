#pragma once

// Builds the process-wide attack, key and evaluation tables on the first call; later calls
// find them built. The engine starts call it, and so do the programs that use the engine
// without starting an engine copy (the tests and the benchmarks).
void BuildEngineTables();
