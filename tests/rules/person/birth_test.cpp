/*
 * Follows a pregnancy from the fertility score to its end in a miscarriage, an ordinary birth, an
 * exchange of newborns or twins. The tests call dispreg for a loss, birth for a delivery and
 * birth0 for the term, which may try an exchange or twins before delivering. Results hang on
 * random draws, so a test lists the draws that matter and leaves the later ones steady. Whose
 * child it is depends on what the bearer carries: flag 1 or 6 together with par0 points to another
 * parent than the partner. Records, gossip and the two sets of parent links then show which course
 * was taken.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "fixtures/partners.h"
#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "fixtures/steady_random.h"
#include "fixtures/text_tables.h"
#include "fixtures/world_builder.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person.h"

namespace {

// A birth whose later draws are all steady (see steady_random).
int steady_birth(person& bearer, int dsex, bool outb = true) {
    // The random source lives only as long as this call, so draws made by the test afterwards do
    // not come from it. Passing outb as true has the birth told in public.
    steady_random draws({});
    return bearer.birth(outb, dsex);
}

// A child born to the bearer alone, whose father is known only by blood.
void expect_unacknowledged(const person& kid, const person& father) {
    // Legal and blood parentage are kept apart. The legal side, fa and cds, has to stay empty
    // while the blood side, fa0 and cds0, links both persons; a child entered on one side only
    // would fail here.
    EXPECT_TRUE(kid.tags.contains(19));
    EXPECT_EQ(kid.fa(), -1);
    EXPECT_EQ(kid.fa0(), father.id());
    EXPECT_TRUE(father.cds0.contains(kid.id()));
    EXPECT_FALSE(father.cds.contains(kid.id()));
}

TEST(Fertility, ByAgeThenTraitsThenChildren) {
    world_builder w;
    person& p = w.add(4, 17);
    // Below 18 the score is -10. It is 1 from 18 to 36 and then loses 0.05 a year: at 46 that is 1
    // - 10 * 0.05 = 0.5, and at 56 it reaches 0.
    EXPECT_FLOAT_EQ(p.pregran(), -10.0f);
    p.age(18);
    EXPECT_FLOAT_EQ(p.pregran(), 1.0f);
    p.age(36);
    EXPECT_FLOAT_EQ(p.pregran(), 1.0f);
    p.age(46);
    EXPECT_NEAR(p.pregran(), 0.5f, 1e-6);
    p.age(56);
    EXPECT_NEAR(p.pregran(), 0.0f, 1e-6);
    p.age(30);
    p.tags.add(1);
    // At 30 the base is 1, and tag 1 adds 0.3. Tags 2 and 17 together then take 0.6 away, which
    // leaves 0.7.
    EXPECT_NEAR(p.pregran(), 1.3f, 1e-6);
    p.tags.add(2);
    p.tags.add(17);
    EXPECT_NEAR(p.pregran(), 0.7f, 1e-6);
    // Only the number of blood children matters here. Three cost nothing; the fourth takes 0.9
    // off, and the score may fall below zero.
    for (int c : {101, 102, 103}) p.cds0.add(c);
    EXPECT_NEAR(p.pregran(), 0.7f, 1e-6);
    p.cds0.add(104);
    EXPECT_NEAR(p.pregran(), -0.2f, 1e-6);
}

TEST(Pregnancy, MonthFlagsOrTheKnownTagAndJustAfterABirthOnlyWithC20) {
    world_builder w;
    person& p = w.add(4, 25);
    EXPECT_FALSE(p.checkpreg(true));
    // Flag 20 counts only when the argument is true; a month flag such as 15, or tag 18, counts
    // either way.
    p.addflag(20);
    EXPECT_FALSE(p.checkpreg(false));
    EXPECT_TRUE(p.checkpreg(true));
    p.addflag(15);
    EXPECT_TRUE(p.checkpreg(false));
    p.clearpreg();
    EXPECT_FALSE(p.checkpreg(false));
    p.addtag(18);
    EXPECT_TRUE(p.checkpreg(false));
    p.addflag(1);
    p.par0(7);
    // clearpreg takes away tag 18 as it did flag 15, but leaves flag 20, so checkpreg(true) still
    // holds after it.
    p.clearpreg();
    EXPECT_FALSE(p.checkpreg(false));
    EXPECT_TRUE(p.flags.contains(20));
    EXPECT_TRUE(p.flags.contains(1));  // the marks of whose child it was stay
    EXPECT_EQ(p.par0(), 7);
}

TEST(Miscarriage, RecordsAndAnIllnessOrRarelyDeath) {
    load_text_tables();  // a death may bring new persons
    world_builder w;
    w.ruler();
    person& consort = w.add(4, 25);
    world_builder::hold_rank(consort, 2);
    consort.addflag(1);
    consort.addflag(14);
    {
        // One draw is enough here: the illness ends the matter and no draw for death follows.
        scripted_random draws({0.2});  // falls ill
        EXPECT_FALSE(consort.dispreg(true));
    }
    // Unlike clearpreg, dispreg also removes flag 1, and it does not set flag 20 as a birth does.
    EXPECT_FALSE(consort.checkpreg(true));
    EXPECT_FALSE(consort.flags.contains(1));
    EXPECT_TRUE(consort.tags.contains(17));
    // The public record 884 is written before 393, the one about the illness.
    EXPECT_EQ(history_bodies(consort)[0], (std::vector<int>{884, consort.rejobint(false), consort.id()}));
    EXPECT_EQ(last_record(consort), (std::vector<int>{393, consort.rejobint(false), consort.id()}));
    EXPECT_TRUE(has_gossip({107, consort.id()}));
    EXPECT_TRUE(has_event({42, 2, consort.id()}));

    person& p = w.add(4, 25);
    p.addflag(12);
    {
        // The first draw is too high for the illness that 0.2 brought above; the second is low
        // enough for death. The return value tells whether the bearer died.
        steady_random draws({0.5, 0.005});
        EXPECT_TRUE(p.dispreg(false));
    }
    // With the argument false there is no 884, so the death is the only record.
    EXPECT_EQ(p.history.size(), 1u);
    EXPECT_EQ(last_record(p), (std::vector<int>{394, p.rejobint(false), p.id()}));
    EXPECT_FALSE(p.live());
}

// A married couple at the capital whose wife is at term; she got a gift this month, so she cannot die of it.
struct couple {
    // This body runs once the members below are built, whatever their place in the text, so the
    // pair exists before it is wed. Flag 19 is the term and flag 7 the gift; tests remove or
    // override what they do not want.
    couple() {
        load_text_tables();
        wed(mother, father);
        mother.addflag(19);
        mother.addflag(7);
    }
    world_builder w;
    person& king = w.ruler(4, 40);
    person& mother = w.add(4, 25);
    person& father = w.add(3, 28);
};

class PartnerRecord : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(PartnerRecord, ThePartnersGladnessIsReadAfterTheLoyaltyGain) {
    couple c;
    c.father.love.set(c.mother.id(), GetParam().first);
    c.mother.relove.set(c.father.id(), GetParam().first);
    // Taken before the birth, since the gain of 20 is checked as a difference and not as a fixed
    // value.
    const int loyalty_before = c.father.loyalty.get_or(c.mother.id(), 0);
    const int child = steady_birth(c.mother, 3);
    ASSERT_NE(child, -1);
    const person& kid = dns::person_at(child);
    EXPECT_EQ(kid.fa(), c.father.id());
    EXPECT_EQ(kid.mo(), c.mother.id());
    EXPECT_EQ(kid.sex(), 3);
    const std::vector<int> glad{GetParam().second, c.father.id(), c.mother.id(), child};
    EXPECT_EQ(last_record(c.mother), glad);
    EXPECT_EQ(last_record(c.father), glad);
    const std::vector<int> born{396, c.mother.rejobint(false), c.mother.id(), child};
    // The partner's record is written last, so the birth itself stands one place before the end.
    EXPECT_EQ(history_bodies(c.mother)[c.mother.history.size() - 2], born);
    EXPECT_EQ(c.father.loyalty.get_or(c.mother.id(), 0), loyalty_before + 20);
    EXPECT_GT(c.father.getlove(c.mother.id()), GetParam().first);
    // The pregnancy is closed.
    EXPECT_FALSE(c.mother.checkpreg(false));
    EXPECT_TRUE(c.mother.flags.contains(20));
    EXPECT_TRUE(c.mother.live());
}

// The two starting values lie on either side of the limit: a love of 60 gives record 373, and 59
// gives 374.
INSTANTIATE_TEST_SUITE_P(Threshold, PartnerRecord, ::testing::Values(std::pair{60, 373}, std::pair{59, 374}));

struct risk_case {
    std::vector<int> tags;
    bool gift;
    double risk;
};

class ChildbirthRisk : public ::testing::TestWithParam<risk_case> {};

TEST_P(ChildbirthRisk, ADrawBelowTheRiskKillsTheBearerAfterTheBirth) {
    // Each case runs twice, with a draw just under and just over the expected risk, which pins the
    // risk to within 0.001.
    for (const double margin : {-0.001, 0.001}) {
        couple c;
        // The couple starts with the gift, so a case without it has to take the flag away before
        // the birth.
        if (!GetParam().gift) c.mother.removeflag(7);
        for (int t : GetParam().tags) c.mother.tags.add(t);
        int child;
        {
            steady_random draws({GetParam().risk + margin});
            child = c.mother.birth(true, 4);
        }
        ASSERT_NE(child, -1);
        const bool dies = margin < 0;
        EXPECT_EQ(c.mother.live(), !dies) << GetParam().risk << " " << margin;
        // The widower's record and gossip name the child, so the death can only be written once
        // the child has an id.
        EXPECT_EQ(has_record_of_type(c.father, 392), dies);
        if (dies) {
            EXPECT_EQ(last_record(c.father), (std::vector<int>{392, c.father.id(), c.mother.id(), child}));
            EXPECT_TRUE(has_gossip({162, c.father.id(), child}));
        }
    }
}

// The risks add up: 0.05 for anyone, 0.20 more for tag 17, 0.20 more for tag 2, and 0.05 less with
// the gift. Both tags without the gift give 0.45; tag 2 with the gift gives 0.05 + 0.20 - 0.05 =
// 0.20.
INSTANTIATE_TEST_SUITE_P(Risks, ChildbirthRisk,
                         ::testing::Values(risk_case{{17, 2}, false, 0.45}, risk_case{{17, 2}, true, 0.40},
                                           risk_case{{17}, false, 0.25}, risk_case{{}, false, 0.05},
                                           risk_case{{2}, true, 0.20}));

TEST(ChildbirthRisk, AHealthyBearerWithAGiftNeverDies) {
    couple c;
    // With the gift the risk is 0.05 - 0.05 = 0, and even the lowest draw, 0.0, is not below it.
    steady_random draws({0.0});
    ASSERT_NE(c.mother.birth(true, 4), -1);
    EXPECT_TRUE(c.mother.live());
}

TEST(Birth, ABetrothedPairIsMarriedByTheBirthWhenBothAreGrown) {
    for (const int age : {28, 17}) {
        couple c;
        person& host = c.w.add(3, 55);  // her father gives the wedding
        host.cds.add(c.mother.id());
        c.mother.fa(host.id());
        host.eff = 50;
        c.father.age(age);
        // The third argument turns the marriage made by the couple's constructor into a betrothal;
        // ismarried is false afterwards unless the birth brings the wedding.
        wed(c.mother, c.father, 3);
        c.mother.addflag(1);  // conceived while betrothed
        c.mother.par0(c.father.id());
        const int child = steady_birth(c.mother, 3);
        ASSERT_NE(child, -1);
        const std::vector<int> born{396, c.mother.rejobint(false), c.mother.id(), child};
        const bool grown = age > 17;
        EXPECT_EQ(has_record_of_type(c.mother, 370), grown);
        EXPECT_EQ(has_record_of_type(c.father, 370), grown);
        EXPECT_EQ(has_gossip({108, c.mother.id(), c.father.id()}), grown);
        // The father reads of the birth before anything about the wedding.
        EXPECT_EQ(history_bodies(c.father)[0], born);
        EXPECT_EQ(dns::person_at(child).fa(), c.father.id());
        EXPECT_FALSE(c.mother.flags.contains(1));
        EXPECT_EQ(c.mother.par0(), -1);
        // The pair stays bound at either age; at 17 it merely remains betrothed, though the child
        // is already his by law.
        EXPECT_EQ(c.mother.par(), c.father.id());
        EXPECT_EQ(c.mother.ismarried(false), grown);  // the wedding is held at once
    }
}

TEST(Birth, AChildCarriedSinceBeforeALossOfMemoryIsUnacknowledgedWhenItsParentIsKnown) {
    couple c;
    person& lover = c.w.add(3, 30);
    c.mother.addflag(6);
    // Flag 6 with par0 set makes the lover the parent by blood. The husband is not the father, yet
    // he reads the same record 77.
    c.mother.par0(lover.id());
    const int child = steady_birth(c.mother, 3);
    ASSERT_NE(child, -1);
    expect_unacknowledged(dns::person_at(child), lover);
    EXPECT_FALSE(c.mother.flags.contains(6));
    const std::vector<int> record{77, c.mother.rejobint(false), c.mother.id(), child};
    EXPECT_EQ(last_record(c.mother), record);
    EXPECT_EQ(last_record(c.father), record);

    couple d;
    // Here par0 is left unset, so flag 6 alone does not take the child from the husband.
    d.mother.addflag(6);
    steady_random draws({});
    const int own = d.mother.birth(false, 3);
    ASSERT_NE(own, -1);
    EXPECT_FALSE(dns::person_at(own).tags.contains(19));
    EXPECT_EQ(dns::person_at(own).fa(), d.father.id());
    EXPECT_EQ(last_record(d.mother)[0], 78);  // the steady draw 0.5 is no public record
}

TEST(Birth, TheLoverOfTheRulersPartnerDiesOfAcknowledgingTheChild) {
    couple c;
    person& consort = c.w.spouse(c.king, 1);
    // Both ends of the marriage are cut, which leaves the bearer unmarried, and a cha of 1 keeps
    // her from hiding the child as she does with 0.
    c.mother.par(-1);
    c.father.par(-1);
    c.mother.cha(1);
    c.mother.addflag(1);
    c.mother.par0(consort.id());
    consort.love.set(c.mother.id(), 95);
    const int consort_title = consort.rejobint(false);  // death may take the rank
    const int child = steady_birth(c.mother, 4);
    ASSERT_NE(child, -1);
    const person& kid = dns::person_at(child);
    EXPECT_EQ(kid.fa(), consort.id());
    // Tag 19 is set although the father is a legal one; a lover outside the ruler's household who
    // acknowledges a child leaves it without the tag.
    EXPECT_TRUE(kid.tags.contains(19));
    EXPECT_FALSE(consort.live());
    const std::vector<int> owned{165, c.mother.id(), child, consort_title, consort.id()};
    EXPECT_EQ(history_of_type(c.mother, 165), (std::vector<std::vector<int>>{owned}));
    EXPECT_EQ(history_of_type(kid, 165), (std::vector<std::vector<int>>{owned}));
    EXPECT_EQ(last_record(c.mother), (std::vector<int>{167, consort.id(), c.mother.id()}));
    EXPECT_EQ(last_record(consort), (std::vector<int>{167, consort.id(), c.mother.id()}));
    // The lover is dead by the end of the birth, so no marriage between the two is arranged.
    EXPECT_FALSE(has_record_of_type(c.mother, 387));
    EXPECT_FALSE(c.mother.flags.contains(1));
    EXPECT_TRUE(c.mother.flags.contains(20));
}

TEST(Birth, AHiddenChildOfALoverIsUnacknowledgedAndTheHusbandIsTold) {
    couple c;
    person& lover = c.w.add(3, 30);
    // With cha at 0 and a husband in place the lover is never asked: he gets no record, and the
    // child stays linked to him by blood alone.
    c.mother.cha(0);  // keeps her secrets
    c.mother.addflag(1);
    c.mother.par0(lover.id());
    const int child = steady_birth(c.mother, 3);
    ASSERT_NE(child, -1);
    expect_unacknowledged(dns::person_at(child), lover);
    const std::vector<int> hidden{398, c.mother.rejobint(false), c.mother.id(), child};
    EXPECT_EQ(history_of_type(c.mother, 398), (std::vector<std::vector<int>>{hidden}));
    EXPECT_EQ(history_of_type(c.father, 398), (std::vector<std::vector<int>>{hidden}));
    EXPECT_TRUE(has_gossip({111, c.mother.id()}));
    EXPECT_TRUE(history_bodies(lover).empty());
}

TEST(Birth, AnUnmarriedBearersLoverAcknowledgesTheChildWhenInLove) {
    // A love of 80 leads to acknowledgement and 50 to refusal; nothing between the two is tried.
    for (const int love : {80, 50}) {
        couple c;
        c.mother.par(-1);
        c.father.par(-1);
        c.mother.cha(1);
        person& lover = c.w.add(3, 30);
        lover.namel(33);
        lover.love.set(c.mother.id(), love);
        c.mother.addflag(1);
        c.mother.par0(lover.id());
        const int child = steady_birth(c.mother, 3);
        ASSERT_NE(child, -1);
        const person& kid = dns::person_at(child);
        const std::vector<int> named_head{c.mother.id(), child, lover.rejobint(false), lover.id()};
        const std::array<const person*, 3> told{&c.mother, &lover, &kid};
        // Both outcomes write the same four numbers after the type and tell the same three
        // persons, newborn included. For 328 the record is 328, mother, child, the lover's title,
        // the lover.
        auto named = [&](int type) {
            std::vector<int> r{type};
            r.insert(r.end(), named_head.begin(), named_head.end());
            return std::vector<std::vector<int>>{r};
        };
        if (love > 69) {
            EXPECT_EQ(kid.fa(), lover.id());
            // The child takes over namel from the father who acknowledges it.
            EXPECT_EQ(kid.namel(), 33);
            EXPECT_FALSE(kid.tags.contains(19));
            for (const person* p : told) EXPECT_EQ(history_of_type(*p, 328), named(328));
            EXPECT_TRUE(has_gossip({113, lover.id()}));
            // Both free and grown: the pair is to marry.
            const std::vector<int> wedding{387, c.mother.id(), lover.id()};
            EXPECT_EQ(history_of_type(c.mother, 387), (std::vector<std::vector<int>>{wedding}));
            EXPECT_EQ(history_of_type(lover, 387), (std::vector<std::vector<int>>{wedding}));
        } else {
            EXPECT_EQ(kid.fa(), -1);
            // A refusal leaves fa at -1, while rfa still leads to the lover.
            EXPECT_EQ(kid.rfa(), lover.id());
            EXPECT_TRUE(kid.tags.contains(19));
            for (const person* p : told) EXPECT_EQ(history_of_type(*p, 347), named(347));
            EXPECT_TRUE(has_gossip({114, c.mother.id(), lover.id()}));
            EXPECT_TRUE(history_of_type(c.mother, 387).empty());
        }
    }
}

TEST(Birth, AChildThatCannotBeMadeEndsInAMiscarriage) {
    couple c;
    // Father and mother now share one sex code, so no child can be made. birth then returns -1 and
    // adds no person.
    c.father.sex(4);  // two bearers of one sex code
    const size_t before = dns::persons.size();
    steady_random draws({});
    EXPECT_EQ(c.mother.birth(false, 3), -1);
    EXPECT_EQ(dns::persons.size(), before);
    // The loss is recorded as 884 even though outb is false. It stays the last record because the
    // steady draws bring neither illness nor death.
    EXPECT_EQ(last_record(c.mother)[0], 884);
    EXPECT_FALSE(c.mother.checkpreg(false));
    EXPECT_FALSE(c.mother.flags.contains(1));
}

TEST(Term, WithoutPartnerOrOtherParentTheChildIsLost) {
    couple c;
    // Neither par nor par0 now names another parent, so birth0 ends in a miscarriage before any
    // child is made.
    c.mother.par(-1);
    steady_random draws({});
    EXPECT_EQ(c.mother.birth0(-1), -1);
    EXPECT_EQ(last_record(c.mother)[0], 884);
}

TEST(Term, AnExchangeWithNoSecondBearerIsAnOrdinaryBirth) {
    couple c;
    person& neighbour = c.w.add(4, 24);  // at term too, but not yet in her ninth month
    neighbour.addflag(19);
    // She differs from the bearer who is taken in the next test in two ways: her flag is 19
    // instead of 18, and her partner is the mother's own husband.
    neighbour.par(c.father.id());
    const size_t before = dns::persons.size();
    int child;
    {
        steady_random draws({0.005});  // the exchange is tried
        child = c.mother.birth0(3);
    }
    ASSERT_NE(child, -1);
    // One more person means that only the mother gave birth; the exchange was dropped without
    // touching the neighbour.
    EXPECT_EQ(dns::persons.size(), before + 1);
    const person& kid = dns::person_at(child);
    EXPECT_EQ(kid.mo(), c.mother.id());
    EXPECT_FALSE(kid.flags.contains(25));
    EXPECT_FALSE(c.mother.checkpreg(false));
    EXPECT_TRUE(c.mother.flags.contains(20));
    EXPECT_EQ(history_bodies(c.mother)[0][0], 372);  // no public record without the exchange
}

TEST(Term, AnExchangeWithASecondBearerMarksBothNewborns) {
    couple c;
    person& husband = c.w.add(3, 30);
    person& neighbour = c.w.spouse(husband);
    neighbour.addflag(18);
    int child;
    {
        // The first draw starts the exchange as before, and the second now falls on a bearer who
        // can be taken, so both give birth within this one call.
        steady_random draws({0.005, 0.3});  // the exchange is tried; the neighbour is taken
        child = c.mother.birth0(3);
    }
    ASSERT_NE(child, -1);
    // The size is asserted first because begin() may not be read on an empty set. birth0 returns
    // only one child; the other is found through the neighbour.
    ASSERT_EQ(neighbour.cds.size(), 1u);
    const int other = *neighbour.cds.begin();
    EXPECT_TRUE(dns::person_at(child).flags.contains(25));
    EXPECT_TRUE(dns::person_at(other).flags.contains(25));
    EXPECT_FALSE(neighbour.checkpreg(false));
    EXPECT_EQ(history_bodies(c.mother)[0][0], 396);  // both births are told in public
}

TEST(Term, TwinsOfAnInfluentialHouseShareTheBirthday) {
    couple c;
    dns::ints.set("month", 7);
    // With this influence the same low draw of 0.005 that tried an exchange above brings twins.
    c.father.eff = 100;
    int child;
    {
        steady_random draws({0.005});
        child = c.mother.birth0(4);
    }
    ASSERT_NE(child, -1);
    const person& kid = dns::person_at(child);
    const person* twin = nullptr;
    // birth0 returns a single id, so the twin is looked up among all persons by flag 24, which
    // both children carry.
    for (const auto& [id, p] : dns::persons)
        if (id != child && p->flags.contains(24)) twin = p.get();
    ASSERT_NE(twin, nullptr);
    EXPECT_TRUE(kid.flags.contains(24));
    EXPECT_EQ(kid.birthm(), 7);
    EXPECT_EQ(twin->birthm(), 7);
    EXPECT_EQ(twin->birthd(), kid.birthd());
    EXPECT_EQ(twin->age(), 0);
    // The sex asked of birth0 holds for the twin too.
    EXPECT_EQ(twin->sex(), 4);
    EXPECT_EQ(history_bodies(*twin).back(), (std::vector<int>{236, kid.pos()}));
}

TEST(FalseParentage, RemovingItFreesTheLegalParents) {
    world_builder w;
    person& f = w.add(3, 40);
    person& m = w.add(4, 40);
    person& c = w.child(f, &m, 10);
    c.tags.add(21);
    c.blacknum(5);
    c.removetag21();
    // Removing the tag raises blacknum by 30, from 5 to 35, and cuts the legal link from both
    // ends: the child's fa and mo, and each parent's cds. The blood link in cds0 is left as it
    // was.
    EXPECT_FALSE(c.tags.contains(21));
    EXPECT_EQ(c.blacknum(), 35);
    EXPECT_EQ(c.fa(), -1);
    EXPECT_EQ(c.mo(), -1);
    EXPECT_FALSE(f.cds.contains(c.id()));
    EXPECT_FALSE(m.cds.contains(c.id()));
    EXPECT_TRUE(f.cds0.contains(c.id()));
}

}  // namespace
