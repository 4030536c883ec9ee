#pragma once
// The history text composer: one history record into the words a player reads. Pure presentation: it reads
// the record, the text table, the dynasty name and the person registry, and changes nothing.
#include <optional>
#include <vector>

#include "world/history_log.h"
#include "world/textsegments.h"

namespace history {

// The pieces of record [owner, year, month, type, p1, p2, ...]. Nothing for a type without a wording, and
// nothing (after a log line per fault, owner first) when the record cannot be composed.
std::optional<textsegments> re(historyview record);

}  // namespace history
