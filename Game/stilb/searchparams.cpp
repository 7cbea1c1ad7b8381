/*
 * Defines the one shared record, starting from the built-in values.
 */
#include "stilb/searchparams.h"

SearchParams g_searchParams;
