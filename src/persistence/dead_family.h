#pragma once
// How many records the dead-persons family of ".sa" holds. A dead record changed again is appended again (the load
// takes the later one), so the family outgrows its dead; once the records another one replaces outnumber the dead
// kept, the next save writes the family whole from memory, one record per dead person. Main thread only.
#include <cstddef>

namespace dead_family {

// The load read this many records of the family; a new game's family is empty (forget).
void note_loaded(size_t records);
void forget();
// A committed save appended these records, or wrote the family whole with them.
void note_written(size_t records, bool whole);
size_t records();
// Whether the next save writes the family whole, with this many dead persons in memory.
bool rewrite_due(size_t dead_persons);

}  // namespace dead_family
