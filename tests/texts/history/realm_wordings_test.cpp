// Wordings of the realm, the fronts, births, punishments of rank, patrons and family life (types 290 to 566).
#include <gtest/gtest.h>

#include "platform/log.h"
#include "texts/history/composer_fixture.h"
#include "texts/history/history.h"
#include "texts/history/row_table.h"

namespace {

// Persons: 1 the ruler (sex 4), 2 a man, 3 a woman; 99 is nobody.
class realm_wordings : public composer {};

// After type 337 the record is an open list of persons, so two of them give two links with a comma
// segment between, and three give five segments after the head. Id 99 has no person behind it and
// still links as name99, while an empty list makes the composition fail.
TEST_F(realm_wordings, arrivals_link_every_person_with_plain_commas_between) {
    EXPECT_EQ(of({1, 3, 5, 337, 2}), (textsegments{date + "<eventt3370>", "name2"}));
    EXPECT_EQ(of({1, 3, 5, 337, 2, 3}), (textsegments{date + "<eventt3370>", "name2", "，", "name3"}));
    EXPECT_EQ(of({1, 3, 5, 337, 2, 3, 99}),
              (textsegments{date + "<eventt3370>", "name2", "，", "name3", "，", "name99"}));
    EXPECT_TRUE(fails({1, 3, 5, 337}));
}

// Calls history::re directly. Each element after the owner is logged, so 8 shows in the trace
// although the composed text has no place for it.
TEST_F(realm_wordings, a_victory_leaves_its_trace_in_the_log_before_it_is_composed) {
    platform::log_capture log;
    EXPECT_EQ(history::re(historyrecord{1, 3, 5, 324, 0, 5, 7, 8}),
              textsegments{date + "<eventt3240><kingdom0><eventt3241>5<eventt3242><kingdom0><eventt3243>7<eventt3244>"});
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"history: 3", "history: 5", "history: 324", "history: 0",
                                                     "history: 5", "history: 7", "history: 8"}));
    log.clear();
    // The trace survives a failed composition: the five elements after the owner are logged as
    // usual, and the !!!! line stands at index 5, where p3 would have been.
    EXPECT_FALSE(history::re(historyrecord{1, 3, 5, 324, 0, 5}));  // no p3
    // Asserted because index 5 is read below; a shorter log would be read past its end.
    ASSERT_GE(log.lines().size(), 6u);
    EXPECT_EQ(log.lines()[0], "history: 3");
    EXPECT_EQ(log.lines()[4], "history: 5");
    EXPECT_EQ(log.lines()[5], "history: !!!!");
}

// Only the value 1 leads to pjob90 here; 0, 2 and -1 share pjob80. This is a choice, not a sum on
// the kingdom number as in type 513.
TEST_F(realm_wordings, the_foreign_court_is_chosen_by_p1) {
    struct row {
        record r;
        std::string last;
    };
    const row rows[] = {
        {{1, 3, 5, 310, 1, 0, 2}, "<eventt3100><pjob90>"},  {{1, 3, 5, 310, 0, 0, 2}, "<eventt3100><pjob80>"},
        {{1, 3, 5, 310, 2, 0, 2}, "<eventt3100><pjob80>"},  {{1, 3, 5, 310, -1, 0, 2}, "<eventt3100><pjob80>"},
        {{1, 3, 5, 312, 1, 2}, "<eventt3121><pjob90><eventt3122>"},
        {{1, 3, 5, 312, 0, 2}, "<eventt3121><pjob80><eventt3122>"},
        {{1, 3, 5, 313, 1, 2}, "<eventt3121><pjob90><eventt3130>"},
        {{1, 3, 5, 313, -1, 2}, "<eventt3121><pjob80><eventt3130>"},
    };
    for (const row& r : rows) EXPECT_EQ(of(r.r).back(), r.last) << testing::PrintToString(r.r);
}

