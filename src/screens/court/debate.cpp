/*
 * Shows how each official stands on the proposal under debate and carries out the ruler's two
 * moves, persuading and enacting. The dns rules compute and store the stances; the code here turns
 * a stance into a figure, a colour and spoken words on that official's row. After a persuasion the
 * row is refreshed before the enact marks, because the marks are judged from the figures that
 * refreshopp has just stored. Enacting removes the proposal and resets "nowpro" to -1, so nothing
 * may ask for the proposal under debate after that.
 */
#include "screens/court/debate.h"

#include <string>

#include "platform/error.h"
#include "platform/ui/view.h"
#include "rules/actions/debate.h"
#include "rules/world/proposal_stance.h"
#include "rules/world/realm.h"
#include "screens/character/panel_rows.h"
#include "screens/court/court_hall.h"
#include "rules/actions/enactment.h"
#include "shell/dialogs.h"
#include "shell/main_screen.h"
#include "shell/resources.h"
#include "shell/scene.h"
#include "shell/sound.h"
#include "shell/text_buttons.h"
#include "shell/tutorial.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person.h"
#include "world/proposal.h"
#include "world/root_requests.h"

namespace root {
namespace {

using platform::ui::view;

std::string text(const std::string& key) { return dns::af.at(key); }

pro& under_debate() { return *dns::pros.at(dns::ints["nowpro"]); }

const std::vector<int>& content_of(const pro& p) {
    // refreshopp reads the first element to choose the words of an opponent, so an empty list is
    // stopped here with the proposal's id in the message.
    if (!p.content || p.content->empty()) throw game_error("proposal " + std::to_string(p.id) + " has no content");
    return *p.content;
}

view* row_of(int pid) { return self ? self->find("gov1/rrect/content/face" + std::to_string(pid)) : nullptr; }

// The figure in red while he opposes, in green once he agrees.
void show_figure(view& row, int figure) {
    const std::string line = text("gov1t0") + " " + std::to_string(figure);
    const platform::ui::color c = figure > 0 ? platform::ui::color{0.72f, 0.2f, 0.16f, 1.0f} : platform::ui::color{0.2f, 0.45f, 0.18f, 1.0f};
    // Both labels get the same words: persuade plays its animation on text3a, which would
    // otherwise move with the old figure.
    for (const char* part : {"text3", "text3a"}) {
        view& label = row.at(part);
        label.set_text(line);
        if (label.text()) label.text()->set_color(c);
    }
}

void tint(view& row, const dns::colour& c) {
    view& bubble = row.at("talk");
    if (bubble.image()) bubble.image()->set_color(panel_rows::ui_colour(c));
}

// The official's words in his bubble, tinted by his stance.
void speak(view& row, const dns::colour& c, const std::string& key) {
    tint(row, c);
    showtalk(text(key), row.at("talk"));
}

// Only an opponent can be persuaded; the button looks pressable only then.
void set_persuadable(view& row, bool on) {
    view& bt = row.at("bt0");
    bt.button()->set_interactable(on);
    if (bt.image()) bt.image()->set_sprite("ui/skin", on ? "button" : "button_disabled");
}

// The key is the family followed by the cha figure, so "talkagree1" with cha 2 gives
// "talkagree12". Tag 16 has one fixed key, whatever the family.
std::string agreeing_key(const person& o, const char* family) {
    return o.tags.contains(16) ? "talkagreed0" : family + std::to_string(o.cha());
}

}  // namespace

void refreshopp(int pid, bool showface) {
    if (pid == -1) return;
    view* row = showface ? row_of(pid) : nullptr;
    // Stored before the row is looked at, so the figures behind the enact marks are renewed even
    // with showface false or no row on screen.
    const dns::stance stance = dns::store_stance(pid);
    if (!stance.debating) {
        if (row) row->destroy();
        return;
    }
    if (!row) return;
    person& o = dns::person_at(pid);
    row->at("text1").set_text(o.rejobints(false));
    // The proposer is drawn as agreeing with figure 0, whatever figure the stance carries, and
    // can't be persuaded.
    if (stance.proposer) {
        show_figure(*row, 0);
        set_persuadable(*row, false);
        speak(*row, dns::agreec, agreeing_key(o, "talkagree0"));
        return;
    }
    // Opposition picks the words: 1 to 10 gives the mild line, 11 and more the strong one. If the
    // figure is below 1, the agreeing words further down replace them.
    if (stance.opposition >= 1) {
        const dns::opposition_lines lines = dns::opposition_keys(o, content_of(under_debate())[0]);
        const std::string& key = stance.opposition <= 10 ? lines.mild : lines.strong;
        if (!key.empty()) speak(*row, dns::disagreec, key);
    }
    show_figure(*row, stance.figure);
    set_persuadable(*row, stance.figure >= 1);
    // Tinted again here because an empty key above skips speak, and the bubble would keep its
    // earlier colour.
    if (stance.figure >= 1)
        tint(*row, dns::disagreec);
    else
        speak(*row, dns::agreec, agreeing_key(o, "talkagree1"));
}

void refreshgovbt() {
    if (!self) return;
    // A null verdict means the proposal passes. Only the marks edgep0 to edgep3 depend on it; the
    // button itself is not disabled, and enactpro makes its own check when pressed.
    const bool on = dns::debate_verdict() == nullptr;
    view& enter = selfview("gov1/bts/enterbt");
    for (int i = 0; i < 4; ++i) enter.at("edgep" + std::to_string(i)).set_active(on);
}

void persuade(int pid) {
    if (const char* refusal = dns::check_persuasion()) {
        showtip(text(refusal), "");
        return;
    }
    dns::persuade_official(under_debate(), pid);
    // One branch runs per persuasion. The first in the tutorial only sets "tutor13", so step 14 is
    // not tried until the next one; the list gets its elastic scrolling when neither applies.
    if (dns::flags["ontutor"] && !dns::flags["tutor13"]) {
        dns::flags.set("tutor13", true);
    } else if (tutor_fire(14)) {
        showtutor14();
    } else if (view* scroller = self ? self->find("gov1/rrect") : nullptr; scroller && scroller->scroll_view()) {
        scroller->scroll_view()->movement = platform::ui::scroll_movement::elastic;
    }
    refreshopp(pid, true);
    refreshgovbt();
    tutor_debate_moves_on();
    // Looked up afresh, since refreshopp destroys the row of someone who no longer debates.
    if (view* row = row_of(pid))
        if (view* figure = row->find("text3a"); figure && figure->animation_player()) figure->animation_player()->play("text3a");
}

void enactpro() {
    const int id = dns::ints["nowpro"];
    pro& P = under_debate();
    // One whose persons are gone can no longer be carried out: it leaves the table unrefused and uncharged.
    if (!dns::canacceptpro(P)) {
        dns::pros.erase(id);
        // Must come before showgov, which opens straight on the proposal named by "nowpro" and
        // would look for the erased one.
        dns::ints.set("nowpro", -1);
        disgov1();
        showgov();
        return;
    }
    if (const char* refusal = dns::check_enactment(P)) {
        showtip(text(refusal), "");
        return;
    }
    // Carried out while the proposal is still in dns::pros and "nowpro" still names it. The
    // announcement is a string of its own, so it can be shown whatever happens to the proposal.
    const std::optional<std::string> announcement = dns::acceptpro();
    disgov1();
    if (tutor_fire(280)) tutor_hide(28);
    if (announcement && !announcement->empty()) showtip(*announcement, "");
    dns::pros.erase(id);
    dns::ints.set("nowpro", -1);
    showmain();
    playse("win");
}

}  // namespace root
