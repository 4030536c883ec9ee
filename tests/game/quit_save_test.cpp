// Quitting mid-month: between turns the quit saves where the game stands and the next start has it; during the
// month's flow the question says what is lost; the loyalty figures' choice is kept either way.
#include <gtest/gtest.h>

#include "fixtures/save_world.h"
#include "fixtures/scene_stage.h"
#include "fixtures/world_builder.h"
#include "persistence/save.h"
#include "platform/ui/parts.h"
#include "platform/ui/view.h"
#include "screens/banquets/palace_visits.h"
#include "screens/court/court_hall.h"
#include "screens/petitions/petitions_screen.h"
#include "shell/dialogs.h"
#include "shell/namedcall.h"
#include "shell/people_list.h"
#include "shell/resources.h"
#include "shell/root_requests.h"
#include "shell/scene.h"
#include "shell/settings.h"
#include "turn/month_flow.h"
#include "world/dns.h"

namespace {

struct quit_world {
    scene_stage stage;
    save_fixture f;
    world_builder b;
    quit_world() {
        save_world::populate(b, 3, 1);
        dns::ongame = true;
        root::month_flow_running = false;
        root::savegame1("", "");  // the month's save
        root::wait_for_save();
        EXPECT_TRUE(save_world::load_to_the_end(stage));
    }
    ~quit_world() { root::month_flow_running = false; }
    std::string question() { return stage.ui.text_of(stage.in_this1("yesorno/Image/Text")); }
    // The settings' quit button, answered yes; then the game is started again from the folder.
    void quit_and_restart() {
        root::showconfig();
        stage.click("config/content/bg1/quitbt");
        stage.click("yesorno/Image/yesbt");
        EXPECT_EQ(stage.app.quit_requests, 1);
        root::wait_for_save();
        EXPECT_TRUE(save_world::load_to_the_end(stage));
    }
};

TEST(QuitSave, BetweenTurnsTheQuitKeepsWhatWasDoneSinceTheMonthsSave) {
    quit_world q;
    ASSERT_EQ(root::quit_outcome_now(), root::quit_outcome::saved);
    root::setmoney(777777);
    root::sethp(3);
    root::showconfig();
    q.stage.click("config/content/bg1/quitbt");
    EXPECT_EQ(q.question(), dns::af.at("askquit"));
    q.stage.click("yesorno/Image/nobt");
    EXPECT_EQ(q.stage.app.quit_requests, 0);
    q.quit_and_restart();
    EXPECT_EQ(root::money(), 777777);
    EXPECT_EQ(root::hp(), 3) << "resumed at the main screen, not at the month's refill";
}

TEST(QuitSave, DuringTheMonthsFlowTheQuestionSaysWhatIsLostAndOnlyTheLoyaltyChoiceIsKept) {
    quit_world q;
    const int money = root::money();
    root::month_flow_running = true;
    EXPECT_EQ(root::quit_outcome_now(), root::quit_outcome::lost);
    root::setmoney(money + 5);
    root::showconfig();
    q.stage.click("config/content/bg6/text6/bt0");  // hide the loyalty figures
    ASSERT_TRUE(dns::flags["rm"]);
    q.stage.click("config/content/bg1/quitbt");
    EXPECT_EQ(q.question(), dns::af.at("askquit1"));
    q.stage.click("yesorno/Image/yesbt");
    EXPECT_EQ(q.stage.app.quit_requests, 1);
    EXPECT_FALSE(root::save_running()) << "nothing written mid-flow";
    root::month_flow_running = false;
    EXPECT_TRUE(save_world::load_to_the_end(q.stage));
    EXPECT_EQ(root::money(), money);
    EXPECT_TRUE(dns::flags["rm"]);
    // A new game shows them again.
    root::forget_kept_loyalty_choice();
    EXPECT_TRUE(save_world::load_to_the_end(q.stage));
    EXPECT_FALSE(dns::flags["rm"]);
}

// The window's close button, between turns: no question, the play kept as the settings' quit keeps it.
TEST(QuitSave, ClosingTheWindowBetweenTurnsSavesWhereTheGameStandsAndQuits) {
    quit_world q;
    root::setmoney(654321);
    root::on_close_request();
    EXPECT_FALSE(q.stage.shown("yesorno"));
    EXPECT_EQ(q.stage.app.quit_requests, 1);
    root::wait_for_save();
    EXPECT_TRUE(save_world::load_to_the_end(q.stage));
    EXPECT_EQ(root::money(), 654321);
}

// Between turns is the state of the turn, not the screen on top: a list, a panel or a place hides the main screen's
// buttons, and the close still keeps the play and the next start opens at the main screen.
TEST(QuitSave, ClosingTheWindowFromAnyScreenBetweenTurnsSavesWhereTheGameStands) {
    struct row {
        const char* what;
        void (*open)();
    };
    const row rows[] = {
        {"the people list", [] { root::showpeople(); }},
        {"a character panel", [] {
             root::showpeople();
             root::showinfo(dns::liveperson.front());
         }},
        {"the petitions", [] { root::showapply(); }},
        {"the court", [] {
             dns::pros.clear();  // the fixture's proposal names a realm the world lacks
             dns::ints.set("nowpro", -1);
             root::showgov();
         }},
        {"a place of the palace", [] {
             root::showmove();
             root::this1view("movelist/content/bt1").button()->click();
         }},
    };
    int money = 300000;
    for (const row& r : rows) {
        quit_world q;
        r.open();
        ASSERT_FALSE(root::selfview("sysbt").shown()) << r.what;
        EXPECT_EQ(root::quit_outcome_now(), root::quit_outcome::saved) << r.what;
        root::setmoney(++money);
        root::on_close_request();
        EXPECT_FALSE(q.stage.shown("yesorno")) << r.what;
        EXPECT_EQ(q.stage.app.quit_requests, 1) << r.what;
        root::wait_for_save();
        EXPECT_TRUE(save_world::load_to_the_end(q.stage)) << r.what;
        EXPECT_EQ(root::money(), money) << r.what;
        EXPECT_TRUE(root::selfview("sysbt").shown()) << r.what << ": the next start opens at the main screen";
    }
}

// In the month's flow the close asks, saying what is lost; a question the flow waits on is asked again when the
// player stays, with its own answers.
TEST(QuitSave, ClosingTheWindowInTheMonthsFlowAsksAndPutsBackTheQuestionItCovers) {
    quit_world q;
    int answered = 0;
    root::register_call("t_flow_yes", [&](const root::callarg&) { ++answered; });
    root::month_flow_running = true;
    root::showask("问", "t_flow_yes", {}, "", {});
    root::on_close_request();
    EXPECT_EQ(q.question(), dns::af.at("askquit1"));
    root::on_close_request();  // pressed again: the same question
    EXPECT_EQ(q.question(), dns::af.at("askquit1"));
    EXPECT_EQ(q.stage.app.quit_requests, 0);
    q.stage.click("yesorno/Image/nobt");
    ASSERT_TRUE(q.stage.shown("yesorno"));
    EXPECT_EQ(q.question(), "问");
    q.stage.click("yesorno/Image/yesbt");
    EXPECT_EQ(answered, 1);
    EXPECT_FALSE(q.stage.shown("yesorno"));

    root::on_close_request();
    EXPECT_EQ(q.question(), dns::af.at("askquit1"));
    q.stage.click("yesorno/Image/yesbt");
    EXPECT_EQ(q.stage.app.quit_requests, 1);
    EXPECT_FALSE(root::save_running()) << "nothing written mid-flow";
    EXPECT_EQ(answered, 1);
    root::unregister_call("t_flow_yes");
}

}  // namespace