// The last parameter of 342 changes the relation word in the first segment: 3 gives srela17 and 2
// gives srela18.
TEST_F(realm_wordings, spouse_or_betrothed_and_the_missing_parent_by_sex_code) {
    // [342, rebel, partner's title, partner, 2 betrothed or 3 married]
    EXPECT_EQ(of({3, 3, 5, 342, 2, 0, 3, 3})[0], date + "<eventt3420><srela17>");
    EXPECT_EQ(of({3, 3, 5, 342, 2, 0, 3, 3}).back(), "<eventt3423>");
    EXPECT_EQ(of({3, 3, 5, 342, 2, 0, 3, 2})[0], date + "<eventt3420><srela18>");
    // A bearer missing from the registry reads sex code 4 and still gives all five pieces.
    for (int type : {386, 388, 389, 398}) {
        // Title 10013 becomes pjob13 plus the bearer's sex code. Bearer 99 reads code 4, hence
        // pjob13_4 and srela6, while person 2 reads code 3 in the last check and gets srela7.
        textsegments r = of({2, 3, 5, type, 10013, 99, 2});
        ASSERT_EQ(r.size(), 5u) << type;
        EXPECT_EQ(r[0], date + "<pjob13_4>") << type;
        EXPECT_EQ(r[1], "name99") << type;
        EXPECT_NE(r[4].find("<srela6>"), std::string::npos) << type;
        EXPECT_NE(of({2, 3, 5, type, 0, 2, 3})[4].find("<srela7>"), std::string::npos) << type;
    }
}

// Kind 27 has a short wording of its own: filer 2 is not named, accused 3 is linked twice, and the
// decision and punishment only follow at the end of the record.
TEST_F(realm_wordings, an_accusation_at_a_banquet_never_inserts_petition_pieces) {
    // [415, kind, filer's title, filer, accused's title, accused, 0, 0, decision, punishment]
    EXPECT_EQ(of({1, 3, 5, 415, 27, 0, 2, 0, 3, 0, 0, 1, 4}),
              (textsegments{date + "<job0>", "name3", "<apply0270><eventt4150><eventt4151><eventt4153>", "name3",
                            "<punish4>"}));
    for (int kind : {26, 28}) {
        // The neighbouring kinds do insert the petition's pieces. The filer's title and link
        // become segments 1 and 2, and the shared event keys, without apply0270, move from index 2
        // to index 6.
        textsegments r = of({1, 3, 5, 415, kind, 0, 2, 0, 3, 0, 0, 1, 4});
        ASSERT_EQ(r.size(), 9u) << kind;
        EXPECT_EQ(r[1], "<job0>");
        EXPECT_EQ(r[2], "name2");
        EXPECT_EQ(r[6], "<eventt4150><eventt4151><eventt4153>");
    }
}

// Rank 13 takes the sex code as a suffix, so person 2 gives pjob13_3 and the unknown 99 falls back
// to pjob13_4. Other ranks go into the key as they stand, zero and negative ones included.
TEST_F(realm_wordings, demotions_name_the_rank_by_the_persons_sex_only_for_rank_13) {
    // [443, old rank, person, new rank]
    EXPECT_EQ(of({2, 3, 5, 443, 1, 2, 13}).back(), "<eventt4430><pjob13_3>");
    textsegments nobody = of({2, 3, 5, 443, 1, 99, 13});
    EXPECT_EQ(nobody.back(), "<eventt4430><pjob13_4>");
    EXPECT_EQ(nobody[1], "name99");
    EXPECT_EQ(of({2, 3, 5, 443, 1, 99, 12}).back(), "<eventt4430><pjob12>");
    EXPECT_EQ(of({2, 3, 5, 443, 1, 2, 0}).back(), "<eventt4430><pjob0>");
    EXPECT_EQ(of({2, 3, 5, 443, 1, 2, -1}).back(), "<eventt4430><pjob-1>");
    // 446 words the child's rank by its sex code, 514 the widowhood by the survivor's.
    EXPECT_EQ(of({3, 3, 5, 446, 0, 3, 3, 1}).back(), "<eventt4461><pjob13_4><eventt4462>");
    // The key's last digit agrees with the survivor's sex code: person 2 reads 3 and gives
    // eventt5143, person 3 reads 4 and gives eventt5144.
    EXPECT_EQ(of({2, 3, 5, 514, 0, 2}).back(), "<eventt5143>");
    EXPECT_EQ(of({3, 3, 5, 514, 0, 3}).back(), "<eventt5144>");
}

// With no followers, the segment pblank1 fills the place of the list. Otherwise each pair adds two
// segments, a title with a leading space and a link, so two pairs and the head make five.
TEST_F(realm_wordings, followers_come_in_pairs_of_title_and_person) {
    EXPECT_EQ(of({1, 3, 5, 506}), (textsegments{date + "<eventt5060>", "<pblank1>"}));
    EXPECT_EQ(of({1, 3, 5, 506, 10013, 2}), (textsegments{date + "<eventt5060>", " <pjob13_3>", "name2"}));
    textsegments four = of({1, 3, 5, 506, 10013, 2, 10013, 3});
    ASSERT_EQ(four.size(), 5u);
    EXPECT_EQ(four[3], " <pjob13_4>");
    // A title without its person fails the whole composition, even when a complete pair came
    // before it.
    EXPECT_TRUE(fails({1, 3, 5, 506, 10013}));
    EXPECT_TRUE(fails({1, 3, 5, 506, 10013, 2, 10013}));
    EXPECT_TRUE(fails({1, 3, 5, 506, 10013, 99}));  // the person is read strictly
}

