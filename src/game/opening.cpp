/*
 * Runs the black passage screen and the chain of steps that opens a new game. Each passage is a
 * frame-loop routine that ends by arming one tap, and the steps reach each other by name, so
 * register_opening_calls must have run before the first tap. The order is startgame1, startevent1,
 * startevent2, then startevent3 or startevent4 by the answer; both of these save.
 */
#include "game/opening.h"

#include "game/ruler_creation.h"
#include "game/startup.h"
#include "persistence/save.h"
#include "platform/clock.h"
#include "platform/ui/view.h"
#include "shell/dialogs.h"
#include "shell/main_screen.h"
#include "shell/namedcall.h"
#include "shell/panel_kit.h"
#include "shell/resources.h"
#include "shell/sound.h"
#include "shell/topbar.h"
#include "world/dns.h"
#include "world/holders.h"

namespace root {
namespace {

using platform::ui::view;

constexpr double fade_seconds = 0.5;

view& black() { return this1view("blackevent"); }

// The strings are taken by value because the routine outlives the call that starts it; references
// could dangle after the wait.
platform::routine passage(std::string text, std::string func, std::string dfunc) {
    const platform::ui::view_ref screen = black().ref();
    screen->at("Text").animation_player()->play("blackeventfadeout");
    co_await platform::wait_seconds{fade_seconds};
    if (!screen) co_return;  // the scene went away during the fade
    view& words = screen->at("Text");
    words.set_text(text);
    words.animation_player()->play("blackeventfadein");
    platform::ui::button& tap = *screen->button();
    // Clears the clicks bound for an earlier passage, since the same button serves each one.
    tap.clear_clicks();
    tap.set_interactable(true);
    panel_kit::on_click(*screen, [&tap, func, dfunc] {
        tap.set_interactable(false);  // one tap is taken; a second one during the fade does nothing
        if (func.empty())
            disblackeventbg(dfunc);
        else
            namedcall(func);
    });
}

platform::routine fade_away(std::string dfunc) {
    const platform::ui::view_ref screen = black().ref();
    screen->animation_player()->play("blackeventbgfadeout");
    co_await platform::wait_seconds{fade_seconds};
    // Without the screen the chain stops here and dfunc is not called.
    if (!screen) co_return;
    screen->hide();
    namedcall(dfunc);
}

}  // namespace

void showblackeventbg() {
    view& screen = black();
    screen.stretch_to_parent();
    screen.alpha = 1.0f;  // an earlier fade-away left it transparent
    screen.at("Text").set_text("");
    screen.show();
    screen.set_as_last_sibling();
}

void showblackevent(const std::string& text, const std::string& func, const std::string& dfunc) {
    platform::frame_loop::current().start(passage(text, func, dfunc));
}

void disblackeventbg(const std::string& dfunc) { platform::frame_loop::current().start(fade_away(dfunc)); }

void startgame1() {
    showblackeventbg();
    // With a func given the black screen stays up and dfunc goes unused, hence the empty one.
    showblackevent(dns::af.at("startevent0"), "startevent1", "");
}

void startevent1() {
    // startface makes all three materials again when it finds m1 empty, so the next new game
    // begins with fresh ones. The creation panel that draws with them is hidden by now.
    m1.reset();
    m2.reset();
    m3.reset();
    dns::cliveperson(true);
    sethp(getmaxhp());
    // The main screen is built behind the black screen.
    showtop();
    setmonth(dns::ints["month"]);
    build_screens();
    // Back in front of the views just built, so that they stay covered until the last passage is
    // tapped away.
    black().set_as_last_sibling();
    showblackevent(dns::af.at("startevent1"), "", "startevent2");
}

void startevent2() {
    playbgm("bgm0");
    showask(dns::af.at("asktutor"), "startevent3", {}, "startevent4", {});
}

void startevent3() {
    dns::flags.set("ontutor", false);
    // Until this is cleared quit_outcome_now answers lost, and a quit would not save.
    opening_running = false;
    savegame1("", "");
}

void startevent4() {
    dns::flags.set("ontutor", true);
    opening_running = false;
    savegame1("", "");
    if (view* overlay = this1view("").find("tutor0")) {
        overlay->stretch_to_parent();
        overlay->show();
    }
    showtip(dns::af.at("tutor0"), "");
}

void register_opening_calls() {
    register_call("startevent1", [](const callarg&) { startevent1(); });
    register_call("startevent2", [](const callarg&) { startevent2(); });
    register_call("startevent3", [](const callarg&) { startevent3(); });
    register_call("startevent4", [](const callarg&) { startevent4(); });
}

}  // namespace root
