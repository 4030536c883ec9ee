#include "persistence/dead_family.h"

namespace dead_family {
namespace {

size_t held = 0;

}  // namespace

void note_loaded(size_t records) { held = records; }

void forget() { held = 0; }

void note_written(size_t records, bool whole) { held = whole ? records : held + records; }

size_t records() { return held; }

// At most twice the dead: a rewrite writes each dead person once, and is earned by as many appends again, so the
// appends cost at most one more record each and the load never reads more than two a person.
bool rewrite_due(size_t dead_persons) { return held > 2 * dead_persons; }

}  // namespace dead_family
