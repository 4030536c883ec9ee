/*
 * Checks what happens when a petition is filed. dns::addapply first turns away petitions that may
 * not be filed, then applies the effects of filing, such as resentment, history records or money,
 * and appends the petition to one of the dns::apply lists, unless an over-mighty accuser or
 * accused settles the charge on the spot. Staging through dns::addtempapply skips all those
 * effects. The remaining tests cover censors who bring charges themselves, with draws taken in a
 * fixed order, and the lookup of accused persons in dns::cases.
 */
#include "rules/justice/petitions.h"

#include <gtest/gtest.h>

#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "fixtures/world_builder.h"
#include "rules/banquets/banquets.h"
#include "shell/resources.h"
#include "world/dns.h"
#include "world/office_chart.h"

namespace {

using records = std::vector<historyrecord>;

TEST(AddApply, NothingIsFiledWithoutARulerForOneselfOrByAYoungChildAtCourt) {
    world_builder w;
    person& consort = w.add(4, 20);
    person& other = w.add(4, 20);
    dns::addapply(0, {8, consort.id(), other.id(), 1});
    EXPECT_TRUE(dns::apply[0].empty()) << "no ruler";

    w.ruler();
    dns::addapply(0, {8, consort.id(), consort.id(), 1});
    // The ban on accusing oneself holds for list 1 as well as for list 0.
    dns::addapply(1, {8, consort.id(), consort.id(), 1, -1});
    person& child = w.add(3, 9);
    dns::addapply(2, {8, child.id(), other.id()});
    EXPECT_TRUE(dns::apply[0].empty() && dns::apply[1].empty() && dns::apply[2].empty());
    EXPECT_TRUE(consort.history.empty() && other.history.empty());

    child.age(10);
    // Ten is the youngest age accepted at court; the child of nine was turned away just above.
    dns::addapply(4, {3, child.id()});
    child.age(9);
    child.leave(true);  // a child away from court is not held to the age
    dns::addapply(4, {3, child.id()});
    child.leave(false);
    child.live(false);  // nor a dead one
    dns::addapply(4, {3, child.id()});
    // The three entries are the child at ten, at nine while away, and at nine while dead.
    EXPECT_EQ(dns::apply[4].size(), 3u);
    dns::addapply(2, {0, -1});  // a banquet of the court has no filer
    EXPECT_EQ(dns::apply[2].size(), 1u);
    // Bad calls raise game_error instead of returning quietly: here list 5, and next a record that
    // ends after its kind. Staging differs, since dns::addtempapply ignores a list it does not
    // know.
    EXPECT_THROW(dns::addapply(5, {3, -1, other.id()}), game_error);
    EXPECT_THROW(dns::addapply(0, {3}), game_error);
}

TEST(AddApply, AFalseAccusationMakesTheAccusedScheme) {
    world_builder w;
    w.ruler();
    person& accuser = w.add(4, 20);
    person& accused = w.add(4, 20);
    accused.blacknum(40);
    {
        // The draw is added to the schemes as it stands: 40 + 7 = 47 here, and 47 + 9 = 56 after
        // the third charge.
        scripted_random draws({7});
        dns::addapply(1, {8, accuser.id(), accused.id(), 0, -1});
    }
    EXPECT_EQ(accused.blacknum(), 47);
    {
        // The fourth value is 1, a true charge, so no draw is taken and the schemes stay at 47.
        // The resentment comes all the same, which is why the loyalty below reaches -30 and not
        // -20.
        scripted_random no_draws({});
        dns::addapply(1, {8, accuser.id(), accused.id(), 1, -1});
    }
    EXPECT_EQ(accused.blacknum(), 47);
    {
        scripted_random draws({9});  // too short to carry the truth: a false charge
        dns::addapply(1, {11, accuser.id(), accused.id()});
    }
    EXPECT_EQ(accused.blacknum(), 56);
    EXPECT_EQ(accused.getloyalty(accuser.id()), -30) << "-10 for each charge";
    ASSERT_EQ(dns::apply[1].size(), 3u);
    EXPECT_EQ(dns::apply[1][1], (applyrecord{8, accuser.id(), accused.id(), 1, -1}));
}

TEST(AddApply, ABanquetRequestIsRecordedForTheHostAndTheNamed) {
    world_builder w;
    w.ruler();
    person& host = w.official(24, 2);
    person& a = w.add(3, 20);
    person& b = w.add(4, 19);
    dns::addapply(2, {7, host.id(), a.id(), b.id()});
    // After the type and kind the record holds pairs of title and id: the host, then the two
    // persons named. All three get the identical record.
    const historyrecord wedding{819,          7,    host.rejobint(false), host.id(), a.rejobint(false),
                                a.id(), b.rejobint(false), b.id()};
    for (person* p : {&host, &a, &b}) {
        ASSERT_EQ(p->history.size(), 1u) << p->id();
        EXPECT_EQ(record_body(*p, 0), wedding);
    }

    person& elder = w.add(3, 70);
    dns::addapply(2, {8, host.id(), elder.id()});
    ASSERT_EQ(elder.history.size(), 1u);
    // With only one person named, the second pair is filled with 0 and -1, so the record keeps its
    // eight values.
    EXPECT_EQ(record_body(elder, 0),
              (historyrecord{819, 8, host.rejobint(false), host.id(), elder.rejobint(false), elder.id(), 0, -1}));
    EXPECT_EQ(host.history.size(), 2u);

    dns::addapply(2, {11, -1, elder.id()});  // from the palace: nobody is written to
    EXPECT_EQ(elder.history.size(), 1u);
    // The palace's request is still listed with the other two, although it wrote no record.
    EXPECT_EQ(dns::apply[2].size(), 3u);
}

// An accusation against an official: the ruler, an accuser holding post 24 and an accused holding post 37.
class OfficialAccusation : public ::testing::Test {
protected:
    // Must stay the first member: the references below are initialised from it, and members are
    // initialised in the order of their declaration.
    world_builder w;
    person& ruler = w.ruler();
    person& accuser = w.official(24, 2);
    person& accused = w.official(37, 3);
    void SetUp() override {
        accuser.eff = 1000;
        accused.eff = 500;
    }
    historyrecord answer(int type, int kind, int third_title, int third) const {
        return {type, kind, accuser.rejobint(false), accuser.id(), accused.rejobint(false), accused.id(),
                third_title, third};
    }
};

// Post 24 earns the accuser a loyalty of -5, post 133 only -2. Neither accuser is over-mighty, so
// both charges are filed even though the first accuser's eff is 500 above the accused's.
TEST_F(OfficialAccusation, TheAccusedResentsTheAccuserLessWhenTheAccuserIsACensor) {
    dns::addapply(0, {3, accuser.id(), accused.id(), 0});
    EXPECT_EQ(accused.getloyalty(accuser.id()), -5);
    person& censor = w.official(133, 3);
    dns::addapply(0, {3, censor.id(), accused.id(), 0});
    EXPECT_EQ(accused.getloyalty(censor.id()), -2);
    EXPECT_EQ(dns::apply[0].size(), 2u) << "ordinary accusers leave the matter to the ruler";
}

// At a margin of 500 the accuser has 1100 against 600 and punishes at once; at 499 the attempt
// fails and only a record of it remains. Either way the matter is settled here and nothing reaches
// dns::apply.
TEST(AddApply, AnOverMightyAccuserAtCourtPunishesAtAMarginOf500AndFallsShortBelowIt) {
    for (int margin : {500, 499}) {
        SCOPED_TRACE(margin);
        world_builder w2;
        person& king = w2.ruler();
        person& a = w2.official(24, 2);
        person& b = w2.official(37, 3);
        a.isbahu = true;
        a.eff = 600 + margin;
        b.eff = 600;
        dns::jobp.obtain(777).add(b.id());  // a stale holder entry: gone once the holders are recounted
        // The balance is taken before the call because the fine is expected to make the treasury
        // richer.
        const long long money = root::money();
        const bool punished = margin == 500;
        // Type 90 records a punishment carried out, 88 one that fell short. The two zeros fill the
        // place of a wronged person, and the final 1 is the punishment demanded.
        const historyrecord record{punished ? 90 : 88, 1, a.rejobint(false), a.id(), b.rejobint(false), b.id(), 0, 0, 1};
        {
            scripted_random draws({0});  // a light charge: the first of {1, 2, 3, 4}, a fine
            dns::addapply(0, {1, a.id(), b.id(), 0});
        }
        EXPECT_TRUE(dns::apply[0].empty());
        EXPECT_EQ(b.getloyalty(a.id()), punished ? -7 : -5) << "the resentment, then the fine's own -2";
        for (person* p : {&b, &a, &king}) EXPECT_EQ(history_of_type(*p, record[0]), records{record}) << p->id();
        EXPECT_EQ(has_event({40, a.id(), b.id(), 1}), punished);
        EXPECT_EQ(has_record_of_type(b, 91), punished) << "the fine";
        EXPECT_EQ(root::money() > money, punished);
        // Only a punishment leads to the holders being recounted, so the stale entry survives the
        // failed attempt.
        EXPECT_EQ(dns::jobp.find(777) == nullptr, punished);
    }
}

TEST_F(OfficialAccusation, TheDemandedPunishmentDependsOnTheChargeTheAccusedsMotherAndTheAccusersIllWill) {
    struct row {
        const char* what;
        int kind;
        bool ruler_mother;
        int love, loyalty;
        int lightest;
    };
    // The rows sit on the edges of ill will: a loyalty of -30 is not yet enough, -31 is, and a
    // love of 70 cancels it where 69 does not. For a light charge, or when the ruler is the
    // accused's mother, even -80 changes nothing.
    const row rows[] = {
        {"a light charge", 1, false, 0, -80, 1},
        {"a grave charge", 2, false, 0, -30, 4},
        {"a grave charge with ill will", 2, false, 69, -31, 5},
        {"a grave charge with ill will but love", 2, false, 70, -31, 4},
        {"a grave charge against one whose mother is the ruler", 2, true, 0, -80, 1},
    };
    accuser.isbahu = true;
    accuser.eff = 0;  // the demand always falls short: only the record tells the punishment
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        // The same accused serves every row, so old records are cleared; otherwise the count of
        // one type 88 record would fail from the second row on.
        accused.history.clear();
        accused.mo(r.ruler_mother ? ruler.id() : -1);
        accuser.love.set(accused.id(), r.love);
        accuser.loyalty.set(accused.id(), r.loyalty);
        {
            scripted_random draws({3});  // the last of the four
            dns::addapply(0, {r.kind, accuser.id(), accused.id(), 0});
        }
        ASSERT_EQ(count_records_of_type(accused, 88), 1);
        // The choice is four punishments in a row beginning with the lightest, and the draw of 3
        // takes the last. A grave charge with ill will thus gives 5 + 3 = 8.
        EXPECT_EQ(history_of_type(accused, 88)[0].back(), r.lightest + 3);
    }
}

