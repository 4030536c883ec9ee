/*
 * Answers what is already waiting in dns::pros and lets a list of candidates put forward something
 * new. A block first calls scan, which narrows the list and reports a clash, and then propose,
 * which files through root::addpro. Strikes last as long as the list object, so blocks sharing it
 * also share its exclusions.
 */
#include "turn/proposal_blocks.h"

#include <algorithm>

#include "platform/random.h"
#include "turn/proposal_registration.h"
#include "world/dns.h"
#include "world/person.h"
#include "world/proposal.h"

namespace turn {
namespace {

bool matches(const pro& p, block_key key) {
    if (!p.content || p.content->empty() || (*p.content)[0] != key.kind) return false;
    return key.target == -1 || (p.content->size() > 1 && (*p.content)[1] == key.target);
}

}  // namespace

bool pending(block_key key) {
    for (const auto& [id, p] : dns::pros)
        if (matches(*p, key)) return true;
    return false;
}

bool has_pending(int pid) {
    for (const auto& [id, p] : dns::pros)
        if (p->pid == pid) return true;
    return false;
}

// The walk does not stop at the first match, because the remaining proposers must still be struck
// off.
bool candidate_list::scan(std::initializer_list<block_key> keys) {
    bool blocked = false;
    for (const auto& [id, p] : dns::pros) {
        if (auto it = std::find(ids_.begin(), ids_.end(), p->pid); it != ids_.end()) ids_.erase(it);
        for (block_key key : keys) blocked = blocked || matches(*p, key);
    }
    return blocked;
}

std::optional<int> candidate_list::propose(const std::function<bool(const person&)>& test,
                                           const std::function<float(const person&)>& chance,
                                           const std::vector<int>& content, int time) {
    // List order matters: earlier candidates draw first, and a success ends the round.
    for (int id : ids_) {
        const person* p = dns::find_person(id);
        if (p == nullptr || !test(*p)) continue;
        if (platform::rand01() < chance(*p)) {
            root::addpro(id, content, time);
            return id;
        }
    }
    return std::nullopt;
}

}  // namespace turn
