/*
 * Appends requests to one process-wide vector that the lookups scan by exact name, so counts cover
 * only what trimming and clear() have left.
 */
#include "shell/screen_calls.h"

#include <utility>

namespace screen_calls {
namespace {
std::vector<call> calls;
// A running game makes such requests every month; keep only the recent ones.
constexpr size_t keep_at_most = 4096;
}  // namespace

void record(std::string name, std::vector<int> ints, std::vector<std::string> texts) {
    // At 4096 entries the oldest 2048 go first, leaving 2049 after the push; a pointer from last()
    // must not be kept across record() or clear().
    if (calls.size() >= keep_at_most) calls.erase(calls.begin(), calls.begin() + keep_at_most / 2);
    calls.push_back({std::move(name), std::move(ints), std::move(texts)});
}

const std::vector<call>& all() { return calls; }

int count(const std::string& name) {
    int n = 0;
    for (const auto& c : calls)
        if (c.name == name) ++n;
    return n;
}

const call* last(const std::string& name) {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

void clear() { calls.clear(); }

}  // namespace screen_calls
