#pragma once
// A wording table: every row of every type, parsed and validated once, found by type. The history records'
// table keeps each range of types in a file of its own (rows_0_87.cpp, ...); add a range by listing its
// function in row_table.cpp. The gossip wordings are a table of the same rows (texts/gossip/gossip_wordings.h).
#include <span>
#include <vector>

#include "texts/history/row_language.h"

namespace history {

std::span<const row_source> rows_0_87();
std::span<const row_source> rows_88_175();
std::span<const row_source> rows_176_289();
std::span<const row_source> rows_290_437();
std::span<const row_source> rows_438_566();
std::span<const row_source> rows_567_686();
std::span<const row_source> rows_687_788();
std::span<const row_source> rows_789_914();

class row_table {
public:
    // Parses and validates the rows; raises game_error on the first faulty row, on a type above last_type,
    // or on a type whose rows are not tests followed by exactly one row for any other case ("else" only
    // after tests, "always" only alone).
    explicit row_table(std::span<const std::span<const row_source>> files, int last_type = 914);

    // The rows of type in order, or an empty list for a type without a wording.
    std::span<const wording_row* const> rows_of(int type) const;
    // Every type that has a wording, ascending.
    std::vector<int> types() const;

private:
    std::vector<wording_row> rows_;                // in the order of the files
    std::vector<const wording_row*> ordered_;      // by type, each type's rows in their order
    std::vector<std::pair<size_t, size_t>> by_type_;  // per type 0 to last: first place in ordered_ and count
};

// The game's table, built on first use.
const row_table& wording_table();

}  // namespace history
