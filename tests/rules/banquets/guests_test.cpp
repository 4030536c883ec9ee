/*
 * Checks whom dns::cpartyp puts on the guest list, and in what order, for banquets of many kinds.
 * The tests build people in a world_builder, tie them by loyalty, love, parentage or post, and
 * read the outcome from the dns globals: partycontent goes in, partyp and sometimes partywiner
 * come out. Many expectations compare whole lists, so a change of order fails just as a missing
 * guest does. People who must stay away are mostly given everything else an invitation needs, so
 * that a single condition decides.
 */
#include "rules/banquets/guests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "fixtures/steady_random.h"
#include "fixtures/world_builder.h"
#include "world/dns.h"

namespace {

// The content starts with the kind of banquet, followed by the ids it names, or -1 at a court
// banquet. The result is a copy, so a later selection does not change a list already taken.
std::vector<int> guests(const std::vector<int>& content, int pos = 0) {
    dns::partycontent = content;
    dns::cpartyp(pos);
    return dns::partyp;
}

// Sets one direction only. Mutual loyalty takes two calls, and several tests depend on the two
// directions differing.
void loyal(person& of, const person& toward, int value) { of.loyalty.set(toward.id(), value); }

// Keeps the order of its arguments, which is therefore the order the guest list must have.
std::vector<int> ids(std::initializer_list<const person*> ps) {
    std::vector<int> out;
    for (const person* p : ps) out.push_back(p->id());
    return out;
}

// Mourning is no bar at this kind, though it is at kind 1. Rank 9 comes, while ranks 3, 19 and -2
// stay out, and so does the person at 4, because the banquet is held at 0.
TEST(Guests, CourtBanquetOfTheYearsEndTakesEveryoneButTheConsorts) {
    world_builder w;
    w.ruler();
    person& mourner = w.add(3, 50);
    mourner.mourning(3);
    person& clan = w.add(3, 20);
    world_builder::hold_rank(clan, 9);
    person& consort = w.add(4, 20);
    world_builder::hold_rank(consort, 3);
    person& lady = w.add(4, 20);
    world_builder::hold_rank(lady, 19);
    person& punished = w.add(3, 20);
    world_builder::hold_rank(punished, -2);
    w.official(2, 0);  // of the inner palace by post: left out at the end
    person& away = w.add(3, 20);
    away.pos(4);
    EXPECT_EQ(guests({0, -1}), ids({&mourner, &clan}));
}

// In the first row the guest of 37 is passed over despite his 90, and the earlier of the two with
// 70 wins. In the second a skill of 0 wins nothing, even with no rival young enough. In the third
// 36 is still young enough, and 10.6 beats 10.5, so fractions count here.
TEST(Guests, TheYearsEndWinnerIsTheFirstBestYoungFirstSkill) {
    struct row {
        std::vector<std::pair<int, float>> guests;  // age, first skill
        int winner;                                 // index, -1 none
    };
    const row rows[] = {
        {{{37, 90.0f}, {30, 70.0f}, {30, 70.0f}}, 1},
        {{{30, 0.0f}, {20, 0.0f}, {40, 80.0f}}, -1},
        {{{36, 10.5f}, {12, 10.6f}}, 1},
    };
    for (const row& r : rows) {
        world_builder w;
        std::vector<int> made;
        for (auto [age, skill] : r.guests) {
            person& p = w.add(3, age);
            p.skill0(skill);
            made.push_back(p.id());
        }
        guests({0, -1});
        // Ids exist only once the people are made, so a row names its winner by index and the id
        // is looked up here.
        EXPECT_EQ(dns::partywiner, r.winner == -1 ? -1 : made[static_cast<size_t>(r.winner)]);
    }
    // An ill winner stays the winner though the list loses him.
    world_builder w;
    person& ill = w.add(3, 20);
    ill.skill0(50.0f);
    ill.tags.add(17);
    // The list ends up empty while a winner stands, so the winner cannot be chosen from the
    // finished list.
    EXPECT_TRUE(guests({0, -1}).empty());
    EXPECT_EQ(dns::partywiner, ill.id());
}

// Family comes only through an official who comes himself: the grieving man's wife and his child
// of 20 are not in mourning, yet they stay away with him. For the official who does come, a child
// of 11 is left out and one of 12 is taken, behind the wife. Tag 18, pregnancy, keeps the last
// official away.
TEST(Guests, MidsummerOfficialsBringPartnersAndFamilyOfTwelve) {
    world_builder w;
    person& grieving = w.official(24, 2);
    grieving.mourning(2);
    person& gwife = w.spouse(grieving);
    w.child(grieving, &gwife, 20);
    person& off = w.official(37, 3);
    person& wife = w.spouse(off);
    person& eleven = w.child(off, &wife, 11);
    person& twelve = w.child(off, &wife, 12);
    person& carrying = w.official(48, 4, 4);
    carrying.tags.add(18);
    const auto g = guests({1, -1});
    EXPECT_EQ(g, ids({&off, &wife, &twelve}));
    (void)eleven;
}

// The host and his wife are not on the list. Of their children only the son of 20 is, since the
// daughter is in mourning and the other son is 37. The scholar has no tie to the host and comes
// through his own post.
TEST(Guests, SpringBanquetInvitesOnlyThoseWhoMayMarry) {
    world_builder w;
    person& off = w.official(24, 3, 3, 40);
    person& wife = w.spouse(off);
    person& son = w.child(off, &wife, 20, 3);
    person& mourning_daughter = w.child(off, &wife, 19, 4);
    mourning_daughter.mourning(1);
    person& old_son = w.child(off, &wife, 37, 3);
    person& scholar = w.official(199, 0, 3, 25);
    EXPECT_EQ(guests({3, off.id()}), ids({&son, &scholar}));
    (void)old_son;
}

// The host's circle is walked in order, and a member's friends take their places before the next
// member is looked at. That is why his_friend stands ahead of lukewarm, although the old man who
// brings him is not listed.
TEST(Guests, AGatheringSearchesTheCircleOfAMemberTooOldToCome) {
    world_builder w;
    person& host = w.add(3, 50);
    person& old = w.add(3, 40);  // too old, but loyal enough to bring his own circle
    person& his_friend = w.add(3, 20);
    person& hostile = w.add(3, 20);  // loyal to the host only one way: skipped with his circle
    person& hostile_friend = w.add(3, 20);
    person& lukewarm = w.add(3, 20);  // comes, but not loyal enough to bring friends
    person& lukewarm_friend = w.add(3, 20);
    person& consort = w.add(4, 20);
    world_builder::hold_rank(consort, 2);
    for (person* p : {&old, &hostile, &lukewarm, &consort}) loyal(host, *p, 50);
    loyal(old, host, 50);
    loyal(old, his_friend, 60);
    // Loyalty of 0 in return is just enough, whereas the -1 given to hostile below is too little.
    loyal(his_friend, old, 0);
    loyal(hostile, host, -1);
    loyal(hostile, hostile_friend, 60);
    loyal(lukewarm, host, 10);
    loyal(lukewarm, lukewarm_friend, 60);
    loyal(consort, host, 50);
    EXPECT_EQ(guests({4, host.id()}), ids({&host, &his_friend, &lukewarm}));
    (void)hostile_friend;
    (void)lukewarm_friend;
}

// Circles overlap: each guest keeps the place of the first invitation that held, one that failed blocks none later.
TEST(Guests, AGuestInSeveralCirclesComesOnceAtTheFirstThatHolds) {
    world_builder w;
    person& host = w.add(3, 50);
    person& first = w.add(3, 20);
    person& second = w.add(3, 20);
    person& cool = w.add(3, 20);    // not loyal back to the first member, loyal to the second
    person& shared = w.add(3, 20);  // in both circles
    person& ill = w.add(3, 20);     // in both circles, ill: out at the end
    ill.tags.add(17);
    loyal(host, first, 50);
    loyal(host, second, 50);
    for (person* m : {&first, &second}) {
        loyal(*m, host, 50);  // the host is in each member's circle too
        loyal(*m, cool, 60);
        loyal(*m, shared, 60);
        loyal(*m, ill, 60);
    }
    // The first invitation fails at -1 and the second holds at 0, so cool is listed behind second
    // and not behind first. Shared already has a place behind first and is not repeated.
    loyal(cool, first, -1);
    loyal(cool, second, 0);
    EXPECT_EQ(guests({4, host.id()}), ids({&host, &first, &shared, &second, &cool}));
}

// Kinds 4 and 12 stand for those that refuse, 5 and 6 for those that accept; kind 1 is covered by
// the midsummer test. Loyalty is 50 both ways, so only tag 18 can keep her out.
TEST(Guests, ThePregnantStayAwayFromKinds1_4And12Only) {
    for (int kind : {4, 12, 5, 6}) {
        world_builder w;
        person& host = w.add(3, 50);
        person& cohost = w.add(4, 20);
        person& expecting = w.add(4, 30);
        expecting.tags.add(18);
        expecting.skill0(50.0f);
        loyal(host, expecting, 50);
        loyal(expecting, host, 50);
        // Kind 5 names a co-host as well, so its content has one more id.
        const auto g = kind == 5 ? guests({5, host.id(), cohost.id()}) : guests({kind, host.id()});
        const bool comes = std::find(g.begin(), g.end(), expecting.id()) != g.end();
        EXPECT_EQ(comes, kind == 5 || kind == 6) << kind;
    }
}

// The wedding is at 20, but friends and admirers are drawn from 2. Parents are different: the
// father at 2 is not listed, while the mother at 20 is. The host and each spouse are followed
// directly by those who come through them.
TEST(Guests, AWeddingInTheNeighbouringKingdomTakesCirclesFromTheBorderProvince) {
    world_builder w;
    person& king = w.ruler(3, 50);
    person& host = w.add(3, 60);
    person& a = w.add(3, 20);
    person& b = w.add(4, 18);
    for (person* p : {&host, &a, &b}) p->pos(20);
    person& host_friend = w.add(3, 30);
    host_friend.pos(2);
    loyal(host, host_friend, 50);
    person& father_at_border = w.add(3, 45);
    father_at_border.pos(2);
    a.fa(father_at_border.id());
    father_at_border.cds.add(a.id());
    person& mother = w.add(4, 45);  // the ruler's wife, at the kingdom itself with him
    mother.pos(20);
    // The ruler stands where the wedding is held, so his absence from the list cannot be put down
    // to distance.
    king.pos(20);
    b.mo(mother.id());
    mother.cds.add(b.id());
    king.par(mother.id());
    mother.par(king.id());
    person& a_friend = w.add(3, 20);
    a_friend.pos(2);
    loyal(a, a_friend, 50);
    person& admirer = w.add(4, 20);
    admirer.pos(2);
    a.relove.set(admirer.id(), 80);
    b.relove.set(king.id(), 90);  // the ruler never comes, whoever loves whom
    loyal(b, king, 90);
    const auto g = guests({7, host.id(), a.id(), b.id()}, 20);
    EXPECT_EQ(g, ids({&host, &host_friend, &a, &a_friend, &admirer, &b, &mother}));
}

// Loyalty towards the child decides, not the child's own: -20 one way and 5 back is invited, 80
// one way and -5 back is not. A child in mourning stays away and brings nobody.
TEST(Guests, ABirthdayTakesWhatEachPresentChildBrings) {
    world_builder w;
    person& host = w.add(3, 40);
    w.servants_of(host);
    person& elder = w.add(3, 70);
    person& grieving = w.child(elder, nullptr, 40);
    grieving.mourning(2);
    person& grieving_friend = w.add(3, 30);
    loyal(grieving, grieving_friend, 80);
    loyal(grieving_friend, grieving, 10);
    person& present = w.child(elder, nullptr, 38);
    person& disliked = w.add(3, 30);  // the child dislikes him, but he is loyal back
    loyal(present, disliked, -20);
    loyal(disliked, present, 5);
    person& unloyal = w.add(3, 30);
    loyal(present, unloyal, 80);
    loyal(unloyal, present, -5);
    const auto g = guests({8, host.id(), elder.id()});
    // The host's servants come first, in their stored order, and the host himself is not listed.
    std::vector<int> want(host.employee.begin(), host.employee.end());
    for (int id : ids({&elder, &present, &disliked})) want.push_back(id);
    EXPECT_EQ(g, want);
    (void)grieving_friend;
    (void)unloyal;
}

// Unlike kind 8, a child who is elsewhere, or even dead, still brings friends. The absent child is
// not listed, not even at kind 10, where the banquet is the child's own.
TEST(Guests, AVictoryOrFirstBirthdayStillTakesAnAbsentChildsCircle) {
    for (int kind : {9, 10}) {
        world_builder w;
        person& host = w.add(3, 50);
        w.servants_of(host);
        person& general = w.add(3, 45);
        person& child = w.child(host, nullptr, 20);
        child.pos(6);
        person& dead_child = w.child(host, nullptr, 18);
        dead_child.live(false);
        person& friend1 = w.add(3, 30);
        person& friend2 = w.add(3, 30);
        loyal(child, friend1, 50);
        loyal(dead_child, friend2, 50);
        const auto g = guests({kind, host.id(), kind == 9 ? general.id() : child.id()});
        for (const person* p : {&friend1, &friend2})
            EXPECT_NE(std::find(g.begin(), g.end(), p->id()), g.end()) << kind;
        EXPECT_EQ(std::find(g.begin(), g.end(), child.id()), g.end()) << kind;
    }
}

TEST(Guests, AFuneralInTheProvincesStartsWithTheHostsAttendantAndTakesMourners) {
    world_builder w;
    person& host = w.add(3, 50);
    person& deceased = w.add(3, 80);
    person& son = w.child(deceased, nullptr, 50);
    person& grandson = w.child(son, nullptr, 20);
    person& attendant = w.official(9, 0, 4, 20);
    for (person* p : {&host, &deceased, &son, &grandson, &attendant}) p->pos(5);
    deceased.live(false);
    son.mourning(12);
    grandson.mourning(12);
    loyal(host, attendant, 50);
    // Installed before the selection runs, so that any chance in it is answered the same way each
    // time.
    steady_random draws({});
    const auto g = guests({11, host.id(), deceased.id()}, 5);
    // Stops the test here on an empty list, since front() on an empty vector is undefined.
    ASSERT_FALSE(g.empty());
    EXPECT_EQ(g.front(), attendant.id());
    // Both have mourning set to 12 and still come, for mourning does not bar anyone from this
    // funeral. The order behind the attendant is left open.
    EXPECT_NE(std::find(g.begin(), g.end(), son.id()), g.end());
    EXPECT_NE(std::find(g.begin(), g.end(), grandson.id()), g.end());
    EXPECT_EQ(std::find(g.begin(), g.end(), deceased.id()), g.end());
}

TEST(Guests, AContentNamingNobodyKeepsNoStaleListAndFailsLoudly) {
    world_builder w;
    person& host = w.add(3, 50);
    // Set by hand, and checked once after both calls: neither the throw over id 999 nor the empty
    // content may leave anything but the host here.
    dns::partyp = {host.id()};
    dns::partycontent = {8, host.id(), 999};
    EXPECT_THROW(dns::cpartyp(0), game_error);
    dns::partycontent = {};
    dns::cpartyp(0);  // nothing to hold: nothing changes
    EXPECT_EQ(dns::partyp, std::vector<int>{host.id()});
}

}  // namespace
