/*
 * Checks how an incident at a banquet gets its actors and what it then does to them. Tests seat
 * guests through banquet(), let dns::creatpartyevent fill dns::partype and dns::partyevent, then
 * call dns::partyeventresult, which turns the actors into records, gossip, loyalty and prestige.
 * The second call works on what the first left in those globals, so the order matters. Contests
 * need no actors chosen beforehand and are resolved directly. Draws are scripted where their
 * number or order is part of the rule.
 */
#include "rules/banquets/incidents.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "fixtures/highest_random.h"
#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "fixtures/steady_random.h"
#include "fixtures/world_builder.h"
#include "world/dns.h"

namespace {

// Seats the guests directly, without the selection by dns::cpartyp, so a test controls both who is
// present and in what order. The old list is cleared because push_back would extend it. The
// winner, the event and its actors are not reset here.
void banquet(const std::vector<int>& content, const std::vector<const person*>& guests) {
    dns::partycontent = content;
    dns::partyp.clear();
    for (const person* g : guests) dns::partyp.push_back(g->id());
}

// Love is held separately on each side: ab is what a feels for b, ba the reverse.
void in_love(person& a, person& b, int ab, int ba) {
    a.setlove(b.id(), ab);
    b.setlove(a.id(), ba);
}

TEST(Incidents, TheWeddingCoupleIsNeverAOrBButMayStandOut) {
    world_builder w;
    person& host = w.add(3, 50);
    person& a = w.add(3, 20);
    person& b = w.add(4, 20);
    in_love(a, b, 90, 90);
    a.skill1(40.0f);
    banquet({7, host.id(), a.id(), b.id()}, {&a, &b});
    {
        scripted_random draws({0.0, 0.0});  // each spouse passes every test before the couple's
        dns::creatpartyevent(1);
    }
    {
        // The script is empty because no draw is expected: the couple is ruled out before any
        // chance is taken, although love of 90 each way exceeds the 80 that makes a pair in the
        // tests below.
        scripted_random none({});
        dns::creatpartyevent(2);
        dns::creatpartyevent(3);
    }
    EXPECT_EQ(dns::partyevent, -1);
    EXPECT_TRUE(dns::partype.empty());
    // Being the groom does not exclude A here, so the same guests that gave no pair still yield an
    // incident.
    dns::creatpartyevent(10);
    EXPECT_EQ(dns::partype, std::vector<int>{a.id()});
    EXPECT_EQ(dns::partyevent, 10);
}

TEST(Incidents, AMatchAtTheCourtsBanquetIsRefusedWhenTheSecondIsTaken) {
    world_builder w;
    person& a = w.add(3, 20);
    person& b = w.add(4, 22);
    w.spouse(b);
    banquet({2, -1}, {&a, &b});
    {
        scripted_random draws({0.05, 0.01});  // A's 0.1, B's 0.05; no guest is left for a third
        dns::creatpartyevent(1);
    }
    ASSERT_EQ(dns::partype, (std::vector<int>{a.id(), b.id(), -1}));
    // Set before resolving so that the loss shows: 20 falls to 10.
    a.pre(20.0f);
    {
        steady_random rest({});
        EXPECT_EQ(dns::partyeventresult(1), 0);
    }
    // Both people get the identical entry, with B first. The kind, 2, is followed by 0 and -1, as
    // a court banquet has no host to name.
    const std::vector<int> refused{107, b.rejobint(false), b.id(), 2, 0, -1, a.rejobint(false), a.id()};
    EXPECT_EQ(history_of_type(a, 107), std::vector<std::vector<int>>{refused});
    EXPECT_EQ(history_of_type(b, 107), std::vector<std::vector<int>>{refused});
    EXPECT_TRUE(has_gossip({1, a.id(), b.id()}));
    EXPECT_FLOAT_EQ(a.pre(), 10.0f);
    EXPECT_EQ(a.getloyalty(b.id()), 30);
    EXPECT_NE(b.par(), a.id());
    // With a host, this gossip carries the host's id, as in the next test. Without one, none may
    // be spread about person -1.
    EXPECT_FALSE(has_gossip({0, -1}));
    EXPECT_EQ(dns::partyevent, 1);  // resolving leaves the state to the caller
}

// Here neither A nor B is taken, so the match becomes a marriage, whereas B's existing spouse led
// to the refusal above.
TEST(Incidents, AMatchAtAHostsHouseIsMadeAndASchemerSlightsTheSuitor) {
    world_builder w;
    person& host = w.add(3, 50);
    person& a = w.add(3, 20);
    person& b = w.add(4, 18);
    person& c = w.add(3, 25);
    c.blacknum(40);
    host.pre(10.0f);
    banquet({6, host.id()}, {&host, &a, &b, &c});
    {
        // A's, B's and C's chances; the host is too old to be drawn for.
        scripted_random draws({0.0, 0.0, 0.0});
        dns::creatpartyevent(1);
    }
    // The third place, -1 in the refused match, now holds C, whose slight is resolved together
    // with the match.
    ASSERT_EQ(dns::partype, (std::vector<int>{a.id(), b.id(), c.id()}));
    {
        steady_random draws({}, 0.4f);  // C's slight happens (below 0.5)
        dns::partyeventresult(1);
    }
    EXPECT_TRUE(has_record_of_type(a, 105));
    EXPECT_EQ(a.par(), b.id());
    EXPECT_TRUE(has_gossip({2, a.id(), b.id()}));
    EXPECT_EQ(history_of_type(c, 108),
              (std::vector<std::vector<int>>{{108, a.rejobint(false), a.id(), c.rejobint(false), c.id()}}));
    EXPECT_LE(a.getloyalty(c.id()), -50);
    EXPECT_TRUE(has_gossip({50, a.id(), c.id()}));
    EXPECT_EQ(history_of_type(host, 103), (std::vector<std::vector<int>>{{103, 6, host.rejobint(false), host.id(), 2}}));
    // The incident costs the host 2 of the 10 prestige set at the start.
    EXPECT_FLOAT_EQ(host.pre(), 8.0f);
    EXPECT_TRUE(has_gossip({0, host.id()}));
}

// Two grown guests of one mother, in love, at a host's banquet.
struct siblings_affair {
    // The members below are initialised before this body runs, so the people already exist here.
    // Tests may still change them between construction and resolve().
    siblings_affair() {
        a.mo(mother.id());
        b.mo(mother.id());
        in_love(a, b, 80, 80);
        banquet({3, host.id()}, {&a, &b});
    }
    // Love of 80 each way is enough to make the pair without a draw. ASSERT_EQ needs a void
    // function and leaves only this one, so after a failure the caller's own checks still run.
    void resolve() {
        {
            scripted_random draws({});
            dns::creatpartyevent(2);
        }
        ASSERT_EQ(dns::partype, (std::vector<int>{a.id(), b.id(), -1}));
        steady_random rest({});
        dns::partyeventresult(2);
    }
    // Must stay the first member: members are initialised in order of declaration, and each person
    // below is made from w.
    world_builder w;
    person& host = w.add(3, 50);
    person& mother = w.add(4, 60);
    person& a = w.add(3, 24);
    person& b = w.add(4, 20);
};

TEST(Incidents, AnAffairOfTwoOfOneMotherComesOutWithOrWithoutAFalseParentage) {
    {
        siblings_affair s;
        s.resolve();
        EXPECT_FALSE(has_record_of_type(s.a, 628));
        EXPECT_TRUE(has_gossip({81, s.a.id(), s.b.id()}));
        EXPECT_TRUE(has_record_of_type(s.a, 109));
        EXPECT_TRUE(has_gossip({5, s.host.id()}));
    }
    {
        siblings_affair s;
        // Tag 21 marks the false parentage. Once the affair exposes it, the tag is gone and entry
        // 628 names its bearer last.
        s.b.tags.add(21);
        // Starts from 0, so the 30 expected at the end is exactly what the affair adds.
        s.b.blacknum(0);
        s.resolve();
        // The man is the elder of the two (55); B's parentage was the false one.
        const std::vector<int> found{628, 55, s.a.getfa(), s.b.id()};
        EXPECT_EQ(history_of_type(s.a, 628), std::vector<std::vector<int>>{found});
        EXPECT_EQ(history_of_type(s.b, 628), std::vector<std::vector<int>>{found});
        EXPECT_FALSE(s.b.tags.contains(21));
        EXPECT_EQ(s.b.blacknum(), 30);
    }
    {
        siblings_affair s;
        // One year below B's 20, which turns the man from elder into younger and the entry's
        // second number from 55 into 56.
        s.a.age(19);
        s.a.tags.add(21);
        s.resolve();
        // The man is the younger (56); A's parentage was the false one.
        EXPECT_EQ(history_of_type(s.b, 628), (std::vector<std::vector<int>>{{628, 56, -1, s.a.id()}}));
        EXPECT_FALSE(s.a.tags.contains(21));
    }
    {
        siblings_affair s;
        // Both now hold the same -1, which means no known mother and must not be taken for a
        // shared one.
        s.a.mo(-1);
        s.b.mo(-1);
        s.resolve();
        EXPECT_FALSE(has_gossip({81, s.a.id(), s.b.id()}));
    }
}

TEST(Incidents, AnAffairOfTwoAttendantsDismissesBoth) {
    world_builder w;
    person& host = w.add(3, 50);
    person& a = w.official(9, 0, 3, 22);
    person& b = w.official(9, 0, 4, 20);
    a.pre(50.0f);
    in_love(a, b, 80, 80);
    banquet({8, host.id(), host.id()}, {&a, &b});
    // The actors are entered by hand, so this test covers only the resolution and not how the pair
    // is found.
    dns::partype = {a.id(), b.id(), -1};
    {
        steady_random rest({});
        dns::partyeventresult(2);
    }
    for (person* p : {&a, &b}) {
        EXPECT_EQ(p->job(), 0);
        EXPECT_EQ(history_of_type(*p, 208), (std::vector<std::vector<int>>{{208, p->id()}}));
        EXPECT_TRUE(has_gossip({3, p->id()}));
    }
    EXPECT_FLOAT_EQ(a.pre(), -30.0f);  // -10 for the affair, -70 for the post
    // The dismissal has to reach two places: the person's own job, checked above, and the list of
    // those holding post 9. Updating just one would leave them disagreeing.
    EXPECT_FALSE(dns::jobp.obtain(9).contains(a.id()));
}

// Each of the six guests finds a lover, and each new pair replaces the one before. The last guest,
// women[2], therefore ends up first among the actors with men[2] second; keeping the first pair
// would have given men[0] and women[0].
TEST(Incidents, LoversMeetingApartAreTheLastQualifyingPair) {
    world_builder w;
    person& host = w.add(3, 50);
    std::vector<person*> men, women;
    for (int k = 0; k < 3; ++k) {
        // The address is kept while more people are added, so the references returned by w.add
        // must stay valid as the world grows.
        men.push_back(&w.add(3, 25));
        women.push_back(&w.add(4, 22));
        in_love(*men.back(), *women.back(), 80, 80);
    }
    banquet({9, host.id(), host.id()}, {men[0], men[1], men[2], women[0], women[1], women[2]});
    {
        // Each guest finds a lover: six chances.
        scripted_random draws({0.0, 0.0, 0.0, 0.0, 0.0, 0.0});
        dns::creatpartyevent(3);
    }
    EXPECT_EQ(dns::partype, (std::vector<int>{women[2]->id(), men[2]->id()}));
    EXPECT_EQ(dns::partyevent, 3);
    {
        steady_random rest({});
        dns::partyeventresult(3);
    }
    EXPECT_TRUE(has_record_of_type(*men[2], 112));
    EXPECT_TRUE(has_gossip({83, women[2]->id(), men[2]->id()}));
    EXPECT_GE(women[2]->getloyalty(men[2]->id()), 10);
}

// Both 50.3 and 50.7 count as 50, and the later guest takes the tie, so second is picked in either
// arrangement. Comparing the fractions would pick first when he has 50.7. The guest of 37 is too
// old despite his 90.
TEST(Incidents, TheGiftedYoungGuestIsPickedOnTheWholePartOfTheSkill) {
    for (bool low_first : {false, true}) {
        world_builder w;
        person& host = w.add(3, 50);
        person& first = w.add(3, 20);
        person& second = w.add(3, 20);
        person& old = w.add(3, 37);
        old.skill1(90.0f);
        first.skill1(low_first ? 50.3f : 50.7f);
        second.skill1(low_first ? 50.7f : 50.3f);
        banquet({10, host.id(), first.id()}, {&first, &second, &old});
        dns::creatpartyevent(10);
        EXPECT_EQ(dns::partype, std::vector<int>{second.id()}) << low_first;
        dns::partyeventresult(10);
        EXPECT_EQ(dns::partywiner, second.id());
        EXPECT_FLOAT_EQ(second.pre(), 2.0f);
        EXPECT_TRUE(has_record(second, {125, second.rejobint(false), second.id(), 10, host.rejobint(false), host.id()}));
    }
}

// A tie goes to the earlier guest here, the opposite of the gifted guest above. The winner's id is
// both returned and stored in dns::partywiner, and the host's and the winner's entries each begin
// with their own person.
TEST(Contests, TheFirstOfEqualYoungSkillsWinsAndNoOneOverThirtySix) {
    world_builder w;
    person& host = w.add(3, 50);
    person& old = w.add(3, 37);
    person& first = w.add(3, 20);
    person& second = w.add(4, 20);
    old.skill1(90.0f);
    first.skill1(60.0f);
    second.skill1(60.0f);
    banquet({4, host.id()}, {&host, &old, &first, &second});
    EXPECT_EQ(dns::partyeventresult(8), first.id());
    EXPECT_EQ(dns::partywiner, first.id());
    EXPECT_TRUE(has_record(host, {130, host.rejobint(false), host.id(), first.rejobint(false), first.id()}));
    EXPECT_TRUE(has_record(first, {131, first.rejobint(false), first.id(), host.rejobint(false), host.id()}));
    EXPECT_TRUE(has_gossip({7, first.id()}));

    banquet({6, host.id()}, {&old});
    // Cleared by hand, because banquet() leaves the previous winner in place. With only a guest of
    // 37 present, the contest must return -1 and name nobody.
    dns::partywiner = -1;
    EXPECT_EQ(dns::partyeventresult(9), -1);
    EXPECT_EQ(dns::partywiner, -1);
}

TEST(Contests, TheCoHostWinsNothingAndOthersWinHisFriendship) {
    world_builder w;
    person& host = w.add(3, 50);
    person& cohost = w.add(4, 20);
    person& guest = w.add(3, 20);
    cohost.skill0(80.0f);
    guest.skill0(70.0f);
    banquet({5, host.id(), cohost.id()}, {&cohost, &host, &guest});
    // A marker: it must still be there after the co-host comes out best.
    dns::partywiner = host.id();
    // The best guest is still returned when it is the co-host, so the return value alone does not
    // show that a prize was given. No winner is stored, and no record or gossip is made.
    EXPECT_EQ(dns::partyeventresult(13), cohost.id());
    EXPECT_EQ(dns::partywiner, host.id());
    EXPECT_TRUE(cohost.history.empty());
    EXPECT_TRUE(dns::gossips.empty());

    // Now the guest's 70 is the highest, and the same contest has its full effect: one entry
    // shared by three people, and loyalty of 10 in both directions.
    cohost.skill0(10.0f);
    EXPECT_EQ(dns::partyeventresult(13), guest.id());
    const std::vector<int> won{132, guest.rejobint(false), guest.id(), cohost.id()};
    for (const person* p : {&cohost, &guest, &host}) EXPECT_TRUE(has_record(*p, won));
    EXPECT_EQ(dns::partywiner, guest.id());
    EXPECT_EQ(cohost.getloyalty(guest.id()), 10);
    EXPECT_EQ(guest.getloyalty(cohost.id()), 10);
}

TEST(Contests, TheChildGraspsAnObjectFromTwoToSeven) {
    world_builder w;
    person& host = w.add(3, 30);
    person& child = w.child(host, nullptr, 1);
    banquet({10, host.id(), child.id()}, {&host});
    // Answers with the top of the range, which shows that 7 can be reached and is not exceeded.
    platform::install_random(std::make_unique<highest_source>());
    EXPECT_EQ(dns::partyeventresult(12), 7);
    // Taken out again before the scripted draws below are put in place.
    platform::install_random(nullptr);
    {
        // The draw is the object's number itself and not a fraction, so a scripted 2 comes back as
        // 2, the lowest object.
        scripted_random draws({2});
        EXPECT_EQ(dns::partyeventresult(12), 2);
    }
    // Resolving twice adds two entries, in the order of the calls: 7, then 2.
    EXPECT_EQ(history_of_type(child, 136),
              (std::vector<std::vector<int>>{{136, child.rejobint(false), child.id(), 7},
                                             {136, child.rejobint(false), child.id(), 2}}));
    EXPECT_TRUE(has_gossip({10, child.id()}));
    // A code that stands for no incident gives 0 and does not throw. The refused match above also
    // returns 0, so this value alone does not identify an unknown code.
    EXPECT_EQ(dns::partyeventresult(99), 0);
}

}  // namespace
