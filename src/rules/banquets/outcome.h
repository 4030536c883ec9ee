#pragma once
// The banquet's outcome as an ordered table of phases over the banquet in the state (dns::partycontent, partyp,
// partyevent, partyeventh, partywiner). dns::cpartyresult runs the standard table; tests run their own copy.
//
//   1 the pending incident      2 the kind's contest        3 consorts' trysts (kind 2)   4 the wedding (kind 7)
//   5 first pass over the guests: 5a ties from the past, 5b-5d romance, 5e well-wishers, [gate], 5f peers,
//     5g the social turn        6 the plot story (kind 1)
//   7 second pass over a copy of the guests: [gate], 7a the lost child, 7b mishaps, [gate], 7c the pregnant
//     guest, 7d the attack      8 the wedding couple (kind 7)   9 the marks come off every guest
//
// Marks, person flags kept only for one outcome: 2 singled out (no 5b-5d), 3 fell for someone (no 5c-5d),
// 4 had an outcome (left out of what follows). They come off every guest also when a phase fails.
#include <functional>
#include <vector>

#include "platform/random.h"

class person;

namespace banquet_outcome {

// What every phase shares, fixed when the outcome starts.
struct context {
    int kind = 0;
    int host = -1;   // -1 for a banquet without a host
    int title = 0;   // the host's title code, 0 without a host
    bool has_host() const { return host != -1; }
    // The three record elements naming the banquet: kind, host title, host.
    std::vector<int> fields() const { return {kind, title, host}; }
};

// A phase over the whole banquet.
using phase = std::function<void(const context&)>;
// A step of a guest pass; true ends that guest's turn.
using guest_step = std::function<bool(const context&, person& g)>;

struct phases {
    phase incident, contest, trysts, wedding;
    guest_step ties, lovestruck, sweethearts, flirting, wellwishers, peers, social;
    phase plot;
    guest_step lost_child, mishaps, pregnant, attack;
    phase couple;
};

// The game's table.
const phases& standard();
// Runs the outcome with table t; the marks come off every guest whatever happens, then a failure passes on.
void run(const phases& t);

// ---- the phases of this folder ----
// 5a (ties.cpp).
bool ties_from_past(const context& c, person& g);
// 3, 5b, 5c, 5d, 8 (romance.cpp).
void trysts(const context& c);
bool lovestruck(const context& c, person& g);
bool sweethearts(const context& c, person& g);
bool flirting(const context& c, person& g);
void wedding_couple(const context& c);
// 5e, 5f, 5g (social.cpp).
bool wellwishers(const context& c, person& g);
bool peers(const context& c, person& g);
bool social_turn(const context& c, person& g);
// 6 (plot_story.cpp).
void plot_story(const context& c);
// 7a, 7b (mishaps.cpp).
bool lost_child(const context& c, person& g);
bool mishaps(const context& c, person& g);
// 7c, 7d (attack.cpp).
bool pregnant_guest(const context& c, person& g);
bool attack(const context& c, person& g);

// ---- shared by the phases ----
inline bool below(float p) { return platform::rand01() < p; }
// A whole number from a to b, both included.
inline int whole(int a, int b) { return platform::rand_range(a, b + 1); }
// A guest's record, nullptr for an id without one (such ids are passed over).
person* guest(int id);
// Whether id is among the guests.
bool at_banquet(int id);
// The guests' records in the order of dns::partyp (nullptr for an id without one) while an outcome runs, read once
// for the list and again only when it changes; nullptr outside an outcome. Walk it by index: a change of the list
// during the walk reads it again.
const std::vector<person*>* guest_records();
// The guest list itself (dns::partyp).
const std::vector<int>& guest_ids();
// Calls visit(id, record) for each guest in list order (record nullptr for an id without one) until it returns true.
template <class F>
void visit_guests(F&& visit) {
    if (const std::vector<person*>* records = guest_records()) {
        const std::vector<int>& ids = guest_ids();
        for (size_t i = 0; i < records->size() && i < ids.size(); ++i)
            if (visit(ids[i], (*records)[i])) return;
        return;
    }
    for (int id : guest_ids())
        if (visit(id, guest(id))) return;
}
// The record [type, title of a, a, banquet fields..., tail...].
std::vector<int> with_fields(int type, const person& a, const context& c, std::vector<int> tail = {});
// [type, title of a, a, tail...].
std::vector<int> titled(int type, const person& a, std::vector<int> tail = {});
// [title of p, p].
std::vector<int> title_pair(const person& p);
// Loyalty changes of the outcome: kept, may fall below -30.
void lo(person& from, int toward, int add);
// The same, never falling below -30 (the heat of a quarrel does not carry).
void lo_mild(person& from, int toward, int add);

}  // namespace banquet_outcome
