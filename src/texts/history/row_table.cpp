/*
 * Turns the source rows of several files into one index from history type to the rows that word
 * it. The constructor parses each row into rows_, gathers pointers to them per type, then lays
 * those pointers end to end in ordered_ and notes each type's stretch in by_type_. rows_of only
 * slices that stretch, so a lookup needs no search. ordered_ points into rows_, which therefore
 * must not grow or be replaced once the constructor is done.
 */
#include "texts/history/row_table.h"

#include <string>

#include "platform/error.h"

namespace history {

namespace {

// Tests first, then one row for any other case; "else" says so after tests, "always" of a type's only row.
bool in_place(wording_row::role chosen, size_t at, size_t count) {
    // With two rows, position 0 must hold a test and position 1 the row for any other case; a
    // single row can be any_other or always, but not otherwise.
    const bool last = at + 1 == count;
    switch (chosen) {
        case wording_row::role::tested: return !last;
        case wording_row::role::any_other: return last;
        case wording_row::role::otherwise: return last && count > 1;
        case wording_row::role::always: return count == 1;
    }
    return false;
}

}  // namespace

row_table::row_table(std::span<const std::span<const row_source>> files, int last_type)
    : by_type_(static_cast<size_t>(last_type) + 1, {0, 0}) {
    for (auto file : files)
        for (const row_source& s : file) {
            rows_.emplace_back(s);  // parses and validates, types included
            if (s.last_type > last_type)
                throw game_error("wording of type " + std::to_string(s.last_type) + ": the table ends at " +
                                 std::to_string(last_type));
        }
    // Rows of one type stand in file order, tests first, so the first row that applies is the right one.
    std::vector<std::vector<const wording_row*>> per_type(last_type + 1);
    // The pointers are taken only after the loop above has added every row, since a growing vector
    // may move its elements.
    for (const wording_row& row : rows_)
        for (int t = row.source().first_type; t <= row.source().last_type; ++t)
            per_type[static_cast<size_t>(t)].push_back(&row);
    for (int t = 0; t <= last_type; ++t) {
        const auto& list = per_type[static_cast<size_t>(t)];
        for (size_t i = 0; i < list.size(); ++i)
            if (!in_place(list[i]->chosen(), i, list.size()))
                throw game_error("wording of type " + std::to_string(t) +
                                 ": every row but the last needs a test, and the last none (\"always\" alone)");
        // The size before the insertion is where the type's stretch begins. In the history table
        // types 0 to 53 have one row each and type 54 has two, so 54 gets {54, 2} and 55 gets {56,
        // 1}; a type without rows gets a count of 0.
        by_type_[static_cast<size_t>(t)] = {ordered_.size(), list.size()};
        ordered_.insert(ordered_.end(), list.begin(), list.end());
    }
}

std::span<const wording_row* const> row_table::rows_of(int type) const {
    if (type < 0 || static_cast<size_t>(type) >= by_type_.size()) return {};
    auto [first, count] = by_type_[static_cast<size_t>(type)];
    return std::span<const wording_row* const>(ordered_).subspan(first, count);
}

std::vector<int> row_table::types() const {
    std::vector<int> out;
    for (size_t t = 0; t < by_type_.size(); ++t)
        if (by_type_[t].second > 0) out.push_back(static_cast<int>(t));
    return out;
}

const row_table& wording_table() {
    static const std::span<const row_source> files[] = {rows_0_87(),    rows_88_175(),  rows_176_289(),
                                                         rows_290_437(), rows_438_566(), rows_567_686(),
                                                         rows_687_788(), rows_789_914()};
    // Built on the first call and kept; if a row is faulty, the error leaves through that call and
    // the next call tries again.
    static const row_table table(files);
    return table;
}

}  // namespace history
