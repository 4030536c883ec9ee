// The editor's list panel and its tag, partner and mentor pickers; generation depth.
#include <gtest/gtest.h>

#include "editor/pickers.h"
#include "editor_stage.h"
#include "world/person_json.h"

namespace {

// Rows that are already destroyed can still be among the children, so they are left out. Without
// this a reopened list would seem to hold its old rows as well.
std::vector<std::string> rows(editor_stage& s) {
    std::vector<std::string> names;
    for (const auto& row : s.view("list/rect/content").children())
        if (!row->destroyed()) names.push_back(row->name());
    return names;
}

// The parameter is not const because save is called on the record first. Comparing this text
// before and after an action shows a change in whichever stored field it happened.
std::string text_of(person& p) {
    p.save();
    return write_personjson(p);
}

TEST(pickers, the_tag_list_offers_the_missing_tags_and_a_choice_adds_one_with_its_button) {
    editor_stage s;
    s.cast(1);
    s.start();
    person& p = dns::person_at(1);
    // Every tag but 13 is set directly on the record, past the limit of three that applies when a
    // person is created, so the list has a single row to offer.
    for (int tag = 0; tag < 19; ++tag)
        if (tag != 13) p.tags.add(tag);
    p.pre(50.0f);
    s.click("bt5");
    EXPECT_TRUE(s.ui.is_shown(editor_stage::at("list")));
    EXPECT_EQ(rows(s), (std::vector<std::string>{"bt13"}));
    EXPECT_EQ(s.text("list/rect/content/bt13/Text"), addp::af.at("tag13"));
    s.click("list/rect/content/bt13");
    EXPECT_TRUE(p.tags.contains(13));
    // Adding tag 13 lowers pre by 20, from 50 to 30.
    EXPECT_FLOAT_EQ(p.pre(), 30.0f);
    EXPECT_FALSE(s.ui.is_shown(editor_stage::at("list")));
    EXPECT_NE(s.ui.try_find(editor_stage::at("text15/content/bt13")), nullptr);
    // With all 19 tags held the list still opens, with no rows, and its own button must be able to
    // close it.
    s.click("bt5");
    EXPECT_TRUE(rows(s).empty());
    s.click("list/savebt");
    EXPECT_FALSE(s.ui.is_shown(editor_stage::at("list")));
}

// Of the persons with the other sex code, 4 is partnered with 5 and 6 is ruled out by a loyalty of
// -5, which leaves 2.
TEST(pickers, the_partner_list_leaves_out_the_partnered_and_the_disliked_and_a_choice_touches_only_the_pair) {
    editor_stage s;
    s.cast(6);  // 1, 3, 5 have sex code 4; 2, 4, 6 sex code 3
    s.start();
    person& p = dns::person_at(1);
    dns::person_at(4).par(5);
    dns::person_at(5).par(4);
    p.loyalty.set(6, -5);
    s.click("text8/Button");
    EXPECT_EQ(rows(s), (std::vector<std::string>{"bt2"}));
    EXPECT_EQ(s.text("list/rect/content/bt2/Text"),
              addp::getpersonname(2) + " " + std::to_string(dns::person_at(2).age()) + " 0");

    std::map<int, std::string> before;
    for (auto& [id, q] : dns::persons) before[id] = text_of(*q);
    s.click("list/rect/content/bt2");
    EXPECT_EQ(p.par(), 2);
    EXPECT_EQ(dns::person_at(2).par(), 1);
    EXPECT_EQ(s.text("text8/Button/Text"), addp::getpersonname(2));
    int changed = 0;
    for (auto& [id, q] : dns::persons) changed += text_of(*q) != before[id];
    // The two changed records are 1 and 2, each now naming the other.
    EXPECT_EQ(changed, 2);

    // Now with 6 liked again: a new partner frees 2, which the next list offers again.
    p.loyalty.set(6, 10);
    s.click("text8/Button");
    // The current partner 2 is not offered, since 2 has a partner, and 4 still belongs to 5.
    EXPECT_EQ(rows(s), (std::vector<std::string>{"bt6"}));
    for (auto& [id, q] : dns::persons) before[id] = text_of(*q);
    s.click("list/rect/content/bt6");
    EXPECT_EQ(dns::person_at(2).par(), -1);
    changed = 0;
    for (auto& [id, q] : dns::persons) changed += text_of(*q) != before[id];
    // Three records change this time: 1 and 6 are joined, and the former partner 2 is set back to
    // -1.
    EXPECT_EQ(changed, 3);
    addp::showperson(3);
    s.click("text8/Button");
    EXPECT_EQ(rows(s), (std::vector<std::string>{"bt2"}));
}

TEST(pickers, the_mentor_list_holds_the_strictly_older_and_a_choice_moves_the_pupil) {
    editor_stage s;
    s.cast(4);  // ages 21, 22, 23, 24
    s.start();
    // Person 3 gets the same age as person 1, which is not enough for a mentor, so 2 and 4 remain.
    dns::person_at(3).age(21);
    s.click("text11/Button");
    EXPECT_EQ(rows(s), (std::vector<std::string>{"bt2", "bt4"}));
    s.click("list/rect/content/bt2");
    // The second choice must undo the first: 2 loses the pupil from apps as 4 gains it, or the
    // pupil would be listed under two mentors.
    s.click("text11/Button");
    s.click("list/rect/content/bt4");
    const person& p = dns::person_at(1);
    EXPECT_EQ(p.ma(), 4);
    EXPECT_FALSE(dns::person_at(2).apps.contains(1));
    EXPECT_TRUE(dns::person_at(4).apps.contains(1));
    EXPECT_EQ(s.text("text11/Button/Text"), addp::getpersonname(4));
    addp::showperson(4);
    s.click("text11/Button");
    EXPECT_TRUE(rows(s).empty());
}

TEST(pickers, generation_depth_follows_pure_parent_lines_and_the_own_mentor) {
    editor_stage s;
    s.cast(9);
    s.start();
    // A call replaces all three links, and -1 means no link, so leaving out the last argument also
    // clears a mentor.
    auto link = [](int id, int fa, int mo, int ma = -1) {
        person& p = dns::person_at(id);
        p.fa(fa);
        p.mo(mo);
        p.ma(ma);
    };
    // 4 → 3 → 2 → 1 up the father line; 4's mother 5 has no parents; 6's mentor 7 has a mother line of two (8, 9).
    link(2, 1, -1);
    link(3, 2, -1);
    link(4, 3, 5);
    link(7, -1, 8);
    link(8, -1, 9);
    link(6, -1, -1, 7);
    EXPECT_EQ(addp::regen(1), 0);
    EXPECT_EQ(addp::regen(2), 1);
    // The father line of 4 has three steps and the mother line one, and the longer counts.
    EXPECT_EQ(addp::regen(4), 3);
    // Person 6 has no parents, so the mentor decides: the two steps from 7 over 8 to 9, plus one
    // for the mentor link, make 3.
    EXPECT_EQ(addp::regen(6), 3);
    link(5, -1, -1, 6);  // a mentor without parents gives 1, whatever that mentor's own mentor
    EXPECT_EQ(addp::regen(5), 1);
    // A cycle of father links ends the walk; a missing record ends it too.
    link(1, 3, -1);
    // The walk goes from 3 to 2 to 1 and stops where 1 leads back to 3, after two steps.
    EXPECT_EQ(addp::regen0(3), 2);
    link(9, 77, -1);
    EXPECT_EQ(addp::regen0(9), 0);
}

// In turn the refusals are the same person, an id with no person, and an equal sex code. At the
// end, 2 having another partner is enough, though 3 does not name 2 in return.
TEST(pickers, the_partner_test_of_two_ids) {
    editor_stage s;
    s.cast(3);
    s.start();
    EXPECT_FALSE(addp::checkcanlove0(1, 1));
    EXPECT_FALSE(addp::checkcanlove0(1, 0));
    EXPECT_FALSE(addp::checkcanlove0(1, 3));  // the same sex code
    EXPECT_TRUE(addp::checkcanlove0(1, 2));
    dns::person_at(2).par(3);
    EXPECT_FALSE(addp::checkcanlove0(1, 2));
}

}  // namespace
