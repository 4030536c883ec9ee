/*
 * Tests the event screen in two steps. turn::compose_event turns a queue entry, a kind followed by
 * its numbers, into a page whose text pieces, answers and persons are compared directly.
 * root::showevent takes the front entry off the shared queue dns::events, opens the dialog, writes
 * the records and hands the persons to the ids in root that the handlers read. The next entry
 * follows 0.1 seconds after an answer or a skipped entry, and an empty queue leads back to the
 * main screen. The last part compares the table of kinds with the text table and with the numbers
 * found in the program's own sources.
 */
#include "turn/event_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "fixtures/records.h"
#include "rules/justice/apply_texts.h"
#include "rules/world/titles.h"
#include "turn_world.h"
#include "world/holders.h"

namespace {

std::string T(const std::string& key) { return dns::af.at(key); }
// A page holds a person as a piece of its own made from the id: N(6) is name6.
std::string N(int id) { return "name" + std::to_string(id); }
std::string title(const person& p) { return p.rejobints(false); }

struct event_world : turn_world {
    // The ids follow the order of creation, so a person added above these two would shift them.
    // general0 is not created here but looked up among those the base world already has.
    person& official = w.official(12, 2);  // id 6
    person& other = w.official(13, 3, 4);  // id 7
    person& general0 = dns::person_at(2);  // rank 83

