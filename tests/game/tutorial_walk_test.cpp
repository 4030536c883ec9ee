// A new player who follows the tutorial's hands: from the opening, every tap goes where the one hand shown points,
// and every tip is read. The walk shows where a hand leads nowhere or the pointer is lost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/autoplay.h"
#include "fixtures/tutorial_hands.h"
#include "platform/ui/input.h"
#include "platform/ui/view.h"
#include "shell/main_screen.h"
#include "shell/scene.h"
#include "world/dns.h"

namespace {

using platform::ui::view;

class tutorial_walk : public ::testing::Test {
protected:
    void SetUp() override {
        game.new_game(true);
    }

    bool shown(const char* path) { return s.shown(path); }

    // The tip is read: a tap on it.
    bool read_tip() {
        if (!shown("helps")) return false;
        s.click("helps");
        trail.push_back("tip");
        return true;
    }

    // A tap where the one hand shown points. False when no single hand shows.
    bool follow_hand() {
        const std::vector<std::string> hands = tutorial_hands::shown(s);
        if (hands.size() != 1) return false;
        const auto tip = platform::ui::absolute_rect(s.panel(hands[0] + "/aim"));
        view* pressed = s.ui.tap_at({tip.x, tip.y});
        trail.push_back(hands[0] + ">" + (pressed ? pressed->name() : std::string("nothing")));
        return pressed != nullptr;
    }

    // Taps as the hands lead until done() holds or nothing leads on; false then.
    template <typename Done>
    bool walk(Done done, int taps = 200) {
        for (int i = 0; i < taps; ++i) {
            s.ui.step_frames(2);
            if (done()) return true;
            if (read_tip() || follow_hand()) continue;
            s.ui.advance_seconds(1);  // a step that shows its hand after a pause
            if (read_tip() || follow_hand()) continue;
            return false;
        }
        return false;
    }

    std::string where() {
        std::string out = "trail:";
        for (const auto& t : trail) out += " " + t;
        out += "\nsteps:";
        for (int n = 0; n <= 400; ++n)
            if (dns::flags["tutor" + std::to_string(n)]) out += " " + std::to_string(n);
        out += "\nhands:";
        for (const auto& h : tutorial_hands::shown(s)) out += " " + h;
        out += "\nshown:";
        for (const auto& c : root::this1->children())
            if (c->active()) out += " " + c->name();
        for (const auto& c : root::self->children())
            if (c->active()) out += " " + c->name();
        return out;
    }

    autoplay game{11};
    scene_stage& s = game.stage();
    std::vector<std::string> trail;
};

// A new player who lets the first month pass before the first step still has the hand on the court menu, and
// from there the hands lead through the appointments and the debate to the character panel's actions.
TEST_F(tutorial_walk, a_month_played_first_keeps_the_pointer_and_the_hands_lead_on) {
    ASSERT_TRUE(read_tip());
    game.run_month();
    root::onskip = false;
    root::showmain();  // where the month's flow ends outside skip mode
    s.ui.step_frames(2);
    EXPECT_TRUE(dns::flags["tutor31"]);
    EXPECT_TRUE(tutorial_hands::on_target(s, "tutor0", "Canvas/sysbt/bt0")) << where();
    EXPECT_TRUE(walk([] { return dns::flags["tutor16"]; })) << where();
}

}  // namespace