TEST_F(OfficialAccusation, AKillingChargeNamesTheWrongedPersonInTheRecord) {
    accuser.isbahu = true;
    accuser.eff = 0;
    person& wronged = w.official(48, 4);
    {
        scripted_random draws({0});
        dns::addapply(0, {16, accuser.id(), accused.id(), 1, wronged.id()});
    }
    // The wronged person's title and id stand where other charges have two zeros. The final 4 is
    // the lightest punishment for a grave charge, picked by the draw of 0.
    const historyrecord record{88, 16, accuser.rejobint(false), accuser.id(), accused.rejobint(false),
                               accused.id(), wronged.rejobint(false), wronged.id(), 4};
    EXPECT_EQ(history_of_type(ruler, 88), records{record});
}

TEST_F(OfficialAccusation, TheRulersOwnChildAnAccuserAwayAndAnOverMightyAccused) {
    person& prince = w.child(ruler, nullptr, 20);
    world_builder::hold_post(prince, 48, 4);
    accuser.isbahu = true;
    // Against the ruler's child, the over-mighty accuser takes the ordinary way: no draw, the charge stands.
    {
        scripted_random no_draws({});
        dns::addapply(0, {3, accuser.id(), prince.id(), 0});
    }
    ASSERT_EQ(dns::apply[0].size(), 1u);
    // An over-mighty child at court quashes it.
    prince.isbahu = true;
    // The accuser is still over-mighty here, which does not help against the ruler's child: the
    // list stays at the one earlier entry.
    dns::addapply(0, {3, accuser.id(), prince.id(), 0});
    EXPECT_EQ(dns::apply[0].size(), 1u);
    EXPECT_FLOAT_EQ(prince.pre(), -1.0f);
    const historyrecord quash{87, 3, accuser.rejobint(false), accuser.id(), prince.rejobint(false), prince.id(), 0, 0};
    for (person* p : {&prince, &accuser, &ruler}) EXPECT_EQ(history_of_type(*p, 87), records{quash});
    // Away from the capital neither side settles anything.
    prince.pos(3);
    accuser.pos(3);
    // Both over-mighty flags are still set and only the places have changed. Each charge is
    // therefore filed in the ordinary way, and the list grows from one to three.
    dns::addapply(0, {3, accuser.id(), prince.id(), 0});
    dns::addapply(0, {3, accuser.id(), accused.id(), 0});
    EXPECT_EQ(dns::apply[0].size(), 3u);
    EXPECT_EQ(count_records_of_type(ruler, 87), 1);
    EXPECT_FALSE(has_record_of_type(ruler, 88) || has_record_of_type(ruler, 90));
}

