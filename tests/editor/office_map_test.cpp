// The office map, the automatic appointment and the office picker.
#include <gtest/gtest.h>

#include "editor/office_map.h"
#include "editor_stage.h"
#include "platform/log.h"
#include "world/office_chart.h"

namespace {

using row5 = std::array<int, 5>;  // level, weight, score, seats, grade

// A small chart of its own: the tests read positions and counts against it, not the game's real chart. The real
// one comes back when the test ends.
struct real_chart_after {
    // Restoring in a destructor also covers a failed ASSERT, which returns from the test early. A
    // small chart left behind would change what the picker test below reads, since that one works
    // on the real posts.
    ~real_chart_after() { dns::setjobstate(); }
};
// The caller has to keep the result in a named variable, because a discarded temporary would
// restore the real chart at the end of that very statement. The empty return builds the guard
// directly in the caller's variable, so its destructor runs once, when the test's scope ends. The
// posts are replaced as a whole: a code not passed in has no entry in jobstate.
[[nodiscard]] real_chart_after small_chart(std::vector<std::vector<std::vector<int>>> departments, std::vector<std::pair<int, row5>> posts) {
    dns::jobc = std::move(departments);
    dns::index_jobc();
    dns::jobstate.clear();
    for (const auto& [code, entry] : posts) dns::jobstate.set(code, entry);
    return {};
}

platform::ui::vec2 at_pos(editor_stage& s, const std::string& name) {
    return s.view("jobmap/content/" + name).position();
}

// Columns lie 330 apart, so post 13 is centred at (20 + 350) / 2 = 185, while 18, a single post
// below the wide rows, stays at the left edge, 20. A row of one-seat posts moves y down by 115
// (-127 to -242, -457 to -572). The row of 14 and 15 takes 215, because 14 has three seats. Each
// title stands 10 to the left of its department's first post.
TEST(office_map, the_layout_centres_single_posts_over_the_widest_row_and_steps_rows_by_their_seats) {
    editor_stage s;
    s.cast(2);
    s.start();
    const auto chart = small_chart({{}, {{13}, {14, 15}, {16, 17}, {18}}, {{19}}},
                {{0, {0, 0, 0, 0, 0}}, {13, {3, 10, 0, 1, 0}}, {14, {4, 10, 0, 3, 0}}, {15, {4, 10, 0, 1, 0}},
                 {16, {5, 5, 0, 1, 0}}, {17, {5, 5, 0, 1, 0}}, {18, {5, 5, 0, 1, 0}}, {19, {3, 10, 0, 2, 0}}});
    s.click("jobbt");
    EXPECT_TRUE(s.ui.is_shown(editor_stage::at("jobmap")));
    const std::vector<std::pair<std::string, platform::ui::vec2>> expected{
        {"t1", {175, -24}},     {"jbt13", {185, -127}}, {"jbt14", {20, -242}},  {"jbt15", {350, -242}},
        {"jbt16", {20, -457}},  {"jbt17", {350, -457}}, {"jbt18", {20, -572}},  {"t2", {730, -24}},
        {"jbt19", {740, -127}},
    };
    for (const auto& [name, pos] : expected) {
        EXPECT_FLOAT_EQ(at_pos(s, name).x, pos.x) << name;
        EXPECT_FLOAT_EQ(at_pos(s, name).y, pos.y) << name;
    }
    // A seat takes 50, so three seats give 150. The two seats beyond the first are also the extra
    // 100 in that row's step.
    EXPECT_FLOAT_EQ(s.view("jobmap/content/jbt14/content").height(), 150.0f);
    // The chart's own extent plus the corner bar's room (600 + 30 wide, 110 + 30 high).
    EXPECT_FLOAT_EQ(s.view("jobmap/content").width(), 1060.0f + 630.0f);
    EXPECT_FLOAT_EQ(s.view("jobmap/content").height(), 761.0f + 140.0f);
    s.click("jobmap/backbt");
    EXPECT_FALSE(s.ui.is_shown(editor_stage::at("jobmap")));
}

// Post 19 has two seats but three holders, so its caption must read 3/2: the count is not cut to
// the seats. The button of holder 2 drops the fraction of the skill, 50.5 showing as 50.
TEST(office_map, captions_and_titles_show_holders_and_a_holder_click_removes_one) {
    editor_stage s;
    s.cast(5);
    s.start();
    const auto chart = small_chart({{}, {{13}}, {{19}}}, {{0, {0, 0, 0, 0, 0}}, {13, {3, 10, 0, 1, 0}}, {19, {3, 10, 0, 2, 0}}});
    // The loyalty shown and summed is the one toward person 1, so it is stored under key 1.
    auto official = [](int id, float skill, int loyalty) {
        person& p = dns::person_at(id);
        p.job(19);
        p.skill0(skill);
        p.loyalty.set(1, loyalty);
    };
    dns::person_at(1).job(1);  // the ruler, whose post lies outside this chart
    official(2, 50.5f, 40);
    official(4, 30, 20);
    dns::person_at(5).live(false);  // the dead keep their office and are listed
    official(5, 0, 0);
    s.click("jobbt");
    EXPECT_EQ(s.text("jobmap/content/jbt19/Text"), addp::af.at("job19") + " " + addp::af.at("n3") + "品 3/2");
    EXPECT_EQ(s.text("jobmap/content/jbt13/Text"), addp::af.at("job13") + " " + addp::af.at("n3") + "品 0/1");
    EXPECT_EQ(s.text("jobmap/content/jbt19/content/jnamebt2/Text"),
              addp::rename(2) + " " + addp::af.at("skill0") + "50 " + addp::af.at("loyalty") + "40");
    const std::string joba = "\n" + addp::af.at("joba0");
    EXPECT_EQ(s.text("jobmap/content/t1/Text"), addp::af.at("jobt1") + joba + "0% " + addp::af.at("joba1") + "0%");
    // (50.5 + 30) × 10 over 2 seats × 10 × 100; (40 + 20) × 10 likewise.
    EXPECT_EQ(s.text("jobmap/content/t2/Text"), addp::af.at("jobt2") + joba + "40% " + addp::af.at("joba1") + "30%");

    platform::log_capture log;
    // With three holders on two seats the post counts as full, and a click on it ends in this
    // message.
    s.click("jobmap/content/jbt19");
    EXPECT_TRUE(log.contains("人数满了"));
    const std::string name = addp::rename(2);
    s.click("jobmap/content/jbt19/content/jnamebt2");
    EXPECT_EQ(dns::person_at(2).job(), 0);
    const std::string removed = addp::af.at("addp_jobremoved0") + name + addp::af.at("addp_jobremoved1") +
                                addp::af.at("job19") + addp::af.at("addp_jobremoved2");
    EXPECT_EQ(s.text("jobmap/msg"), removed) << "on the map, which covers the form";
    EXPECT_EQ(s.text("msg"), removed);
    // The holder is recorded twice, in the person's job and in the index from post to holders. A
    // removal has to clear both, or the captions would go on counting person 2.
    EXPECT_FALSE(dns::jobp.at(19).contains(2));
    EXPECT_EQ(s.ui.try_find(editor_stage::at("jobmap/content/jbt19/content/jnamebt2")), nullptr);
    // Person 4 alone still adds to the sums: 30 × 10 / 2000 is 15% and 20 × 10 / 2000 is 10%. The
    // dead holder 5 has zeros and adds nothing here, yet still counts in the 2/2 below.
    EXPECT_EQ(s.text("jobmap/content/t2/Text"), addp::af.at("jobt2") + joba + "15% " + addp::af.at("joba1") + "10%");
    EXPECT_EQ(s.text("jobmap/content/jbt19/Text"), addp::af.at("job19") + " " + addp::af.at("n3") + "品 2/2")
        << "the caption counts the holders left";
}

// Posts by weight: 1 (not central), 20 (1 seat), 12 (below 13), 21 (3 seats), 166 (above 165), 22 (4 seats),
// 23 (level 8), 24 (2 seats), 25 (1 seat).
[[nodiscard]] real_chart_after appointment_chart() {
    // The posts that must be skipped are weighted in between the ones to fill: 12 (95) between 20
    // and 21, and 166 (85) between 21 and 22. If one of them were taken by mistake, the later
    // appointments would shift and the expected table would not match.
    return small_chart({{}, {{20, 21, 22}, {23, 24, 25}}},
                {{0, {0, 0, 0, 0, 0}},      {1, {1, 1000, 0, 1, 0}},  {12, {1, 95, 0, 2, 0}},  {20, {3, 100, 0, 1, 0}},
                 {21, {3, 90, 0, 3, 0}},    {22, {3, 80, 0, 4, 0}},   {23, {8, 70, 0, 1, 0}},  {24, {3, 60, 0, 2, 0}},
                 {25, {3, 50, 0, 1, 0}},    {166, {3, 85, 0, 2, 0}}});
}

// Half of the seats is rounded down but is at least one: posts with 1, 2, 3 and 4 seats take 1, 1,
// 1 and 2 persons in the first pass. Candidates are used in the order of their ids, which is why
// the table can name the holder of each post.
TEST(office_map, automatic_appointment_fills_upper_posts_to_half_then_spreads_the_rest) {
    editor_stage s;
    s.cast(13);
    s.start();
    const auto chart = appointment_chart();
    dns::person_at(1).job(1);
    dns::person_at(11).par(2);  // 2 is placed first: its partner never is
    dns::person_at(2).par(11);
    // Persons 12 and 13 must both stay without a post, 12 for being 17 years old and 13 for the
    // palace rank in pjob.
    dns::person_at(12).age(17);
    dns::person_at(13).pjob(80);
    dns::persons.set(81, std::make_unique<person>());
    // The key in the map does not fill in the record's own id, so it is written separately.
    dns::person_at(81).id(81);
    dns::person_at(81).age(30);
    platform::log_capture log;
    s.click("jobbt");
    s.click("jobmap/autobt");
    // First pass: 20 ← 2, 21 ← 3, 22 ← 4 and 5, 24 ← 6 (the fifth: the pass ends); 23 is level 8.
    // Second pass at 0 holders: 23 ← 7, 25 ← 8; none for 9, so 1 holder: 21 ← 10. 11 and 81 are passed over.
    const std::map<int, int> expected{{2, 20}, {3, 21}, {4, 22}, {5, 22}, {6, 24}, {7, 23},  {8, 25},
                                      {9, 0},  {10, 21}, {11, 0}, {12, 0}, {13, 0}, {81, 0}};
    for (const auto& [id, job] : expected) EXPECT_EQ(dns::person_at(id).job(), job) << id;
    EXPECT_TRUE(dns::jobp.at(12).empty());
    EXPECT_TRUE(dns::jobp.at(166).empty());
    EXPECT_TRUE(log.contains("没人了10_11"));
    // The two holders are 3 from the first pass and 10 from the second.
    EXPECT_EQ(s.text("jobmap/content/jbt21/Text"), addp::af.at("job21") + " " + addp::af.at("n3") + "品 2/3");
}

TEST(office_map, automatic_appointment_without_candidates_visits_every_post_and_says_so) {
    editor_stage s;
    s.cast(1);
    s.start();
    const auto chart = appointment_chart();
    dns::person_at(1).job(1);
    platform::log_capture log;
    // Called directly, without opening the map: the appointment has to work with no map shown. The
    // ruler is the only person and already has post 1, so both numbers in the message are 0.
    addp::autojob();
    EXPECT_TRUE(log.contains("没人了0_0"));
}

TEST(office_map, the_office_picker_offers_free_seats_and_unheld_heads_and_sets_the_shown_persons_office) {
    editor_stage s;
    s.cast(3);
    s.start();
    // The real chart is in use here, so a post with one seat is searched for instead of being
    // named by a fixed code. The ASSERT below stops the test if there is none.
    int single_seat = -1;
    for (const auto& [code, entry] : dns::jobstate)
        if (code >= 13 && code <= 148 && entry[3] == 1) {
            single_seat = code;
            break;
        }
    ASSERT_NE(single_seat, -1);
    // Person 1 takes the only seat of that post and person 3 the head post 300, so neither may be
    // offered to person 2. Heads 400 and 2100 have no holder and must appear.
    dns::person_at(1).job(single_seat);
    dns::person_at(3).job(300);
    addp::showperson(2);
    s.click("text7/Button");
    auto listed = [&](int code) { return s.ui.try_find(editor_stage::at("list/rect/content/bt" + std::to_string(code))) != nullptr; };
    EXPECT_TRUE(listed(0));
    EXPECT_FALSE(listed(single_seat));
    EXPECT_FALSE(listed(149));
    EXPECT_FALSE(listed(300));
    EXPECT_TRUE(listed(400));
    EXPECT_TRUE(listed(2100));
    EXPECT_EQ(s.text("list/rect/content/bt0/Text"), addp::af.at("job0") + " " + std::to_string(dns::jobstate.at(0)[0]));
    // A local code carries its province in the hundreds, counted from 200: 400 is province 2 with
    // base post 200.
    EXPECT_EQ(s.text("list/rect/content/bt400/Text"), addp::af.at("province2") + addp::af.at("job200"));
    s.click("list/rect/content/bt400");
    EXPECT_EQ(dns::person_at(2).job(), 400);
    EXPECT_FALSE(s.ui.is_shown(editor_stage::at("list")));
    EXPECT_EQ(s.text("text7/Button/Text"), addp::rejob(400));
}

}  // namespace
