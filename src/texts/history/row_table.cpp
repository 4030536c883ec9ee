#include "texts/history/row_table.h"

#include <string>

#include "platform/error.h"

namespace history {

namespace {
constexpr int last_type = 914;
}

row_table::row_table(std::span<const std::span<const row_source>> files) : by_type_(last_type + 1, {0, 0}) {
    for (auto file : files)
        for (const row_source& s : file) rows_.emplace_back(s);  // parses and validates, types included
    // Rows of one type stand in file order, tests first, so the first row that applies is the right one.
    std::vector<std::vector<const wording_row*>> per_type(last_type + 1);
    for (const wording_row& row : rows_)
        for (int t = row.source().first_type; t <= row.source().last_type; ++t)
            per_type[static_cast<size_t>(t)].push_back(&row);
    for (int t = 0; t <= last_type; ++t) {
        const auto& list = per_type[static_cast<size_t>(t)];
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i]->has_test() == (i + 1 == list.size()))
                throw game_error("wording of type " + std::to_string(t) +
                                 ": every row but the last needs a test, and the last none");
        by_type_[static_cast<size_t>(t)] = {ordered_.size(), list.size()};
        ordered_.insert(ordered_.end(), list.begin(), list.end());
    }
}

std::span<const wording_row* const> row_table::rows_of(int type) const {
    if (type < 0 || type > last_type) return {};
    auto [first, count] = by_type_[static_cast<size_t>(type)];
    return std::span<const wording_row* const>(ordered_).subspan(first, count);
}

std::vector<int> row_table::types() const {
    std::vector<int> out;
    for (int t = 0; t <= last_type; ++t)
        if (by_type_[static_cast<size_t>(t)].second > 0) out.push_back(t);
    return out;
}

const row_table& wording_table() {
    static const std::span<const row_source> files[] = {rows_0_87(),    rows_88_175(),  rows_176_289(),
                                                         rows_290_437(), rows_438_566(), rows_567_686(),
                                                         rows_687_788(), rows_789_914()};
    static const row_table table(files);
    return table;
}

}  // namespace history
