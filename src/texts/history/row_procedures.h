#pragma once
// Wordings that no fixed row can say: a row names one of these procedures as a segment of its own ("@name"),
// and the procedure adds its pieces there. Procedures see the record, never a type number.
#include <span>
#include <string_view>
#include <vector>

#include "world/history_log.h"
#include "world/textsegments.h"

namespace history {

struct procedure {
    std::string_view name;
    // Adds the procedure's pieces for the record; raises game_error like any failing part of a row.
    void (*run)(historyview record, textsegments& out);
    std::span<const std::string_view> keys;  // every key it can read, for the key check
};

// The procedure of that name, or nullptr.
const procedure* find_procedure(std::string_view name);

}  // namespace history
