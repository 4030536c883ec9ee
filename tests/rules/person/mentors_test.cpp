/*
 * Checks the links between mentor and pupil, between companions, and between master and servant.
 * setma, setfr and setmaster keep the link and then its consequences: the lists on the other side,
 * history records for those involved, loyalty changes and, for mentors and companions, news to the
 * ruler. The plain accessors such as ma and fr0 write one side only, so tests that use them to
 * prepare a scene fill in the other side by hand where it matters. Companions and mentors
 * interact, since a companion without a living mentor is drawn to the pupil's own.
 */
#include <gtest/gtest.h>

#include "fixtures/records.h"
#include "fixtures/world_builder.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person.h"

namespace {

// The types of a person's history records, in the order written.
std::vector<int> record_types(const person& p) {
    std::vector<int> out;
    // The type sits at index 3 of a stored record, behind three leading entries. It is the first
    // number of the body that record_body returns.
    for (historyview r : p.history) out.push_back(r.at(3));
    return out;
}

// The builder has to be declared first, as the references below are initialised from it. The ruler
// is there so that news and loyalty toward the throne can be checked.
struct school {
    world_builder w;
    person& king = w.ruler();
    person& mentor = w.add(3, 60);
    person& pupil = w.add(3, 16);

    // Takes the mentor and forgets the records and loyalty of it, so a test sees only its own step.
    void take_mentor() {
        pupil.setma(mentor.id());
        // The link itself stays; just its traces go. Clearing both loyalty and reloyalty on all
        // three keeps the mirrors in agreement, and shown loyalty toward the ruler falls back to
        // its starting 30.
        for (person* p : {&king, &mentor, &pupil}) {
            p->history.clear();
            p->loyalty.clear();
            p->reloyalty.clear();
        }
    }
};

TEST(Mentors, TakingTheSameMentorAgainLeavesAndRejoins) {
    school s;
    s.take_mentor();
    // Nothing is skipped for an unchanged mentor: the pupil first leaves (272) and then joins
    // (273), with the loyalty effects of both steps.
    s.pupil.setma(s.mentor.id());

    EXPECT_EQ(s.pupil.ma(), s.mentor.id());
    EXPECT_EQ(s.mentor.apps.items(), (std::vector<int>{s.pupil.id()}));
    EXPECT_EQ(record_types(s.pupil), (std::vector<int>{272, 273}));
    EXPECT_EQ(record_types(s.mentor), (std::vector<int>{272, 273}));
    // The ruler also hears of each loyalty change toward the throne (17 a fall, 16 a rise): the mentor's, then
    // the pupil's share of it.
    EXPECT_EQ(record_types(s.king), (std::vector<int>{274, 17, 17, 276, 16}));
    const int mt = s.mentor.rejobint(false);
    const int pt = s.pupil.rejobint(false);
    // A leaving record names the mentor first and a joining record the pupil first, each with a
    // title before the id. The ruler's versions, 274 and 276, leave out the pupil's title.
    EXPECT_EQ(record_body(s.pupil, 0), (std::vector<int>{272, mt, s.mentor.id(), pt, s.pupil.id()}));
    EXPECT_EQ(record_body(s.king, 0), (std::vector<int>{274, mt, s.mentor.id(), s.pupil.id()}));
    EXPECT_EQ(record_body(s.mentor, 1), (std::vector<int>{273, pt, s.pupil.id(), mt, s.mentor.id()}));
    EXPECT_EQ(record_body(s.king, 3), (std::vector<int>{276, s.pupil.id(), mt, s.mentor.id()}));
    // -15 then +30 each way; -30 then +15 toward the ruler (shown loyalty starts at 30, and a deed that would
    // leave it at exactly 0 leaves it at 1).
    EXPECT_EQ(s.pupil.getloyalty(s.mentor.id()), 15);
    EXPECT_EQ(s.mentor.getloyalty(s.pupil.id()), 15);
    // The floor of 1 applies between the two steps: 30 - 30 becomes 1, and 1 + 15 gives 16.
    // Summing the changes first would give 15.
    EXPECT_EQ(s.mentor.getloyalty(s.king.id()), 16);
}

TEST(Mentors, ANewMentorTakesThePupilFromTheOld) {
    school s;
    s.take_mentor();
    person& next = s.w.add(3, 50);
    s.pupil.setma(next.id());
    EXPECT_EQ(s.pupil.ma(), next.id());
    EXPECT_TRUE(s.mentor.apps.empty());
    EXPECT_EQ(next.apps.items(), (std::vector<int>{s.pupil.id()}));
    EXPECT_EQ(s.mentor.getloyalty(s.king.id()), 1);  // 30 - 30 would be exactly 0
    // The new mentor starts at the shown 30 and gains 15 for taking a pupil.
    EXPECT_EQ(next.getloyalty(s.king.id()), 45);

    // With a living mentor, -1 means leaving without joining anyone, and both sides of the link
    // are cleared.
    s.pupil.setma(-1);
    EXPECT_EQ(s.pupil.ma(), -1);
    EXPECT_TRUE(next.apps.empty());
}

TEST(Mentors, ADeadMentorKeepsItsLinkThroughSetmaMinusOne) {
    school s;
    s.take_mentor();
    s.mentor.live(false);
    // For a dead mentor the same call changes nothing: the link stays on both sides, and no record
    // or loyalty change is made.
    s.pupil.setma(-1);
    EXPECT_EQ(s.pupil.ma(), s.mentor.id());
    EXPECT_TRUE(s.mentor.apps.contains(s.pupil.id()));
    EXPECT_TRUE(s.pupil.history.empty());
    EXPECT_TRUE(s.king.history.empty());
    EXPECT_TRUE(s.pupil.loyalty.empty());
}

TEST(Mentors, CompanionsWithoutALivingMentorFollowToTheNewOne) {
    school s;
    person& free_friend = s.w.add(3, 16);
    person& taught_friend = s.w.add(3, 16);
    person& other_mentor = s.w.add(3, 55);
    // Linked through the plain accessors, because setma would write a joining record and the test
    // later expects this friend's history to be empty.
    taught_friend.ma(other_mentor.id());
    other_mentor.apps.add(taught_friend.id());
    s.pupil.fr0(free_friend.id());
    s.pupil.fr1(taught_friend.id());

    s.pupil.setma(s.mentor.id());

    EXPECT_EQ(free_friend.ma(), s.mentor.id());
    EXPECT_EQ(taught_friend.ma(), other_mentor.id());
    // The pupil is entered before the companion who follows.
    EXPECT_EQ(s.mentor.apps.items(), (std::vector<int>{s.pupil.id(), free_friend.id()}));
    // Following a companion to a mentor brings 15 each way, half of the 30 that a direct joining
    // brings.
    EXPECT_EQ(free_friend.getloyalty(s.mentor.id()), 15);
    EXPECT_EQ(s.mentor.getloyalty(free_friend.id()), 15);
    EXPECT_EQ(record_body(free_friend, 0),
              (std::vector<int>{273, free_friend.rejobint(false), free_friend.id(), s.mentor.rejobint(false),
                                s.mentor.id()}));
    EXPECT_EQ(record_types(s.mentor), (std::vector<int>{273, 273}));
    EXPECT_TRUE(taught_friend.history.empty());
}

TEST(Companions, SettingTheSameCompanionAgainRaisesLoyaltyAgain) {
    school s;
    person& friend0 = s.w.add(3, 16);
    s.pupil.setfr(0, friend0.id());
    // Unlike setma, setfr does not part with an unchanged companion first. There is no 278 record,
    // and the gains simply add up: 15 + 15 between the two, and 30 + 10 + 10 toward the ruler.
    s.pupil.setfr(0, friend0.id());
    EXPECT_EQ(s.pupil.fr0(), friend0.id());
    EXPECT_EQ(record_types(friend0), (std::vector<int>{281, 281}));
    EXPECT_EQ(record_types(s.king), (std::vector<int>{282, 16, 282, 16}));
    EXPECT_EQ(record_types(s.pupil), (std::vector<int>{281, 281}));
    EXPECT_EQ(record_body(s.king, 0),
              (std::vector<int>{282, friend0.rejobint(false), friend0.id(), s.pupil.id()}));
    EXPECT_EQ(friend0.getloyalty(s.pupil.id()), 30);
    EXPECT_EQ(s.pupil.getloyalty(friend0.id()), 30);
    EXPECT_EQ(friend0.getloyalty(s.king.id()), 50);
}

TEST(Companions, ReplacingACompanionPartsWithTheOldAndSharesTheMentor) {
    school s;
    s.take_mentor();
    person& old = s.w.add(3, 16);
    person& next = s.w.add(3, 17);
    // Set directly so that the old companion begins with no record or loyalty from the pairing.
    s.pupil.fr1(old.id());
    old.fr0(s.pupil.id());  // the old companion's own slots are its own business

    s.pupil.setfr(1, next.id());

    EXPECT_EQ(s.pupil.fr1(), next.id());
    EXPECT_EQ(old.fr0(), s.pupil.id());
    EXPECT_EQ(record_types(old), (std::vector<int>{278}));
    // The parting (279) and its fall come before the new companion (282) and its rise. There is no
    // 276, so the ruler is not told that the newcomer also joined the mentor.
    EXPECT_EQ(record_types(s.king), (std::vector<int>{279, 17, 282, 16}));
    EXPECT_EQ(record_types(s.pupil), (std::vector<int>{278, 281}));
    EXPECT_EQ(old.getloyalty(s.king.id()), 20);
    EXPECT_EQ(old.getloyalty(s.pupil.id()), -15);
    // -15 of its own and -4 as its mentor's pupil (share 0.3 of its own change).
    EXPECT_EQ(s.pupil.getloyalty(old.id()), -19);
    // The newcomer had no mentor: it becomes the pupil's fellow.
    EXPECT_EQ(next.ma(), s.mentor.id());
    EXPECT_TRUE(s.mentor.apps.contains(next.id()));
    EXPECT_EQ(record_types(s.mentor), (std::vector<int>{273}));
    // The companionship is recorded first and the joining of the mentor after it.
    EXPECT_EQ(record_types(next), (std::vector<int>{281, 273}));
    EXPECT_EQ(next.getloyalty(s.mentor.id()), 15);

    // Emptying the slot parts with the companion and names nobody.
    s.pupil.setfr(1, -1);
    EXPECT_EQ(s.pupil.fr1(), -1);
    // The last record of the one who was dropped is the parting; no new companion takes the slot.
    EXPECT_EQ(record_types(next).back(), 278);
}

TEST(Companions, ClearfrKeepsCompanionsOnlyForTheirRanks) {
    world_builder w;
    person& p = w.add();
    struct row {
        int pjob, fr0, fr1, want0, want1;
    };
    const int me = p.id();
    // Ranks 9, 11, 13 and 17 may keep companions and 15 may not. When both slots name the same
    // person the first one stays and the second is emptied.
    const row rows[] = {
        {15, 7, 8, -1, -1},  // not a companion-keeping rank
        {9, 7, 7, 7, -1},    // a duplicate goes
        {11, me, 8, -1, 8},  // never oneself
        {17, 7, me, 7, -1},
        {13, 7, 8, 7, 8},
    };
    for (const auto& r : rows) {
        // Each row writes the rank and both slots again, so nothing carries over from the row
        // before, although one person serves them all.
        p.ni[person::slot::pjob] = r.pjob;
        p.fr0(r.fr0);
        p.fr1(r.fr1);
        p.clearfr();
        EXPECT_EQ(p.fr0(), r.want0) << r.pjob;
        EXPECT_EQ(p.fr1(), r.want1) << r.pjob;
    }
}

TEST(Companions, IsfrForChildrenOfTheRulerDeadOrAliveAndRank11) {
    world_builder w;
    person& loner = w.add();
    EXPECT_FALSE(loner.isfr());  // no ruler
    person& king = w.ruler();
    person& prince = w.child(king, nullptr, 12);
    person& clansman = w.add(3, 20);
    world_builder::hold_rank(clansman, 11);
    person& a = w.add();
    person& b = w.add();
    prince.fr0(a.id());
    clansman.fr1(b.id());
    // The prince's companion still counts after his death. The clansman is no child of the ruler
    // and qualifies through rank 11.
    prince.live(false);
    EXPECT_TRUE(a.isfr());
    EXPECT_TRUE(b.isfr());
    EXPECT_FALSE(loner.isfr());
}

TEST(Masters, ANewMasterTakesTheServantFromTheOld) {
    world_builder w;
    person& first = w.add(3, 50);
    person& second = w.add(3, 50);
    person& servant = w.add(3, 20);
    servant.setmaster(first.id());
    EXPECT_EQ(servant.master(), first.id());
    EXPECT_TRUE(first.employee.contains(servant.id()));

    servant.setmaster(second.id());
    EXPECT_EQ(servant.master(), second.id());
    EXPECT_FALSE(first.employee.contains(servant.id()));
    EXPECT_TRUE(second.employee.contains(servant.id()));

    // -1 is ignored here, unlike in setma and setfr; a servant leaves through dmaster.
    servant.setmaster(-1);
    EXPECT_EQ(servant.master(), second.id());

    servant.dmaster();
    EXPECT_EQ(servant.master(), -1);
    EXPECT_TRUE(second.employee.empty());
    // Calling it again without a master changes nothing.
    servant.dmaster();
    EXPECT_EQ(servant.master(), -1);
}

TEST(Masters, ADeadMasterLeftByTheServantIsSavedAgain) {
    world_builder w;
    person& master = w.add(3, 70);
    person& servant = w.add(3, 20);
    servant.setmaster(master.id());
    master.live(false);
    // Cleared after the death, so that a set mark at the end can come only from dmaster.
    master.oc(false);
    servant.dmaster();
    EXPECT_FALSE(master.employee.contains(servant.id()));
    EXPECT_TRUE(master.oc());  // else its saved record would keep the servant
}

}  // namespace
