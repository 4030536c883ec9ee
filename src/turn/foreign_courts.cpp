// The two foreign courts of the month, before their wars: spouses for the foreign ruler's house, the envoy's stay,
// the missions sent to the court and the treaties they won.
#include <array>
#include <string>

#include "platform/random.h"
#include "rules/world/marriages.h"
#include "rules/world/offices.h"
#include "rules/world/persons.h"
#include "screens/court/realm_scores.h"
#include "turn/month_phases.h"
#include "turn/war_people.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/person.h"

namespace turn {
namespace {

// The store keys of one kingdom, built once.
struct kingdom_keys {
    // The counters are held in dns::ints and the switches in dns::flags. sent_person and
    // missions[4] are the same text, "kingdom0t4" for k = 0: as an int it holds the person sent,
    // as a flag it marks the mission as ordered.
    std::string onenvoy, onwar, wait_missions, sent_person, s0, s1, s2, waits1, waits2;
    std::array<std::string, 5> missions;
};

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. A k other than 0 or 1 throws from at().
const kingdom_keys& keys_of(int k) {
    static const std::array<kingdom_keys, 2> table = [] {
        std::array<kingdom_keys, 2> t{};
        for (int q = 0; q < 2; ++q) {
            const std::string n = "kingdom" + std::to_string(q);
            const std::string w = "waitkingdom" + std::to_string(q);
            t[q].onenvoy = n + "onenvoy";
            t[q].onwar = "onwar" + std::to_string(q);
            t[q].wait_missions = w + "t0";
            t[q].sent_person = n + "t4";
            t[q].s0 = n + "s0";
            t[q].s1 = n + "s1";
            t[q].s2 = n + "s2";
            t[q].waits1 = w + "s1";
            t[q].waits2 = w + "s2";
            for (int m = 0; m < 5; ++m) t[q].missions[m] = n + "t" + std::to_string(m);
        }
        return t;
    }();
    return table.at(k);
}

// The base of a block of ranks for each kingdom: +0 is the ruler, +1 a ruler's child, +2 the envoy
// and +6 the others, so kingdom 0 uses 80, 81, 82 and 86.
int ruler_rank(int k) { return k == 0 ? 80 : 90; }
int foreign_place(int k) { return k == 0 ? 20 : 30; }
int foreign_ruler(int k) { return k == 0 ? dns::kingdom0id() : dns::kingdom1id(); }

void history_of(int id, const std::vector<int>& record) { history_on({id}, record); }

// A dead or absent partner does not bar a new marriage, but any result of findlove() other than -1
// does.
bool free_to_marry(person& p) { return !dns::checklive(p.par()) && p.findlove() == -1; }

// A spouse of the other sex from kingdom k, about as old as p, married to p.
void give_spouse(person& p, int k) {
    const int sex = p.sex() == 3 ? 4 : 3;
    int age = p.age() + platform::rand_range(-5, 5);
    // For a very young p the draw can go below 1: age 2 with a draw of -4 gives -2, which is
    // raised to 1.
    if (age < 1) age = 1;
    const int id = dns::creatperson(sex, k + 8, age);
    person& spouse = dns::person_at(id);
    const int rank = ruler_rank(k) + 6;
    spouse.pjob(rank);
    spouse.addhistory({rank < 90 ? 5 : 7});
    spouse.pos(p.pos());
    dns::premarry(p.id(), id, true);
}

// Besides the ruler, only the first living child of sex 3 is looked at. The break ends the search
// even when that child is not free, so younger ones get no spouse.
void spouses(int k, int ruler_id) {
    person* ruler = dns::find_person(ruler_id);
    if (ruler == nullptr) return;
    if (free_to_marry(*ruler)) give_spouse(*ruler, k);
    for (int child_id : ruler->cds) {
        person* child = dns::find_person(child_id);
        if (child == nullptr || !child->live() || child->sex() != 3) continue;
        if (free_to_marry(*child)) give_spouse(*child, k);
        break;
    }
}

// Counts the stay down by one month and sends the envoy home when it runs out, or at once in
// wartime. A counter of 3 drops to 2 and the envoy stays in peace, but in war leaves now; a
// counter already at 0 does nothing in either case.
void envoy_stay(int k) {
    const kingdom_keys& key = keys_of(k);
    bool ended = false;
    if (dns::ints[key.onenvoy] >= 1) {
        dns::ints.set(key.onenvoy, dns::ints[key.onenvoy] - 1);
        ended = dns::ints[key.onenvoy] < 1;
    }
    const bool running = dns::ints[key.onenvoy] >= 1;
    const bool at_war = dns::flags[key.onwar];
    if (!((at_war && (running || ended)) || (!at_war && ended))) return;
    const int envoy_rank = ruler_rank(k) + 2;
    // Indexed: the rank setter does not touch the live list, but nothing here relies on it.
    for (size_t i = 0; i < dns::liveperson.size(); ++i) {
        const int id = dns::liveperson[i];
        person* envoy = dns::find_person(id);
        if (envoy == nullptr || envoy->pjob() != envoy_rank) continue;
        envoy->pos(foreign_place(k));
        const bool ruler_child = envoy->fa() != -1 && (envoy->fa() == dns::kingdom0id() || envoy->fa() == dns::kingdom1id());
        // A child of either foreign ruler returns to rank 81 or 91, anyone else to 86 or 96.
        // Giving up the envoy's rank also keeps this person from matching in later months.
        envoy->pjob(ruler_rank(k) + (ruler_child ? 1 : 6));
        envoy->addhistory({50, id});
        // An early recall in war leaves months on the counter; clearing it ends the stay for good.
        dns::ints.set(key.onenvoy, 0);
        dns::addevent({5, k, id});
    }
}

// Missions t0 to t2: a treaty won or refused.
void treaty_mission(int k, int type, int ruler_id) {
    const kingdom_keys& key = keys_of(k);
    const int king = dns::kingid();
    // The score must beat the draw strictly: a score of 60 wins on a draw of 59 but not on 60, and
    // a score of 1 or less never wins.
    const bool success = platform::rand_range(1, 100) < root::getkingdomsc(k, type);
    static constexpr std::array<int, 3> event_type{72, 68, 69};
    dns::addevent({event_type[type], k, success ? 0 : 1});
    if (success) {
        // Treaty 0 has no term. Treaties 1 and 2 get 120 months, and as treaty_expiry runs later
        // in the same month, the first month is taken off at once.
        if (type == 0) dns::flags.set(key.s0, true);
        if (type == 1) {
            dns::flags.set(key.s1, true);
            dns::ints.set(key.waits1, 120);
        }
        if (type == 2) {
            dns::flags.set(key.s2, true);
            dns::ints.set(key.waits2, 120);
            // Winning treaty 2 with one kingdom costs the court 10 with the ruler of the other.
            person* other = dns::find_person(foreign_ruler(1 - k));
            if (other != nullptr && dns::find_person(king) != nullptr) other->addlo(king, -10, false, true);
        }
        // The type is added to a base: success writes 295 to 297 for the king and 301 to 303 for
        // the foreign ruler, refusal 298 to 300 and 304 to 306.
        history_of(king, {295 + type, k});
        history_of(ruler_id, {301 + type});
    } else {
        history_of(king, {298 + type, k});
        history_of(ruler_id, {304 + type});
    }
}

// Mission t3: always received; the foreign ruler's goodwill moves with the score.
void goodwill_mission(int k, int ruler_id) {
    const int king = dns::kingid();
    const int score = root::getkingdomsc(k, 3);
    dns::addevent({70, k});
    person* ruler = dns::find_person(ruler_id);
    // Whole-number division: a score of 59 moves the feeling by 2, and one below 20 by nothing.
    if (ruler != nullptr && dns::find_person(king) != nullptr) ruler->addlo(king, score / 20, false, true);
    history_of(king, {307, k});
    history_of(ruler_id, {308});
}

// Mission t4: a person sent to take the foreign throne.
void throne_mission(int k, int ruler_id) {
    person* sent = dns::find_person(dns::ints[keys_of(k).sent_person]);
    // With nobody to send, or when that person already rules there, the mission lapses without
    // event or record.
    if (sent == nullptr || sent->id() == ruler_id) return;
    person* ruler = dns::find_person(ruler_id);
    const int king = dns::kingid();
    float chance = 100.0f;
    if (ruler != nullptr) {
        // An office effect of 60 and skills of 80 against 50 give 42 + 21 = 63. A vacant throne
        // keeps the 100 set above.
        chance = dns::getofficeeffforuse(9) * 0.7f + (sent->skill0() - ruler->skill0()) * 0.7f;
    }
    // Kept as a plain id because the records written after a death still name this person.
    const int sent_id = sent->id();
    // A sent person of another sex than 3 fails whatever the chance, and then dies like any other
    // failure.
    if (chance > static_cast<float>(platform::rand_range(1, 100)) && sent->sex() == 3) {
        if (ruler != nullptr) {
            ruler->addlo(sent_id, -70, false, true);
            ruler->addhistory({309, ruler->rejobint(false), ruler_id});
            ruler->dead(99, false);
        }
        sent->addhistory({310, k, sent->rejobint(false), sent_id});
        sent->blacknum(sent->blacknum() + platform::rand_range(5, 100));
        sent->pjob(ruler_rank(k));
        dns::addevent({71, k, sent_id, 0});
        history_of(king, {312, k, sent_id});
    } else {
        sent->addhistory({309, sent->rejobint(false), sent_id});
        sent->dead(99, true);
        if (ruler != nullptr) {
            ruler->addhistory({311, ruler->rejobint(false), ruler_id, sent_id});
            if (dns::find_person(king) != nullptr) ruler->addlo(king, -30, false, true);
        }
        dns::addevent({71, k, sent_id, 1});
        history_of(king, {313, k, sent_id});
    }
}

void missions(int k, int ruler_id) {
    const kingdom_keys& key = keys_of(k);
    // War cancels the missions on the way, all five flags together, so none of them is carried out
    // after the peace.
    if (dns::ints[key.wait_missions] >= 1 && dns::flags[key.onwar]) {
        dns::ints.set(key.wait_missions, 0);
        for (const std::string& m : key.missions) dns::flags.set(m, false);
    }
    if (dns::ints[key.wait_missions] < 1) return;
    dns::ints.set(key.wait_missions, dns::ints[key.wait_missions] - 1);
    // The missions wait together and are settled in the month the counter reaches 0: a wait of 3
    // is settled on the third call.
    if (dns::ints[key.wait_missions] >= 1) return;
    // The throne mission comes last, so the treaties and goodwill are settled with ruler_id before
    // that ruler can be overthrown.
    for (int m = 0; m < 5; ++m) {
        if (!dns::flags[key.missions[m]]) continue;
        if (m < 3) treaty_mission(k, m, ruler_id);
        if (m == 3) goodwill_mission(k, ruler_id);
        if (m == 4) throne_mission(k, ruler_id);
        dns::flags.set(key.missions[m], false);
    }
}

void treaty_expiry(int k) {
    const kingdom_keys& key = keys_of(k);
    const std::array<const std::string*, 2> treaty{&key.s1, &key.s2};
    const std::array<const std::string*, 2> wait{&key.waits1, &key.waits2};
    for (int n = 1; n <= 2; ++n) {
        // A treaty flag whose counter is already below 1 is left standing; only a term that runs
        // down to 0 here lifts it.
        if (!dns::flags[*treaty[n - 1]] || dns::ints[*wait[n - 1]] < 1) continue;
        dns::ints.set(*wait[n - 1], dns::ints[*wait[n - 1]] - 1);
        if (dns::ints[*wait[n - 1]] >= 1) continue;
        dns::flags.set(*treaty[n - 1], false);
        dns::addevent({7, k, n});
        history_of(dns::kingid(), {824, k, n});
    }
}

}  // namespace

void foreign_court_month(int k) {
    note_foreign_ruler_of_month(k);
    // Read once, before the missions can change the throne, so the marriages and missions of this
    // month deal with the same ruler.
    const int ruler_id = foreign_ruler_of_month(k);
    spouses(k, ruler_id);
    envoy_stay(k);
    missions(k, ruler_id);
    treaty_expiry(k);
}

}  // namespace turn
