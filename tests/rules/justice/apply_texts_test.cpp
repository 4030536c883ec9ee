/*
 * Checks how petitions and reports stored in dns::apply are turned into text. reapplys gives the
 * single line of a list, reapplys1 the pieces of the detail view for a stored entry, and
 * reapplys0, reapplys2, reapply0s and reapply2s build pieces from titles and ids passed directly.
 * The fixture makes each text read as its own key, so the expected strings show which keys were
 * used and in what order. The last test instead loads the game's real table and checks that the
 * keys exist.
 */
#include <gtest/gtest.h>

#include "fixtures/key_texts.h"
#include "fixtures/world_builder.h"
#include "rules/justice/apply_texts.h"
#include "world/dns.h"
#include "world/init.h"
#include "world/names.h"

namespace {

// Persons 1 (the ruler, sex 4), 2 (sex 3) and 3 (sex 4); every text reads as its key in angle brackets.
class apply_texts : public ::testing::Test {
protected:
    // The ids follow the order of creation, and the tests write 1, 2 and 3 as plain numbers in
    // their records. With one entry in each name table, index 0 makes person 2 read LiBai (sex 3)
    // and person 3 LiYu (sex 4).
    void SetUp() override {
        w.ruler();
        w.add(3);
        w.add(4);
        dns::namel = {"Li"};
        dns::namef3 = {"Bai"};
        dns::namef4 = {"Yu"};
        for (int id : {1, 2, 3}) {
            dns::person_at(id).namel(0);
            dns::person_at(id).namef(0);
        }
    }
    // Asks the person for the title, so expected lines don't depend on how a title is worded.
    std::string title(int id) { return dns::person_at(id).rejobints(false); }
    world_builder w;
    key_texts texts;
};

// A key is put together from category, kind and piece: apply0160 is category 0, kind 16, piece 0,
// and apply191 is category 1, kind 9, piece 1. The line for kind 16 gives bare names, while kind 5
// puts the title before the name.
TEST_F(apply_texts, list_lines_by_category_and_kind) {
    dns::apply[0] = {{16, 2, 2, 1, 3}, {5, 2, 3}};
    dns::apply[1] = {{8, 2, 3, 1, 2}, {9, 2, 3, 1, 2}, {12, 2, 3}};
    dns::apply[2] = {{0, -1}, {7, 2, 2, 3}};
    dns::apply[3] = {{12, 2}, {6, 2, 3, 500}};
    EXPECT_EQ(dns::reapplys(0, 0), "<applyt0> LiBai <apply0160> LiYu");
    EXPECT_EQ(dns::reapplys(0, 1), "<applyt0> " + title(3) + "LiYu <apply050>");
    // Kind 8 is listed without its third person although the record holds one.
    EXPECT_EQ(dns::reapplys(1, 0), "<applyt1> " + title(3) + "LiYu <apply180>");
    EXPECT_EQ(dns::reapplys(1, 1), "<applyt1> " + title(3) + "LiYu <apply190> " + title(2) + "LiBai <apply191>");
    EXPECT_EQ(dns::reapplys(2, 0), "<applyt2><apply200>");
    EXPECT_EQ(dns::reapplys(2, 1), "<applyt2> LiBai <he> LiYu <de><apply270>");
    EXPECT_EQ(dns::reapplys(3, 0), "");  // a court request of an unknown kind is not listed
    // The sum of 500 in the record does not appear in the list line; only the detail view shows
    // it.
    EXPECT_EQ(dns::reapplys(3, 1), "<apply360> LiYu <apply362>");
    EXPECT_EQ(dns::reapplys(3, 5), "");  // no such petition
    EXPECT_EQ(dns::reapplys(5, 0), "");
}

TEST_F(apply_texts, reports_list_their_filer_and_vanish_with_him) {
    // Person 9 does not exist in this world and the last report is an empty record; both must give
    // an empty line rather than an error.
    dns::apply[4] = {{0, 2, 300}, {4, 2, 3}, {4, 9, 3}, {}};
    EXPECT_EQ(dns::reapplys(4, 0), title(2) + "LiBai <apply402>");
    EXPECT_EQ(dns::reapplys(4, 1), title(2) + "LiBai <apply411>");
    EXPECT_EQ(dns::reapplys(4, 2), "");
    EXPECT_EQ(dns::reapplys(4, 3), "");
    // A failure (the missing key) leaves the line empty.
    texts.remove("apply402");
    EXPECT_EQ(dns::reapplys(4, 0), "");
}

// The detail of a stored petition equals reapplys0 called with its category, kind and persons,
// where -1 fills the places of the filer and of anyone absent.
TEST_F(apply_texts, detail_descriptions) {
    const int t3 = dns::person_at(3).rejobint(false);
    dns::apply[0] = {{5, 2, 3}};
    dns::apply[1] = {{3, 2, 3}};
    dns::apply[2] = {{0, -1}, {8, 2, 3}};
    dns::apply[3] = {{5, 2, 3, 700}, {6, 2, 3}};
    dns::apply[4] = {{0, 2, 300}, {4, 2, 6}, {10, 2, 3}, {7, 2}};
    EXPECT_EQ(dns::reapplys1(0, 0), dns::reapplys0(0, 5, -1, -1, t3, 3, -1, -1, -1, -1));
    // A petition without its third person passes -1 for it; a court banquet has no persons at all.
    EXPECT_EQ(dns::reapplys1(1, 0), dns::reapplys0(1, 3, -1, -1, t3, 3, -1, -1, -1, -1));
    EXPECT_EQ(dns::reapplys1(1, 0)->back(), "name-1");
    EXPECT_EQ(dns::reapplys1(2, 0), textsegments{"<applyt2><apply200>"});
    EXPECT_EQ(dns::reapplys1(2, 1)->size(), 3u);
    EXPECT_EQ(dns::reapplys1(3, 0), (textsegments{"<apply351>700<apply352>", "name3"}));
    // Unlike the list line, which turns a failure into an empty string, the detail view lets the
    // error through.
    EXPECT_THROW(dns::reapplys1(3, 1), game_error);  // a release or household request without its sum
    std::string filer = title(2);
    // Element 2 of a report changes meaning with the kind: a figure for kind 0, a province for
    // kind 4, a person for kind 10, and kind 7 has none.
    EXPECT_EQ(dns::reapplys1(4, 0), (textsegments{filer, "name2", "<apply400>300<apply401>"}));
    EXPECT_EQ(dns::reapplys1(4, 1), (textsegments{filer, "name2", "<apply440><province6><apply441>"}));
    EXPECT_EQ(dns::reapplys1(4, 2), (textsegments{filer, "name2", "<apply4100>", "name3", "<apply4101>"}));
    EXPECT_EQ(dns::reapplys1(4, 3), (textsegments{filer, "name2", "<apply470>"}));
    EXPECT_FALSE(dns::reapplys1(5, 0));
}

TEST_F(apply_texts, petition_pieces_by_category_and_kind) {
    // Titles follow the sex code of dns::sex: palace rank 13 reads by sex, and -1 counts as sex code 4.
    const int r13 = 10013;
    // After category and kind come pairs of title and id, the filer's first. Title 10013 reads as
    // pjob13 with the sex of the paired id: _3 for person 2, _4 for person 3. A name is a piece of
    // its own; the text between names is joined into one.
    EXPECT_EQ(dns::reapplys0(0, 16, 0, 0, r13, 2, r13, -1, 0, 0),
              (textsegments{"<applyt0><pjob13_3>", "name2", "<apply0160><pjob13_4>", "name-1"}));
    EXPECT_EQ(dns::reapplys0(1, 3, 0, 0, r13, 2, r13, 3, 0, 0),
              (textsegments{"<applyt1><pjob13_3>", "name2", "<apply130><pjob13_4>", "name3"}));
    EXPECT_EQ(dns::reapplys0(1, 6, 0, 0, r13, 2, r13, 3, 0, 0)->back(), "<apply161>");
    EXPECT_EQ(dns::reapplys0(1, 11, 0, 0, r13, 2, r13, 3, 0, 0)->size(), 3u);
    EXPECT_EQ(dns::reapplys0(2, 0, 0, 0, r13, 2, r13, 3, 0, 0), textsegments{"<applyt2><apply200>"});
    EXPECT_EQ(dns::reapplys0(2, 9, 0, 0, r13, 2, r13, 3, 0, 0)->back(), "<de><apply290>");
    EXPECT_EQ(dns::reapplys0(2, 7, 0, 0, r13, 2, r13, 3, 0, 0)->size(), 5u);
    // For a household request the second pair carries no person: title -1 marks it and the id
    // place holds the sum, here 250.
    EXPECT_EQ(dns::reapplys0(3, 6, 0, 0, r13, 2, -1, 250, 0, 0),
              (textsegments{"<apply351>250<apply361>", "name2"}));
    EXPECT_EQ(dns::reapplys0(3, 4, 0, 0, r13, 2, r13, 3, 0, 0)->size(), 5u);
    EXPECT_FALSE(dns::reapplys0(3, 10, 0, 0, r13, 2, r13, 3, 0, 0));
    EXPECT_FALSE(dns::reapplys0(4, 0, 0, 0, r13, 2, r13, 3, 0, 0));

    EXPECT_EQ(dns::reapplys2(3, 0, r13, 3, 0, 0, 0, 0), (textsegments{"<pjob13_4>", "name3", "<apply300>"}));
    // For the same unknown kind reapplys0 returns no value, while reapplys2 throws.
    EXPECT_THROW(dns::reapplys2(3, 10, r13, 3, 0, 0, 0, 0), game_error);
}

// The three pairs are accuser, accused and third person. Kind 5 leaves the third pair out of the
// text even though it is passed; kind 16 adds it after its key.
TEST_F(apply_texts, private_charges_and_banquets) {
    const int r13 = 10013;
    EXPECT_EQ(dns::reapply0s(5, r13, 2, r13, 3, r13, 2),
              (textsegments{"<pjob13_3>", "name2", "<applyt01><pjob13_4>", "name3", "<apply050>"}));
    EXPECT_EQ(dns::reapply0s(16, r13, 2, r13, 3, r13, 2),
              (textsegments{"<pjob13_3>", "name2", "<applyt01><pjob13_4>", "name3", "<apply0160><pjob13_3>",
                            "name2"}));
    EXPECT_EQ(dns::reapply2s(1, r13, 2), textsegments{"<apply210>"});
    EXPECT_EQ(dns::reapply2s(12, r13, 2), (textsegments{"<pjob13_3>", "name2", "<reapply3s1><apply2120>"}));
    EXPECT_EQ(dns::reapply2s(4, r13, 3), (textsegments{"<pjob13_4>", "name3", "<reapply3s><apply240>"}));
}

// Every key a petition or banquet text can read over the kinds of each category is in the game's table.
TEST(apply_text_keys, every_kind_of_every_category_finds_its_keys) {
    // This test runs without the fixture, so it reads the loaded table and not the bracketed keys.
    // A missing key makes a lookup throw, which is what the loops rely on.
    auto saved = std::move(dns::af);
    dns::af = {};
    dns::load_texts();
    // Number of kinds in categories 0 to 3, so the last kind tried in category 3 is 9.
    const int kinds[] = {31, 13, 13, 10};
    for (int type = 0; type < 4; ++type)
        for (int k = 0; k < kinds[type]; ++k)
            EXPECT_NO_THROW(dns::reapplys2(type, k, -1, -1, -1, -1, -1, -1)) << type << " " << k;
    for (int k = 0; k <= 30; ++k) EXPECT_NO_THROW(dns::reapply0s(k, -1, -1, -1, -1, -1, -1)) << k;
    for (int k = 0; k <= 12; ++k) EXPECT_NO_THROW(dns::reapply2s(k, -1, -1)) << k;
    // List lines and reports read these keys, and the loops above call neither reapplys nor
    // reapplys1, so they are looked up by name.
    for (const char* key : {"apply350", "apply360", "apply362", "apply402", "apply411", "apply400", "apply401",
                            "apply440", "apply441", "apply4100", "apply4101"})
        EXPECT_TRUE(dns::af.contains(key)) << key;
    // The table is global, so later tests in the same process need the earlier one back.
    dns::af = std::move(saved);
}

}  // namespace