    // The page of e; every event of these tests has one.
    turn::event_page page(const evententry& e) {
        auto p = turn::compose_event(e);
        // An entry without a page becomes an exception, which fails the test at once instead of
        // reading an empty result.
        if (!p) throw game_error("no page");
        return *p;
    }
    // Queues e alone and shows it.
    void show(const evententry& e) {
        // The queue is replaced, so an event left undecided by an earlier call does not come
        // first.
        dns::events = {e};
        root::showevent();
    }
};

using form = turn::event_page::form;

TEST(EventScreen, PiecesAndAnswersByType) {
    event_world t;
    const int a = t.official.id(), b = t.other.id();
    const std::string ta = title(t.official), tb = title(t.other);
    // Neighbouring texts are joined into one piece and only a person's name breaks the run. So {4,
    // 6} gives a single piece out of four texts, while {25, a} gives three: title, name and text.
    // A row without an answer of its own expects showevent0, which just goes on to the next event.
    struct row {
        evententry e;
        textsegments pieces;
        std::string answer = "showevent0";
    };
    // A kingdom's ruler is titled by rank 80 + 10 times its index, so kind 13 reads pjob80 for
    // kingdom 0 and pjob90 for kingdom 1. Kind 21 takes a list of varying length: the last two
    // persons are joined by the word under "he", and those before them by a comma.
    const row rows[] = {
        {{0, 3}, {T("province3") + T("sevent00")}},
        {{3, 2, 5}, {T("province2") + T("sevent30") + T("province5")}},
        {{4, 6}, {T("province6") + T("sevent40") + T("province6") + T("sevent41")}},
        {{7, 1, 2}, {T("sevent70") + T("kingdom1") + T("sevent72")}},
        {{12, 0, a, 500, 100},
         {T("sevent120") + T("kingdom0") + T("sevent121") + ta, N(a),
          T("sevent122") + "500" + T("sevent123") + T("kingdom0") + T("sevent124") + "100" + T("sevent125")}},
        {{13, 1, a, 500, 100, b},
         {T("sevent120") + T("kingdom1") + T("sevent121") + ta, N(a),
          T("sevent122") + "500" + T("sevent123") + T("kingdom1") + T("sevent124") + "100" + T("sevent125") +
              T("sevent130") + T("pjob90") + T("sevent131"),
          N(b), T("sevent132")}},
        {{13, 0, a, 1, 2, b},
         {T("sevent120") + T("kingdom0") + T("sevent121") + ta, N(a),
          T("sevent122") + "1" + T("sevent123") + T("kingdom0") + T("sevent124") + "2" + T("sevent125") +
              T("sevent130") + T("pjob80") + T("sevent131"),
          N(b), T("sevent132")}},
        {{14, 1, 2}, {T("sevent110") + T("rarmy1") + T("rarmy") + T("sevent112")}},
        {{16, 0, a, b}, {T("sevent160") + T("rarmy0") + T("rarmy") + T("sevent161"), N(a), T("sevent162") + tb, N(b),
                         T("sevent163")}},
        {{24, 1, a}, {dns::rejobints(2100, 3), N(a), T("sevent240")}},
        {{25, a}, {ta, N(a), T("sevent250")}},
        {{30, 12, b}, {dns::rejobints(12, 4), N(b), T("sevent300")}},
        {{40, a, b, 4}, {ta, N(a), T("sevent400") + tb, N(b), T("punish4")}},
        {{47, b}, {T("pjob13_4"), N(b), T("sevent470")}},
        {{65, 0, 2, 300},
         {T("kingdom0") + T("eventt3140") + T("province2") + T("eventt3141") + "300" + T("eventt3142")}},
        {{68, 0, 1}, {T("kingdom0") + T("eventt2990")}},
        {{72, 1, 0}, {T("kingdom1") + T("eventt2950")}},
        {{71, 1, a, 0}, {T("eventt3120"), N(a), T("eventt3121") + T("pjob90") + T("eventt3122")}},
        {{71, 0, a, 1}, {T("eventt3120"), N(a), T("eventt3121") + T("pjob80") + T("eventt3130")}},
        {{21}, {T("eventt3370")}},
        {{21, a}, {T("eventt3370"), N(a)}},
        {{21, a, b}, {T("eventt3370"), N(a), T("he"), N(b)}},
        {{21, a, b, 3}, {T("eventt3370"), N(a), "，", N(b), T("he"), N(3)}},
        {{41}, {T("sevent410")}},
        {{51}, {T("sevent510")}, "gameover0"},
        {{52, 2}, {T("sevent520") + title(t.general0), N(2), T("sevent521")}},  // a foreign general is not punished
        {{52, a}, {T("sevent520") + ta, N(a), T("sevent521")}, "partyevent0punish"},
        {{53, a, b}, {T("sevent530") + ta, N(a), T("sevent531") + tb, N(b), T("sevent521")}, "partyevents0punish"},
    };
    for (const auto& r : rows) {
        const auto d = t.page(r.e);
        EXPECT_EQ(d.kind, form::notice) << r.e[0];
        EXPECT_EQ(d.text, r.pieces) << r.e[0];
        EXPECT_EQ(d.yes, r.answer) << r.e[0];
    }
}

TEST(EventScreen, AcquittalsUseTheirFormAndVerdict) {
    event_world t;
    const int a = t.official.id(), b = t.other.id();
    struct row {
        int type, form, kind;
        const char* verdict;
    };
    // The kind decides the verdict text: 32 and 33 share one, 34 and 35 have their own. The form
    // is 1 in the rows whose second number is 1, and 0 in the others.
    const row rows[] = {{32, 0, 2, "punisht11"}, {33, 1, 1, "punisht11"}, {34, 0, 2, "punisht12"},
                        {35, 1, 1, "punisht13"}};
    for (const auto& r : rows) {
        const auto d = t.page({r.type, r.kind, a, b, 0});
        // A five-element trial has no third person.
        textsegments want =
            dns::reapplys2(r.form, r.kind, t.official.rejobint(false), a, t.other.rejobint(false), b, -1, -1);
        // The verdict is added as one piece after those that retell the case, not joined to the
        // last of them.
        want.push_back(T("punisht10") + T(r.verdict) + T("punisht15"));
        EXPECT_EQ(d.text, want) << r.type;
    }
    // A conviction opens the sentence with the trial's own record; once it is given the queue goes on.
    dns::events = {{37, 1, a, b, 1, 3}, {8}};
    // The {8} queued behind the conviction shows when the queue moves: not when the panel closes,
    // but one pause later.
    root::showevent();
    ASSERT_TRUE(t.s.shown("punish"));
    // The entry is handed on number for number, so the order of its elements is also the order the
    // punishment screen reads.
    EXPECT_EQ(*root::punishcontent, (std::vector<int>{37, 1, a, b, 1, 3}));
    t.s.click("punish/list/content/bt0");
    t.s.click("yesorno/Image/yesbt");
    EXPECT_FALSE(t.s.shown("punish"));
    // The sentence falls on the second person of the entry, b, who therefore carries the record.
    EXPECT_TRUE(has_record_of_type(t.other, 416));
    EXPECT_EQ(dns::events.size(), 1u);
    t.loop.advance_seconds(0.1);
    EXPECT_TRUE(dns::events.empty());
}

TEST(EventScreen, DecisionsHandTheirPersonsToTheirHandlers) {
    event_world t;
    const int m = t.other.id(), c = t.w.child(t.other).id(), third = t.official.id();

    auto d = t.page({29, m, c});
    EXPECT_EQ(d.kind, form::child_question);
    EXPECT_EQ(d.cid, c);
    EXPECT_EQ(std::make_pair(d.yes, d.no), std::make_pair(std::string("rename1"), std::string("refusechild")));
    // The entry puts the mother first, but the handlers get the child in tempcid and the mother in
    // tempcid0.
    EXPECT_EQ(std::make_pair(d.tempcid, d.tempcid0), std::make_pair(std::optional<int>(c), std::optional<int>(m)));

    d = t.page({48, m, c, third});
    EXPECT_EQ(std::make_pair(d.yes, d.no), std::make_pair(std::string("acceptgson"), std::string("refusegson")));
    EXPECT_EQ(d.text.back(), T("sevent482"));
    // Only an entry with a third person fills tempcid1, here the other parent of the grandchild.
    EXPECT_EQ(d.tempcid1, third);

    d = t.page({28, m, c});
    // Kind 28 leaves no choice: it is a notice with one button, yet that button leads to the
    // naming instead of the next event.
    EXPECT_EQ(d.kind, form::notice);
    EXPECT_EQ(d.yes, "rename0");

    // Here the child comes first in the entry and the parent second, the reverse of kinds 29 and
    // 48.
    d = t.page({58, c, m});
    EXPECT_EQ(d.kind, form::question);
    EXPECT_EQ(std::make_pair(d.yes, d.no), std::make_pair(std::string("acceptgson0"), std::string("refusegson0")));

    d = t.page({60, 1});
    EXPECT_EQ(d.kind, form::question);
    EXPECT_EQ(d.text, (textsegments{T("pjob90"), N(t.kings[1]->id()),
                                    T("sevent600") + dns::helps["dname"] + T("dname0") + T("sevent601") +
                                        T("kingdom1") + T("sevent602")}));
    EXPECT_EQ(std::make_pair(d.yes, d.no),
              std::make_pair(std::string("acceptwarsupport"), std::string("refusewarsupport")));
    // The kingdom travels as the argument of both calls, so either handler knows which one asked.
    EXPECT_EQ(d.yesarg, root::callarg(1));
    EXPECT_EQ(d.noarg, root::callarg(1));

    // Shown, the event hands its persons to the controller.
    t.show({53, third, m});
    // The order is turned round here too: the second person of the entry is the one to be punished
    // and the first goes to punishid1.
    EXPECT_EQ(std::make_pair(root::punishid, root::punishid1), std::make_pair(m, third));
    EXPECT_TRUE(t.s.shown("enterwithbt"));
    t.show({29, m, c});
    EXPECT_EQ(std::make_pair(root::tempcid, root::tempcid0), std::make_pair(c, m));
    EXPECT_TRUE(t.s.shown("yesornowithchild"));
}

TEST(EventScreen, NoticesWriteTheirRecordsWhenShown) {
    event_world t;
    // A governor's post is the province times 100 plus 200, so 500 is that of province 3. Province
    // 4 gets none, and its event is recorded for the ruler alone.
    person& governor = t.w.official(3 * 100 + 200, 4);
    t.show({0, 3});
    t.show({1, 4});  // no governor of province 4
    EXPECT_EQ(history_of_type(t.king, 826), (std::vector<std::vector<int>>{{826, 3}}));
    EXPECT_EQ(history_of_type(governor, 826), (std::vector<std::vector<int>>{{826, 3}}));
    EXPECT_EQ(count_records_of_type(t.king, 820), 1);
}

TEST(EventScreen, EndingsTellTheConquerorsAndLeaders) {
    event_world t;
    // Kingdom 1's general has left its rank: only its ruler is told.
    person& general1 = dns::person_at(3);
    // The rank is 83 + 10 * 1. Emptying its holders leaves the person in the world but no longer
    // general, so the record must pass her or him by.
    dns::pjobp.obtain(93).clear();
    EXPECT_EQ(t.page({49, 1}).yes, "gameover3");
    EXPECT_EQ(t.page({50, 1}).yes, "gameover2");
    t.show({49, 1});
    // The index of the kingdom is left in tempcid, where the ending that follows looks for it.
    EXPECT_EQ(root::tempcid, 1);
    EXPECT_TRUE(has_record(t.king, {862, 1}));
    EXPECT_TRUE(has_record(*t.kings[1], {863}));
    EXPECT_FALSE(has_record_of_type(general1, 863));

    t.show({50, 1});  // no leader of rebel army 1
    EXPECT_TRUE(has_record(t.king, {864, 1}));
    // The one record is still that of {49, 1}; the event about the rebels added none to this
    // ruler.
    EXPECT_EQ(count_records_of_type(*t.kings[1], 863), 1);
}

TEST(EventScreen, TheNextEventFollowsOnlyAfterThePause) {
    event_world t;
    dns::events = {{8}, {9}};
    root::showevent();
    // The entry leaves the queue when it is shown, not when it is answered.
    EXPECT_EQ(dns::events, (std::vector<evententry>{{9}}));
    EXPECT_TRUE(t.s.shown("enterwithbt"));
    EXPECT_FALSE(dns::ongame);
    t.s.click("enterwithbt/Image/enterbt");
    // Half the pause is not enough; the second half completes the 0.1 seconds and opens {9}.
    t.loop.advance_seconds(0.05);
    EXPECT_EQ(dns::events.size(), 1u);
    t.loop.advance_seconds(0.05);
    EXPECT_TRUE(dns::events.empty());
    EXPECT_TRUE(t.s.shown("enterwithbt"));
    t.s.click("enterwithbt/Image/enterbt");
    t.loop.advance_seconds(0.1);
    // The queue is empty: the flow goes on and the main screen is idle again.
    EXPECT_TRUE(dns::ongame);
    EXPECT_EQ(main_screen_count(), 1);
}

TEST(EventScreen, AShortEntryIsReportedAndSkipped) {
    event_world t;
    // Kind 12 needs five numbers and gets two. The report repeats the entry, each number followed
    // by a comma, and the notice behind it still comes after the usual pause.
    dns::events = {{12, 0}, {8}};
    platform::log_capture log;
    root::showevent();
    EXPECT_EQ(turn_world::reports(log, "showeventerror12,0,"), 1);
    EXPECT_FALSE(t.s.shown("enterwithbt"));
    EXPECT_EQ(dns::events.size(), 1u);
    t.loop.advance_seconds(0.1);
    EXPECT_TRUE(dns::events.empty());
    EXPECT_TRUE(t.s.shown("enterwithbt"));
}

TEST(EventScreen, UnknownTypesAreSkippedSilently) {
    event_world t;
    // 73 is the first number past the table, and -1 lies below it; both ends have to give no page.
    EXPECT_FALSE(turn::compose_event({73}));
    EXPECT_FALSE(turn::compose_event({-1}));
    dns::events = {{73}, {-1}, {8}};
    platform::log_capture log;
    root::showevent();
    // Every skipped entry costs a pause of its own: 3 entries become 2 at once, 1 after 0.1
    // seconds and 0 after 0.2.
    EXPECT_EQ(dns::events.size(), 2u);
    t.loop.advance_seconds(0.1);
    EXPECT_EQ(dns::events.size(), 1u);
    EXPECT_FALSE(t.s.shown("enterwithbt"));
    t.loop.advance_seconds(0.1);
    EXPECT_TRUE(dns::events.empty());
    EXPECT_TRUE(t.s.shown("enterwithbt"));
    EXPECT_EQ(turn_world::reports(log, ""), 0);
}

// The kinds the game queues by number, as the code writes them: dns::addevent({52, suspect}).
std::set<int> kinds_queued_in_the_code() {
    std::set<int> kinds;
    // Only a number written directly after the opening brace is found. A kind passed in a
    // variable, or set off by a space, escapes the scan.
    const std::regex queued(R"(addevent\(\{(\d+))");
    // The sources are read from disk while the test runs, so the tree has to be present at the
    // path built in.
    for (const auto& f : std::filesystem::recursive_directory_iterator(std::filesystem::path(VYR_SOURCE_DIR) / "src")) {
        if (f.path().extension() != ".cpp" && f.path().extension() != ".h") continue;
        std::ifstream in(f.path());
        // The text is kept in a named variable because the regex iterator and its matches point
        // into it.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (std::sregex_iterator m(text.begin(), text.end(), queued), end; m != end; ++m)
            kinds.insert(std::stoi((*m)[1]));
    }
    return kinds;
}

TEST(EventScreen, EveryKindHasOneRowWhoseTextsAreInTheTable) {
    event_world t;
    const auto rows = turn::event_rows();
    // A new kind changes this count and also the test of unknown types, which takes 73 as having
    // no row.
    ASSERT_EQ(rows.size(), 73u);  // kinds 0 to 72
    for (size_t k = 0; k < rows.size(); ++k) {
        const turn::event_row& row = rows[k];
        // The position in the table has to equal the kind, so a row put in the wrong place fails
        // here.
        EXPECT_EQ(row.kind, static_cast<int>(k));
        EXPECT_NE(row.compose, nullptr) << k;
        // Empty slots among the keys are null and passed over; every key that is set has to exist.
        for (const char* key : row.keys)
            if (key) EXPECT_TRUE(dns::af.contains(key)) << "kind " << k << ": " << key;
        // A stem stands for keys completed by a number, so it is enough that one key starts with
        // it.
        if (row.stem) {
            const std::string stem = row.stem;
            bool found = false;
            for (const auto& [key, text] : dns::af) found = found || key.compare(0, stem.size(), stem) == 0;
            EXPECT_TRUE(found) << "kind " << k << ": no key starts with " << stem;
        }
    }
    const std::set<int> queued = kinds_queued_in_the_code();
    // If the pattern or the path stopped matching, the loop below would pass without checking
    // anything; this lower bound prevents that.
    ASSERT_GT(queued.size(), 30u) << "the scan of the code found too few kinds";
    for (int kind : queued) EXPECT_LT(kind, static_cast<int>(rows.size())) << "kind " << kind << " has no row";
}

TEST(EventScreen, AnEmptyQueueGoesStraightOn) {
    event_world t;
    root::showevent();
    EXPECT_TRUE(dns::ongame);
    EXPECT_EQ(main_screen_count(), 1);
}

}  // namespace
