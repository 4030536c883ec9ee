/*
 * Carries out the ruler's answers to queued events by changing affection, prestige, rank, surname
 * and parentage and writing the matching history. Most handlers run inside decide, which reports a
 * failure and then moves the queue on through showevent1. A handler that opens a naming dialog
 * leaves the queue waiting, and the handler named in that dialog finishes the decision. Such a
 * chain reads tempcid, tempcid0 and tempcid1 again at each link, so they must keep their values
 * until its last handler has run.
 */
#include "turn/event_decisions.h"

#include <exception>
#include <functional>
#include <string>

#include "online/error_log.h"
#include "rules/world/realm.h"
#include "screens/banquets/naming.h"
#include "screens/banquets/punishment.h"
#include "shell/dialogs.h"
#include "turn/event_screen.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/kinship.h"
#include "world/names.h"

namespace root {
namespace {

person& who(int id) { return dns::person_at(id); }
int title(int id) { return who(id).rejobint(false); }
int king() { return dns::kingid(); }

void record_on(std::initializer_list<int> ids, const std::vector<int>& rec) {
    for (int id : ids) who(id).addhistory(rec);
}

void add_prestige(int id, float add) {
    person& p = who(id);
    p.pre(p.pre() + add);
}

// Runs a handler whose person may be missing: the failure is reported under the handler's name. True when the
// handler ran through.
bool guarded(const char* tag, const std::function<void()>& work) {
    try {
        // Nothing is undone on failure: whatever work changed before it threw stays changed.
        work();
        return true;
    } catch (const std::exception& e) {
        posterr(std::string(tag) + "_" + e.what());
    } catch (...) {
        posterr(std::string(tag) + "_");
    }
    return false;
}

// A decision on a queued event: a failure is reported and the queue goes on. decision answers whether it
// continues the queue itself (false when it opened a dialog whose answer does).
void decide(const char* tag, const std::function<bool()>& decision) {
    bool next = true;
    if (!guarded(tag, [&] { next = decision(); })) next = true;
    // Calling this while a naming dialog is open would bring up the next event over it, which is
    // why those decisions answer false.
    if (next) showevent1();
}

// The foreign rulers of a war-support request for kingdom k: the asking one and the other.
struct war_parties {
    int rank_f, f, g, other;
};
// For k = 1 the asking ruler f holds rank 90, g holds rank 80 and other is 0; for k = 0 it is the
// mirror image.
war_parties parties(int k) {
    const int rank_f = k == 1 ? 90 : 80;
    return {rank_f, dns::repjobp(rank_f), dns::repjobp(k == 1 ? 80 : 90), k == 1 ? 0 : 1};
}

}  // namespace

void acceptwarsupport(int k) {
    decide("acceptwarsupport", [k] {
        const int r = king();
        const war_parties w = parties(k);
        who(w.f).addlo(r, 30, false, true);
        who(w.g).addlo(r, -20, false, true);
        record_on({w.f, r}, {564, r, w.rank_f, w.f});
        // The realm's army facing the enemy kingdom joins and bears its own losses.
        const int army = w.other;
        const std::vector<int> lost =
            dns::cwar(dns::getkingdompow(k), dns::getkingdompow(w.other), dns::getarmypow(army),
                      "kingdom" + std::to_string(k) + "army", "kingdom" + std::to_string(w.other) + "army",
                      "army" + std::to_string(army));
        // Only the ruler's history receives the two losses. By this point the affection changes
        // and record 564 are already in place, so a failure in the war calculation does not take
        // them back.
        record_on({r}, {566, k, w.other, checked_at(lost, 0, "war result"), checked_at(lost, 1, "war result")});
        return true;
    });
}

// The mirror of acceptance, with 30 lost from the asking ruler and 10 gained from the other, and
// no war is calculated.
void refusewarsupport(int k) {
    decide("refusewarsupport", [k] {
        const int r = king();
        const war_parties w = parties(k);
        who(w.f).addlo(r, -30, false, true);
        who(w.g).addlo(r, 10, false, true);
        record_on({w.f, r}, {563, r, w.rank_f, w.f});
        return true;
    });
}

// The list follows the layout of a trial entry, with the accuser at index 2, here -1 for nobody,
// and the accused at index 3. The dialog's answer "showevent0" moves the queue on.
void partyevent0punish() { showpunish({36, 27, -1, punishid, 1}, "showevent0"); }

// The second person of the pair goes in at index 5, the place of the third person in a trial
// entry.
void partyevents0punish() { showpunish({36, 16, -1, punishid, 1, punishid1}, "showevent0"); }

void rename0() {
    decide("rename0", [] {
        const int r = king(), c = tempcid;
        person& child = who(c);
        child.changelastname(r);
        child.pjob(13);
        add_prestige(c, 10);
        // A known father gains 20 when the ruler's cds is empty and 10 otherwise; with fa at -1
        // nobody does.
        if (child.fa() != -1) add_prestige(child.fa(), who(r).cds.empty() ? 20 : 10);
        showrename(0, 0, c, "rename01");
        return false;
    });
}

// The history is written only here, once the naming has been answered.
void rename01() {
    decide("rename01", [] {
        const int m = tempcid0;
        record_on({m, king()}, {226, title(m), m, tempcid});
        return true;
    });
}

// Only the surname changes before the dialog; parentage, rank and prestige wait for acceptchild.
void rename1() {
    decide("rename1", [] {
        who(tempcid).changelastname(king());
        showrename(0, 0, tempcid, "acceptchild");
        return false;
    });
}

// The surname is not set here because rename1 has already done so. acceptchild0 has no naming step
// and sets it itself.
void acceptchild() {
    decide("acceptchild", [] {
        const int r = king(), c = tempcid, m = tempcid0;
        person& child = who(c);
        child.setfalo(r);
        child.pjob(13);
        add_prestige(c, 10);
        record_on({m, c, r}, {446, title(m), m, c, r});
        dns::newbrosublo(r, c);
        return true;
    });
}

void refusechild() {
    decide("refusechild", [] {
        const int r = king(), c = tempcid, m = tempcid0;
        // Tag 19 stays on the refused child until acceptchild0 or acceptgson0 removes it.
        who(c).addtag(19);
        add_prestige(m, -10);
        who(c).rfa(r);
        who(m).addlo(r, -30, false, true);
        record_on({m, c, r}, {445, title(m), m, c, r});
        return true;
    });
}

namespace {

// The grandchild's rank, prestige and surname, and its naming dialog answered by "rename001".
void name_grandchild() {
    const int c = tempcid;
    person& child = who(c);
    child.pjob(17);
    add_prestige(c, 10);
    // Only one parent gains prestige: the father if known, otherwise the mother, and nobody if
    // both are -1.
    const int parent = child.fa() != -1 ? child.fa() : child.mo();
    if (parent != -1) add_prestige(parent, 10);
    child.changelastname(king());
    showrename(1, 0, c, "rename001");
}

}  // namespace

void rename00() {
    decide("rename00", [] {
        name_grandchild();
        return false;
    });
}

// Ends the naming for rename00 and acceptgson alike, so an accepted grandchild brings record 187
// in addition to 448. tempcid1 may be -1, but tempcid0 must be a person.
void rename001() {
    decide("rename001", [] {
        const std::vector<int> rec{187, tempcid};
        who(tempcid0).addhistory(rec);
        if (tempcid1 != -1) who(tempcid1).addhistory(rec);
        return true;
    });
}

void acceptgson() {
    // The queue goes on once the name is confirmed (rename001), never from here.
    decide("acceptgson", [] {
        name_grandchild();
        const int r = king(), c = tempcid, m = tempcid0, third = tempcid1;
        // name_grandchild has already rewarded the parent known before this link was made, so
        // moving this line above it could change who gains the 10.
        who(c).setfalo(third);
        record_on({m, third, c, r}, {448, title(m), m, c, title(third), third, r});
        dns::newbrosublo(third, c);
        return false;
    });
}

// The link refused is the one to third, yet the loss of prestige and affection falls on m.
void refusegson() {
    decide("refusegson", [] {
        const int r = king(), c = tempcid, m = tempcid0, third = tempcid1;
        who(c).addtag(19);
        who(c).rfa(third);
        add_prestige(m, -10);
        who(m).addlo(r, -30, false, true);
        record_on({m, third, c, r}, {447, title(m), m, c, title(third), third, r});
        return true;
    });
}

void acceptchild0() {
    decide("acceptchild0", [] {
        const int r = king(), c = tempcid;
        // Written before the rank changes, so the entry carries the title the child had when
        // asking.
        record_on({c, r}, {213, title(c), c, r});
        dns::newbrosublo(r, c);
        person& child = who(c);
        child.setfalo(r);
        child.changelastname(r);
        child.pjob(13);
        add_prestige(c, 10);
        child.removetag(19);
        return true;
    });
}

// Here the child did the asking, so the child's own affection drops, not that of tempcid0 as in
// refusechild.
void refusechild0() {
    decide("refusechild0", [] {
        const int r = king(), c = tempcid;
        who(c).rfa(r);
        who(c).addlo(r, -30, false, true);
        record_on({c, r}, {212, title(c), c, r});
        return true;
    });
}

// The parent linked here is tempcid0, whereas acceptgson uses tempcid1. Rank and prestige are left
// as they are.
void acceptgson0() {
    decide("acceptgson0", [] {
        const int r = king(), c = tempcid, m = tempcid0;
        record_on({m, c, r}, {468, title(c), c, title(m), m, r});
        person& child = who(c);
        child.setfalo(m);
        child.changelastname(r);
        child.removetag(19);
        dns::newbrosublo(m, c);
        return true;
    });
}

void refusegson0() {
    decide("refusegson0", [] {
        const int r = king(), c = tempcid, m = tempcid0;
        who(c).rfa(m);
        who(c).addlo(r, -30, false, true);
        record_on({m, c, r}, {214, title(c), c, title(m), m, r});
        return true;
    });
}

void partyevents0() {
    guarded("partyevents0", [] {
        const int x = dns::ints["partyevents0id1"];
        const person& p = who(x);
        // A guest who is alive and has not left needs no tip. Otherwise death takes precedence
        // over leaving in the choice of text below.
        if (p.live() && !p.leave()) return;
        showtip(p.rejobints(false) + dns::rename(x) + dns::af.at(p.live() ? "partyevents02" : "partyevents01"), "");
    });
}

// The palace visit goes on by itself: this does not continue the event queue.
void tofacebirth() {
    guarded("tofacebirth", [] {
        // Writes the same entry 226 as rename01.
        const int m = tempcid0;
        record_on({m, king()}, {226, title(m), m, tempcid});
    });
}

}  // namespace root
