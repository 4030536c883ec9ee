/*
 * Checks how a pill is asked for, spent and answered, by clicking through the character panel and
 * the audience. A button click leads to a tip, to a question about spending a pill, or to an offer
 * of the shop. A yes to the question runs "usedan0", and its log line is the tests' evidence that
 * a use was handed on. What follows an accepted use, "infoact12_1" for the panel and "act9_1" for
 * the audience, is run here by name. Pill counts, reachability and server address are globals, so
 * the fixture sets and resets them around a test.
 */
#include "screens/character/pills.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "fixtures/steady_random.h"
#include "online/pills.h"
#include "online/requests.h"
#include "screens/character/audience_actions.h"
#include "screens/character/audience_scene.h"
#include "screens/character/panel_actions.h"
#include "shell/namedcall.h"
#include "platform/log.h"
#include "world/holders.h"
#include "world/names.h"

namespace {

class pills : public audience_scene {
protected:
    // Network and server both count as present from the start, so a test has to take away just the
    // one it is about.
    pills() {
        online::set_reachability([] { return true; });
        online::use_server("127.0.0.1:9");  // set, never reached: the uses are handed over by name
        root::drugs = {0, 0};
    }
    ~pills() override {
        online::set_reachability(nullptr);
        online::use_server("");
        root::drugs = {0, 0};
        // The shop test registers a handler that captures a local counter by reference, so the
        // handler must be gone before another test can call it.
        root::unregister_call("showshop");
    }
    // A person at court with a speech defect, whom the cure pill is offered for.
    person& defective() {
        person& p = courtier();
        p.tags.add(16);
        return p;
    }
    std::string asked_for(int id, int count) {
        return af("askusedrug00") + dns::rename(id) + af("askusedrug01") + std::to_string(count) + af("mei");
    }
    // The uses handed to the server, as the hand-over logs them: "id_type_continuation".
    int uses() const {
        // Counts log lines, not occurrences. The log belongs to the fixture object, so the count
        // starts from zero in each test.
        return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(), [](const std::string& l) {
            return l.find("usedan0: ") != l.npos;
        }));
    }
    // Searches from the newest line back and cuts off the marker, whose length is 9 with its colon
    // and space. Returns an empty string when no use was logged.
    std::string last_use() const {
        for (auto it = log.lines().rbegin(); it != log.lines().rend(); ++it)
            if (const auto at = it->find("usedan0: "); at != it->npos) return it->substr(at + 9);
        return "";
    }
    platform::log_capture log;
};

TEST_F(pills, WithoutNetworkOrServerOnlyATipShows) {
    // Pills are in stock, so a missing question cannot come from an empty supply.
    root::drugs = {3, 3};
    person& p = defective();
    open(p);
    // The first pass switches the network off and keeps the server. The end of the pass switches
    // the network on again, so the second pass fails for want of a server alone.
    for (bool server : {true, false}) {
        SCOPED_TRACE(server ? "no network" : "no server");
        if (server)
            online::set_reachability([] { return false; });
        else
            online::use_server("");
        s.ui.click(bar("bt13"));
        EXPECT_EQ(tip(), af("helpnonet"));
        EXPECT_FALSE(s.shown("yesorno"));
        EXPECT_EQ(uses(), 0);
        s.click("helps");
        online::set_reachability([] { return true; });
    }
}

TEST_F(pills, TheQuestionShowsTheCountAndOnlyYesHandsTheUseOn) {
    root::drugs = {1, 0};
    person& p = defective();
    open(p);
    s.ui.click(bar("bt13"));
    EXPECT_EQ(question(), asked_for(p.id(), 1));
    s.click("yesorno/Image/nobt");
    EXPECT_EQ(root::drugs[0], 1);
    EXPECT_EQ(uses(), 0);

    s.ui.click(bar("bt13"));
    // This has to wait until the question is open, because the button itself shows a tip instead
    // when no server is set.
    online::use_server("");  // handed over, never sent
    s.click("yesorno/Image/yesbt");
    ASSERT_EQ(uses(), 1);
    // For a person with id 7 this reads "7_0_infoact12_1": the person, pill type 0, then the call
    // to continue with.
    EXPECT_EQ(last_use(), std::to_string(p.id()) + "_0_infoact12_1");
    // Nothing is applied and no continuation is sent before the server accepts the use.
    EXPECT_TRUE(p.tags.contains(16));
    // The panel's continuation would show a tip, so a hidden "helps" means it has not run.
    EXPECT_FALSE(s.shown("helps"));
}

