// The attended banquet as the player meets it: the opening with its incident, the banquet steps pressed on the
// refresh button, the incidents and step events told in pages, the date, and leaving.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fixtures/action_policy.h"
#include "fixtures/banquet_state.h"
#include "fixtures/records.h"
#include "fixtures/steady_random.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/ui/layout.h"
#include "platform/ui/view.h"
#include "rules/banquets/banquets.h"
#include "screens/banquets/attended_banquet.h"
#include "screens/banquets/banquet_hall.h"
#include "screens/banquets/event_pages.h"
#include "screens/banquets/leaving.h"
#include "screens/banquets/palace_visits.h"
#include "screens/banquets/punishment.h"
#include "screens/character/audience.h"
#include "screens/character/summons.h"
#include "shell/screen_fixture.h"
#include "turn/endings.h"
#include "world/names.h"

namespace {

// Answers every draw steadily (floats 0.9, so no chance is met; ints cycling through their range, so a drawn list
// of cards fills) and keeps each draw's kind and bounds, in order.
class recorded_draws {
public:
    recorded_draws() {
        auto source = std::make_unique<source_t>();
        source_ = source.get();
        platform::install_random(std::move(source));
    }
    ~recorded_draws() { platform::install_random(nullptr); }
    recorded_draws(const recorded_draws&) = delete;
    recorded_draws& operator=(const recorded_draws&) = delete;
    const std::vector<std::string>& calls() const { return source_->calls; }

private:
    struct source_t final : platform::random_source {
        std::vector<std::string> calls;
        int turn = 0;
        float value() override {
            calls.push_back("value");
            return 0.9f;
        }
        int range(int a, int b) override {
            calls.push_back("range " + std::to_string(a) + " " + std::to_string(b));
            if (a == b) return a;
            const int n = a < b ? b - a : a - b;
            const int k = turn++ % n;
            return a < b ? a + k : b + 1 + k;
        }
        float range_float(float a, float b) override {
            calls.push_back("range_float");
            return std::min(a, b);
        }
    };
    source_t* source_;
};

std::string T(const std::string& key) { return dns::af.at(key); }

class attended_banquet : public main_screen_test {
protected:
    attended_banquet() {
        root::register_banquet_calls();
        root::register_attended_calls();
        root::sethp(5);
    }
    ~attended_banquet() override {
        root::onparty = false;
        root::inpartytime = 0;
        root::toface.clear();
        root::waitfordead.clear();
        root::partydateid = -1;
        clear_banquet();
        for (const char* name : {"leaveparty", "agreepartydate", "refusepartydate"}) root::unregister_call(name);
    }
    // A banquet already opened on these guests with this incident pending (-1 none); its first step runs.
    void hold(std::vector<int> content, std::vector<int> guests, int code = -1, std::vector<int> actors = {}) {
        root::onparty = true;
        root::inpartytime = 0;
        dns::partycontent = std::move(content);
        dns::partyp = std::move(guests);
        dns::partype = std::move(actors);
        dns::partyevent = code;
        dns::partyeventh = false;
        dns::partywiner = -1;
        root::showparty0();
    }
    std::vector<int> crowd(int n, int age = 30) {
        std::vector<int> ids;
        for (int i = 0; i < n; ++i) ids.push_back(w.add(3, age).id());
        return ids;
    }
    void refresh() { s.ui.click("Canvas/move/bts/bt1"); }
    void turn_page() { s.ui.click("Canvas/eventwithbt"); }
    bool paging() { return shown("eventwithbt"); }
    // The page on screen, its pieces and names joined.
    std::string page() {
        std::string joined;
        for (const auto& line : s.ui.find("Canvas/eventwithbt/Image/Text").children())
            if (!line->destroyed()) joined += line->button() ? line->at("Text").text_value() : line->text_value();
        return joined;
    }
    std::vector<int> cards() {
        std::vector<int> ids;
        for (const auto& c : s.ui.find("Canvas/move/rrect/content").children())
            if (!c->destroyed()) ids.push_back(std::stoi(c->name().substr(4)));
        return ids;
    }
    std::string said(int id) { return text("move/rrect/content/face" + std::to_string(id) + "/talk/Text"); }
    static std::string who(int id) { return dns::person_at(id).rejobints(false) + dns::rename(id); }

