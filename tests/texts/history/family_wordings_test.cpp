// Wordings of returns and impostors, family life, patrons, courtship and the ends of a reign (types 567 to 914).
#include <gtest/gtest.h>

#include "platform/log.h"
#include "texts/history/composer_fixture.h"
#include "texts/history/history.h"
#include "texts/history/row_table.h"
#include "world/init.h"

namespace {

// Persons: 1 the ruler (sex 4), 2 a man, 3 a woman; 99 is nobody.
class family_wordings : public composer {};

TEST_F(family_wordings, every_type_from_0_to_914_has_a_wording) {
    for (int type = 0; type <= 914; ++type) EXPECT_FALSE(history::wording_table().rows_of(type).empty()) << type;
}

TEST_F(family_wordings, computed_keys_follow_the_stored_values) {
    // 683: the foreign court by the rank, 95 only for the southern one.
    EXPECT_EQ(of({3, 3, 5, 683, 95, 3}).back(), "<eventt6830><dname0><eventt6831><kingdom1>");
    EXPECT_EQ(of({3, 3, 5, 683, 85, 3}).back(), "<eventt6830><dname0><eventt6831><kingdom0>");
    texts.add("pjob94");
    EXPECT_EQ(of({3, 3, 5, 683, 94, 3}).back(), "<eventt6830><dname0><eventt6831><kingdom0>");
    // 622 repeats its k2 when p5 is 2, as written.
    EXPECT_EQ(of({2, 3, 5, 622, 0, 2, 0, 3, 1, 1})[4], "<eventt6221><eventt6222>");
    EXPECT_EQ(of({2, 3, 5, 622, 0, 2, 0, 3, 2, 1})[4], "<eventt6222><eventt6222>");
    // 603 adds five to the outcome; 799 adds one and three.
    EXPECT_EQ(of({2, 3, 5, 603, 0, 2, 1, 0})[2], "<eventt6031><eventt6035>");
    EXPECT_EQ(of({2, 3, 5, 603, 0, 2, 1, 6})[2], "<eventt6031><eventt60311>");
    textsegments r799 = of({2, 3, 5, 799, 0, 2, 0, 3, 1, 0});
    ASSERT_EQ(r799.size(), 9u);
    EXPECT_EQ(r799[6], "<eventt7992>");
    EXPECT_EQ(r799[8], "<eventt7993>");
    // 774 with e = 0 reads its own k0 inside the phrase.
    EXPECT_EQ(of({2, 3, 5, 774, 0, 2, 0, 0, 3})[2], "<eventt7710><eventt7740><eventt7741><job0>");
    // 777 names no relation, so it reads its own k0, not 670's, which a relation word must follow.
    EXPECT_EQ(of({2, 3, 5, 777, 2, 3, 4}), (textsegments{date, "name2", "<eventt7770>", "name3", "<eventt6701><eventt6704>"}));
}

TEST_F(family_wordings, plain_commas_and_the_owner_linked_office) {
    textsegments r671 = of({2, 3, 5, 671, 2, 14, 3});
    ASSERT_EQ(r671.size(), 7u);
    EXPECT_EQ(r671[4], "，");
    EXPECT_EQ(of({2, 3, 5, 780, 0, 2, 0, 3})[2], "，<job0>");
    // 894 as its writer stores it: the owner's rank and the new office.
    EXPECT_EQ(of({2, 3, 5, 894, 1, 2}), (textsegments{date, "name2", "<eventt8940><pjob1><eventt8941><job2>"}));
}

TEST_F(family_wordings, inserted_pieces_grow_the_result) {
    // 568 and 569: [type, title, finder, request kind, title, host, title, found]
    for (int type : {568, 569}) {
        EXPECT_EQ(of({2, 3, 5, type, 0, 2, 1, 0, 3, 0, 3}).size(), 7u) << type;
        EXPECT_EQ(of({2, 3, 5, type, 0, 2, 5, 0, 3, 0, 3}).size(), 9u) << type;
    }
    EXPECT_EQ(of({2, 3, 5, 581, 0, 2, 1, 0, 3, 0, 3, 0, 2}).size(), 9u);
    EXPECT_EQ(of({2, 3, 5, 581, 0, 2, 5, 0, 3, 0, 3, 0, 2}).size(), 11u);
    // 592 and 593: an accusation by kind; kind 16 names a third person.
    EXPECT_EQ(of({2, 3, 5, 592, 3, 0, 2, 0, 3, 0, 2, 4}).size(), 9u);
    EXPECT_EQ(of({2, 3, 5, 592, 16, 0, 2, 0, 3, 0, 2, 4}).size(), 10u);
    EXPECT_EQ(of({2, 3, 5, 593, 3, 0, 2, 0, 3, 0, 2}).size(), 7u);
    EXPECT_EQ(of({2, 3, 5, 593, 16, 0, 2, 0, 3, 0, 2}).size(), 8u);
    // 679 reads the petition to p10.
    const record quashed{2, 3, 5, 679, 0, 2, 0, 3, 0, 2, 0, 3, 0, 2};
    EXPECT_EQ(of(quashed).size(), 9u);
    EXPECT_TRUE(fails(record(quashed.begin(), quashed.end() - 1)));
    // 732 to 746: nine or eleven with the reason, 736 and 737 always seven.
    const record turn{2, 3, 5, 732, 0, 2, 1, 0, 3, 0, 3};
    EXPECT_EQ(of(turn).size(), 9u);
    record hosted = turn;
    hosted[6] = 5;
    EXPECT_EQ(of(hosted).size(), 11u);
    for (int type : {733, 744, 746}) {
        record r = hosted;
        r[3] = type;
        EXPECT_EQ(of(r).size(), 11u) << type;
    }
    for (int type : {743, 745}) {
        record r = hosted;
        r[3] = type;
        EXPECT_EQ(of(r).size(), 13u) << type;
    }
    for (int type : {736, 737}) EXPECT_EQ(of({2, 3, 5, type, 0, 2, -1, 77, 88, 0, 3}).size(), 7u) << type;
}

TEST_F(family_wordings, the_kin_word_of_718_follows_p7) {
    // [718, title, beloved, relation, relative, title, person, kind, grandchild]
    w.add(4);  // 4, a granddaughter
    EXPECT_EQ(of({2, 3, 5, 718, 0, 2, 14, 3, 0, 2, 2, 4})[6], "<de><srela20>");
    EXPECT_EQ(of({2, 3, 5, 718, 0, 2, 14, 3, 0, 2, 3, 4})[6], "<de><srela22>");
    EXPECT_EQ(of({2, 3, 5, 718, 0, 2, 14, 3, 0, 2, 0, 4})[6], "<de><srela15>");
}

TEST_F(family_wordings, a_trial_bargain_reads_in_the_game_table_as_written) {
    // [718, title, beloved, kin code, relative, title, person, head's kin, person], as the family heads write it.
    dns::af = {};
    dns::load_texts();
    w.add(4);  // 4, the person
    auto t = [](const std::string& key) { return dns::af.at(key); };
    struct row {
        int head_kin;
        const char* word;
    };
    for (const row& r : {row{1, "srela15"}, row{2, "srela20"}, row{3, "srela22"}}) {
        const textsegments pieces = of({2, 3, 5, 718, 0, 2, 48, 3, 0, 4, r.head_kin, 4});
        ASSERT_EQ(pieces.size(), 9u) << r.head_kin;
        EXPECT_EQ(pieces[2], t("eventt7170") + t("srela48"));
        EXPECT_EQ(pieces[3], "name3");
        EXPECT_EQ(pieces[6], t("de") + t(r.word)) << r.head_kin;
        EXPECT_EQ(pieces[7], "name4");
        EXPECT_EQ(pieces[8], t("eventt7172"));
    }
}

TEST_F(family_wordings, records_that_name_nobody_compose_where_the_row_only_links) {
    EXPECT_EQ(of({1, 3, 5, 695, 98, 99}), (textsegments{date, "name98", "<eventt6950>", "name99", "<eventt6951>"}));
    const record eight{2, 3, 5, 726, 0, 2, 0, 3, 0, 2, 0, 3};
    EXPECT_EQ(of(eight).size(), 9u);
    EXPECT_TRUE(fails(record(eight.begin(), eight.end() - 1)));
    // 837 never reads its third party.
    EXPECT_EQ(of({2, 3, 5, 837, 2, 3, -1, 3}).size(), 9u);
    // 914: two links, to p1 and p4.
    textsegments r914 = of({2, 3, 5, 914, 2, 1, 0, 3});
    ASSERT_EQ(r914.size(), 5u);
    EXPECT_EQ(r914[1], "name2");
    EXPECT_EQ(r914[3], "name3");
    // The ending story has no date.
    for (int type = 865; type <= 871; ++type) {
        textsegments r = of({2, 3, 5, type, 10013, 2, 0});
        EXPECT_EQ(r[0].find(date), std::string::npos) << type;
    }
}

TEST_F(family_wordings, an_accepted_proposal_passes_what_the_record_holds) {
    auto decree = [&](const record& r) { return of(r).at(3); };
    EXPECT_EQ(decree({2, 3, 5, 817, 0, 2, 4}), "<eventt230><army0><army><eventt231>0<ren>");
    EXPECT_EQ(decree({2, 3, 5, 817, 0, 2, 4, 1}), "<eventt230><army1><army><eventt231>0<ren>");
    EXPECT_EQ(decree({2, 3, 5, 817, 0, 2, 4, 1, 500, 7}), "<eventt230><army1><army><eventt231>500<ren>");
    EXPECT_EQ(of({2, 3, 5, 817, 0, 2, 4}).back(), "<eventt8172><eventt8171>");
    EXPECT_TRUE(fails({2, 3, 5, 817, 0, 2}));
}

TEST_F(family_wordings, a_banquet_petition_names_the_persons_it_holds) {
    // [819, kind, filer's title, filer, title, second, title, third]; nobody is -1 with title 0.
    struct row {
        record r;
        size_t segments;
    };
    const row rows[] = {
        {{1, 3, 5, 819, 7, 0, 2, 0, 3, 0, 2}, 7u},   {{1, 3, 5, 819, 7, 0, 2, 0, 3, 0, -1}, 5u},
        {{1, 3, 5, 819, 7, 0, 2, 0, -1, 0, -1}, 3u}, {{1, 3, 5, 819, 9, 0, 2, 0, 3, 0, -1}, 5u},
        {{1, 3, 5, 819, 11, 0, 2, 0, -1, 0, -1}, 3u}, {{1, 3, 5, 819, 6, 0, 2, 0, -1, 0, -1}, 3u},
        {{1, 3, 5, 819, 0, 0, 2, 0, -1, 0, -1}, 3u},
    };
    for (const row& r : rows) {
        textsegments pieces = of(r.r);
        EXPECT_EQ(pieces.size(), r.segments) << testing::PrintToString(r.r);
        EXPECT_EQ(pieces.back(), "<eventt8190><apply2" + std::to_string(r.r[4]) + "0>");
    }
    texts.add("apply2-10");
    EXPECT_EQ(of({1, 3, 5, 819, -1, 0, 2, 0, 3, 0, 2}).size(), 3u);
}

}  // namespace
