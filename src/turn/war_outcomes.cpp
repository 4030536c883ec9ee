// How a war with a foreign kingdom ends (victory, defeat or conquest, with their terms), and the two kingdoms' own
// war against each other.
#include <string>
#include <vector>

#include "platform/random.h"
#include "platform/scale.h"
#include "rules/justice/victory_report.h"
#include "rules/world/realm.h"
#include "shell/resources.h"
#include "turn/month_phases.h"
#include "turn/war_people.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/person.h"

namespace turn {
namespace {

// Ends the war with kingdom w.k on the losing side: one payment at once, then an amount m and a
// count of 10 stored for later. The received pair is zeroed so that terms from an earlier victory
// cannot run beside the new ones.
void defeat(const war_sides& w) {
    const kingdom_keys& key = kingdom_keys_of(w.k);
    dns::flags.set(key.onwar, false);
    // A treasury already empty or in debt has nothing to lose: a share of a negative sum would raise it.
    const long long money = root::money();
    int loss = 0;
    // Drawn even when the treasury is empty, so the number of random draws does not depend on
    // money. With 1000000 in hand and a share of 0.4 the loss is about 400000.
    const float share = platform::rand_between(0.1f, 0.7f);
    if (money > 0) loss = scale_int(static_cast<int>(money), share);
    root::setmoney(money - loss);
    const int m = scale_int(dns::ints["yearin"], platform::rand_between(0.1f, 0.3f));
    dns::ints.set(key.paid_m, m);
    dns::ints.set(key.paid_time, 10);
    dns::ints.set(key.received_time, 0);
    dns::ints.set(key.received_m, 0);
    dns::addevent({15, w.k, loss, m});
    history_on({w.commander, w.ruler}, {326, w.k, loss, m});
    history_on({w.foreign_ruler, w.general}, {327, loss, m});
    army_prestige(w.k, false);
}

// The last living child of the foreign ruler at home who was not sent there by the realm.
int hostage_of(const war_sides& w) {
    const person* f = dns::find_person(w.foreign_ruler);
    if (f == nullptr) return -1;
    const int home = w.k == 0 ? 20 : 30;
    const int sent = dns::ints[kingdom_keys_of(w.k).sent_person];
    int hostage = -1;
    // There is no early exit, so a later match in cds replaces an earlier one; -1 means no child
    // qualified.
    for (int id : f->cds) {
        const person* c = dns::find_person(id);
        if (c != nullptr && c->live() && c->pos() == home && id != sent) hostage = id;
    }
    return hostage;
}

// The mirror of defeat, but its sums come from fixed bases and not from either side's wealth:
// about 200000 to 1400000 at once, and an m of about 50000 to 350000.
void victory(const war_sides& w) {
    const kingdom_keys& key = kingdom_keys_of(w.k);
    dns::flags.set(key.onwar, false);
    const int gain = scale_int(2000000, platform::rand_between(0.1f, 0.7f));
    root::setmoney(root::money() + gain);
    const int m = scale_int(500000, platform::rand_between(0.1f, 0.7f));
    dns::ints.set(key.received_m, m);
    dns::ints.set(key.received_time, 10);
    dns::ints.set(key.paid_time, 0);
    dns::ints.set(key.paid_m, 0);
    history_on({w.commander, w.ruler}, {324, w.k, gain, m});
    history_on({w.foreign_ruler, w.general}, {325, gain, m});

    const int reporter = victory_reporter(w.k);
    person* r = dns::find_person(reporter);
    if (r != nullptr) {
        // The present place is kept in lpos before reportsuc runs.
        r->lpos(r->pos());
        dns::reportsuc(reporter, w.k);
    }
    const int h = hostage_of(w);
    if (h != -1) {
        person& hostage = dns::person_at(h);
        // Ranks 85 and 95 are among those free_for_office accepts, so a hostage without post or
        // rank can later be drawn into office.
        hostage.pjob(w.k == 0 ? 85 : 95);
        hostage.pos(0);
        history_on({h, w.ruler}, {329, w.k, h});
    }
    // Without a reporter there is nobody to bring the news: the battle's own notice stands for it.
    if (r != nullptr) {
        if (h != -1)
            dns::addevent({13, w.k, reporter, gain, m, h});
        else
            dns::addevent({12, w.k, reporter, gain, m});
    }
    army_prestige(w.k, true);
}

// Compares total strength first, then the armies, and may decide nothing. Strength of 100 against
// 40 wins outright, since 100 >= 80; 60 against 100 falls through to the armies.
void end_of_war_test(const war_sides& w) {
    const int ap = dns::getarmypow(w.k);
    const int kp = dns::getkingdompow(w.k);
    person* f = dns::find_person(w.foreign_ruler);
    person* g = dns::find_person(w.general);
    const bool has_ruler = dns::find_person(w.ruler) != nullptr;
    // A missing person counts as 0 affection, which cannot reach the 70 that averts a defeat
    // below.
    const int fl = f != nullptr && has_ruler ? f->getlove(w.ruler) : 0;
    const int gl = g != nullptr && has_ruler ? g->getlove(w.ruler) : 0;
    const long long ap2 = 2LL * ap;
    const long long kp2 = 2LL * kp;
    if (ap >= kp2) {
        victory(w);
    } else if (kp >= ap2) {
        // Affection helps only in this branch. Event 49 replaces the defeat, and onwar stays set
        // here with nothing paid.
        if (gl >= 70 || fl >= 70)
            dns::addevent({49, w.k});
        else
            defeat(w);
    } else if (dns::ints[kingdom_army_key(w.k)] >= 1001) {
        // When both armies stand at 1001 or more nothing happens, and the war goes on to the next
        // month's test.
        if (dns::ints[realm_army_key(w.k)] < 1001) defeat(w);
    } else if (dns::ints[realm_army_key(w.k)] >= 1001) {
        victory(w);
    } else if (ap < kp) {
        defeat(w);
    } else {
        victory(w);
    }
}

void kingdoms_war_start(int k) {
    const int o = 1 - k;
    if (dns::flags[kingdom_keys_of(k).onwar] || dns::flags["kingdomwar"]) return;
    if (!dns::pjobcontain(80) || !dns::pjobcontain(90)) return;
    if (!dns::flags[kingdom_keys_of(k).s1] && !dns::flags[kingdom_keys_of(k).s2]) return;
    const int pk = dns::getkingdompow(k);
    const int po = dns::getkingdompow(o);
    const int fk = dns::repjobp(k * 10 + 80);
    const int fo = dns::repjobp(o * 10 + 80);
    person& ruler_k = dns::person_at(fk);
    person& ruler_o = dns::person_at(fo);
    // Falls as ruler_k's loyalty to the other ruler rises: 0.12 at loyalty 0, 0.02 at 50, and
    // nothing from about 60 up.
    const float chance = ((100.0f - static_cast<float>(ruler_k.getloyalty(fo))) / 50.0f + 0.2f - 1.0f) / 10.0f;
    const int king = dns::kingid();
    if (at_least_times(pk, po, 13) && platform::rand01() < chance) {
        dns::flags.set("kingdomwar", true);
        dns::addevent({63, k, o});
        history_on({king, fk, fo}, {561, k, o});
        ruler_o.addlo(fk, -80, false, true);
        if (dns::flags[kingdom_keys_of(o).s2]) dns::addevent({60, k});
    } else if (at_least_times(pk, po, 11) && platform::rand01() < chance) {
        ruler_o.addlo(fk, -30, false, true);
        history_on({king, fk, fo}, {562, k, o});
    }
}

}  // namespace

void war_outcome_month(int k) {
    // The month's battle was fought while the war flag stood; its end is decided at once.
    if (dns::flags[kingdom_keys_of(k).onwar]) end_of_war_test(war_sides_of(k));
    // A war settled just above has cleared onwar, so kingdom k may turn on the other one in the
    // same month.
    kingdoms_war_start(k);
}

void kingdoms_war_month() {
    if (!dns::flags["kingdomwar"] || !dns::pjobcontain(80) || !dns::pjobcontain(90)) return;
    const int f0 = dns::repjobp(80);
    const int f1 = dns::repjobp(90);
    const int p0 = dns::getkingdompow(0);
    const int p1 = dns::getkingdompow(1);
    if (p0 < p1) {
        dns::cwar(p1, p0, 0, kingdom_army_key(1), kingdom_army_key(0), "");
        history_on({f0, f1}, {565, 1, 0});
    } else {
        dns::cwar(p0, p1, 0, kingdom_army_key(0), kingdom_army_key(1), "");
        history_on({f0, f1}, {565, 0, 1});
    }
    // Strength is read again because the verdict must reflect the battle just fought.
    const long long a0 = dns::getkingdompow(0);
    const long long a1 = dns::getkingdompow(1);
    int winner = -1;
    if (a0 >= 2 * a1) {
        winner = 0;
    } else if (a1 >= 2 * a0) {
        winner = 1;
    } else if (dns::ints[kingdom_army_key(0)] < 1001 && dns::ints[kingdom_army_key(1)] < 1001) {
        // With both armies under 1001 the larger wins, and a tie goes to kingdom 0.
        winner = dns::ints[kingdom_army_key(0)] >= dns::ints[kingdom_army_key(1)] ? 0 : 1;
    }
    // Without a winner the flag stays set and they fight again next month.
    if (winner == -1) return;
    dns::flags.set("kingdomwar", false);
    history_on({f0, f1, dns::kingid()}, {567, winner, 1 - winner});
}

}  // namespace turn
