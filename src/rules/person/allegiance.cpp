// Patrons (ben): open and secret turns to a patron, and the small allegiance queries.
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/random.h"
#include "rules/justice/petitions.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/person_marks.h"

namespace {

// The record of an open turn to patron p, by reason c0 (-2 writes nothing); `betrayal` picks the betrayal kinds.
std::vector<int> turn_record(person& self, person& p, int c0, int c1, int c2, bool betrayal) {
    const int ts = self.rejobint(false);
    const int tp = p.rejobint(false);
    // Only -1 and the ordinary reasons carry c1 and c2. An ordinary reason also puts c0 itself
    // into the record, and -1 puts a literal -1 there.
    switch (c0) {
        case -4: return {betrayal ? 900 : 901, ts, self.id(), tp, p.id()};
        case -3: return {betrayal ? 888 : 889, ts, self.id(), p.id()};
        case -2: return {};
        case -1: return {betrayal ? 737 : 736, ts, self.id(), -1, c1, c2, tp, p.id()};
        default: return {betrayal ? 732 : 733, ts, self.id(), c0, c1, c2, tp, p.id()};
    }
}

// A new patron is loved a little more, and may be loved outright.
void warm_to(person& self, int id0) {
    self.addlo(id0, 70, false, true);
    if (self.checkfallin(id0, false)) self.addlove(id0, platform::rand_range(50, 90), false);
}

}  // namespace

void person::reben(int id0, int c0, int c1, int c2) {
    person& p = dns::person_at(id0);
    const int self = id();
    // Settled before anything changes, because ben() and the flags are overwritten further down. A
    // secret mark without a patron is no betrayal.
    const bool betrayal = ben() != -1 && (flags.contains(mark::turned_secretly) || flags.contains(mark::turned_secretly_from_cool));

    // Reasons -4, -3 and -2 cause no gossip unless a patron is betrayed.
    if (betrayal || (c0 != -4 && c0 != -3 && c0 != -2)) dns::addgossip({119, self});
    const auto record = turn_record(*this, p, c0, c1, c2, betrayal);
    if (!record.empty()) p.addhistory_with(*this, record);

    if (betrayal && dns::checklive(ben())) {
        person& old = dns::person_at(ben());
        old.addhistory({732, rejobint(false), self, c0, c1, c2, p.rejobint(false), id0});
        // Tested first, so a person with both secret marks takes the milder course: 50 loyalty
        // lost toward the old patron instead of 100, and no loss of love.
        if (flags.contains(mark::turned_secretly)) {
            dns::addgossip({120, self});
            addhistory_with(old, {731, self});
            addlo(old.id(), -50, false, true);
        } else {
            dns::addgossip({121, self});
            addhistory({730, old.id(), self});
            old.addhistory({730, self, old.id()});
            addlo(old.id(), -100, false, true);
            if (getlove(old.id()) > 0) addlove(old.id(), -50, false);
        }
    }

    // Has to follow the betrayal block, which finds the old patron through ben().
    ben(id0);
    for (int f : {55, 56, 57, 58}) removeflag(f);

    // The fourth change of patron after a move makes the person forget its former place.
    if (lpos() != 0 && !flags.contains(mark::former_place_step1)) {
        addflag(mark::former_place_step1);
    } else if (lpos() != 0 && !flags.contains(mark::former_place_step2)) {
        addflag(mark::former_place_step2);
    } else if (lpos() != 0 && !flags.contains(mark::former_place_step3)) {
        addflag(mark::former_place_step3);
    } else if (flags.contains(mark::former_place_step1) && flags.contains(mark::former_place_step2) && flags.contains(mark::former_place_step3)) {
        lpos(0);
        for (int f : {64, 65, 66}) removeflag(f);
    }

    // Whoever now belongs to p leaves its didsave list; the end test covers a person who was not
    // in it.
    auto saved = std::find(p.didsave.begin(), p.didsave.end(), self);
    if (saved != p.didsave.end()) p.didsave.erase(saved);
    warm_to(*this, id0);
}