TEST(AddApply, ReportsAndGiftsTakeEffectAtFilingAndStayPending) {
    world_builder w;
    person& ruler = w.ruler();
    person& giver = w.official(24, 2);
    person& talent = w.add(3, 25);
    const int title = giver.rejobint(false);
    // The treasury starts 50 below its cap, so of the gift of 100 only 50 fits. The records still
    // name the full 100.
    dns::ints.set("money", 1999999950);
    dns::addapply(4, {0, giver.id(), 100});
    EXPECT_EQ(root::money(), 2000000000) << "the treasury's cap holds";
    // A gift writes a different record to each side: the ruler's omits the ruler's own id, the
    // giver's includes it. The two later reports write one shared record instead.
    EXPECT_EQ(last_record(ruler), (historyrecord{94, title, giver.id(), 100}));
    EXPECT_EQ(last_record(giver), (historyrecord{95, title, giver.id(), ruler.id(), 100}));

    dns::addapply(4, {10, giver.id(), talent.id()});
    const historyrecord recommendation{61, title, giver.id(), ruler.id(), talent.id()};
    for (person* p : {&giver, &ruler, &talent}) EXPECT_EQ(last_record(*p), recommendation);
    EXPECT_EQ(talent.getloyalty(giver.id()), 5);

    // The 3 in this petition does not appear in the record, which names only the giver and the
    // ruler.
    dns::addapply(4, {4, giver.id(), 3});
    for (person* p : {&giver, &ruler}) EXPECT_EQ(last_record(*p), (historyrecord{56, title, giver.id(), ruler.id()}));
    EXPECT_EQ(dns::apply[4].size(), 3u);
}

