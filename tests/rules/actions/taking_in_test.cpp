/*
 * Walks through the outcomes of asking a person to become the ruler's consort, and through the
 * jealousy of those who watch. takewife_answer tells the outcome beforehand without changing
 * anything; takewife then spends points, moves the person, and writes records and loyalty. The
 * cases are built so that a person often fits several rules, which pins down the order in which
 * they are tried. The helpers from action_world supply the ruler, the courtiers and the pleading
 * child.
 */
#include "rules/actions/taking_in.h"

#include <functional>
#include <vector>

#include "fixtures/highest_random.h"
#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "platform/random.h"
#include "action_world.h"

namespace {

class taking_in : public action_world {
protected:
    // Holds post job at rank 0 with the prestige that gives it influence eff (posts 24 and 28 weigh 500 and 200).
    static void influential(person& p, int job, float prestige) {
        // Influence is the post's weight times prestige over 100, so post 24 with a prestige of
        // 99.8 gives 500 * 0.998 = 499, just under the limit of 500 tested below.
        world_builder::hold_post(p, job, 0);
        p.pre(prestige);
    }
    // Betrothed to another, loving the ruler at love and the betrothed at partner_love.
    person& betrothed(int love, int partner_love, bool devoted = false) {
        // Both people name each other as partner, and waitm marks the tie as a betrothal. A
        // devoted person, tag 11, stays bound even at a love of 70, which frees anyone else.
        person& p = courtier(love);
        person& q = w.add(4, 25);
        p.par(q.id());
        q.par(p.id());
        p.waitm(6);
        if (partner_love) p.addlove(q.id(), partner_love, true);
        if (devoted) p.tags.add(11);
        return p;
    }
    // Both parts are needed: the tag for the pregnancy, and par0 to name the ruler as the one
    // responsible.
    person& pregnant_by_ruler(person& p) {
        p.tags.add(18);
        p.par0(ruler.id());
        return p;
    }
};

TEST_F(taking_in, EveryOutcomeFromTheRules) {
    struct take_case {
        const char* what;
        int type;
        std::function<person&()> make;
        int outcome;
        int record;      // the record written to the person, 0 none
        // Taking in changes the title, so it matters whether a record is written before or after
        // the change.
        bool new_title;  // the record carries the title after the taking-in
        int gain;        // loyalty toward the ruler, as stored
    };
    const take_case cases[] = {
        {"disloyal, with a loyal father accused: the relative rule first", 6,
         [&]() -> person& { return pleading_for_father(-20); }, 0, 247, false, 0},
        {"over-mighty and pregnant by the ruler", 19,
         [&]() -> person& {
             // Over-mighty comes before the pregnancy, which would otherwise give outcome 2 as in
             // a later row.
             person& p = w.official(14, 3);
             p.isbahu = true;
             return pregnant_by_ruler(p);
         },
         1, 0, false, 0},
        {"of rank 3", 19, [&]() -> person& { return w.official(14, 3); }, 1, 0, false, 0},
        {"pregnant by the ruler, an official: the gain from office 0", 19,
         [&]() -> person& {
             // Post 24 with a prestige of 0 gives an influence of 0, and therefore the full gain
             // of 15 in spite of the office.
             person& p = courtier();
             influential(p, 24, 0);
             return pregnant_by_ruler(p);
         },
         2, 250, true, 15},
        {"betrothed, devoted", 19, [&]() -> person& { return betrothed(70, 0, true); }, 3, 0, false, 0},
        {"betrothed, loving the betrothed more than the ruler", 19, [&]() -> person& { return betrothed(10, 60); }, 3,
         0, false, 0},
        {"betrothed, loving the ruler at 70: not bound", 19, [&]() -> person& { return betrothed(70, 60); }, 6, 251,
         true, 15},
        {"married to another, loving the ruler", 19,
         [&]() -> person& {
             // Love of 90 does not help, because an existing marriage is checked before love for
             // the ruler.
             person& p = courtier(90);
             w.spouse(p);
             return p;
         },
         4, 0, false, 0},
        {"influence 200 offered rank 6", 6,
         [&]() -> person& {
             // 200 * 100 / 100 = 200, which is too much for an offer of rank 6 and costs 5
             // loyalty. The next row offers the same person rank 19 and is accepted, with a gain
             // of only 1.
             person& p = courtier();
             influential(p, 28, 100);
             return p;
         },
         5, 0, false, -5},
        {"influence 200 offered rank 19 goes on", 19,
         [&]() -> person& {
             person& p = courtier();
             influential(p, 28, 100);
             return p;
         },
         13, 818, false, 1},
        {"loves the ruler", 6, [&]() -> person& { return courtier(70); }, 6, 251, true, 1},
        {"has shared the bed, love 50", 19,
         [&]() -> person& {
             // Flag 5 lowers the love needed: 50 leads to the same outcome as 70 does without it.
             person& p = courtier(50);
             p.addflag(5);
             return p;
         },
         6, 251, true, 15},
        {"in love with another", 19,
         [&]() -> person& {
             person& p = courtier(40);
             p.addlove(w.add(4, 25).id(), 70, true);
             return p;
         },
         7, 0, false, 0},
        {"of rank 7", 19, [&]() -> person& { return w.official(20, 7); }, 9, 0, false, 0},
        {"influence 499 with loyalty 30", 19,
         [&]() -> person& {
             person& p = courtier();
             influential(p, 24, 99.8f);
             return p;
         },
         13, 818, false, 1},
        {"influence 499 with a father of loyalty 29", 19,
         [&]() -> person& {
             // The same influence of 499 passes in the row above, so the father's loyalty of 29 is
             // what turns the answer into a refusal.
             person& p = with_father(29);
             influential(p, 24, 99.8f);
             return p;
         },
         9, 0, false, 0},
        {"influence 500 with loyalty 30", 19,
         [&]() -> person& {
             // Exactly 500 is refused even with the loyalty of 30 that was enough at 499.
             person& p = courtier();
             influential(p, 24, 100);
             return p;
         },
         9, 0, false, 0},
        {"an attendant of character 0 with love 99", 19,
         [&]() -> person& {
             // For an attendant, character 0 refuses even at a love of 99, while character 1 in
             // the next row accepts at 70.
             person& p = courtier(99);
             world_builder::hold_post(p, 9, 0);
             p.cha(0);
             return p;
         },
         10, 0, false, 0},
        {"an attendant of character 1 with love 70", 19,
         [&]() -> person& {
             person& p = courtier(70);
             world_builder::hold_post(p, 9, 0);
             p.cha(1);
             return p;
         },
         11, 251, true, 15},
        {"disloyal", 19,
         [&]() -> person& {
             // A loyalty of -1 outweighs a love of 90, so disloyalty is tried before love. The
             // first row shows that the plea for a relative comes earlier still.
             person& p = courtier(90);
             p.setloyalty(ruler.id(), -1, false, true);
             return p;
         },
         12, 75, false, 0},
        {"consents, a father on record", 19, [&]() -> person& { return with_father(50); }, 8, 252, false, 15},
        {"consents, no parents on record", 19, [&]() -> person& { return courtier(); }, 13, 818, false, 15},
    };
    for (const take_case& c : cases) {
        person& p = c.make();
        dns::cliveperson(false);
        // Set again for each row, because a successful taking-in spends 2 points and leaves 8.
        root::sethp(10);
        // Read before the taking-in, for records such as 247, 252 and 818 that carry the old
        // title.
        const int title_before = p.rejobint(false);
        const int stored = loyalty(p);
        // Asked beforehand, the person gives the same answer and nothing changes.
        const int stored_love = p.getlove(ruler.id());
        const auto records_before = p.history.size();
        const int rank_before = p.pjob();
        // The answer must match what takewife returns below, and the checks after it cover points,
        // feelings, history and rank, so asking can be repeated freely.
        EXPECT_EQ(actions::takewife_answer(c.type, p.id()), c.outcome) << c.what;
        EXPECT_EQ(root::hp(), 10) << c.what;
        EXPECT_EQ(loyalty(p), stored) << c.what;
        EXPECT_EQ(p.getlove(ruler.id()), stored_love) << c.what;
        EXPECT_EQ(p.history.size(), records_before) << c.what;
        EXPECT_EQ(p.pjob(), rank_before) << c.what;
        const int outcome = actions::takewife(c.type, p.id());
        ASSERT_EQ(outcome, c.outcome) << c.what;
        const bool taken = actions::takes_in(outcome);
        EXPECT_EQ(root::hp(), taken ? 8 : 10) << c.what;
        // Rank and partner must both match exactly when the person is taken in, so a refusal that
        // moved the person would fail here too.
        EXPECT_EQ(p.pjob() == c.type && p.par() == ruler.id(), taken) << c.what;
        EXPECT_EQ(loyalty(p) - stored, c.gain) << c.what;
        if (c.record == 0) {
            for (int type : {247, 250, 251, 252, 818, 75}) EXPECT_TRUE(history_of_type(p, type).empty()) << c.what;
            continue;
        }
        const auto records = history_of_type(p, c.record);
        // An assertion that stops the test, since the lines below index the first record.
        ASSERT_EQ(records.size(), 1u) << c.what;
        const int title = c.new_title ? p.rejobint(false) : title_before;
        EXPECT_EQ(records[0][1], title) << c.what;
        EXPECT_EQ(records[0][2], p.id()) << c.what;
        // A record of a refusal, such as 75, need not end with the rank offered, so the last value
        // is checked only for those taken in.
        if (taken) {
            EXPECT_EQ(records[0].back(), c.type) << c.what;
        }
    }
}

TEST_F(taking_in, TheRelativesRecordNamesTheRelativeAndThePersonPleadsForIt) {
    person& p = pleading_for_father(30);
    dns::cliveperson(false);
    // Taken before the call because record 247 holds the title from before the change, and the
    // same call alters it.
    const int title = p.rejobint(false);
    ASSERT_EQ(actions::takewife(6, p.id()), 0);
    EXPECT_EQ(p.pfami(), p.fa());
    EXPECT_EQ(history_of_type(p, 247), (std::vector<std::vector<int>>{{247, title, p.id(), 6, p.fa(), 6}}));
    // Taken in: the ruler's record of it.
    EXPECT_EQ(history_of_type(ruler, 249).size(), 1u);
}

TEST_F(taking_in, WithoutThePointsNothingHappens) {
    person& p = courtier(80);
    // One point short of the cost of 2. The call returns its own code, distinct from every outcome
    // in the table, and leaves rank and points alone.
    root::sethp(1);
    EXPECT_STREQ(actions::takewife_refusal(1), "nohp");
    EXPECT_EQ(actions::takewife_refusal(2), nullptr);
    EXPECT_EQ(actions::takewife(6, p.id()), actions::takewife_nohp);
    EXPECT_EQ(p.pjob(), 0);
    EXPECT_EQ(root::hp(), 1);
}

// Loyalty falls by the first draw, love by the second, for each bystander in the order present.
TEST_F(taking_in, TheBystandersWhoLoveTheRulerOrArePartneredToHimAreJealous) {
    person& p = courtier(80);
    person& lover = courtier(75);
    lover.cha(1);
    person& partner = w.spouse(ruler, 2);
    partner.tags.add(16);
    // Just below the love of 70 that counts as loving the ruler, and not his partner, so this
    // bystander stays unmoved.
    person& cool = courtier(69);
    const int lover_loyalty = loyalty(lover), partner_loyalty = loyalty(partner), cool_loyalty = loyalty(cool);
    // The person taken in loves the ruler at 80 but is never jealous of herself, so being alone
    // gives an empty list.
    EXPECT_TRUE(actions::jealousy(p.id(), ruler.id(), {p.id()}).empty());
    EXPECT_TRUE(actions::jealousy(p.id(), ruler.id(), {p.id(), cool.id()}).empty());
    // Two draws for each jealous bystander: -14 and -6 go to the lover, -5 and -1 to the partner.
    // The person taken in and the cool one stand between them in the list, and a draw spent on
    // either would shift the partner's numbers.
    scripted_random script({-14, -6, -5, -1});
    const auto jealous = actions::jealousy(p.id(), ruler.id(), {lover.id(), p.id(), cool.id(), partner.id()});
    ASSERT_EQ(jealous.size(), 2u);
    EXPECT_EQ(jealous[0].id, lover.id());
    EXPECT_EQ(jealous[0].line, 426);
    EXPECT_EQ(jealous[1].id, partner.id());
    // The partner carries tag 16, the speech defect, so the line is the same 1107 that the
    // greetings use for it.
    EXPECT_EQ(jealous[1].line, 1107);
    EXPECT_EQ(loyalty(lover), lover_loyalty - 14);
    EXPECT_EQ(lover.getlove(ruler.id()), 75 - 6);
    EXPECT_EQ(loyalty(partner), partner_loyalty - 5);
    EXPECT_EQ(loyalty(cool), cool_loyalty);
}

}  // namespace
