#include "rules/banquets/banquets.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/log.h"
#include "platform/random.h"
#include "rules/banquets/guests.h"
#include "rules/banquets/incidents.h"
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
    person& host = person_at(content[1]);
    host.pre(host.pre() + 2.0f);
    if (content[0] == 5 && content.size() > 2) {
        person& cohost = person_at(content[2]);
        cohost.pre(cohost.pre() + 2.0f);
    }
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
    host.addhistory({102, host.rejobint(false), host.id(), content[0], t2, id2, t3, id3});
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

std::string joined(const std::vector<int>& content) {
    std::string s;
    for (int v : content) s += (s.empty() ? "" : ",") + std::to_string(v);
    return s;
}

// Outcomes running now (an outcome may hold banquets of its own once it ends), and what they asked for meanwhile.
int outcomes_running = 0;
struct asked_banquet {
    std::vector<int> content;
    int pos;
    bool addhis;
};
std::vector<asked_banquet> asked_meanwhile;

// Holds the banquets asked for while the outcome ran. When the outcome failed, each is held on its own and a
// failure of theirs is only logged, so the outcome's own failure is the one that reaches its caller.
void hold_asked(bool after_failure) {
    while (!asked_meanwhile.empty()) {
        asked_banquet next = std::move(asked_meanwhile.front());
        asked_meanwhile.erase(asked_meanwhile.begin());
        if (!after_failure) {
            cparty(next.content, next.pos, next.addhis);
            continue;
        }
        try {
            cparty(next.content, next.pos, next.addhis);
        } catch (const std::exception& e) {
            platform::log("cparty", std::string("a banquet held after a failed outcome failed: ") + e.what());
        }
    }
}

}  // namespace

void during_outcome(const std::function<void()>& outcome) {
    ++outcomes_running;
    try {
        outcome();
    } catch (...) {
        if (--outcomes_running == 0) hold_asked(true);
        throw;
    }
    if (--outcomes_running == 0) hold_asked(false);
}

void cparty(const std::vector<int>& content, int pos, bool addhis) {
    const int kind = checked_at(content, 0, "banquet kind");
    if (outcomes_running > 0) {
        asked_meanwhile.push_back({content, pos, addhis});
        return;
    }
    // Held on a record that is gone, the guest list would stay the last banquet's and its outcome run on them.
    if (const int gone = missing_guest_of(content); gone != -1) {
        platform::log("cparty", "not held, no person " + std::to_string(gone) + ": " + joined(content));
        return;
    }
    partycontent = content;
    partyeventh = false;
    partywiner = -1;
    partyevent = -1;
    partype.clear();
    if ((pos == 20 || pos == 30) && among(home_only_kinds, kind)) return;
    if (addhis && checked_at(content, 1, "host") != -1) host_record(content);

    cpartyp(pos);
    const float v = platform::rand01();
    if (among(incident_kinds, kind))
        if (const int code = incident_code(v, pos)) creatpartyevent(code);
    during_outcome(cpartyresult);
}

}  // namespace dns
