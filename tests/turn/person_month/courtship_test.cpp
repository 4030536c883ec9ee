// The courtship of the month's beloved: the obstacles, consent and the family heads, and the family head's
// match-making.
#include <gtest/gtest.h>

#include "fixtures/partners.h"
#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "fixtures/steady_random.h"
#include "fixtures/text_tables.h"
#include "fixtures/world_builder.h"
#include "platform/log.h"
#include "turn/person_month/pieces.h"
#include "world/dns.h"
#include "world/holders.h"

namespace {

using person_month::month_context;
using person_month::month_step;

// A man of 25 courting a woman of 24; he is his own family head unless a test says otherwise.
class Courtship : public ::testing::Test {
protected:
    void SetUp() override {
        load_text_tables();
        king = &w.ruler();
        p = &w.add(3, 25);
        b = &w.add(4, 24);
        dns::cliveperson(false);
        // The month values are filled in by hand, so courtship gets a known beloved and family
        // head and the scripts hold no draws for finding them.
        m.has_month_values = true;
        m.boss = p->id();
        m.beloved = b->id();
    }
    // The shape shared by many of the courtship's records: the type, then title and id of p, then
    // title and id of b. Titles are read when this is called, so a test that may change a post has
    // to build the record before it runs.
    std::vector<int> pair(int type) const { return {type, p->rejobint(false), p->id(), b->rejobint(false), b->id()}; }
    month_step court() { return person_month::courtship(*p, m); }

