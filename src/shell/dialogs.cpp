#include "shell/dialogs.h"

#include <string>
#include <vector>

#include "platform/app_services.h"
#include "platform/log.h"
#include "platform/ui/text_layout.h"
#include "shell/panel_kit.h"
#include "shell/root_requests.h"
#include "shell/scene.h"
#include "shell/screen_calls.h"
#include "shell/sound.h"
#include "shell/text_buttons.h"
#include "world/dns.h"

namespace root {
namespace {
namespace kit = panel_kit;
using platform::ui::view;

// Room above and below the text inside the tip's frame.
constexpr float tip_margin = 40.0f;

// A tip answered without a callback may be the tutorial's cue for its last steps.
void tip_tutorial_hook() {
    if (!dns::flags["ontutor"] || dns::flags["tutor29"] || !dns::flags["tutor280"]) return;
    platform::log("showtip", "29");
    dns::flags.set("tutor29", true);
    if (view* overlay = this1->find("tutor29")) overlay->show();
    showtip(dns::af.at("tutor29"), "tutor30");
}

}  // namespace

void showtip(const std::string& tip, const std::string& func0) {
    view* shown = kit::open("helps", tip);
    if (!shown) return;
    view& panel = *shown;
    view& frame = panel.at("Image");
    view& label = panel.at("Image/Text");
    label.set_text(tip);
    const float screen = self->height();
    const float h = label.text()->preferred_height();

    const size_t length = platform::ui::utf8_length(tip);
    // A page of fewer than one character could never move the text on: such a tip is shown whole.
    const bool paged = h + tip_margin > screen && length >= 3;
    if (!paged) {
        frame.set_height(h + tip_margin);
        kit::answer(panel, panel, [func0] {
            if (!func0.empty())
                namedcall(func0);
            else
                tip_tutorial_hook();
        });
    } else {
        // The longest beginning (at most length - 2, at least 2 characters) that fits the screen.
        size_t n = length - 2;
        label.set_text(platform::ui::utf8_prefix(tip, n));
        while (n > 2 && label.text()->preferred_height() + tip_margin > screen) {
            --n;
            label.set_text(platform::ui::utf8_prefix(tip, n));
        }
        const std::string rest = tip.substr(platform::ui::utf8_prefix(tip, n).size());
        frame.set_height(label.text()->preferred_height() + tip_margin);
        kit::on_click(panel, [rest, func0] { showtip(rest, func0); });
    }
    kit::close_in_skip_mode(panel, panel, func0);
}

void showenter(const std::string& text, const std::string& yesfunc, const callarg& yeselm) {
    view* shown = kit::open("enter", text);
    if (!shown) return;
    view& panel = *shown;
    view& message = panel.at("Image/Text");
    message.set_text(text);
    view& bt = panel.at("Image/bt");
    kit::label(bt, "enterbt");
    kit::answer(panel, bt, [m = message.ref(), yesfunc, yeselm] {
        if (m) m->set_text("");
        namedcall(yesfunc, yeselm);
    });
    playse("ask");
}

void showask(const std::string& text, const std::string& yesfunc, const callarg& yeselm, const std::string& nofunc,
             const callarg& noelm) {
    view* shown = kit::open("yesorno", text);
    if (!shown) return;
    view& panel = *shown;
    view& message = panel.at("Image/Text");
    message.set_text(text);
    auto m = message.ref();
    kit::question(
        panel, yesfunc, yeselm, nofunc, noelm,
        [m] {
            if (m) m->set_text("");
        },
        [] {});
}

void showaskwithrect(const std::string& text, const std::string& yesfunc, const callarg& yeselm,
                     const std::string& nofunc, const callarg& noelm) {
    view* shown = kit::open("yesornowithrect", text);
    if (!shown) return;
    view& panel = *shown;
    view& content = kit::scrolling_text(panel, text);
    auto clear = [c = content.ref()] {
        if (c) c->set_text("");
    };
    kit::question(panel, yesfunc, yeselm, nofunc, noelm, clear, clear);
}

void showaskwithbt(const textsegments& text, const std::string& yesfunc, const callarg& yeselm,
                   const std::string& nofunc, const callarg& noelm, int /*type*/) {
    view* shown = kit::open("yesornowithbt", kit::pieces(text));
    if (!shown) return;
    view& panel = *shown;
    view& container = panel.at("Image/Text");
    showtextwithbt(container, text);
    auto clear = [c = container.ref()] {
        if (c) clearobj(*c);
    };
    kit::question(panel, yesfunc, yeselm, nofunc, noelm, clear, clear);
    playse("ask");
}

void askquit() {
    // Between turns the quit saves; otherwise it says what is lost (a reign not yet begun has nothing to lose).
    const bool loses = quit_outcome_now() == quit_outcome::lost;
    showask(dns::af.at(loses ? "askquit1" : "askquit"), "quitgame", {}, "", {});
}

namespace {

// The question on the panel "yesorno" as it stood: its text and its two answers.
struct asked_question {
    std::string text;
    std::vector<platform::ui::button::handler> yes, no;
};

void set_answers(view& bt, const std::vector<platform::ui::button::handler>& handlers) {
    platform::ui::button& b = *bt.button();
    b.clear_clicks();
    for (const auto& h : handlers) b.add_click(h);
}

}  // namespace

void on_close_request() {
    if (quit_outcome_now() != quit_outcome::lost) return quitgame();
    view* panel = this1 ? this1->find("yesorno") : nullptr;
    if (!panel || !panel->shown()) return askquit();
    view& text = panel->at("Image/Text");
    if (text.text_value() == dns::af.at("askquit1")) return;  // already asking
    // The flow waits for the answer to the question on screen: the quit question goes over it, and no puts it back.
    asked_question covered{text.text_value(), panel->at("Image/yesbt").button()->click_handlers(),
                           panel->at("Image/nobt").button()->click_handlers()};
    askquit();
    kit::on_click(panel->at("Image/nobt"), [p = panel->ref(), covered] {
        if (!p) return;
        p->at("Image/Text").set_text(covered.text);
        set_answers(p->at("Image/yesbt"), covered.yes);
        set_answers(p->at("Image/nobt"), covered.no);
    });
}

void quitgame() {
    save_before_quit();
    // The window waits for that save to end before it closes (quit_ready).
    platform::app().quit();
}

void showmask() {
    if (!canvas2) return;
    view* mask = canvas2->find("mask");
    if (mask && mask->shown() && mask->animation_player()) mask->animation_player()->play("mask");
}

void register_dialog_calls() {
    register_call("quitgame", [](const callarg&) { quitgame(); });
}

}  // namespace root
