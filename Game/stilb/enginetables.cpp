/*
 * Builds the attack, key and evaluation tables once per process, guarded by static initialisation.
 */
#include "stilb/enginetables.h"

#include "stilb/bitboards.h"
#include "stilb/evaltables.h"
#include "stilb/hashkeys.h"

void BuildEngineTables() {
  static const bool built = [] {
    BuildAttackTables();
    BuildHashKeys();
    BuildEvalTables();
    return true;
  }();
  (void)built;
}
