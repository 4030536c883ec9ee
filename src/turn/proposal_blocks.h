#pragma once
// The common shape of the month's proposal blocks: a candidate list shared by a group of blocks, the scan of the
// pending proposals that blocks a duplicate and strikes every pending proposer off the list, and one draw per
// passing candidate with the first success proposing.
#include <functional>
#include <optional>
#include <vector>

class person;

namespace turn {

// The kind and target a pending proposal must match to block a block (target -1: any proposal of the kind).
struct block_key {
    int kind;
    int target = -1;
};

class candidate_list {
public:
    explicit candidate_list(std::vector<int> ids) : ids_(std::move(ids)) {}
    // Walks the pending proposals: strikes each proposer off the list once, and answers whether one of them
    // matches a key.
    bool scan(std::initializer_list<block_key> keys);
    // Each candidate passing test draws once with its chance; the first below it proposes content (time months)
    // and is answered. nullopt when nobody proposed.
    std::optional<int> propose(const std::function<bool(const person&)>& test,
                               const std::function<float(const person&)>& chance, const std::vector<int>& content,
                               int time);
    const std::vector<int>& ids() const { return ids_; }

private:
    std::vector<int> ids_;
};

// Whether a pending proposal matches key.
bool pending(block_key key);
// Whether proposer pid has any proposal pending.
bool has_pending(int pid);

// The blocks of the provinces and the foreign kingdoms, then of palaces, armies, reforms and projects.
void realm_proposals();
void works_proposals();

}  // namespace turn
