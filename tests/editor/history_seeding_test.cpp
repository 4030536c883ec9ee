// The start histories and home provinces of the cast.
#include <gtest/gtest.h>

#include "editor/history_seeding.h"
#include "editor_stage.h"
#include "platform/log.h"

namespace {

// The last record's type and parameters.
std::vector<int> last_record(int id) {
    const auto& history = dns::person_at(id).history;
    if (history.empty()) return {};
    const historyview r = history.back();
    return std::vector<int>(r.begin() + 3, r.end());
}

TEST(history_seeding, the_founding_group_is_fixed_and_everyone_else_follows_the_family_or_a_draw) {
    editor_stage s;
    s.start();
    world_builder w;
    for (int k = 0; k < 301; ++k) w.add(3, 30);
    auto kin = [](int id, int fa, int mo, int namel) {
        person& p = dns::person_at(id);
        p.fa(fa);
        p.mo(mo);
        p.namel(namel);
    };
    dns::person_at(2).namel(7);
    dns::person_at(288).namel(5);
    kin(3, 288, -1, 9);          // a founder keeps its fixed province whatever its parents
    kin(292, 288, 11, 7);        // another surname: the mother's province 4, with surname 7 a noble clan
    kin(293, 288, -1, 5);        // the father's surname: its province 4
    kin(294, 2, -1, 7);          // surname 7 in province 6: no clan
    kin(297, 299, -1, 5);        // its father comes later in the walk: the father's province before its draw
    kin(300, 2, -1, 8);          // another surname and no mother: logged, the father's province
    dns::person_at(295).ma(296);
    dns::person_at(299).prov(6);
    dns::person_at(299).namel(5);
    platform::log_capture log;
    s.click("sethisbt");

    const std::vector<std::tuple<int, int, std::vector<int>>> expected{
        {1, 0, {0}},      {2, 6, {1, 6}},  {287, 1, {1, 1}}, {291, 3, {1, 3}}, {3, 0, {2, 0}},
        {11, 4, {2}},     {94, 0, {2}},    {292, 4, {2}},    {293, 4, {4}},    {294, 6, {4}},
        {297, 6, {4}},    {300, 6, {4}},
    };
    for (const auto& [id, prov, record] : expected) {
        if (id != 1) EXPECT_EQ(dns::person_at(id).prov(), prov) << id;
        EXPECT_EQ(last_record(id), record) << id;
    }
    EXPECT_TRUE(log.contains("300"));
    EXPECT_EQ(last_record(295), (std::vector<int>{3, 296}));
    EXPECT_EQ(last_record(296), std::vector<int>{4});
    for (int id : {295, 296, 299}) {
        EXPECT_GE(dns::person_at(id).prov(), 0);
        EXPECT_LE(dns::person_at(id).prov(), 8);
    }
    // One record per person, each also waiting for the log file.
    for (const auto& [id, p] : dns::persons) EXPECT_EQ(p->history.size(), 1u) << id;
    EXPECT_EQ(dns::saveinfohistory.size(), dns::persons.size());
}

TEST(history_seeding, a_cast_seeded_by_the_three_buttons_saves_and_reads_back) {
    editor_stage s;
    s.cast(12);
    s.start();
    dns::person_at(5).fa(4);
    dns::person_at(4).cds.add(5);
    dns::saveinfohistory.clear();
    platform::log_capture log;  // the founders this small cast lacks are logged
    for (const char* bt : {"setprebt", "setlobt", "sethisbt", "savebt"}) s.click(bt);
    const float pre = dns::person_at(7).pre();
    const int loyalty = dns::person_at(5).loyalty.get_or(4, 0);
    EXPECT_NE(loyalty, 0);
    s.restart();
    ASSERT_EQ(dns::persons.size(), 12u);
    EXPECT_TRUE(addp::cast_writable);
    EXPECT_FLOAT_EQ(dns::person_at(7).pre(), pre);
    EXPECT_EQ(dns::person_at(5).loyalty.get_or(4, 0), loyalty);
    EXPECT_EQ(dns::saveinfohistory.size(), 12u);
}

}  // namespace
