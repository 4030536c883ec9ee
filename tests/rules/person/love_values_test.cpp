/*
 * Checks how one person's love and loyalty toward another are stored, shown and changed. The tests
 * put entries straight into the maps, call a setter or adder on top, and compare the shown value,
 * the raw entry, the mirror on the target (relove, reloyalty) and the records in a history or in
 * root::lotexts. Shown and stored loyalty can differ, so it matters which of the two a check
 * reads. Flags, proposals and scripted draws are global state and must be in place before the call
 * under test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "fixtures/world_builder.h"
#include "shell/notices.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/proposal.h"
#include "world/root_requests.h"

namespace {

// w comes first because members are initialised in the order of declaration and the references
// point to people living in it. root::lotexts is global and outlives the court, so it is emptied
// at both ends, and the destructor resets gov1_showing so that a debate left showing does not
// reach the next test.
struct court {
    world_builder w;
    person& king = w.ruler();
    person& self = w.add(3, 30);
    person& other = w.add(4, 30);

    court() { root::lotexts.clear(); }
    ~court() {
        root::gov1_showing = false;
        root::lotexts.clear();
    }
};

// The mirror gets the raw 120 while the own entry ends at 100, so the two maps may disagree after
// an overshoot, and reading does not bring them back together. A negative value reads as 0, just
// like a missing entry.
TEST(LoveValues, LoveReadsWithinZeroToHundredAndClampsTheEntryButNotTheMirror) {
    court c;
    c.self.setlove(c.other.id(), 120);
    EXPECT_EQ(c.other.relove.get_or(c.self.id(), 0), 120);
    EXPECT_EQ(c.self.getlove(c.other.id()), 100);
    EXPECT_EQ(c.self.love.get_or(c.other.id(), 0), 100);
    EXPECT_EQ(c.other.relove.get_or(c.self.id(), 0), 120);

    c.self.setlove(c.other.id(), -5);
    EXPECT_EQ(c.self.getlove(c.other.id()), 0);
    EXPECT_EQ(c.self.getlove(c.king.id()), 0);  // no entry
}

TEST(LoveValues, TheRulerHoldsNoLoveAndNoLoyalty) {
    court c;
    // These entries go around the setters, so a 0 from the getters proves that a stored value is
    // ignored. Finding 40 and 80 again further down proves that the setters and addlove left the
    // maps alone.
    c.king.love.set(c.self.id(), 80);
    c.king.loyalty.set(c.self.id(), 40);
    EXPECT_EQ(c.king.getlove(c.self.id()), 0);
    EXPECT_EQ(c.king.getloyalty(c.self.id()), 0);
    c.king.setloyalty(c.self.id(), 90, false, false);
    c.king.addlove(c.self.id(), 10, false);
    c.king.setlove(c.self.id(), 10);
    EXPECT_EQ(c.king.loyalty.get_or(c.self.id(), 0), 40);
    EXPECT_EQ(c.king.love.get_or(c.self.id(), 0), 80);
    EXPECT_TRUE(c.self.reloyalty.empty());
    EXPECT_TRUE(c.self.relove.empty());
    // The ruler may be the key of anybody's maps; nobody is loyal to itself.
    c.self.loyalty.set(c.self.id(), 50);
    EXPECT_EQ(c.self.getloyalty(c.self.id()), 0);
    EXPECT_EQ(c.self.getloyalty(c.king.id()), 30);
}

TEST(LoveValues, ShownLoyaltyTowardTheRulerCarriesThirtyExceptInTheEditor) {
    court c;
    // The 30 is added on reading and not stored: 50 shows as 80 and 90 as 120. getloyalty may
    // therefore exceed 100, while getshowloyalty cuts at 100. With onedit set the stored 90 comes
    // back unchanged.
    c.self.loyalty.set(c.king.id(), 50);
    EXPECT_EQ(c.self.getloyalty(c.king.id()), 80);
    c.self.loyalty.set(c.king.id(), 90);
    EXPECT_EQ(c.self.getloyalty(c.king.id()), 120);
    EXPECT_EQ(c.self.getshowloyalty(c.king.id()), 100);
    dns::onedit = true;
    EXPECT_EQ(c.self.getloyalty(c.king.id()), 90);
}

TEST(LoveValues, SetloyaltyFloorCeilingAndLowestValue) {
    struct row {
        bool toward_ruler;
        int before;  // shown
        int value;
        bool canheat;
        int want;  // shown
    };
    // Toward the ruler the upper limit applies to the stored number, so 150 ends as 100 stored and
    // 130 shown. The lower limit applies to the shown number and gives -100, not -70.
    const row rows[] = {
        {false, 0, -50, false, -30},   // the floor holds a loyalty at -30 or more
        {false, 0, -50, true, -50},    // unless the deed allows resentment
        {false, -40, -50, false, -50}, // already below the floor
        {false, 0, 150, false, 100},
        {false, 0, -150, true, -100},
        {true, 30, 150, false, 130},
        {true, 30, -150, true, -100},
    };
    for (const auto& r : rows) {
        court c;
        const int target = r.toward_ruler ? c.king.id() : c.other.id();
        // Takes the 30 off the table's shown value to get the number to store: 30 toward the ruler
        // is stored as 0.
        c.self.loyalty.set(target, r.before - (r.toward_ruler ? 30 : 0));
        c.self.setloyalty(target, r.value, false, r.canheat);
        EXPECT_EQ(c.self.getloyalty(target), r.want) << r.value << " from " << r.before;
        const person& t = dns::person_at(target);
        // The mirror must hold the stored value, not the shown one. The default of 999 makes a
        // missing mirror entry fail instead of passing for a 0.
        EXPECT_EQ(t.reloyalty.get_or(c.self.id(), 999), c.self.loyalty.get_or(target, 0));
        EXPECT_TRUE(c.self.oc());
    }
}

TEST(LoveValues, TheRulerHearsOfEveryChangeOfLoyaltyTowardTheThrone) {
    court c;
    dns::root0 = true;
    const int t = c.self.rejobint(false);
    c.self.loyalty.set(c.king.id(), 50);  // shown 80
    // The amount in a notice is the difference between shown values: 150 is cut to 100 stored,
    // which shows as 130, and 130 less the former 80 gives 50.
    c.self.setloyalty(c.king.id(), 150, false, false);
    EXPECT_EQ(c.self.loyalty.get_or(c.king.id(), 0), 100);
    EXPECT_EQ(c.king.reloyalty.get_or(c.self.id(), 0), 100);
    EXPECT_EQ(history_bodies(c.king), (std::vector<std::vector<int>>{{16, t, c.self.id(), 50}}));
    EXPECT_EQ(root::lotexts, (std::vector<noticerecord>{{16, t, c.self.id(), 50}}));

    c.self.setloyalty(c.king.id(), 100, false, false);
    // From shown 130 down to 100. A fall has its own code, 17 instead of 16, and its amount stays
    // positive.
    EXPECT_EQ(history_bodies(c.king).back(), (std::vector<int>{17, t, c.self.id(), 30}));
    // No notice without a change, at creation, in the editor, or for loyalty toward anybody else.
    c.self.setloyalty(c.king.id(), 100, false, false);
    c.self.setloyalty(c.king.id(), 60, true, false);
    c.self.setloyalty(c.other.id(), 60, false, false);
    dns::onedit = true;
    c.self.setloyalty(c.king.id(), 20, false, false);
    EXPECT_EQ(c.king.history.size(), 2u);
    EXPECT_EQ(root::lotexts.size(), 2u);
}

TEST(LoveValues, ForeignRulersNoticesNameTheirKingdom) {
    court c;
    dns::root0 = true;
    // Notices about foreign rulers have three numbers instead of four and leave out the person's
    // id. The code is 42 for the fall from 30 to 10 and 41 for the rise from 30 to 45.
    world_builder::hold_rank(c.self, 90);
    c.self.setloyalty(c.king.id(), 10, false, false);  // from shown 30
    world_builder::hold_rank(c.other, 80);
    c.other.setloyalty(c.king.id(), 45, false, false);
    EXPECT_EQ(history_bodies(c.king), (std::vector<std::vector<int>>{{42, 1, 20}, {41, 0, 15}}));
    EXPECT_EQ(root::lotexts, (std::vector<noticerecord>{{42, 1, 20}, {41, 0, 15}}));
}

TEST(LoveValues, ADevotedSkepticWarmsSlowly) {
    court c;
    c.self.addtag(6);
    c.self.loyalty.set(c.king.id(), 10);  // shown 40
    // Tag 6 lets seven tenths of a rise through: 10 asked for on top of 40 gives 7, hence 47. The
    // notice carries the damped 7, so damping has to come before the amount is worked out.
    c.self.setloyalty(c.king.id(), 50, false, false);
    EXPECT_EQ(c.self.getloyalty(c.king.id()), 47);
    EXPECT_EQ(history_bodies(c.king), (std::vector<std::vector<int>>{{16, c.self.rejobint(false), c.self.id(), 7}}));
    // Falls are not damped.
    c.self.setloyalty(c.king.id(), 37, false, false);
    EXPECT_EQ(c.self.getloyalty(c.king.id()), 37);
}

TEST(LoveValues, OnlyTheLivingAndPresentChangeTheirLoyalty) {
    court c;
    c.self.live(false);
    c.self.oc(false);
    c.self.setloyalty(c.other.id(), 50, false, false);
    c.other.leave(true);
    c.other.setloyalty(c.king.id(), 80, false, false);
    EXPECT_TRUE(c.self.loyalty.empty());
    EXPECT_TRUE(c.other.loyalty.empty());
    EXPECT_FALSE(c.self.oc());
    EXPECT_TRUE(c.king.history.empty());
}

TEST(LoveValues, ACourtSeatHoldersChangeRecountsHisStanceWhileTheDebateShows) {
    court c;
    dns::root0 = true;
    root::gov1_showing = true;
    // Mending the palace city is opposed by 100 less the loyalty toward the ruler.
    auto p = std::make_shared<pro>();
    p->pid = c.other.id();
    p->content = std::vector<int>{6};
    dns::pros.set(0, p);
    dns::ints.set("nowpro", 0);
    world_builder::hold_post(c.self, 12, 2);  // one of the court seats
    // 100 less 30 gives 70, kept under a key that ends in the post number. The later calls toward
    // the ruler set 40 and 50, so a recount would show up as 60 or 50.
    c.self.setloyalty(c.king.id(), 30, false, false);
    EXPECT_EQ(dns::ints["goveropp12"], 70);

    c.self.setloyalty(c.other.id(), 50, false, false);  // not toward the ruler
    c.self.setloyalty(c.king.id(), 40, true, false);    // at creation
    EXPECT_EQ(dns::ints["goveropp12"], 70);
    world_builder::hold_post(c.other, 14, 2);  // not a court seat
    c.other.setloyalty(c.king.id(), 40, false, false);
    EXPECT_FALSE(dns::ints.contains("goveropp14"));
    root::gov1_showing = false;
    c.self.setloyalty(c.king.id(), 50, false, false);
    EXPECT_EQ(dns::ints["goveropp12"], 70);
}

// A shift reads and writes the entry through one lookup; what it leaves must be exactly what setting the shown
// value plus the change leaves, notices and mirror included.
TEST(LoveValues, AShiftLeavesWhatSettingTheShownValuePlusTheChangeLeaves) {
    enum receiver { plain, dead, ruler, toward_self };
    struct row {
        bool toward_ruler;
        int stored;  // none when 999
        int by;
        bool canheat;
        bool tag6;
        bool onedit;
        receiver who;
    };
    // The checks after the loop pick rows 0, 1 and 6 by position, so a row inserted above the
    // seventh would shift them onto the wrong case.
    const row rows[] = {
        {false, 999, 12, false, false, false, plain},   // a first entry
        {false, 20, -70, false, false, false, plain},   // held at the floor
        {false, -40, -5, false, false, false, plain},   // already below it
        {false, 20, -70, true, false, false, plain},
        {false, 95, 20, false, false, false, plain},    // the ceiling
        {false, 10, 20, false, true, false, plain},     // damped
        {true, 999, 12, false, false, false, plain},    // toward the ruler: +30 shown, notices
        {true, 90, 30, false, true, false, plain},
        {true, 50, -200, true, false, false, plain},
        {true, 50, 0, false, false, false, plain},      // no change, no notice
        {true, 50, 10, false, false, true, plain},      // the editor: no +30, no notice
        {false, 10, 5, false, false, false, dead},
        {false, 10, 5, false, false, false, ruler},
        {false, 10, 5, false, false, false, toward_self},
    };
    struct outcome {
        std::vector<std::pair<int, int>> own, mirror;
        std::vector<std::vector<int>> told;
        std::vector<noticerecord> ticker;
        bool oc;
        bool operator==(const outcome&) const = default;
    };
    // Plays one row in a fresh court, either through shiftloyalty or by reading the shown value,
    // adding and setting. The results are copied out before returning, because the world dies with
    // the court and its destructor empties root::lotexts.
    auto run = [](const row& r, bool shift) {
        court c;
        dns::root0 = true;
        person& who = r.who == ruler ? c.king : c.self;
        person& target = r.toward_ruler ? c.king : r.who == toward_self ? c.self : c.other;
        if (r.stored != 999) who.loyalty.set(target.id(), r.stored);
        if (r.tag6) who.addtag(6);
        if (r.who == dead) who.live(false);
        who.oc(false);
        dns::onedit = r.onedit;
        if (shift)
            who.shiftloyalty(target.id(), r.by, r.canheat);
        else
            who.setloyalty(target.id(), who.getloyalty(target.id()) + r.by, false, r.canheat);
        dns::onedit = false;
        outcome o{{}, {}, history_bodies(c.king), root::lotexts, who.oc()};
        for (const auto& [k, v] : who.loyalty) o.own.emplace_back(k, v);
        for (const auto& [k, v] : target.reloyalty) o.mirror.emplace_back(k, v);
        return o;
    };
    for (const auto& r : rows) {
        const outcome set = run(r, false);
        EXPECT_TRUE(run(r, true) == set) << "stored " << r.stored << " by " << r.by << " receiver " << r.who;
    }
    // The table reaches what it means to: a notice, a mirror, a clamp.
    EXPECT_EQ(run(rows[6], true).told.size(), 1u);
    // Two calls that do nothing would also leave equal outcomes, so a few rows are pinned to fixed
    // results as well.
    EXPECT_EQ(run(rows[0], true).mirror, (std::vector<std::pair<int, int>>{{2, 12}}));  // self is 2, other 3
    // 20 less 70 is -50, which the floor holds at -30.
    EXPECT_EQ(run(rows[1], true).own, (std::vector<std::pair<int, int>>{{3, -30}}));
}

TEST(LoveValues, Addlo0TakesTheTargetsTraits) {
    struct row {
        int tag;
        int add;
        int want;
    };
    // The trait belongs to the person the loyalty is directed at. Tag 5 turns a gain of 5 into 6
    // and a loss of 10 into 8, and a loss of 1 shrinks to nothing. Tag 6 reduces a gain and leaves
    // a loss alone.
    const row rows[] = {{5, -1, 0}, {5, 5, 6}, {5, -10, -8}, {6, 5, 4}, {6, -5, -5}, {0, 5, 5}};
    for (const auto& r : rows) {
        court c;
        if (r.tag) c.other.addtag(r.tag);
        c.self.addlo0(c.other.id(), r.add, true);
        EXPECT_EQ(c.self.getloyalty(c.other.id()), r.want) << "tag " << r.tag << " add " << r.add;
    }
    court c;
    c.self.addlo0(99, 10, true);
    c.self.addlo0(c.self.id(), 10, true);
    EXPECT_TRUE(c.self.loyalty.empty());
}

TEST(LoveValues, AddloveTraitFactorsAndHostility) {
    struct row {
        int tag;
        int add;
        int want;
    };
    // The rows start from a love of 10. A gain of 5 counts as 3 with tag 4 and as 7 with tag 3,
    // while a loss of 5 counts in full with either.
    const row rows[] = {{4, 5, 13}, {3, 5, 17}, {4, -5, 5}, {3, -5, 5}, {0, 5, 15}};
    for (const auto& r : rows) {
        court c;
        c.self.setlove(c.other.id(), 10);
        if (r.tag) c.other.addtag(r.tag);
        c.self.addlove(c.other.id(), r.add, false);
        EXPECT_EQ(c.self.love.get_or(c.other.id(), 0), r.want) << "tag " << r.tag << " add " << r.add;
        EXPECT_EQ(c.other.relove.get_or(c.self.id(), 0), r.want);
    }
    court c;
    // At a loyalty of -31 a gain in love is refused and leaves no entry, but a loss still goes
    // through. The check reads the map because getlove would report a negative entry as 0.
    c.self.loyalty.set(c.other.id(), -31);
    c.self.addlove(c.other.id(), 5, false);
    EXPECT_FALSE(c.self.love.contains(c.other.id()));
    c.self.addlove(c.other.id(), -5, false);
    EXPECT_EQ(c.self.love.get_or(c.other.id(), 0), -5);
    c.self.loyalty.set(c.king.id(), -70);  // shown -40, yet the ruler can be loved
    c.self.addlove(c.king.id(), 5, false);
    EXPECT_EQ(c.self.love.get_or(c.king.id(), 0), 5);
    c.self.addlove(99, 5, false);
    EXPECT_FALSE(c.self.love.contains(99));
}

// Self loves a at 75 and gains love for b from 60 past 70.
struct rival_love : court {
    // b is another name for the court's other, while a is a further person. Adding 20 to b's 60
    // asks for 80, which crosses 70 while a already stands at 75.
    person& a = w.add(4, 30);
    person& b = other;
    rival_love() {
        self.setlove(a.id(), 75);
        self.setlove(b.id(), 60);
    }
};

TEST(LoveValues, ASecondBelovedIsUsuallyHeldAt69) {
    {
        rival_love r;
        // At 0.94 the old love holds: b stops at 69, just under the limit, and a record names all
        // three people.
        scripted_random draws({0.94});
        r.self.addlove(r.b.id(), 20, false);
        EXPECT_EQ(r.self.getlove(r.b.id()), 69);
        EXPECT_EQ(r.self.getlove(r.a.id()), 75);
        EXPECT_EQ(history_bodies(r.self), (std::vector<std::vector<int>>{
                                      {477, r.self.rejobint(false), r.self.id(), r.a.rejobint(false), r.a.id(),
                                       r.b.id()}}));
    }
    {
        rival_love r;
        // At 0.95 the new love wins. b gets its full 80, a is pushed down to 69 in both maps, and
        // no record is written.
        scripted_random draws({0.95});
        r.self.addlove(r.b.id(), 20, false);
        EXPECT_EQ(r.self.getlove(r.b.id()), 80);
        EXPECT_EQ(r.self.getlove(r.a.id()), 69);
        EXPECT_EQ(r.a.relove.get_or(r.self.id(), 0), 69);
        EXPECT_TRUE(r.self.history.empty());
    }
    {
        rival_love r;
        r.self.addtag(11);  // devoted: never replaces a beloved
        scripted_random draws({0.99});
        r.self.addlove(r.b.id(), 20, false);
        EXPECT_EQ(r.self.getlove(r.b.id()), 69);
    }
    {
        rival_love r;  // with h the new love wins at once
        scripted_random none({});
        r.self.addlove(r.b.id(), 20, true);
        EXPECT_EQ(r.self.getlove(r.b.id()), 80);
        EXPECT_EQ(r.self.getlove(r.a.id()), 69);
        EXPECT_EQ(r.a.relove.get_or(r.self.id(), 0), 69);
    }
    {
        rival_love r;  // a beloved at 100 holds the new love without a draw or a record
        r.self.setlove(r.a.id(), 100);
        scripted_random none({});
        r.self.addlove(r.b.id(), 20, false);
        EXPECT_EQ(r.self.getlove(r.b.id()), 69);
        EXPECT_TRUE(r.self.history.empty());
    }
    {
        rival_love r;  // a dead beloved does not count, and one may love several with tag 12
        r.a.live(false);
        scripted_random none({});
        r.self.addlove(r.b.id(), 20, false);
        EXPECT_EQ(r.self.getlove(r.b.id()), 80);
        // a is alive again so that tag 12 alone explains the second result, and b returns to 60 so
        // that the same gain crosses 70 once more.
        r.a.live(true);
        r.self.addtag(12);
        r.self.setlove(r.b.id(), 60);
        r.self.addlove(r.b.id(), 20, false);
        EXPECT_EQ(r.self.getlove(r.b.id()), 80);
        EXPECT_EQ(r.self.getlove(r.a.id()), 75);
    }
}

TEST(LoveValues, APartnerUsuallyHoldsANewLoveAt69) {
    struct row {
        float draw;
        bool devoted;
        int waitm;
        int want;
    };
    // The gain would take the love from 60 to 75. It gets through at a draw of 0.85, or 0.95 with
    // tag 11, and the draw just below each limit is still held.
    const row rows[] = {{0.84f, false, 0, 69}, {0.85f, false, 0, 75}, {0.94f, true, 0, 69},
                        {0.95f, true, 0, 75},  {0.5f, false, 3, 69}};
    for (const auto& r : rows) {
        court c;
        person& partner = c.w.spouse(c.self);
        c.self.waitm(r.waitm);
        if (r.devoted) c.self.addtag(11);
        c.self.setlove(c.other.id(), 60);
        scripted_random draws({r.draw});
        c.self.addlove(c.other.id(), 15, false);
        EXPECT_EQ(c.self.getlove(c.other.id()), r.want) << r.draw;
        // A held love leaves a record and one that gets through does not. The fifth number tells a
        // betrothal (1, waitm of at least 1) from a marriage (2).
        if (r.want == 69)
            EXPECT_EQ(history_bodies(c.self), (std::vector<std::vector<int>>{{463, c.self.id(), partner.rejobint(false),
                                                                      partner.id(), r.waitm >= 1 ? 1 : 2,
                                                                      c.other.id()}}));
        else
            EXPECT_TRUE(c.self.history.empty());
    }
    court c;  // loving the partner itself is free
    person& partner = c.w.spouse(c.self);
    scripted_random none({});
    c.self.addlove(partner.id(), 80, false);
    EXPECT_EQ(c.self.getlove(partner.id()), 80);
}

TEST(LoveValues, CheckknowFamilyOrAnyEntry) {
    court c;
    person& son = c.w.child(c.self, nullptr, 5);
    person& stranger = c.w.add(3, 50);
    // Family counts without an entry in either map, while others need one. The entries set below
    // hold 0, so the presence of the key decides and not its value.
    EXPECT_TRUE(c.self.checkknow(son.id()));
    EXPECT_FALSE(c.self.checkknow(stranger.id()));
    c.self.loyalty.set(stranger.id(), 0);
    EXPECT_TRUE(c.self.checkknow(stranger.id()));
    EXPECT_FALSE(c.self.checkknow(c.other.id()));
    c.self.love.set(c.other.id(), 0);
    EXPECT_TRUE(c.self.checkknow(c.other.id()));
}

}  // namespace
