// The frame of a person's month, driven with spy pieces in every row: the order, the gates, the month marks,
// the two guards and the entry steps.
#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "fixtures/world_builder.h"
#include "platform/error.h"
#include "platform/log.h"
#include "turn/person_month/month_frame.h"
#include "world/dns.h"
#include "world/person.h"

namespace {

using person_month::month_context;
using person_month::month_piece;
using person_month::month_step;

// What the spies saw: the rows reached, and per row whether the gift mark (flag 7) was still there.
std::vector<int> reached;
// Grows in step with reached, so when a month starts at row 1 the entry at index n belongs to row
// n + 1.
std::vector<bool> saw_mark;
// Rows are numbered from 1, so -1 matches none and switches this off; the same holds for
// throws_at.
int ends_at = -1;    // the spy of this row ends the month
int throws_at = -1;  // the spy of this row fails

// A month_piece takes a plain function, which cannot carry its row number along. The number is
// therefore a template argument, and the results go to variables shared by the whole namespace.
template <int Row>
month_step spy(person& p, month_context&) {
    // Noting the row before anything can throw or end the month keeps the stopping row itself in
    // the list, so a stop at row 3 gives 1, 2, 3.
    reached.push_back(Row);
    saw_mark.push_back(p.flags.contains(7));
    if (Row == throws_at) throw game_error("spy failure");
    return Row == ends_at ? month_step::month_ends : month_step::go_on;
}

template <std::size_t... I>
constexpr std::array<month_piece, sizeof...(I)> spies(std::index_sequence<I...>) {
    // Expands the indices 0 to N - 1 into N table entries numbered 1 to N, each with its own
    // instance of the spy. Building it from month_rows keeps the table the same length as the real
    // month.
    return {{{static_cast<int>(I) + 1, "spy", &spy<static_cast<int>(I) + 1>}...}};
}
constexpr auto spy_rows = spies(std::make_index_sequence<person_month::month_rows>{});

std::vector<int> rows_up_to(int last) {
    std::vector<int> r;
    for (int i = 1; i <= last; ++i) r.push_back(i);
    return r;
}

class MonthFrame : public ::testing::Test {
protected:
    // The spies' variables outlive a single test, so they are reset before each one. Month 6 is
    // what makes a birthm of 6 the birth month in the tests below.
    void SetUp() override {
        reached.clear();
        saw_mark.clear();
        ends_at = -1;
        throws_at = -1;
        dns::ints.set("month", 6);
    }
    // Leaving birthday null runs the frame without a birthday piece, also in the birth month.
    void run(person& p, person_month::piece_fn birthday = nullptr) {
        person_month::addday_with(p, {birthday, spy_rows});
    }
    world_builder w;
};

TEST_F(MonthFrame, RunsEveryRowInOrderForAnAdult) {
    w.ruler();
    person& p = w.add(3, 30);
    run(p);
    EXPECT_EQ(reached, rows_up_to(39));
}

TEST_F(MonthFrame, GatesStopWholeGroups) {
    person& king = w.ruler();
    person& departed = w.add();
    departed.leave(true);
    person& child4 = w.add(3, 4);
    person& child5 = w.add(3, 5);
    person& rebel = w.add();
    world_builder::hold_rank(rebel, 21);
    person& consort = w.spouse(king, 2);
    // Each number is the last row still reached, so a gate lies directly after it. Ages 4 and 5
    // mark one such limit: the younger child stops after row 9, the older goes through all 39.
    const std::pair<person*, int> cases[] = {
        {&departed, 1}, {&king, 9}, {&child4, 9}, {&child5, 39}, {&rebel, 11}, {&consort, 14},
    };
    for (const auto& [p, last] : cases) {
        SCOPED_TRACE("person " + std::to_string(p->id()));
        reached.clear();
        run(*p);
        EXPECT_EQ(reached, rows_up_to(last));
    }
}

TEST_F(MonthFrame, MarksAreClearedAtRowSevenAndKeptByAMonthEndingBefore) {
    w.ruler();
    person& p = w.add();
    for (int f : {7, 8, 9, 60, 61, 62}) p.flags.add(f);
    p.sexnum(2);
    // Stopping one row before the marks are cleared shows that clearing belongs to row 7 and is
    // not a general clean-up at the end of every month.
    ends_at = 6;
    run(p);
    EXPECT_EQ(reached, rows_up_to(6));
    for (int f : {7, 8, 9, 60, 61, 62}) EXPECT_TRUE(p.flags.contains(f)) << f;
    EXPECT_EQ(p.sexnum(), 2);

    reached.clear();
    saw_mark.clear();
    ends_at = -1;
    run(p);
    // The entries are counted from 0, so index 5 is row 6 and index 6 is row 7.
    EXPECT_TRUE(saw_mark[5]);   // row 6 still sees the gift mark
    EXPECT_FALSE(saw_mark[6]);  // row 7 no longer does
    for (int f : {7, 8, 9, 60, 61, 62}) EXPECT_FALSE(p.flags.contains(f)) << f;
    EXPECT_EQ(p.sexnum(), 0);
}

TEST_F(MonthFrame, AMainPartFailureClearsTheMarksButNotTheNights) {
    w.ruler();
    person& p = w.add();
    p.flags.add(7);
    p.flags.add(62);
    p.sexnum(3);
    // Row 3 comes before the normal clearing at row 7, so the marks can only have gone through the
    // handling of the failure. That path leaves sexnum at 3, unlike row 7, which sets it to 0.
    throws_at = 3;
    platform::log_capture log;
    run(p);
    EXPECT_EQ(reached, rows_up_to(3));
    EXPECT_FALSE(p.flags.contains(7));
    EXPECT_FALSE(p.flags.contains(62));
    EXPECT_EQ(p.sexnum(), 3);
    // The exception does not leave the frame: it becomes one log line made of the guard's name,
    // the person's id and the message.
    EXPECT_TRUE(log.contains("addday: " + std::to_string(p.id()) + " spy failure"));
}

TEST_F(MonthFrame, ADeadPersonIsLeftUntouched) {
    w.ruler();
    person& p = w.add();
    p.birthm(6);
    p.live(false);
    // Everything is set up so that the entry steps would show: for a living person in the birth
    // month they set oc, remove flag 73 and add a year.
    p.oc(false);
    p.flags.add(73);
    const int age = p.age();
    run(p);
    EXPECT_TRUE(reached.empty());
    EXPECT_FALSE(p.oc());
    EXPECT_TRUE(p.flags.contains(73));
    EXPECT_EQ(p.age(), age);
}

TEST_F(MonthFrame, EntryStepsAgeOnTheBirthdayAndFlag74SparesOneAgeing) {
    w.ruler();
    person& p = w.add(3, 20);
    p.birthm(6);
    p.oc(false);
    p.flags.add(73);
    p.flags.add(74);
    run(p);
    EXPECT_TRUE(p.oc());
    EXPECT_FALSE(p.flags.contains(73));
    EXPECT_FALSE(p.flags.contains(74));
    // Flag 74 holds back only the age. The year of marriage still goes from 0 to 1, and the flag
    // is used up, so the second run ages the person to 21.
    EXPECT_EQ(p.age(), 20);
    EXPECT_EQ(p.marryyear(), 1);
    run(p);
    EXPECT_EQ(p.age(), 21);
    EXPECT_EQ(p.marryyear(), 2);
    // Outside the birth month neither count moves. The two runs before this both took place in
    // month 6 and both counted, so the frame itself does not remember a birthday already handled.
    dns::ints.set("month", 7);
    run(p);
    EXPECT_EQ(p.age(), 21);
    EXPECT_EQ(p.marryyear(), 2);
}

month_step failing_birthday(person&, month_context&) { throw game_error("no such person 999"); }
month_step ending_birthday(person&, month_context&) { return month_step::month_ends; }
int birthday_calls = 0;
month_step counting_birthday(person&, month_context&) {
    ++birthday_calls;
    return month_step::go_on;
}

TEST_F(MonthFrame, TheBirthdayRunsInItsOwnGuardOnlyInTheBirthMonth) {
    w.ruler();
    person& p = w.add();
    p.birthm(6);
    {
        platform::log_capture log;
        run(p, failing_birthday);
        EXPECT_TRUE(log.contains("addday_birthday: " + std::to_string(p.id()) + " no such person 999"));
        // The birthday guard's line starts with another tag and does not contain this text, so its
        // absence means the main part did not fail. All 39 rows still follow a failed birthday.
        EXPECT_FALSE(log.contains("addday: "));
        EXPECT_EQ(reached, rows_up_to(39));
    }
    reached.clear();
    run(p, ending_birthday);
    // A birthday that ends the month, unlike one that fails, keeps even row 1 from running.
    EXPECT_TRUE(reached.empty());
    p.birthm(5);
    run(p, counting_birthday);
    EXPECT_EQ(birthday_calls, 0);
    EXPECT_EQ(reached, rows_up_to(39));
}

// Reads what the frame fixed for the month.
bool family_seen = false;
bool has_deathrate = false;
month_step reads_context(person& p, month_context& m) {
    family_seen = m.has_family && m.family.contains(p.par());
    has_deathrate = m.deathrate == p.deathrate();
    // The value would show up in the next person's row 1 if the context were reused.
    m.beloved = 77;  // a later person must not inherit it
    return month_step::go_on;
}
int beloved_seen = 0;
month_step reads_beloved(person&, month_context& m) {
    beloved_seen = m.beloved;
    return month_step::go_on;
}
// Row 1 reads beloved before row 8 writes it, so each run reports what the context started with,
// which has to be -1.
constexpr month_piece context_rows[] = {{1, "beloved", reads_beloved}, {8, "context", reads_context}};

TEST_F(MonthFrame, TheContextIsFixedOncePerPersonAndClearedForTheNext) {
    w.ruler();
    person& rebuked = w.add(3, 50);
    person& wife = w.spouse(rebuked);
    // Flag 8 is among the marks cleared at row 7, while the family is read at row 8. The set
    // therefore has to be built while the mark is still present.
    rebuked.flags.add(8);
    person_month::addday_with(rebuked, {nullptr, context_rows});
    EXPECT_TRUE(family_seen);
    EXPECT_TRUE(has_deathrate);
    EXPECT_EQ(beloved_seen, -1);
    // Without the rebuke mark nobody reads the family set, so it is not built.
    person_month::addday_with(wife, {nullptr, context_rows});
    EXPECT_FALSE(family_seen);
    EXPECT_EQ(beloved_seen, -1);
}

}  // namespace
