// The banquet's outcome: the order of its phases, the two passes over the guests with their gates, and the marks.
#include "rules/banquets/outcome.h"

#include <algorithm>
#include <cstdint>

#include "rules/banquets/banquets.h"
#include "rules/banquets/incidents.h"
#include "rules/world/marriages.h"
#include "world/dns.h"
#include "world/person_marks.h"

namespace banquet_outcome {
namespace {

void pending_incident(const context&) {
    const int e = dns::partyevent;
    if (e == 1 || e == 2 || e == 3 || e == 10) dns::partyeventresult(e);
}

void kinds_contest(const context& c) {
    if (dns::partyeventh) return;  // held during the banquet already: its winner stands
    if (const int contest = dns::contest_of_kind(c.kind)) dns::partyeventresult(contest);
}

void the_wedding(const context&) {
    const auto& content = dns::partycontent;
    dns::cmarry(checked_at(content, 2, "spouse"), checked_at(content, 3, "spouse"), 0);
}

void first_pass(const phases& t, const context& c, const std::vector<int>& guests) {
    for (int id : guests) {
        person* g = guest(id);
        if (!g) continue;
        t.ties(c, *g);
        if (!g->flags.contains(mark::banquet_tie)) {
            if (t.lovestruck(c, *g)) continue;
            if (!g->flags.contains(mark::banquet_romance) && t.sweethearts(c, *g)) continue;
            if (!g->flags.contains(mark::banquet_romance) && t.flirting(c, *g)) continue;
        }
        if (t.wellwishers(c, *g)) continue;
        if (g->flags.contains(mark::banquet_outcome) || g->age() < 16) continue;
        if (t.peers(c, *g)) continue;
        t.social(c, *g);
    }
}

void second_pass(const phases& t, const context& c) {
    const std::vector<int> guests = dns::partyp;
    for (int id : guests) {
        person* g = guest(id);
        if (!g || g->flags.contains(mark::banquet_outcome)) continue;
        if (t.lost_child(c, *g) || t.mishaps(c, *g)) continue;
        if (g->flags.contains(mark::banquet_outcome)) continue;
        if (t.pregnant(c, *g)) continue;
        t.attack(c, *g);
    }
}

void clear_marks(const std::vector<int>& guests) {
    for (int id : guests)
        if (person* g = guest(id))
            for (int m : {mark::banquet_tie, mark::banquet_romance, mark::banquet_outcome}) g->removeflag(m);
}

void run_phases(const phases& t, const std::vector<int>& content, const std::vector<int>& guests) {
    context c;
    c.kind = checked_at(content, 0, "banquet kind");
    c.host = checked_at(content, 1, "host");
    c.title = c.has_host() ? dns::person_at(c.host).rejobint(false) : 0;

    t.incident(c);
    t.contest(c);
    if (c.kind == 2) t.trysts(c);
    if (c.kind == 7) t.wedding(c);
    first_pass(t, c, guests);
    if (c.kind == 1) t.plot(c);
    second_pass(t, c);
    if (c.kind == 7) t.couple(c);
}

}  // namespace

person* guest(int id) { return dns::find_person(id); }

namespace {

// The records of the guest list as last read, and a byte by id for those on it; kept only while an outcome runs
// (records are neither made nor dropped under it), so no pointer outlives the records it points to.
struct records_of_list {
    bool in_outcome = false;
    bool valid = false;
    std::vector<int> ids;
    std::vector<person*> records;
    std::vector<std::uint8_t> member;  // by id, for ids from 0 below member_limit
    static constexpr int member_limit = 1 << 22;

    void forget() {
        for (int id : ids)
            if (id >= 0 && id < member_limit) member[static_cast<size_t>(id)] = 0;
        ids.clear();
        records.clear();
        valid = false;
    }
    void read(const std::vector<int>& list) {
        forget();
        ids = list;
        for (int id : ids) {
            records.push_back(guest(id));
            if (id < 0 || id >= member_limit) continue;
            const auto k = static_cast<size_t>(id);
            if (k >= member.size()) member.resize(std::max(k + 1, member.size() * 2));
            member[k] = 1;
        }
        valid = true;
    }
    // Current for dns::partyp: the same ids in the same order as when read.
    bool current() {
        if (!in_outcome) return false;
        if (!valid || ids != dns::partyp) read(dns::partyp);
        return true;
    }
};
records_of_list cached;

// Marks the outcome running for the records above; they are dropped when the outermost ends, however it ends.
struct outcome_scope {
    const bool outer = !cached.in_outcome;
    outcome_scope() { cached.in_outcome = true; }
    ~outcome_scope() {
        if (!outer) return;
        cached.in_outcome = false;
        cached.forget();
    }
    outcome_scope(const outcome_scope&) = delete;
    outcome_scope& operator=(const outcome_scope&) = delete;
};

}  // namespace

bool at_banquet(int id) {
    if (cached.current() && id >= 0 && id < records_of_list::member_limit) {
        const auto k = static_cast<size_t>(id);
        return k < cached.member.size() && cached.member[k] != 0;
    }
    return std::find(dns::partyp.begin(), dns::partyp.end(), id) != dns::partyp.end();
}

const std::vector<person*>* guest_records() { return cached.current() ? &cached.records : nullptr; }

const std::vector<int>& guest_ids() { return dns::partyp; }

std::vector<int> title_pair(const person& p) { return {p.rejobint(false), p.id()}; }

std::vector<int> titled(int type, const person& a, std::vector<int> tail) {
    std::vector<int> r{type, a.rejobint(false), a.id()};
    r.insert(r.end(), tail.begin(), tail.end());
    return r;
}

std::vector<int> with_fields(int type, const person& a, const context& c, std::vector<int> tail) {
    std::vector<int> r{type, a.rejobint(false), a.id(), c.kind, c.title, c.host};
    r.insert(r.end(), tail.begin(), tail.end());
    return r;
}

void lo(person& from, int toward, int add) { from.addlo(toward, add, false, true); }

void lo_mild(person& from, int toward, int add) { from.addlo(toward, add, false, false); }

const phases& standard() {
    static const phases table{pending_incident, kinds_contest, trysts,         the_wedding,
                              ties_from_past,   lovestruck,    sweethearts,    flirting,
                              wellwishers,      peers,         social_turn,    plot_story,
                              lost_child,       mishaps,       pregnant_guest, attack,
                              wedding_couple};
    return table;
}

void run(const phases& t) {
    // This banquet's content and guests, whatever a funeral asked for meanwhile may later hold.
    const std::vector<int> content = dns::partycontent;
    const std::vector<int> guests = dns::partyp;
    const outcome_scope scope;
    try {
        run_phases(t, content, guests);
    } catch (...) {
        clear_marks(guests);  // saved marks would keep these guests out of every later outcome
        throw;
    }
    clear_marks(guests);
}

}  // namespace banquet_outcome

namespace dns {

void cpartyresult() { banquet_outcome::run(banquet_outcome::standard()); }

}  // namespace dns