// Only 0 picks the betrothed word srela13; 1 and -1 both give srela12. The partner must exist, so
// 99 fails here instead of turning into name99.
TEST_F(realm_wordings, rebel_succession_words_the_partner_by_the_marriage) {
    // [507, rank, dead leader, 1 married or 0 betrothed, partner]
    EXPECT_EQ(of({2, 3, 5, 507, 20, 2, 0, 3})[4], "<de><srela13>");
    EXPECT_EQ(of({2, 3, 5, 507, 20, 2, 1, 3})[4], "<de><srela12>");
    EXPECT_EQ(of({2, 3, 5, 507, 20, 2, -1, 3})[4], "<de><srela12>");
    EXPECT_TRUE(fails({2, 3, 5, 507, 20, 2, 0, 99}));
}

// Both ranks are computed from kingdom p1 as 10 * p1 + 85 and 10 * p1 + 80. Kingdom 2 gives 105
// and 100, kingdom -1 gives 75 and 70. The four keys added first serve those two kingdoms; kingdom
// 0 needs no extra key.
TEST_F(realm_wordings, a_held_child_names_both_foreign_ranks_by_its_kingdom) {
    texts.add("pjob105");
    texts.add("pjob100");
    texts.add("pjob75");
    texts.add("pjob70");
    EXPECT_EQ(of({2, 3, 5, 513, 0, 2, 3})[0], date + "<pjob85>");
    EXPECT_EQ(of({2, 3, 5, 513, 0, 2, 3})[2], "<eventt5130><pjob80>");
    EXPECT_EQ(of({2, 3, 5, 513, 2, 2, 3})[0], date + "<pjob105>");
    EXPECT_EQ(of({2, 3, 5, 513, 2, 2, 3})[2], "<eventt5130><pjob100>");
    EXPECT_EQ(of({2, 3, 5, 513, -1, 2, 3})[2], "<eventt5130><pjob70>");
    EXPECT_EQ(of({2, 3, 5, 513, -1, 2, 3})[0], date + "<pjob75>");
}

// The request kind decides how many pieces are inserted: in both types, kind 5 yields two segments
// more than kind 1.
TEST_F(realm_wordings, inserted_request_pieces_fixed_keys_and_numbers) {
    // 464: [464, ruler, request kind, title, host, title, guest, answer]
    EXPECT_EQ(of({1, 3, 5, 464, 1, 5, 0, 2, 0, 3, 1}).size(), 9u);
    EXPECT_EQ(of({1, 3, 5, 464, 1, 1, 0, 2, 0, 3, 1}).size(), 7u);
    // 547: [547, title, guest, request kind, title, host, office, holder]
    EXPECT_EQ(of({2, 3, 5, 547, 0, 2, 5, 0, 3, 12, 3}).size(), 9u);
    EXPECT_EQ(of({2, 3, 5, 547, 0, 2, 1, 0, 3, 12, 3}).size(), 7u);
    EXPECT_EQ(of({1, 3, 5, 512, 2, 12})[0], date + "<pjob-2>");
    // A zero is printed as a number and not dropped; p1 goes into the kingdom key and p2 is
    // written out.
    EXPECT_EQ(of({1, 3, 5, 560, 0, 0}), textsegments{date + "<kingdom0><eventt5600>0<eventt5601>"});
    EXPECT_EQ(of({1, 3, 5, 560, 1, 12}), textsegments{date + "<kingdom1><eventt5600>12<eventt5601>"});
    // The four parameters appear in record order, first two kingdoms and then two plain numbers.
    EXPECT_EQ(of({1, 3, 5, 566, 1, 0, 0, 12})[0],
              date + "<eventt5660><kingdom1><eventt5661><kingdom0><eventt5662>0<eventt5663>12<eventt5664>");
    // Without a date: 344, 431, 432, 501 to 505.
    EXPECT_EQ(of({2, 3, 5, 431, 7, 7}), textsegments{"<eventt4310>"});
    EXPECT_EQ(of({2, 3, 5, 503}), textsegments{"<eventt5030>"});
    EXPECT_EQ(of({2, 3, 5, 344, 1, 12}), textsegments{"<eventt3440><army1><job12>"});
}

}  // namespace
