#include "rules/justice/petitions.h"

#include <algorithm>

#include "platform/random.h"
#include "rules/banquets/banquets.h"
#include "rules/world/offices.h"
#include "shell/screen_calls.h"
#include "world/dns.h"
#include "world/holders.h"

namespace dns {
namespace {

template <typename List>
bool listed(const List& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// A consort's accusation turns the accused against the accuser; a false one also makes the accused scheme.
void accusation_effects(const applyrecord& content) {
    person* accused = find_person(checked_at(content, 2, "accused"));
    if (!accused) return;
    const int accuser = checked_at(content, 1, "accuser");
    accused->addlo(accuser, -10, false, true);
    if (checked_at(content, 3, "truth flag") == 0)
        accused->blacknum(accused->blacknum() + platform::rand_range(0, 10));
}

// A banquet request is written into the histories of the host and of the persons it names.
void banquet_request_records(const applyrecord& content) {
    const int host = checked_at(content, 1, "host");
    if (host == -1) return;
    auto named = [&](size_t i) { return i < content.size() ? content[i] : -1; };
    auto title = [](int id) {
        const person* p = find_person(id);
        return p ? p->rejobint(false) : 0;
    };
    const int second = named(2);
    const int third = named(3);
    const std::vector<int> record{819, content[0], title(host), host, title(second), second, title(third), third};
    for (int id : {host, second, third})
        if (person* p = find_person(id)) p->addhistory(record);
}

}  // namespace

void addapply(int type, const applyrecord& content) {
    auto& list = checked_at(apply, type, "applytype");
    if (kingid() == -1) return;
    const int filer = checked_at(content, 1, "filer");
    if ((type == 0 || type == 1) && filer == checked_at(content, 2, "subject")) return;
    if (const person* p = find_person(filer); p && p->live() && p->age() <= 9) return;
    list.push_back(content);
    if (type == 1) accusation_effects(content);
    if (type == 2) banquet_request_records(content);
}

void check10apply0(int type, int id1) {
    const person* accused = find_person(id1);
    if (!accused) return;
    if (accused->pjob() >= 80 && accused->pjob() <= 99) return;
    if (platform::rand01() < 0.5f) return;
    if (accused->eff < 500) return;
    for (int official : getdepart(10)) {
        if (official == id1) continue;
        if (person_at(official).getloyalty(id1) > 0) continue;
        if (platform::rand01() >= 0.05f) continue;
        const applyrecord accusation{type, official, id1, 1};
        if (root::onparty)
            tempapply[0].push_back(accusation);
        else
            addapply(0, accusation);
        return;
    }
}

bool checkonls(int pid, bool h) {
    for (size_t l = 0; l < cases.size(); ++l) {
        for (const caserecord& c : cases[l]) {
            if (checked_at(c, 3, "accused") != pid) continue;
            if (!h) return true;
            const int kind = checked_at(c, 1, "case kind");
            const bool grave = (l == 0 || l == 2) ? listed(hls, kind) : listed(hls1, kind);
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
