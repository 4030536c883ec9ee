#include "rules/justice/petitions.h"

#include <algorithm>

#include "shell/screen_calls.h"
#include "world/dns.h"

namespace dns {
namespace {

template <typename List>
bool listed(const List& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

void addapply(int type, const applyrecord& content) {
    auto& list = checked_at(apply, type, "applytype");
    if ((type == 0 || type == 1) && content.size() > 2 && content[1] == content[2]) return;
    list.push_back(content);
}

void check10apply0(int type, int id1) { screen_calls::record("check10apply0", {type, id1}); }

bool checkonls(int pid, bool h) {
    for (size_t l = 0; l < cases.size(); ++l) {
        for (const caserecord& c : cases[l]) {
            if (c.size() < 4 || c[3] != pid) continue;
            if (!h) return true;
            const bool grave = (l == 0 || l == 2) ? listed(hls, c[1]) : listed(hls1, c[1]);
            if (grave) return true;
        }
    }
    return false;
}

}  // namespace dns

namespace root {

// The petition screens are not built yet: the request is recorded.
void clearapply3() { screen_calls::record("clearapply3"); }

}  // namespace root
