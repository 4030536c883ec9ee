// Wordings of the banquets, births, deaths, ranks and bonds (types 88 to 289).
#include <gtest/gtest.h>

#include "fixtures/text_tables.h"
#include "platform/log.h"
#include "texts/history/composer_fixture.h"
#include "texts/history/history.h"
#include "texts/history/row_table.h"

namespace {

// Persons: 1 the ruler (sex 4), 2 a man, 3 a woman; 99 is nobody.
class banquet_wordings : public composer {};

TEST_F(banquet_wordings, a_hosted_banquet_names_as_many_persons_as_its_kind) {
    // [102, host's title, host, kind, title, person, title, person]
    auto pieces = [&](int kind) { return of({2, 3, 5, 102, 0, 2, kind, 0, 3, 0, 2}); };
    EXPECT_EQ(pieces(7).size(), 7u);
    EXPECT_EQ(pieces(7).back(), "<eventt1020><apply270>");
    EXPECT_EQ(pieces(8).size(), 5u);
    EXPECT_EQ(pieces(11).size(), 5u);
    EXPECT_EQ(pieces(12), (textsegments{date + "<job0>", "name2", "<reapply3s2><apply2120>"}));
    for (int kind : {6, 0})
        EXPECT_EQ(pieces(kind).back(), "<eventt1020><apply2" + std::to_string(kind) + "0>") << kind;
    texts.add("apply2130");
    texts.add("apply2-10");
    EXPECT_EQ(of({2, 3, 5, 102, 0, 2, 13}).back(), "<eventt1020><apply2130>");
    EXPECT_EQ(of({2, 3, 5, 102, 0, 2, -1}).back(), "<eventt1020><apply2-10>");
    // Kind 7 reads its third person: a record that stops before it fails; a single-person kind does not.
    EXPECT_TRUE(fails({2, 3, 5, 102, 0, 2, 7, 0, 3}));
    EXPECT_EQ(of({2, 3, 5, 102, 0, 2, 3}).size(), 3u);
}

TEST_F(banquet_wordings, a_contest_key_adds_four_to_the_kind_before_it_becomes_text) {
    // [152, title, guest, title, rival, kind]
    EXPECT_EQ(of({2, 3, 5, 152, 0, 2, 0, 3, 0})[4], "<eventt1521><eventt1524><eventt1522>");
    texts.add("eventt15210");
    EXPECT_EQ(of({2, 3, 5, 152, 0, 2, 0, 3, 6})[4], "<eventt1521><eventt15210><eventt1522>");
    EXPECT_EQ(of({2, 3, 5, 153, 0, 2, 0, 3, 1}).back(), "<eventt1521><eventt1525><eventt1530>");
}

TEST_F(banquet_wordings, a_demand_that_falls_short_links_the_accused_twice_and_type_90_borrows_its_keys) {
    // [88, kind, accuser's title, accuser, accused's title, accused, 0, 0, punishment]
    const record demand{1, 3, 5, 88, 3, 0, 2, 0, 3, 0, 0, 4};
    textsegments r88 = of(demand);
    ASSERT_EQ(r88.size(), 13u);  // the accusation gives five pieces
    EXPECT_EQ(r88[6], "<eventt880>");
    EXPECT_EQ(r88[7], "name2");
    EXPECT_EQ(r88[9], "name3");
    EXPECT_EQ(r88[10], "<eventt883><punish4><eventt884>");
    EXPECT_EQ(r88[11], "name3");
    // The accuser linked even when accuser and accused are one person.
    textsegments same = of({1, 3, 5, 88, 3, 0, 3, 0, 3, 0, 0, 4});
    EXPECT_EQ(same[7], "name3");
    EXPECT_EQ(same[9], "name3");

    record punished = demand;
    punished[3] = 90;
    textsegments r90 = of(punished);
    EXPECT_EQ(r90.back(), "<eventt883><punish4>");
    for (const std::string& piece : r90) EXPECT_EQ(piece.find("<eventt90"), std::string::npos) << piece;
}

TEST_F(banquet_wordings, records_fail_as_a_whole_at_their_last_parameter_or_strict_person) {
    // [168, title, guest, request kind, title, host, 0, title, friend, title, friend]
    const record intro{2, 3, 5, 168, 0, 2, 1, 0, 0, 0, 3, 0, 2};
    EXPECT_EQ(of(intro).size(), 8u);
    EXPECT_TRUE(fails(record(intro.begin(), intro.end() - 1)));
    // 143 titles its guest tolerantly; 130 reads its person strictly.
    EXPECT_EQ(of({2, 3, 5, 143, 10013, 99, 1, 0, 0, 0, 3})[1], "name99");
    EXPECT_EQ(of({2, 3, 5, 143, 10013, 99, 1, 0, 0, 0, 3})[0], date + "<pjob13_4>");
    EXPECT_TRUE(fails({2, 3, 5, 130, 0, 99, 0, 3}));
    EXPECT_EQ(of({2, 3, 5, 130, 0, 2, 0, 3}).size(), 4u);
}

TEST_F(banquet_wordings, a_friend_or_a_quarrel_names_the_other_guest_before_the_banquet_in_either_stored_layout) {
    // [162 or 164, title, guest, title, other guest, kind, host's title, host]; older builds stored the banquet's
    // three fields before the other guest.
    int host = w.add().id();
    while (host <= 12) host = w.add().id();  // an older record is told by a host id no kind can be
    for (int type : {162, 164}) {
        const std::string k0 = "<eventt" + std::to_string(type) + "0>";
        const textsegments hostless{date + "<job0>", "name2", "<he><job0>", "name3", "<eventt1010>", "<apply210>", k0};
        EXPECT_EQ(of({2, 3, 5, type, 0, 2, 0, 3, 1, 0, -1}), hostless) << type;
        EXPECT_EQ(of({2, 3, 5, type, 0, 2, 1, 0, -1, 0, 3}), hostless) << type;
        const textsegments hosted{date + "<job0>", "name2", "<he><job0>", "name3", "<eventt1010>", "<job0>",
                                  "name" + std::to_string(host), "<reapply3s><apply270>", k0};
        EXPECT_EQ(of({2, 3, 5, type, 0, 2, 0, 3, 7, 0, host}), hosted) << type;
        EXPECT_EQ(of({2, 3, 5, type, 0, 2, 7, 0, host, 0, 3}), hosted) << type;
    }
}

TEST_F(banquet_wordings, contest_grades_ranks_and_places) {
    // 129 titles p3 with p2 and reads p1 only for the grade.
    EXPECT_EQ(of({3, 3, 5, 129, 4, 10013, 2, 3}),
              (textsegments{date + "<pjob13_3>", "name2", "<eventt1290><pevent1104><eventt1291>", "name3"}));
    // 173: the rank text follows the date directly.
    EXPECT_EQ(of({3, 3, 5, 173, 5, 3, 2})[0], date + "<pjob5>");
    // 236 names any place through the province namer: kingdoms for 20 and 30.
    EXPECT_EQ(of({2, 3, 5, 236, 20}), textsegments{date + "<eventt2360><kingdom0>"});
    EXPECT_EQ(of({2, 3, 5, 236, 30}), textsegments{date + "<eventt2360><kingdom1>"});
    EXPECT_EQ(of({2, 3, 5, 236, 3}), textsegments{date + "<eventt2360><province3>"});
    // 199, an origin, has no date.
    EXPECT_EQ(of({2, 3, 5, 199, 3, 4, 2}), textsegments{"<eventt10><province3><eventt1990><province4><eventt1992>"});
    // 226 words the child's rank by its sex code, 4 for nobody.
    EXPECT_EQ(of({3, 3, 5, 226, 0, 3, 2})[2], "<eventt2260><pjob13_3><eventt2261>");
    textsegments nobody = of({3, 3, 5, 226, 0, 3, 99});
    EXPECT_EQ(nobody[2], "<eventt2260><pjob13_4><eventt2261>");
    EXPECT_EQ(nobody[3], "name99");
}

TEST_F(banquet_wordings, a_birth_of_unknown_parentage_names_the_missing_parent_by_the_bearers_sex) {
    struct row {
        int type;
        std::string opening;
        std::string middle;
    };
    const row rows[] = {{192, "<eventt3960>", "<eventt3980>"},
                        {209, "<eventt3720>", "<eventt3860>"},
                        {210, "<eventt3960>", "<eventt3880>"},
                        {211, "<eventt3720>", "<eventt3880>"}};
    for (const row& r : rows) {
        const std::string close = r.middle.substr(0, r.middle.size() - 2) + "1>";
        EXPECT_EQ(of({2, 3, 5, r.type, 0, 2, 3})[2], r.opening + "<szi4>" + r.middle + "<srela7>" + close) << r.type;
        EXPECT_EQ(of({2, 3, 5, r.type, 0, 3, 2})[2], r.opening + "<szi3>" + r.middle + "<srela6>" + close) << r.type;
        textsegments nobody = of({2, 3, 5, r.type, 10013, 99, 2});
        EXPECT_EQ(nobody[0], date + "<pjob13_4>") << r.type;
        EXPECT_EQ(nobody[1], "name99") << r.type;
        EXPECT_NE(nobody[2].find("<srela6>"), std::string::npos) << r.type;
        EXPECT_TRUE(fails({2, 3, 5, r.type, 0, 2, 99})) << r.type;  // the child is read strictly
    }
}

TEST_F(banquet_wordings, a_rebels_partner_is_worded_as_spouse_or_betrothed_by_p4) {
    for (int type : {275, 283}) {
        const std::string t = std::to_string(type);
        // [type, rebel, partner's title, partner, 2 betrothed or 3 married]
        EXPECT_EQ(of({3, 3, 5, type, 2, 0, 3, 3})[0], date + "<eventt" + t + "0><srela17>") << type;
        EXPECT_EQ(of({3, 3, 5, type, 2, 0, 3, 3}).back(), "<eventt" + t + "3>") << type;
        EXPECT_EQ(of({3, 3, 5, type, 2, 0, 3, 2})[0], date + "<eventt" + t + "0><srela18>") << type;
        EXPECT_EQ(of({3, 3, 5, type, 2, 0, 3, 2}).back(), "<eventt" + t + "2>") << type;
        for (int p4 : {3, 2}) EXPECT_TRUE(fails({3, 3, 5, type, 99, 0, 3, p4})) << type;
    }
}

TEST_F(banquet_wordings, inserted_request_pieces_set_the_segment_count) {
    // 202: [202, request kind, title, host, title, a, title, b, title, c]
    EXPECT_TRUE(fails({1, 3, 5, 202, 1, 0, 2, 0, 2, 0, 3, 0}));
    for (int kind : {0, 1, 2}) EXPECT_EQ(of({1, 3, 5, 202, kind, 0, 2, 0, 2, 0, 3, 0, 2}).size(), 9u) << kind;
    textsegments hosted = of({1, 3, 5, 202, 5, 0, 2, 0, 2, 0, 3, 0, 2});
    ASSERT_EQ(hosted.size(), 11u);
    EXPECT_EQ(hosted[0], date + "<eventt1010>");
    EXPECT_EQ(hosted[2], "name2");
    EXPECT_EQ(hosted[3], "<reapply3s><apply250>");
    // 196: [196, title, guest, request kind, title, host]
    EXPECT_EQ(of({2, 3, 5, 196, 0, 2, 1, 0, 3}),
              (textsegments{date + "<job0>", "name2", "<eventt1010>", "<apply210>", "<eventt1960>"}));
    textsegments r196 = of({2, 3, 5, 196, 0, 2, 5, 0, 3});
    ASSERT_EQ(r196.size(), 7u);
    EXPECT_EQ(r196[2], "<eventt1010>");
    EXPECT_EQ(r196[4], "name3");
    EXPECT_EQ(r196[6], "<eventt1960>");
    // 201 links p4 as its sixth and tenth segment.
    textsegments r201 = of({2, 3, 5, 201, 1, 0, 2, 3, 0, 2});
    ASSERT_EQ(r201.size(), 11u);
    EXPECT_EQ(r201[5], "name3");
    EXPECT_EQ(r201[9], "name3");
}

// In the game's own table: a host shamed at a feast (type 103) is told of by what went wrong among the guests
// (reason 1 a commotion, 2 a proposal, 3 an affair found out), never as a feast the guests stayed away from.
TEST(banquet_lines, a_shamed_hosts_line_tells_what_went_wrong_not_that_the_guests_stayed_away) {
    load_text_tables();
    for (int reason : {1, 2, 3}) {
        const std::string& line = dns::af.at("eventt103" + std::to_string(reason));
        EXPECT_EQ(line.find("无人"), std::string::npos) << reason << " " << line;
        EXPECT_EQ(line.find("寥寥"), std::string::npos) << reason << " " << line;
    }
}

}  // namespace