    world_builder w;
    person* king = nullptr;
    person* p = nullptr;
    person* b = nullptr;
    month_context m;
};

TEST_F(Courtship, ABelovedBetrothedToAnotherIsRecordedEveryMonth) {
    person& other = w.add(3, 26);
    wed(*b, other, 6);
    scripted_random draws({});
    court();
    court();
    // Nothing marks the obstacle as already told: two months give two records on each side, and
    // her betrothal to the other man stays as it was.
    EXPECT_EQ(count_records_of_type(*p, 880), 2);
    EXPECT_EQ(count_records_of_type(*b, 880), 2);
    EXPECT_EQ(b->par(), other.id());
}

TEST_F(Courtship, OwnEnmityStopsTheCourtshipBelowMinus30Only) {
    scripted_random draws({});  // at -30 everything after passes by without a draw (he is his own head)
    p->loyalty.set(b->id(), -30);
    court();
    EXPECT_FALSE(has_record_of_type(*p, 699));
    EXPECT_EQ(p->blacknum(), 0);
    p->loyalty.set(b->id(), -31);
    court();
    EXPECT_TRUE(has_record(*p, pair(699)));
    // Crossing from -30 to -31 costs him 10 in blacknum besides the record.
    EXPECT_EQ(p->blacknum(), 10);
}

TEST_F(Courtship, OneRebelStopsItUnlessThePersonHoldsAForeignRank) {
    // Rank 21 makes the beloved the rebel while p holds none, so just one of the two is a rebel.
    b->pjob(21);
    scripted_random draws({});
    court();
    EXPECT_TRUE(has_record(*p, pair(700)));
    // Cleared so that the 700 of the first run cannot be taken for one from the second.
    p->history.clear();
    p->pjob(80);
    court();
    EXPECT_FALSE(has_record_of_type(*p, 700));
}

TEST_F(Courtship, AFalseParentageComesOutAndThePairIsBetrothedAtOnce) {
    person& mother = w.add(4, 50);
    p->mo(mother.id());
    // The shared mother makes the two siblings, which would stand in the way. Tag 21 on b marks
    // the parentage as false: once that comes out the tag is dropped, and her love of 80 carries
    // the pair to the betrothal in the same call.
    b->mo(mother.id());
    b->tags.add(21);
    b->love.set(p->id(), 80);
    steady_random draws({}, 0.9f);
    EXPECT_EQ(court(), month_step::go_on);
    EXPECT_TRUE(has_record(*p, {703, p->rejobint(false), p->id(), 60, b->id()}));  // younger, a woman
    EXPECT_TRUE(has_record(*b, {704, p->id(), b->id()}));
    EXPECT_FALSE(b->tags.contains(21));
    EXPECT_EQ(p->par(), b->id());
}

TEST_F(Courtship, TheRulersChildrenAsSiblingsCannotElope) {
    p->mo(king->id());
    b->mo(king->id());
    // The same tag and love as in the test before, so the shared parent being the ruler is what
    // changes the result: a 705 is recorded, the secret stays hidden and the tag remains.
    b->tags.add(21);
    b->love.set(p->id(), 80);
    platform::log_capture log;
    scripted_random draws({});
    court();
    EXPECT_TRUE(log.contains("同父母"));
    EXPECT_TRUE(has_record(*p, pair(705)));
    EXPECT_TRUE(b->tags.contains(21));
}

TEST_F(Courtship, ABelovedFarAboveTakesNoFirstDraw) {
    b->eff = 600;
    // The script holds one value. If her eff of 600 did not skip the first draw, that draw would
    // use up the 0.3 and leave none for the elopement.
    scripted_random draws({0.3});  // straight to the elopement draw; she does not love him: it fails
    court();
    EXPECT_TRUE(has_gossip({157, p->id(), b->id()}));
    EXPECT_TRUE(has_record(*b, pair(887)));
}

TEST_F(Courtship, AnElopementEndsTheMonth) {
    world_builder::hold_post(*b, 9, 0);
    b->love.set(p->id(), 80);
    // Built before the run: her title comes from the post just given, and eloping may cost her
    // that post.
    const std::vector<int> record = pair(701);
    steady_random draws({}, 0.9f);
    EXPECT_EQ(court(), month_step::month_ends);
    EXPECT_TRUE(has_record(*p, record));
    EXPECT_TRUE(p->leave());
}

TEST_F(Courtship, LoveReturnedAt50To69CountsOnlyWhileTheBelovedLovesNobodyElse) {
    // A love of 60 is not enough by itself. While her feeling for the other man is 80 no 714 is
    // written; once it falls to 10 he no longer counts as a rival, although the feeling is not
    // zero.
    b->love.set(p->id(), 60);
    person& other = w.add(3, 27);
    b->love.set(other.id(), 80);
    scripted_random draws({});
    court();
    EXPECT_FALSE(has_record_of_type(*p, 714));
    b->love.set(other.id(), 10);
    court();
    EXPECT_TRUE(has_record(*p, pair(714)));
    EXPECT_EQ(p->par(), b->id());
}

TEST_F(Courtship, ABelovedInMourningGivesNoBetrothal) {
    b->love.set(p->id(), 80);
    // Her love of 80 would be consent enough, so the mourning alone turns the betrothal into a
    // record of 857.
    b->mourning(3);
    scripted_random draws({});
    court();
    EXPECT_TRUE(has_record(*b, pair(857)));
    EXPECT_EQ(p->par(), -1);
}

TEST_F(Courtship, ARulersChildIsAskedOfTheRulerByAHeadOfRank) {
    b->mo(king->id());
    {
        scripted_random draws({});  // history 856, then match-making: he is his own head, so nothing more
        court();
    }
    EXPECT_TRUE(has_record(*p, pair(856)));
    EXPECT_TRUE(dns::apply[3].empty());
    // The head needs rank before he may ask the ruler. Without it the first run leaves the request
    // list empty; with jobl 3 one request is filed.
    p->jobl(3);
    court();
    ASSERT_EQ(dns::apply[3].size(), 1u);
    // The request names the asking head, then the pair. He is his own head, so his id stands in it
    // twice.
    EXPECT_EQ(dns::apply[3][0], (applyrecord{4, p->id(), p->id(), b->id()}));
}

TEST_F(Courtship, AgreeingHeadsRecordTheMatchOnceOnAPersonWhoIsItsOwnHead) {
    person& her_head = w.add(3, 50);
    b->fa(her_head.id());
    her_head.cds.add(b->id());
    her_head.eff = 100;
    // Her head's loyalty of 50 toward p, who speaks for himself as his own head, is what brings
    // the agreement.
    her_head.loyalty.set(p->id(), 50);
    p->eff = 50;
    scripted_random draws({});
    court();
    const std::vector<int> record{715, p->rejobint(false), p->id(), her_head.rejobint(false), her_head.id(),
                                  p->id(),           b->id()};
    // p is both the suitor and the agreeing head, so writing to each role in turn would give him
    // the record twice.
    EXPECT_EQ(count_records_of_type(*p, 715), 1);
    EXPECT_TRUE(has_record(*b, record));
    EXPECT_TRUE(has_record(her_head, record));
    EXPECT_EQ(p->par(), b->id());
}

TEST_F(Courtship, AnOverMightyHeadQuashesEveryTrialOfTheBelovedsRelative) {
    person& father = w.add(3, 55);
    p->fa(father.id());
    father.cds.add(p->id());
    // The father is head in p's place, and this mark together with an eff of 900 is what makes him
    // over-mighty.
    father.isbahu = true;
    father.eff = 900;
    m.boss = father.id();
    person& relative = w.add(3, 50);  // her father, on trial
    b->fa(relative.id());
    relative.cds.add(b->id());
    b->loyalty.set(relative.id(), 20);
    person& accuser = w.add(3, 40);
    const int r = relative.id();
    for (size_t i = 0; i < dns::cases.size(); ++i) {
        const int grave = i == 0 || i == 2 ? dns::hls[0] : dns::hls1[0];
        dns::cases[i].push_back({0, grave, accuser.id(), r, 1});
        // A second equal charge right behind the first: a removal that skips the entry after the
        // one it erased would leave this one standing.
        dns::cases[i].push_back({0, grave, accuser.id(), r, 1});
    }
    // This case sits between the two charges and accuses somebody else, so it has to survive. That
    // is why list 1 ends with one entry and the others with none.
    dns::cases[1].insert(dns::cases[1].begin() + 1, caserecord{0, dns::hls1[0], accuser.id(), accuser.id(), 1});
    steady_random draws({}, 0.9f);
    court();
    EXPECT_TRUE(has_record_of_type(relative, 718));
    EXPECT_TRUE(has_record_of_type(father, 718));
    EXPECT_EQ(p->par(), b->id());
    for (size_t i = 0; i < dns::cases.size(); ++i) EXPECT_EQ(dns::cases[i].size(), i == 1 ? 1u : 0u);
    EXPECT_EQ(count_records_of_type(relative, 679), 8);
}

// The family head (his father) and the families it trusts.
class Matchmaking : public ::testing::Test {
protected:
    void SetUp() override {
        load_text_tables();
        w.ruler();
        head = &w.add(3, 55);
        p = &w.add(3, 25);
        p->fa(head->id());
        head->cds.add(p->id());
        dns::cliveperson(false);
        m.has_month_values = true;
        // The beloved is left unset: the match has to come from the families the head trusts, not
        // from p's own feelings.
        m.boss = head->id();
    }
    // A sponsor trusted by the head (and trusting it) with a daughter of 24 of the given influence.
    person& daughter_of_sponsor(int eff, int trust = 60) {
        person& s = w.add(3, 50);
        // The trust given is the head's feeling toward the sponsor. The sponsor's feeling in
        // return is fixed at 60, so a test can lower the one side alone.
        head->loyalty.set(s.id(), trust);
        s.reloyalty.set(head->id(), trust);
        s.loyalty.set(head->id(), 60);
        head->reloyalty.set(s.id(), 60);
        person& d = w.child(s, nullptr, 24, 4);
        d.eff = eff;
        return d;
    }
    void match() {
        // One low draw lets the match-making go ahead. Each call installs a fresh script, so a
        // test may call match() twice.
        scripted_random draws({0.05});
        person_month::matchmaking(*p, m);
    }
    world_builder w;
    person* head = nullptr;
    person* p = nullptr;
    month_context m;
};

TEST_F(Matchmaking, AnUntrustedFamilyOffersNobody) {
    // 49 is too little, where the default of 60 is enough in the tests below.
    daughter_of_sponsor(100, 49);
    match();
    EXPECT_EQ(p->par(), -1);
}

TEST_F(Matchmaking, TheMostInfluentialCandidateWinsAndTheFirstOfEquals) {
    // Two daughters share the highest eff of 100, and the earlier one must win. A comparison that
    // let an equal candidate replace the best so far would pick the second.
    person& first = daughter_of_sponsor(100);
    daughter_of_sponsor(100);
    daughter_of_sponsor(99);
    match();
    EXPECT_EQ(p->par(), first.id());
    const int sponsor = first.fa();
    EXPECT_TRUE(has_record(*p, {715, head->rejobint(false), head->id(), dns::person_at(sponsor).rejobint(false),
                                sponsor, p->id(), first.id()}));
    EXPECT_TRUE(has_record_of_type(dns::person_at(sponsor), 715));
    EXPECT_TRUE(has_gossip({143, p->id(), first.id()}));
}

TEST_F(Matchmaking, NoInfluenceNoMatch) {
    // She is the sole candidate, so an eff of 0 disqualifies her outright and does not merely lose
    // to a better one.
    daughter_of_sponsor(0);
    match();
    EXPECT_EQ(p->par(), -1);
}

TEST_F(Matchmaking, AnImmovablePairLivingApartStaysUnbetrothed) {
    person& d = daughter_of_sponsor(100);
    world_builder::hold_post(*p, 12, 3);
    world_builder::hold_post(d, 13, 3);
    // Both hold posts and live apart. Moving her to his place is the one change before the second
    // match, which shows that the distance was the obstacle.
    d.pos(4);
    match();
    EXPECT_EQ(p->par(), -1);
    d.pos(p->pos());
    match();
    EXPECT_EQ(p->par(), d.id());
}

}  // namespace
