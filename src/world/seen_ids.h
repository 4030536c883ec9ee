#pragma once
// Which ids a family walk has reached already. Family walks run for every person every month, so membership is a
// stamp per id in a table kept between walks instead of a set built for each walk. A walk may run a query that
// walks again (a loyalty test inside a walk), so each nesting level has its own table.
#include <cstddef>
#include <cstdint>
#include <vector>

class seen_ids {
public:
    seen_ids();
    ~seen_ids();
    seen_ids(const seen_ids&) = delete;
    seen_ids& operator=(const seen_ids&) = delete;

    // True the first time id is offered to this walk; the id counts as seen afterwards.
    bool first_time(int id);
    bool seen(int id) const;

private:
    struct table {
        std::vector<std::uint32_t> stamp;
        std::uint32_t epoch = 0;
    };
    static table& level(std::size_t depth);
    static std::size_t depth_;

    table* table_;
    std::vector<int> outside_;  // ids beyond the stamp table's range (none in a normal game)
};