TEST_F(pills, ALaterQuestionCarriesItsOwnPersonAndContinuation) {
    root::drugs = {2, 0};
    person& first = defective();
    person& second = defective();
    open(first);
    s.ui.click(bar("bt13"));
    // The first question is left unanswered, so its person and continuation are still pending when
    // the second one is asked.
    root::disshowinfo();
    meet(second);
    s.click(act("bt9"));
    EXPECT_EQ(question(), asked_for(second.id(), 2));
    online::use_server("");  // handed over, never sent
    s.click("yesorno/Image/yesbt");
    ASSERT_EQ(uses(), 1);
    EXPECT_EQ(last_use(), std::to_string(second.id()) + "_0_act9_1");
    // The answered question sends nothing more.
    root::namedcall("usedan0");
    // A count of 2 here would mean that one yes had handed over two uses.
    EXPECT_EQ(uses(), 1);
}

TEST_F(pills, WithoutAPillTheShopIsOffered) {
    int shop = 0;
    // A counter takes the place of the shop, so the test sees the call without building that
    // screen.
    root::register_call("showshop", [&](const root::callarg&) { ++shop; });
    person& dead = w.add();
    dead.live(false);
    open(dead);
    s.click("info/bg/content/reinbt");
    EXPECT_EQ(question(), af("asknodrug1"));
    s.click("yesorno/Image/yesbt");
    EXPECT_EQ(shop, 1);
    EXPECT_EQ(uses(), 0);
}

TEST_F(pills, ThePanelsContinuationReopensThePanelWithATip) {
    person& p = defective();
    open(p);
    root::namedcall("infoact12_1");
    EXPECT_TRUE(s.shown("info"));
    EXPECT_EQ(tip(), dns::rename(p.id()) + af("infoact12t"));
    s.click("helps");
    // The ruler gets a different text without a name in front, hence the second run.
    open(ruler);
    root::namedcall("infoact12_1");
    EXPECT_EQ(tip(), af("infoact12t1"));
}

TEST_F(pills, TheCuredThankTheRulerAndBecomeFullyLoyal) {
    struct thanks_case {
        const char* what;
        std::function<person&()> make;
        // Talk lines that are accepted as the answer. One match is enough, so a case with several
        // possible lines lists them together.
        std::vector<int> lines;
    };
    // The makers run inside the loop, so a person is added to the world just before the case that
    // needs them.
    const thanks_case cases[] = {
        {"disloyal, character 2",
         [&]() -> person& {
             person& p = courtier();
             p.cha(2);
             p.setloyalty(ruler.id(), -50, false, true);
             return p;
         },
         {2347}},
        {"loyal, character 3",
         [&]() -> person& {
             person& p = courtier();
             p.cha(3);
             return p;
         },
         {2352}},
        {"a speech defect", [&]() -> person& { return defective(); }, {2344}},
        {"a three-year-old", [&]() -> person& { return w.add(3, 3); }, {3, 2, 433, 498, 499}},
        {"the ruler's child", [&]() -> person& { return w.child(ruler, nullptr, 20); }, {2480}},
        {"the ruler's grandchild",
         [&]() -> person& { return w.child(w.child(ruler, nullptr, 40), nullptr, 20); },
         {2481}},
        {"a sixteen-year-old", [&]() -> person& { return w.add(3, 16); }, {2483}},
        {"an attendant",
         [&]() -> person& {
             person& p = courtier();
             world_builder::hold_post(p, 9, 0);
             return p;
         },
         {2483}},
    };
    for (const thanks_case& c : cases) {
        steady_random draws({});
        person& p = c.make();
        meet(p);
        // Read before the continuation runs, because the loyalty check below applies to a person
        // who started at -50 and must end at 50.
        const int before = loyalty(p);
        root::namedcall("act9_1");
        bool one_of = false;
        for (int n : c.lines) one_of = one_of || said() == ptalk(n);
        EXPECT_TRUE(one_of) << c.what << ": " << said();
        if (before == -50) {
            EXPECT_EQ(loyalty(p), 50) << c.what;
        }
        // Closes the audience so that the next case opens its own.
        root::disinfotoface();
    }
}

}  // namespace
