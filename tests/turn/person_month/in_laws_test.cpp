// Row 38 of the month: admirers of a lost parent, the in-law's judgement, the couple and a love triangle.
#include <gtest/gtest.h>

#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "fixtures/steady_random.h"
#include "turn/person_month/piece_fixture.h"
#include "turn/person_month/pieces.h"
#include "world/dns.h"

namespace {

// Sets up small families and runs in_laws, which handles lost parents, the in-law's judgement, the
// couple and the triangle in one call. Since the parts share one stream of draws, each test must
// first answer the lost-parents draw, with 0.9 to pass it by or 0.0 to open it. The triangle
// depends on m.beloved, which the tests fill by hand with the id of the person loved outside the
// marriage. Results are read from the histories of those involved, their feelings and the shared
// gossip list.
class InLaws : public piece_test {};

// With sex 4 the father judges under code 68, with sex 3 the mother under code 67. A partner with
// skill0 of 30 earns record 802 and gossip, one with 50 earns 801 and no gossip.
TEST_F(InLaws, TheInLawJudgesEveryMonthWithoutADraw) {
    struct row {
        int sex;  // of the person
        float skill;
        int type, code;
    };
    for (const row r : {row{4, 30.0f, 802, 68}, row{4, 50.0f, 801, 68}, row{3, 30.0f, 802, 67}}) {
        SCOPED_TRACE(testing::Message() << "sex " << r.sex << " skill " << r.skill);
        person& father = w.add(3, 60);
        person& mother = w.add(4, 58);
        person& p = w.child(father, &mother, 30, r.sex);
        person& partner = w.spouse(p);
        // The partner stands well below p in eff in each row, 10 against 50, so the rows differ in
        // nothing but sex and skill0.
        p.eff = 50;
        partner.eff = 10;
        partner.skill0(r.skill);
        person& judge = r.sex == 4 ? father : mother;
        // Two months with the same single draw must give two judgements, which shows that no
        // chance decides whether the in-law speaks.
        for (int month = 0; month < 2; ++month) {
            scripted_random draws({0.9});  // the lost parents' draw; nothing else draws
            person_month::in_laws(p, m);
        }
        const std::vector<int> record{r.type, partner.rejobint(false), partner.id(), r.code, judge.id()};
        // Whole histories are compared, so a third record on either side would fail the test as
        // surely as a missing one.
        EXPECT_EQ(history_bodies(partner), (std::vector<std::vector<int>>{record, record}));
        EXPECT_EQ(history_bodies(judge), (std::vector<std::vector<int>>{record, record}));
        EXPECT_EQ(has_gossip({153, judge.id(), partner.id()}), r.type == 802);
    }
}

// The admirer's love of 80 is the same in both passes; only the mother's job differs. Job 1 marks
// her as having ruled, and then neither p nor the admirer gets record 673 and the admirer's
// loyalty to p stays 0.
TEST_F(InLaws, ALostMotherWhoRuledHasNoAdmirersHere) {
    for (bool ruled : {true, false}) {
        SCOPED_TRACE(ruled);
        person& mother = w.add(4, 50);
        person& p = w.child(mother, nullptr, 20, 3);
        person& admirer = w.add(3, 50);
        admirer.setlove(mother.id(), 80);
        mother.ni[person::slot::job] = ruled ? 1 : 0;
        mother.live(false);
        scripted_random draws({0.0});  // opens both parents
        // These three answers are queued just for the mother who did not rule, because an admirer
        // who is never considered takes no draws. The 10 becomes the admirer's loyalty toward p.
        if (!ruled) {
            draws.push(0.0);  // the admirer
            draws.push(10);   // loyalty
            draws.push(0.9);  // no love: p's blacknum is 0
        }
        person_month::in_laws(p, m);
        const std::vector<int> record{673, admirer.rejobint(false), admirer.id(), p.rejobint(false), p.id(),
                                      mother.id()};
        EXPECT_EQ(has_record(p, record), !ruled);
        EXPECT_EQ(has_record(admirer, record), !ruled);
        EXPECT_EQ(admirer.getloyalty(p.id()), ruled ? 0 : 10);
    }
}

// An ill partner gives record 843, kept by p alone, and loves p less, 80 down to 70. A healthy one
// gives 808 on both sides, keeps the 80 and falls ill from the extra 0.0. Gossip 154 about p
// arises in both cases.
TEST_F(InLaws, TheLoveTriangle) {
    for (bool partner_ill : {true, false}) {
        SCOPED_TRACE(partner_ill);
        person& p = w.add(3, 30);
        person& partner = w.spouse(p);
        person& other = w.add(4, 28);
        m.beloved = other.id();
        partner.setlove(p.id(), 80);
        p.setlove(partner.id(), 50);
        if (partner_ill) partner.addtag(17);
        // no lost parent; the triangle's 0.05; (healthy partner) the 0.1 of falling ill, then the accuser's draws
        steady_random draws(partner_ill ? std::initializer_list<double>{0.9, 0.0}
                                        : std::initializer_list<double>{0.9, 0.0, 0.0},
                            0.9f);
        person_month::in_laws(p, m);
        const int type = partner_ill ? 843 : 808;
        const std::vector<int> record{type, partner.rejobint(false), partner.id(), p.id()};
        EXPECT_EQ(history_bodies(p), std::vector<std::vector<int>>{record});
        EXPECT_EQ(has_record(partner, record), !partner_ill);
        EXPECT_EQ(partner.getlove(p.id()), partner_ill ? 70 : 80);
        // Holds in both passes for different reasons: the tag was put there before the call, or
        // the healthy partner has just caught the illness.
        EXPECT_TRUE(partner.tags.contains(17));
        EXPECT_TRUE(has_gossip({154, p.id()}));
        // m and the static gossip list outlive one pass of the loop, so both are emptied before
        // the next family is built; -1 stands for no beloved.
        m.beloved = -1;
        dns::gossips.clear();
    }
}

// p loves another at 90 and his wife at 60, yet the third draw still brings intimacy and record
// 807.
TEST_F(InLaws, TenderNightsMayBringAChildEvenWhenTheHeartIsElsewhere) {
    person& p = w.add(3, 30);
    person& wife = w.spouse(p);
    wife.age(25);
    person& other = w.add(4, 28);
    m.beloved = other.id();
    p.setlove(other.id(), 90);
    p.setlove(wife.id(), 60);
    wife.setlove(p.id(), 60);
    p.setloyalty(wife.id(), 10, true, true);
    wife.setloyalty(p.id(), 10, true, true);
    // no lost parent; no tenderness; intimacy, then whatever the pregnancy and the love rules draw
    steady_random draws({0.9, 0.9, 0.0, 0.0, 0.0}, 0.9f);
    person_month::in_laws(p, m);
    EXPECT_TRUE(has_record(wife, {807, p.rejobint(false), p.id(), wife.id()}));
    // Influence, not sex, decides who carries, and the test does not set eff for either, so it has
    // to accept both.
    EXPECT_TRUE(wife.checkpreg(false) || p.checkpreg(false)) << "the less influential of the two carries";
}

}  // namespace