// Moves the marks from an assumed allegiance to a secret turn and leaves ben() as it is. A later
// reben reads the new mark as a betrayal.
void person::refakeben(int id0, int c0, int c1, int c2) {
    const bool marked = flags.contains(mark::assumed_allegiance_a) || flags.contains(mark::assumed_allegiance_b);
    if (marked) {
        person& p = dns::person_at(id0);
        const int self = id();
        dns::addgossip({119, self});
        const bool attached58 = flags.contains(mark::placed_with_cool_patron);
        const int base = c0 == -1 ? 739 : (c0 == -4 ? 902 : 743);
        // The type is the base plus 0 to 3. With c0 -1 the base is 739: mark a with the cool
        // patron's mark gives 739, mark a without it 740, mark b with it 741 and mark b without it
        // 742.
        const int type = base + (flags.contains(mark::assumed_allegiance_a) ? 0 : 2) + (attached58 ? 0 : 1);
        std::vector<int> record{type, rejobint(false), self};
        if (c0 != -1 && c0 != -4) record.insert(record.end(), {c0, c1, c2});
        record.insert(record.end(), {p.rejobint(false), id0});
        addhistory_with(p, record);
        if (attached58) {
            removeflag(mark::placed_with_cool_patron);
            addflag(mark::turned_secretly_from_cool);
        } else {
            removeflag(mark::placed_with_patron);
            addflag(mark::turned_secretly);
        }
    }
    // Runs for unmarked persons too, who get the warmth but no record or gossip.
    warm_to(*this, id0);
}

int person::geten() {
    std::vector<int> enemies;
    for (const auto& [x, v] : reloyalty)
        if (v < -29 && dns::checklive(x)) enemies.push_back(x);
    if (enemies.empty()) return -1;
    const int n = static_cast<int>(enemies.size());
    // For 3 enemies the draw runs from 0 to 2.99 and is cut to 0, 1 or 2. The min below guards the
    // index should rounding reach n.
    const int k = static_cast<int>(platform::rand_between(0.0f, static_cast<float>(n) - 0.01f));
    return enemies[static_cast<size_t>(std::min(k, n - 1))];
}

namespace {

// The first loyal close relative of self accused in a pending case: {kincode, id}, or {-1, -1}.
std::pair<int, int> accused_relative(person& self, bool h) {
    if (self.id() == dns::kingid()) return {-1, -1};
    const std::pair<int, int> close[] = {
        {self.fa(), 6}, {self.mo(), 7}, {self.ma(), 5}, {self.par(), self.sex() == 3 ? 12 : 17}};
    // The order of the table decides who is reported when several relatives stand accused. Loyalty
    // must be above 0, so an indifferent person passes over them.
    for (const auto& [rid, code] : close)
        if (dns::checklive(rid) && self.getloyalty(rid) > 0 && dns::checkonls(rid, h)) return {code, rid};
    // A child counts whatever its state or feelings.
    for (int c : self.cds)
        if (dns::checkonls(c, h)) return {48, c};
    return {-1, -1};
}

}  // namespace

int person::checkfamionls(bool h) { return accused_relative(*this, h).first; }

int person::checkfamionlsid(bool h) { return accused_relative(*this, h).second; }

int person::supportp() {
    const person* ruler = dns::find_person(dns::kingid());
    if (!ruler) return -1;
    // Starting at 0 with strict comparisons rules out values of 0 or less and leaves a tie to the
    // child met first.
    int loyal = -1, loyal_value = 0;
    int loved = -1, loved_value = 0;
    for (int c : ruler->cds) {
        if (!dns::checklive(c)) continue;
        const person& child = dns::person_at(c);
        if (child.sex() != 4 || child.pjob() < 9 || child.pjob() > 13) continue;
        const int lo = getloyalty(c);
        if (lo > loyal_value) {
            loyal = c;
            loyal_value = lo;
        }
        const int lv = getlove(c);
        if (lv > loved_value) {
            loved = c;
            loved_value = lv;
        }
    }
    // With cha 0 love is ignored and loyalty must reach 70. For others love above 70 goes before
    // any loyalty: with love 75 for one child and loyalty 90 for another, the loved one is
    // returned.
    if (cha() == 0) return loyal_value >= 70 ? loyal : -1;
    if (loved_value > 70) return loved;
    return loyal_value >= 60 ? loyal : -1;
}
