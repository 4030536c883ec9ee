#include "world/seen_ids.h"

#include <algorithm>
#include <deque>

namespace {

// Ids from 0 below this bound are stamped; the table grows on demand up to it.
constexpr int stamped_ids = 1 << 22;

}  // namespace

std::size_t seen_ids::depth_ = 0;

seen_ids::table& seen_ids::level(std::size_t depth) {
    // A deque keeps the outer levels' tables in place when a nested walk adds one.
    static std::deque<table> levels;
    while (levels.size() <= depth) levels.emplace_back();
    return levels[depth];
}

seen_ids::seen_ids() : table_(&level(depth_)) {
    ++depth_;
    if (++table_->epoch == 0) {
        // The stamps wrapped around: forget them all once.
        std::fill(table_->stamp.begin(), table_->stamp.end(), 0u);
        table_->epoch = 1;
    }
}

seen_ids::~seen_ids() { --depth_; }

bool seen_ids::first_time(int id) {
    if (id < 0 || id >= stamped_ids) {
        if (seen(id)) return false;
        outside_.push_back(id);
        return true;
    }
    auto& stamp = table_->stamp;
    const auto k = static_cast<std::size_t>(id);
    if (k >= stamp.size()) {
        const std::size_t grown = std::max({k + 1, stamp.size() * 2, std::size_t{1024}});
        stamp.resize(std::min(grown, static_cast<std::size_t>(stamped_ids)), 0u);
    }
    if (stamp[k] == table_->epoch) return false;
    stamp[k] = table_->epoch;
    return true;
}

bool seen_ids::seen(int id) const {
    if (id < 0 || id >= stamped_ids) return std::find(outside_.begin(), outside_.end(), id) != outside_.end();
    const auto k = static_cast<std::size_t>(id);
    return k < table_->stamp.size() && table_->stamp[k] == table_->epoch;
}
