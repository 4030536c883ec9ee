#include "rules/banquets/banquets.h"

#include <algorithm>

#include "platform/random.h"
#include "rules/world/marriages.h"
#include "shell/screen_calls.h"
#include "world/dns.h"

namespace dns {
namespace {

// Kinds not held in the two neighbouring kingdoms.
constexpr int home_only_kinds[] = {0, 1, 2, 3, 4, 5, 6, 9, 10};
// Kinds that can draw an incident.
constexpr int incident_kinds[] = {3, 6, 7, 8, 9, 10};

template <size_t N>
bool among(const int (&kinds)[N], int kind) {
    return std::find(std::begin(kinds), std::end(kinds), kind) != std::end(kinds);
}

// The host (and for kind 5 the co-host) gains prestige and the record of the banquet.
void host_record(const std::vector<int>& content) {
    person* host = find_person(content[1]);
    if (!host) return;
    host->pre(host->pre() + 2.0f);
    if (content[0] == 5 && content.size() > 2)
        if (person* cohost = find_person(content[2])) cohost->pre(cohost->pre() + 2.0f);
    auto pair_at = [&](size_t i, int& title, int& id) {
        title = 0;
        id = 0;
        if (i >= content.size()) return;
        id = content[i];
        if (const person* p = find_person(id)) title = p->rejobint(false);
    };
    int t2, id2, t3, id3;
    pair_at(2, t2, id2);
    pair_at(3, t3, id3);
    host->addhistory({102, host->rejobint(false), host->id(), content[0], t2, id2, t3, id3});
}

// The incident a banquet at place pos draws from v, 0 for none.
int incident_code(float v, int pos) {
    const bool home = pos <= 9;
    if (v < 0.05f) return home ? 1 : 2;
    if (v < 0.1f) return 2;
    if (v < 0.15f) return 3;
    if (v < 0.3f && home) return 10;
    return 0;
}

}  // namespace

void cparty(const std::vector<int>& content, int pos, bool addhis) {
    const int kind = checked_at(content, 0, "banquet kind");
    partycontent = content;
    partyeventh = false;
    partywiner = -1;
    partyevent = -1;
    partype.clear();
    if ((pos == 20 || pos == 30) && among(home_only_kinds, kind)) return;
    if (addhis && checked_at(content, 1, "host") != -1) host_record(content);

    // The guests, the incident's actors and the outcome belong to the banquet rules, which are not built yet:
    // the draw is taken as they take it, the incident is recorded, and the wedding's outcome marries the pair.
    screen_calls::record("cpartyp", {pos});
    const float v = platform::rand01();
    if (among(incident_kinds, kind)) {
        if (const int code = incident_code(v, pos)) screen_calls::record("creatpartyevent", {code});
    }
    screen_calls::record("cpartyresult", content);
    if (kind == 7) cmarry(checked_at(content, 2, "spouse"), checked_at(content, 3, "spouse"), 0);
}

}  // namespace dns