    person& king = w.ruler();
};

TEST_F(attended_banquet, TheOpeningDrawsTheIncidentOfTheKind) {
    struct opening {
        const char* what;
        int kind;
        std::vector<double> draws;  // the index of the code, the chance, then the actor's draw
        int partyevent0time;
        bool loving_guest;
        int code;
        bool with_actor;
    };
    const opening cases[] = {
        {"kind 2 holds none", 2, {}, 0, true, -1, false},
        {"code 0 held below 0.05, pending without an actor", 0, {0, 0.04}, 0, false, 0, false},
        {"code 0 not held at 0.05", 0, {0, 0.05}, 0, true, -1, false},
        {"code 0 blocked after a recent one", 0, {0, 0.0}, 1, true, -1, false},
        {"code 0 with the guest who loves the ruler", 0, {0, 0.04, 0.05}, 0, true, 0, true},
    };
    for (const opening& c : cases) {
        person& g = w.official(40, 3);
        g.setlove(king.id(), c.loving_guest ? 65 : 0);
        dns::ints.set("partyevent0time", c.partyevent0time);
        steady_random draws(std::initializer_list<double>{}, 0.9f);
        for (double d : c.draws) draws.push(d);
        root::showparty({c.kind, -1});
        EXPECT_TRUE(root::onparty) << c.what;
        EXPECT_EQ(root::inpartytime, 1) << c.what;
        EXPECT_EQ(dns::partyevent, c.code) << c.what;
        const bool acted = std::find(dns::partype.begin(), dns::partype.end(), g.id()) != dns::partype.end();
        EXPECT_EQ(acted, c.with_actor) << c.what;
        // An actor is no ordinary guest and has no card.
        EXPECT_EQ(std::find(dns::partyp.begin(), dns::partyp.end(), g.id()) != dns::partyp.end(), !c.with_actor) << c.what;
        EXPECT_EQ(std::find(root::toface.begin(), root::toface.end(), g.id()) != root::toface.end(), !c.with_actor) << c.what;
        EXPECT_EQ(text("move/bts/posimg/Text"), T("apply2" + std::to_string(c.kind) + "0")) << c.what;
        EXPECT_EQ(text("move/bts/bt1/Text"), T("refreshbt")) << c.what;
        root::onparty = false;
        dns::person_at(g.id()).leave(true);  // out of the next case's guests
    }
}

TEST_F(attended_banquet, EightGuestsStandInOrderAndMoreAreDrawnDistinct) {
    const std::vector<int> eight = crowd(8);
    steady_random calm({}, 0.9f);
    hold({4, -1}, eight);
    EXPECT_EQ(root::toface, eight);
    EXPECT_EQ(cards(), eight);
    for (int id : eight) EXPECT_EQ(text("move/rrect/content/face" + std::to_string(id) + "/namebt/Text"), dns::rename(id));

    std::vector<int> ten = eight;
    for (int id : crowd(2)) ten.push_back(id);
    dns::partyp = ten;
    // Indexes drawn with repeats: each guest is listed once, until eight are.
    for (int i : {9, 9, 0, 3, 0, 8, 1, 2, 5, 5, 6}) calm.push(i);
    refresh();
    EXPECT_EQ(root::toface, (std::vector<int>{ten[9], ten[0], ten[3], ten[8], ten[1], ten[2], ten[5], ten[6]}));
    EXPECT_EQ(cards().size(), 8u);
}

// Eight guests stand in rows under the bottom bar: the next row's cards already show their top, and the list
// scrolls to the last card's last line and no further.
TEST_F(attended_banquet, EveryGuestCanBeScrolledIntoViewAndTheNextRowShows) {
    const std::vector<int> eight = crowd(8);
    steady_random calm({}, 0.9f);
    hold({4, -1}, eight);
    s.ui.step_frames(2);
    using platform::ui::absolute_rect;
    const auto view_rect = [this] { return absolute_rect(s.ui.find("Canvas/move/rrect")); };
    const auto part = [this](int id, const char* name) {
        return absolute_rect(s.ui.find("Canvas/move/rrect/content/face" + std::to_string(id) + "/" + name));
    };
    const auto bar = absolute_rect(s.ui.find("Canvas/move/bts"));
    const platform::ui::canvas_rect shown = view_rect();
    ASSERT_LE(shown.y + shown.h, bar.y) << "the bottom bar lies on the list";
    int second_row = -1;
    for (int id : eight)
        if (second_row == -1 && part(id, "bg").y > part(eight[0], "bg").y + 1.0f) second_row = id;
    ASSERT_NE(second_row, -1) << "the eight stand in one row";
    const auto first_words = part(eight[0], "talk");
    EXPECT_GE(first_words.y, shown.y) << "the first guest's words are cut off at the top";
    EXPECT_LE(part(eight[0], "text1").y + part(eight[0], "text1").h, shown.y + shown.h) << "the first row is not whole";
    const auto next_card = part(second_row, "bg");
    EXPECT_LT(next_card.y + 40.0f, shown.y + shown.h) << "the next row's cards do not show";

    s.ui.scroll_to("Canvas/move/rrect", {0.0f, 0.0f});
    s.ui.step_frames(1);
    const auto last = part(eight.back(), "text1");
    EXPECT_LE(last.y + last.h, shown.y + shown.h) << "the last guest's title stays under the bar";
    EXPECT_GT(last.y + last.h, shown.y + shown.h - 40.0f) << "the list scrolls on past its last row";
}

TEST_F(attended_banquet, AnIncidentWaitsTwoStepsAndStepEventsFour) {
    // Every draw succeeds: what happens is only what the step number allows.
    steady_random always({}, 0.0f);
    person& g = w.official(12, 2);
    g.setloyalty(king.id(), 60, true, true);
    const int loyalty = g.getloyalty(king.id());
    person& l = w.add(3, 25);
    std::vector<int> guests = crowd(3);
    hold({4, -1}, guests, 6, {g.id(), l.id()});
    refresh();
    EXPECT_EQ(root::inpartytime, 2);
    EXPECT_EQ(dns::partyevent, 6);
    EXPECT_FALSE(paging());
    refresh();
    EXPECT_EQ(dns::partyevent, -1);
    ASSERT_TRUE(paging());
    EXPECT_EQ(page(), who(g.id()) + T("pevent600") + dns::rename(l.id()) + T("pevent601"));
    EXPECT_EQ((std::vector<int>{cards()[0], cards()[1]}), (std::vector<int>{g.id(), l.id()}));
    EXPECT_EQ(said(g.id()), T("ptalk2435"));
    for (const person* p : {&g, &l, &king}) EXPECT_EQ(count_records_of_type(*p, 123), 1);
    EXPECT_TRUE(l.flags.contains(0));
    EXPECT_EQ(g.getloyalty(king.id()), loyalty + 10);
    turn_page();
    EXPECT_FALSE(paging());
    EXPECT_TRUE(shown("move/rrect"));

    // Kind 0: a guest who loves the ruler comes forward at step 5, not before.
    person& x = w.add(4, 20);
    x.setlove(king.id(), 80);
    hold({0, -1}, {x.id()});
    for (int step = 2; step <= 4; ++step) refresh();
    EXPECT_FALSE(x.flags.contains(2));
    refresh();
    EXPECT_TRUE(x.flags.contains(2));
    EXPECT_EQ(page(), who(x.id()) + T("pevent700"));
    EXPECT_EQ(count_records_of_type(king, 126), 1);
    EXPECT_EQ(count_records_of_type(x, 127), 1);
    turn_page();
    // Once forward, never again at this banquet.
    refresh();
    EXPECT_FALSE(paging());
    EXPECT_EQ(count_records_of_type(king, 126), 1);
}

TEST_F(attended_banquet, EachIncidentIsToldWithItsCardsAndRecords) {
    steady_random always({}, 0.0f);
    person& host = w.official(24, 3);
    const float prestige = host.pre();
    auto at_step_3 = [&](std::vector<int> content, std::vector<int> guests, int code, std::vector<int> actors) {
        hold(std::move(content), std::move(guests), code, std::move(actors));
        refresh();
        refresh();
    };

    // Incident 0 without an actor, at a banquet with a host: the host loses face and the banquet ends.
    at_step_3({4, host.id()}, crowd(2), 0, {});
    EXPECT_EQ(page(), T("pevent000"));
    turn_page();
    EXPECT_EQ(page(), T("pevent020"));
    EXPECT_EQ(count_records_of_type(king, 101), 1);
    EXPECT_EQ(history_of_type(host, 103).front().back(), 1);
    EXPECT_FLOAT_EQ(host.pre(), prestige - 10.0f);
    turn_page();
    EXPECT_TRUE(root::onparty);
    turn_page();
    EXPECT_FALSE(root::onparty);
    EXPECT_EQ(dns::ints["partyevent0time"], 1);
    EXPECT_EQ(tip(), T("partyevent0"));
    s.click("helps");

    // Incident 0 with an actor: the draw 0 gives outcome 3 alone.
    person& g0 = w.add(3, 30);
    at_step_3({3, -1}, crowd(2), 0, {g0.id()});
    EXPECT_TRUE(g0.tags.contains(17));
    EXPECT_TRUE(g0.tags.contains(14));
    EXPECT_FALSE(g0.tags.contains(15));
    ASSERT_EQ(count_records_of_type(g0, 104), 1);
    EXPECT_EQ(history_of_type(g0, 104).front().back(), 3);
    EXPECT_EQ(count_records_of_type(king, 104), 1);
    for (int i = 0; i < 3; ++i) turn_page();

    // Incident 3 seen by one who shared the ruler's bed: only that one's card, with its line.
    person& a = w.add(3, 25);
    person& b = w.add(4, 25);
    person& e = w.add(4, 25);
    at_step_3({3, -1}, crowd(3), 3, {a.id(), b.id(), e.id()});
    EXPECT_EQ(cards(), std::vector<int>{e.id()});
    EXPECT_EQ(said(e.id()), T("ptalk2434"));
    EXPECT_EQ(count_records_of_type(king, 202), 1);
    for (int i = 0; i < 3; ++i) turn_page();

    // Incident 5 with a second actor: G on the first card, E on the second, both with record 204.
    person& servant = w.add(3, 20);
    servant.cha(0);
    person& rival = w.add(4, 30);
    rival.cha(2);
    std::vector<int> five = crowd(3);
    at_step_3({8, -1}, five, 5, {servant.id(), rival.id()});
    EXPECT_EQ(cards()[0], servant.id());
    EXPECT_EQ(cards()[1], rival.id());
    EXPECT_EQ(said(servant.id()), T("ptalk2439"));
    EXPECT_EQ(said(rival.id()), T("ptalk2445"));
    EXPECT_EQ(count_records_of_type(servant, 204), 1);
    EXPECT_EQ(count_records_of_type(rival, 204), 1);
    EXPECT_EQ(count_records_of_type(king, 205), 1);
    EXPECT_TRUE(servant.flags.contains(0));
    EXPECT_GE(servant.getlove(king.id()), 70);
    turn_page();
    turn_page();

    // Incident 10 waits while two guests or fewer are left, then is told.
    person& p = w.add(3, 18);
    hold({3, -1}, crowd(2), 10, {p.id()});
    refresh();
    refresh();
    refresh();
    EXPECT_EQ(dns::partyevent, 10);
    EXPECT_FALSE(paging());
    dns::partyp.push_back(w.add(3, 30).id());
    refresh();
    EXPECT_EQ(dns::partyevent, -1);
    EXPECT_EQ(cards()[0], p.id());
    EXPECT_EQ(count_records_of_type(king, 125), 1);
    EXPECT_EQ(dns::partywiner, p.id());
}

TEST_F(attended_banquet, AContestWithoutAWinnerIsTriedAgain) {
    steady_random always({}, 0.0f);
    // Kind 4's contest takes the young: guests over its age find no winner.
    hold({4, -1}, crowd(3, 60));
    for (int step = 2; step <= 5; ++step) refresh();
    EXPECT_FALSE(dns::partyeventh);
    EXPECT_FALSE(paging());
    // A young guest comes: the next try names the winner.
    person& young = w.add(3, 20);
    young.skill1(90.0f);
    dns::partyp.push_back(young.id());
    refresh();
    EXPECT_TRUE(dns::partyeventh);
    EXPECT_EQ(page(), T("pevent800"));
    EXPECT_EQ(cards()[0], young.id());
    EXPECT_EQ(count_records_of_type(king, 130), 1);
}

TEST_F(attended_banquet, TheDateFollowsTheGuestAndTheRulersPoints) {
    struct asking {
        const char* what;
        int loyalty;
        bool mighty;
        int hp;
        int eventnum;
    };
    const asking cases[] = {
        {"hostile", -50, false, 5, 14},
        {"over-mighty", 40, true, 0, 15},
        {"no points", 40, false, 0, 16},
        {"the ruler asked", 40, false, 5, 17},
    };
    for (const asking& c : cases) {
        steady_random always({}, 0.0f);
        person& p = w.add(4, 25);
        p.addflag(5);
        p.setlove(king.id(), 80);
        p.setloyalty(king.id(), c.loyalty, true, true);
        p.isbahu = c.mighty;
        p.cha(1);
        root::sethp(c.hp);
        hold({3, -1}, {p.id()});
        for (int step = 2; step <= 5; ++step) refresh();
        EXPECT_EQ(root::partydateid, p.id()) << c.what;
        EXPECT_EQ(cards(), std::vector<int>{p.id()}) << c.what;
        while (paging()) turn_page();
        const auto record = history_of_type(p, 464);
        switch (c.eventnum) {
            case 14:
                EXPECT_TRUE(record.empty()) << c.what;
                EXPECT_EQ(count_records_of_type(p, 206), 1) << c.what;
                break;
            case 15:
                // Imposed at no points: one point owed, and the ruler falls ill at the draw below 0.5.
                ASSERT_EQ(record.size(), 1u) << c.what;
                EXPECT_EQ(record.front().back(), 1) << c.what;
                EXPECT_EQ(root::hp(), -1) << c.what;
                EXPECT_EQ(count_records_of_type(king, 465), 1) << c.what;
                EXPECT_TRUE(king.tags.contains(17)) << c.what;
                EXPECT_EQ(said(p.id()), T("ptalk502")) << c.what;
                break;
            case 16:
                ASSERT_EQ(record.size(), 1u) << c.what;
                EXPECT_EQ(record.front().back(), 2) << c.what;
                EXPECT_EQ(said(p.id()), T("ptalk506")) << c.what;
                break;
            case 17: {
                EXPECT_TRUE(s.shown("yesornowithbt")) << c.what;
                const int before = p.getloyalty(king.id());
                s.click("yesornowithbt/Image/nobt");
                const auto declined = history_of_type(p, 464);
                ASSERT_EQ(declined.size(), 1u) << c.what;
                EXPECT_EQ(declined.front().back(), 2) << c.what;
                EXPECT_EQ(history_of_type(king, 464).back().back(), 2) << c.what;
                EXPECT_EQ(p.getloyalty(king.id()), before - 5) << c.what;
                EXPECT_EQ(root::hp(), 5) << c.what;
                EXPECT_EQ(said(p.id()), T("ptalk506")) << c.what;
                break;
            }
        }
        root::onparty = false;
        p.leave(true);
        king.removetag(17);
    }
}

TEST_F(attended_banquet, PagesTurnOneAPressAndNoneEndAtOnce) {
    steady_random calm({}, 0.9f);
    hold({3, -1}, crowd(2));
    root::partyeventstringnum = 0;
    root::showpartyevent({{"a"}, {"b"}, {"c"}}, 7);
    for (const char* shown_page : {"a", "b", "c"}) {
        EXPECT_TRUE(paging());
        EXPECT_FALSE(shown("move/rrect"));
        EXPECT_EQ(page(), shown_page);
        turn_page();
    }
    EXPECT_FALSE(paging());
    EXPECT_TRUE(shown("move/rrect"));
    EXPECT_TRUE(root::onparty);

    // Incident 0's ending runs without a page: the banquet ends even without an actor.
    root::partyeventstringnum = 0;
    root::showpartyevent({}, 0);
    EXPECT_FALSE(paging());
    EXPECT_FALSE(root::onparty);
}

TEST_F(attended_banquet, LeavingMeetsTheNewGuestsThenCarriesOutTheDeathsHeldBack) {
    steady_random always({}, 0.0f);
    // Of the ruler's other sex, so that only age and office keep them from falling for the ruler.
    person& old = w.add(3, 50);
    person& attendant = w.official(9, 0, 3, 25);
    person& young = w.add(3, 25);
    person& dying = w.official(12, 2);
    const std::vector<int> guests{old.id(), attendant.id(), young.id()};

    // At the court banquet of the year's end nobody is met.
    hold({0, -1}, guests);
    root::leaveparty();
    for (int id : guests) EXPECT_FALSE(dns::person_at(id).flags.contains(0));

    hold({4, -1}, guests);
    dying.dead(0, true);
    EXPECT_EQ(root::waitfordead, std::vector<int>{dying.id()});
    root::leaveparty();
    for (int id : guests) EXPECT_TRUE(dns::person_at(id).flags.contains(0));
    EXPECT_FALSE(has_record_of_type(old, 110));
    EXPECT_FALSE(has_record_of_type(attendant, 110));
    EXPECT_EQ(count_records_of_type(young, 110), 1);
    EXPECT_FALSE(root::onparty);
    EXPECT_TRUE(dns::partyp.empty());
    EXPECT_TRUE(root::waitfordead.empty());
    // Carried out in full now: the minister's death is queued for the ruler.
    EXPECT_EQ(std::count(dns::events.begin(), dns::events.end(), evententry{26, dying.id()}), 1);
    EXPECT_TRUE(shown("sysbt"));
    EXPECT_FALSE(shown("move"));

    // A failing outcome (a wedding without its couple) still ends the banquet and carries the deaths out once.
    person& second = w.official(13, 2);
    hold({7, -1}, crowd(2));
    second.dead(0, true);
    platform::log_capture log;
    root::leaveparty();
    EXPECT_FALSE(root::onparty);
    EXPECT_TRUE(root::waitfordead.empty());
    EXPECT_EQ(std::count(dns::events.begin(), dns::events.end(), evententry{26, second.id()}), 1);
    EXPECT_TRUE(log.contains("posterr: leaveparty_"));
}

// The self-playing ruler goes through the banquet's own rules: from the same world, as many steps draw what the
// hall draws for them, the cards and their words with the rest.
TEST_F(attended_banquet, TheSelfPlayingRulerDrawsAtABanquetWhatThePlayerDraws) {
    // Ten young officials of the ruler's sex: guests of the banquet of the third month, whom leaving gives no
    // chance to fall for the ruler, so a second banquet meets the world the first one found.
    for (int post = 10; post < 20; ++post) w.official(post, 3, 4, 30);
    std::vector<std::string> by_policy, by_hall;
    int steps = 0;
    {
        recorded_draws draws;
        action_policy ruler(1);
        const taken_actions taken = ruler.attend_banquet({3, -1});
        ASSERT_EQ(taken.told, 0);
        steps = taken.steps;
        by_policy = draws.calls();
    }
    EXPECT_FALSE(root::onparty);
    {
        recorded_draws draws;
        root::showparty({3, -1});
        ASSERT_GE(dns::partyp.size(), 9u) << "the cards are all the guests: none drawn";
        for (int s = 1; s < steps; ++s) refresh();
        s.ui.click("Canvas/move/bts/bt0");
        s.click("yesorno/Image/yesbt");
        by_hall = draws.calls();
    }
    EXPECT_FALSE(root::onparty);
    EXPECT_EQ(by_policy, by_hall);
}

TEST_F(attended_banquet, LeaveAsksFirstAndASummonsClosedRunsAStep) {
    steady_random calm({}, 0.9f);
    hold({3, -1}, crowd(2));
    s.ui.click("Canvas/move/bts/bt0");
    EXPECT_EQ(question(), T("askleaveparty"));
    s.click("yesorno/Image/nobt");
    EXPECT_TRUE(root::onparty);
    root::disinfoact0();
    EXPECT_EQ(root::inpartytime, 2);
    s.ui.click("Canvas/move/bts/bt0");
    s.click("yesorno/Image/yesbt");
    EXPECT_FALSE(root::onparty);
    EXPECT_EQ(root::inpartytime, 0);
}

TEST_F(attended_banquet, AnEndingAfterABanquetPagesOnTheSameDialog) {
    steady_random calm({}, 0.9f);
    hold({3, -1}, crowd(2));
    root::partyeventstringnum = 0;
    root::showpartyevent({{"banquet"}}, 7);
    turn_page();
    root::leaveparty();
    root::gameovereventnum = 0;
    root::showgameoverevent({{"first"}, {"second"}}, 1);
    EXPECT_EQ(page(), "first");
    turn_page();
    // The ending's own press turned its page; the banquet's pager is gone.
    EXPECT_EQ(page(), "second");
    EXPECT_EQ(root::partyeventstringnum, 1);
    EXPECT_FALSE(root::onparty);
}

}  // namespace
