// A new player who follows the tutorial's hands: from the opening, every tap goes where the one hand shown points,
// and every tip is read. The walk shows where a hand leads nowhere or the pointer is lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixtures/autoplay.h"
#include "fixtures/tutorial_hands.h"
#include "platform/ui/input.h"
#include "platform/ui/view.h"
#include "shell/main_screen.h"
#include "shell/scene.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person.h"

namespace {

using platform::ui::view;

class tutorial_walk : public ::testing::Test {
protected:
    void SetUp() override {
        game.new_game(true);
    }

    bool shown(const char* path) { return s.shown(path); }

    // The tip is read: a tap on it; or a tap goes on past a pause.
    bool read_tip() {
        for (const char* page : {"helps", "waitclick"}) {
            if (!shown(page)) continue;
            s.click(page);
            trail.push_back(page == std::string("helps") ? "tip" : "on");
            return true;
        }
        return false;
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

    // From wherever the game stands, taps as the hands lead up to the next month's question, where the last hand
    // points.
    bool walk_to_the_next_month() {
        return walk([this] { return dns::flags["tutor280"] && shown("yesorno") && !trail.empty() && trail.back() == "tutor5>nextbt"; });
    }

    // Every step on the hands' road has fired, those given as well.
    ::testing::AssertionResult fired(std::vector<int> more) {
        std::vector<int> steps{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 140, 15, 16, 21, 22, 24, 26, 27, 280, 29};
        steps.insert(steps.end(), more.begin(), more.end());
        for (int n : steps)
            if (!dns::flags["tutor" + std::to_string(n)]) return ::testing::AssertionFailure() << "step " << n;
        return ::testing::AssertionSuccess();
    }

    void play_the_first_month() {
        ASSERT_TRUE(read_tip());
        game.run_month();
        root::onskip = false;
        root::showmain();  // where the month's flow ends outside skip mode
        s.ui.step_frames(2);
        EXPECT_TRUE(dns::flags["tutor31"]);
    }

    autoplay game{11};
    scene_stage& s = game.stage();
    std::vector<std::string> trail;
};

// A new player who lets the first month pass before the first step still has the hand on the court menu, and
// from there the hands lead through the appointments, the debate, a person's panel, taking that person into the
// palace with a rank, a summons and a night, to the next month.
TEST_F(tutorial_walk, a_month_played_first_keeps_the_pointer_and_the_hands_lead_to_the_next_month) {
    play_the_first_month();
    EXPECT_TRUE(tutorial_hands::on_target(s, "tutor0", "Canvas/sysbt/bt0")) << where();
    ASSERT_TRUE(walk_to_the_next_month()) << where();
    EXPECT_TRUE(fired({17, 19, 20, 23})) << where();
}

}  // namespace

namespace {

// The preset cast, for a ruler of either sex: the first appointment gives the post to a new holder, one whose
// child would come into the palace, and the debate he joins leads on to that child's panel, taking the child in,
// the palace rank, the summons and the night.
class tutorial_walk_either_sex : public tutorial_walk, public ::testing::WithParamInterface<int> {};

TEST_P(tutorial_walk_either_sex, the_hands_lead_through_the_palace_steps) {
    person& ruler = dns::person_at(dns::kingid());
    ruler.sex(GetParam());
    const int first_post = 12;  // the grid's first post, where step 2's hand points
    const int holder = dns::rejobp(first_post);
    ASSERT_TRUE(read_tip());
    ASSERT_TRUE(walk_to_the_next_month()) << where();
    EXPECT_TRUE(fired({17, 19, 20, 23})) << where();
    const int appointed = dns::rejobp(first_post);
    EXPECT_NE(appointed, holder) << "the first appointment changed nothing";
    int taken = -1;
    for (int c : dns::person_at(appointed).cds)
        if (dns::find_person(c) && dns::person_at(c).par() == ruler.id()) taken = c;
    ASSERT_NE(taken, -1) << "no child of " << appointed << " came into the palace\n" << where();
    EXPECT_NE(dns::person_at(taken).sex(), ruler.sex());
    EXPECT_GT(dns::person_at(taken).pjob(), 0);
    // The child's name on his panel, then the offer, the promotion, the summons and the night visit.
    for (const std::string& t : {"tutor15>tagbt" + std::to_string(taken), std::string("tutor16>bt5"),
                                 std::string("tutor17>bt3"), std::string("tutor20>bt0"), std::string("tutor22>bt2")})
        EXPECT_NE(std::find(trail.begin(), trail.end(), t), trail.end()) << t << "\n" << where();
}

INSTANTIATE_TEST_SUITE_P(ruler, tutorial_walk_either_sex, ::testing::Values(4, 3));

}  // namespace

namespace {

// A player who opens an official's panel from the appointments grid before its steps: the panel's steps fire
// there, and the first audience's hand then goes on to the audience's own step, not back to the panel.
TEST_F(tutorial_walk, a_panel_opened_before_its_turn_leads_on_to_the_audience) {
    ASSERT_TRUE(read_tip());
    ASSERT_TRUE(walk([this] { return s.ui.is_shown("Canvas/setjob"); })) << where();
    s.ui.click("Canvas/setjob/content/bt12/content/jnamebt");
    trail.push_back("his name");
    ASSERT_TRUE(dns::flags["tutor15"]);
    ASSERT_TRUE(walk([] { return dns::flags["tutor24"]; })) << where();
    EXPECT_TRUE(dns::flags["tutor22"]) << where();
}

}  // namespace
