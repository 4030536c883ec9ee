#include "texts/history/row_table.h"

#include <string>

#include "platform/error.h"

namespace history {

namespace {
constexpr int last_type = 914;
}

row_table::row_table(std::span<const std::span<const row_source>> files)
    : by_type_(last_type + 1, {0, 0}) {
    std::vector<const row_source*> sources;
    for (auto file : files)
        for (const row_source& s : file) sources.push_back(&s);
    // Rows of one type must stand together, tests first, so the first row that applies is the right one.
    std::vector<std::vector<const row_source*>> per_type(last_type + 1);
    for (const row_source* s : sources) {
        rows_.emplace_back(*s);  // validates
        if (s->first_type < 0 || s->last_type > last_type) continue;  // rejected by the row itself
        for (int t = s->first_type; t <= s->last_type; ++t) per_type[static_cast<size_t>(t)].push_back(s);
    }
    std::vector<wording_row> ordered;
    for (int t = 0; t <= last_type; ++t) {
        const auto& list = per_type[static_cast<size_t>(t)];
        if (list.empty()) continue;
        for (size_t i = 0; i < list.size(); ++i) {
            bool last = i + 1 == list.size();
            if (list[i]->test.empty() != last)
                throw game_error("wording of type " + std::to_string(t) +
                                 ": every row but the last needs a test, and the last none");
        }
        by_type_[static_cast<size_t>(t)] = {static_cast<int>(ordered.size()), static_cast<int>(list.size())};
        for (const row_source* s : list) ordered.emplace_back(*s);
    }
    rows_ = std::move(ordered);
}

std::span<const wording_row> row_table::rows_of(int type) const {
    if (type < 0 || type > last_type) return {};
    auto [first, count] = by_type_[static_cast<size_t>(type)];
    return std::span<const wording_row>(rows_).subspan(static_cast<size_t>(first), static_cast<size_t>(count));
}

std::vector<int> row_table::types() const {
    std::vector<int> out;
    for (int t = 0; t <= last_type; ++t)
        if (by_type_[static_cast<size_t>(t)].second > 0) out.push_back(t);
    return out;
}

const row_table& wording_table() {
    static const std::span<const row_source> files[] = {rows_0_87()};
    static const row_table table(files);
    return table;
}

}  // namespace history
