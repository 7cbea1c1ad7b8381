#pragma once

// Builds the process-wide attack, key and evaluation tables on the first call. They are
// derived from constants alone, so every later engine start finds them ready and skips the
// work.
void BuildEngineTables();
