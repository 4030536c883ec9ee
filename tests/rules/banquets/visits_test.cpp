#include "rules/banquets/visits.h"

#include <gtest/gtest.h>

#include <vector>

#include "fixtures/scripted_random.h"
#include "fixtures/steady_random.h"
#include "fixtures/text_tables.h"
#include "fixtures/world_builder.h"
#include "rules/banquets/banquets.h"
#include "world/dns.h"
#include "world/holders.h"

namespace {

std::vector<int> present_at(int place) {
    root::nowpos = place;
    root::cmovep();
    root::nowpos = 99;
    return dns::partyp;
}

// A man the ruler has not met, of an age to be courted.
person& stranger(world_builder& w, int rank) {
    person& p = w.add(3, 20);
    world_builder::hold_rank(p, rank);
    return p;
}

class Visits : public ::testing::Test {
protected:
    Visits() {
        load_text_tables();  // new attendants need names
        world_builder::hold_post(attendant, 10, 0);
    }
    ~Visits() override { dns::tempapply = {}; }
    world_builder w;
    person& ruler = w.ruler();
    person& attendant = w.add(3, 30);
};

TEST_F(Visits, AtAVacantResidenceOrAtPlaceZeroOnlyAttendantsArePresent) {
    // Place 2's further ranks are held, its own rank 2 is not: no draw of candidates, two attendant draws.
    stranger(w, 3);
    stranger(w, 4);
    for (int place : {2, 0}) {
        scripted_random draws({2, 0, 0});  // two attendants, both times the one holder
        EXPECT_EQ(present_at(place), std::vector<int>{attendant.id()}) << place;
    }
}

TEST_F(Visits, PlaceSixHoldsTheResidentHerFamilyAndAttendantsButNeverTheRuler) {
    person& resident = w.spouse(ruler, 7);
    person& son = w.child(ruler, &resident, 20, 3);
    person& dead = w.child(ruler, &resident, 18, 4);
    dead.live(false);
    stranger(w, 3);  // a consort of another rank is not met at place 6
    scripted_random draws({0.29, 1, 1, 1, 1, 0, 1, 0});  // family [ruler, son], the son drawn, one attendant
    EXPECT_EQ(present_at(6), (std::vector<int>{resident.id(), son.id(), attendant.id()}));
}

TEST_F(Visits, AResidentWhoIsAwayIsNotMetAndHerRanksAreStillDrawn) {
    person& resident = w.spouse(ruler, 2);
    resident.pos(3);
    person& consort = stranger(w, 3);
    consort.addflag(0);  // met before: no acquaintance
    scripted_random draws({0.5, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(present_at(2), std::vector<int>{consort.id()});
}

TEST_F(Visits, PlaceSevenNeverOffersTheDeadOrTheAbsent) {
    person& dead = stranger(w, 3);
    dead.live(false);
    person& away = stranger(w, 4);
    away.pos(5);
    person& here = stranger(w, 19);
    // Four draws of the dead and the absent, one of the third; no acquaintance among the ranked.
    scripted_random draws({0, 1, 0, 1, 2, 0});
    EXPECT_EQ(present_at(7), std::vector<int>{here.id()});
}

TEST_F(Visits, AttendantsComeFromOfficeTenOrAreMadeWhileThereIsRoom) {
    for (int n = 0; n < 9; ++n) world_builder::hold_post(w.add(3, 30), 10, 0);
    dns::cliveperson(false);
    {  // ten holders: the eleventh slot makes a new attendant
        steady_random draws({1, 10});
        const std::vector<int> met = present_at(0);
        ASSERT_EQ(met.size(), 1u);
        EXPECT_EQ(dns::person_at(met[0]).job(), 10);
        EXPECT_TRUE(dns::jobp.at(10).contains(met[0]));
    }
    person& eleventh = w.add(3, 30);
    world_builder::hold_post(eleventh, 10, 0);
    {  // twelve holders now (the new one stays): the last slot is a holder
        scripted_random draws({1, 11});
        EXPECT_EQ(present_at(0), std::vector<int>{eleventh.id()});
    }
    eleventh.addtag(17);
    dns::liveperson.assign(dns::peoplemax, attendant.id());
    {  // an ill holder drawn at the cap: nobody
        const int before = static_cast<int>(dns::persons.size());
        scripted_random draws({1, 11});
        EXPECT_TRUE(present_at(0).empty());
        EXPECT_EQ(static_cast<int>(dns::persons.size()), before);
    }
}

class Encounters : public Visits {
protected:
    int choose(int place) {
        dns::partype.clear();
        return dns::choose_encounter(place);
    }
    person& consort(int rank, int eff) {
        person& c = w.spouse(ruler, rank);
        c.eff = eff;
        return c;
    }
};

TEST_F(Encounters, ABirthComesFirstAtTheResidencesAndNothingHappensAtZeroOrSix) {
    for (int place = 1; place <= 5; ++place) {
        person& mother = consort(place, 0);
        mother.addflag(18);
        scripted_random none({});
        EXPECT_EQ(choose(place), dns::meet_birth) << place;
        EXPECT_EQ(dns::partype, std::vector<int>{mother.id()});
    }
    consort(7, 0);
    for (int place : {0, 6}) {
        scripted_random none({});
        EXPECT_EQ(choose(place), dns::meet_none);
    }
}

TEST_F(Encounters, AFailedConditionGivesNoEncounter) {
    consort(2, 0);  // does not love the ruler: no welcome
    scripted_random draws({1});
    EXPECT_EQ(choose(2), dns::meet_none);
    EXPECT_TRUE(dns::partype.empty());
}

TEST_F(Encounters, QuarrelsNeedThreeConsorts) {
    consort(3, 0);
    consort(4, 500);
    for (int pick : {3, 4}) {  // the quarrel, the humbling
        scripted_random draws({pick});
        EXPECT_EQ(choose(3), dns::meet_none);
    }
}

TEST_F(Encounters, TheStrongerHumblesTheWeakerAndMayBeAccused) {
    person& a = consort(3, 100);
    person& b = consort(4, 201);
    person& c = consort(5, 150);
    // Humbling drawn, A = a, B = b: b is the stronger.
    {
        scripted_random draws({4, 0, 1});
        ASSERT_EQ(choose(3), dns::meet_strong);
    }
    EXPECT_EQ(dns::partype, (std::vector<int>{b.id(), a.id()}));
    a.setloyalty(b.id(), -20, false, true);
    {
        scripted_random draws({0.49});  // a, the humbled one, comes forward
        EXPECT_EQ(dns::apply_encounter(), dns::meet_strong);
    }
    EXPECT_EQ(a.getloyalty(b.id()), -30);
    EXPECT_EQ(dns::tempapply[1].back(), (applyrecord{10, a.id(), b.id(), 1, a.id()}));
    // Within 100 of each other: nothing at all.
    c.eff = 250;
    dns::tempapply = {};
    scripted_random draws({4, 1, 2});
    EXPECT_EQ(choose(3), dns::meet_none);
    EXPECT_TRUE(dns::partype.empty());
}

TEST_F(Encounters, AGiftedMotherNeverDiesAndAnIllOneDiesAtFourInTen) {
    person& m = consort(1, 0);
    m.addtag(2);
    m.addtag(17);
    struct row {
        bool gift;
        double draw;
        int code;
    } rows[] = {{false, 0.39, dns::meet_died}, {false, 0.41, dns::meet_birth}, {true, 0.0, dns::meet_birth}};
    for (const row& r : rows) {
        m.live(true);
        m.addflag(18);
        if (r.gift) m.addflag(7);
        dns::partyevent = dns::meet_birth;
        dns::partype = {m.id()};
        steady_random draws({0.9});
        if (!r.gift) draws.push(r.draw);
        EXPECT_EQ(dns::apply_encounter(), r.code) << r.draw;
        EXPECT_EQ(dns::partype, (std::vector<int>{m.id(), 3}));
        EXPECT_FALSE(m.flags.contains(18));
        EXPECT_EQ(m.live(), r.code != dns::meet_died);
    }
}

}  // namespace