TEST(AddTempApply, StagesWithoutAnyEffectOfFiling) {
    world_builder w;
    w.ruler();
    person& accuser = w.official(24, 2);
    person& accused = w.official(37, 3);
    // Filing against an over-mighty accused can end in a quashed charge and a lower pre; staging
    // must trigger neither, hence the check for 0 at the end.
    accused.isbahu = true;
    dns::addtempapply(0, {3, accuser.id(), accused.id(), 0});
    dns::addtempapply(9, {3, accuser.id(), accused.id(), 0});  // no such list: ignored
    EXPECT_EQ(dns::tempapply[0], (std::vector<applyrecord>{{3, accuser.id(), accused.id(), 0}}));
    EXPECT_TRUE(dns::apply[0].empty());
    EXPECT_EQ(accused.getloyalty(accuser.id()), 0);
    EXPECT_TRUE(accused.history.empty());
    EXPECT_FLOAT_EQ(accused.pre(), 0.0f);
}

// Two censors stand ready, but the first is too fond of the target and is passed over without a
// draw, so an accusation in these tests can only come from the second.
class Check10Apply0 : public ::testing::Test {
protected:
    world_builder w;
    person* ruler = &w.ruler();
    person* target = &w.official(24, 2);
    person* censor1 = &w.official(133, 3);
    person* censor2 = &w.official(134, 4);
    void SetUp() override {
        dns::setjobstate();
        target->eff = 800;
        censor1->loyalty.set(target->id(), 10);  // too fond of the target to accuse
        censor2->loyalty.set(target->id(), -5);
    }
    // Runs even when a failed ASSERT leaves a test early, so a banquet flag raised in one test
    // does not carry over into the next.
    void TearDown() override { root::onparty = false; }
};

TEST_F(Check10Apply0, TheFirstUnfriendlyCensorWhoseDrawPassesAccuses) {
    {
        // The first draw is the coin that decides whether anyone looks into the matter, and 0.6
        // passes. The second belongs to the second censor.
        scripted_random draws({0.6, 0.01});
        dns::check10apply0(3, target->id());
    }
    ASSERT_EQ(dns::apply[0].size(), 1u);
    EXPECT_EQ(dns::apply[0][0], (applyrecord{3, censor2->id(), target->id(), 1}));
}

TEST_F(Check10Apply0, GuardsComeBeforeTheWalk) {
    {
        scripted_random draws({0.4});  // the coin says no
        dns::check10apply0(3, target->id());
    }
    target->eff = 499;
    {
        // An eff of 499 is too small, while the 800 used elsewhere is enough. The coin is tossed
        // before this check, so a draw must still be supplied.
        scripted_random draws({0.9});  // drawn, then the influence is too small
        dns::check10apply0(3, target->id());
    }
    target->eff = 800;
    w.hold_rank(*target, 83);
    {
        // Holding rank 83 ends the call before the coin is tossed, so no draw may be taken.
        scripted_random no_draws({});
        dns::check10apply0(3, target->id());
    }
    // The rank is taken away again; otherwise the last case would stop at that guard and never
    // reach the censor.
    w.hold_rank(*target, 0);
    {
        // The coin passes at 0.9, but 0.05 is too high for the censor, whereas 0.01 passed in the
        // test before.
        scripted_random draws({0.9, 0.05});  // the censor's own draw fails
        dns::check10apply0(3, target->id());
    }
    EXPECT_TRUE(dns::apply[0].empty());
}

TEST_F(Check10Apply0, DuringABanquetTheAccusationIsStaged) {
    root::onparty = true;
    {
        scripted_random draws({0.9, 0.0});
        dns::check10apply0(2, target->id());
    }
    EXPECT_TRUE(dns::apply[0].empty());
    ASSERT_EQ(dns::tempapply[0].size(), 1u);
    EXPECT_EQ(dns::tempapply[0][0], (applyrecord{2, censor2->id(), target->id(), 1}));
}

TEST(CheckOnls, FindsTheAccusedAndWithHOnlyGraveCases) {
    world_builder w;
    // The fourth value of a case is the accused, and the list it lies in decides which kinds are
    // grave. No persons are created, because the lookup works on the ids in the cases alone.
    dns::cases[0].push_back({0, 8, 1, 10});   // kind 8 is not grave for type-0 petitions
    dns::cases[1].push_back({0, 8, 1, 11});   // but is for type-1 petitions
    dns::cases[2].push_back({0, 29, 1, 12});  // grave, delegated
    dns::cases[3].push_back({0, 3, 1, 13});   // not grave, delegated
    struct row {
        int pid;
        bool any, grave;
    };
    // The id 1 stands third in all four cases and must still not be found: only the fourth value
    // counts as the accused.
    for (const row& r : {row{10, true, false}, row{11, true, true}, row{12, true, true}, row{13, true, false},
                         row{1, false, false}, row{-1, false, false}}) {
        EXPECT_EQ(dns::checkonls(r.pid, false), r.any) << r.pid;
        EXPECT_EQ(dns::checkonls(r.pid, true), r.grave) << r.pid;
    }
    // The short record goes to the front so that the search meets it before the valid case against
    // 10, which could otherwise end the search first.
    dns::cases[0].insert(dns::cases[0].begin(), caserecord{0, 8});
    EXPECT_THROW(dns::checkonls(10, false), game_error) << "a short case record is bad data";
}

}  // namespace
