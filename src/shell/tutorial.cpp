#include "shell/tutorial.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/log.h"
#include "platform/ui/input.h"
#include "platform/ui/layout.h"
#include "platform/ui/view.h"
#include "rules/actions/debate.h"
#include "shell/dialogs.h"
#include "shell/namedcall.h"
#include "shell/scene.h"
#include "world/dns.h"
#include "world/proposal.h"

namespace root {
namespace {

using platform::ui::view;

view* canvas_view(const std::string& path) { return this1 ? this1->find(path) : nullptr; }
// The court hall's panels "gov" and "gov1" sit on the controller's view, not on the main canvas.
view* own_view(const std::string& path) { return self ? self->find(path) : nullptr; }

view* overlay(int n) { return canvas_view("tutor" + std::to_string(n)); }

// The proposal under debate can be enacted now: a press of 准奏 would pass it, not only be refused.
bool debate_enactable() {
    const auto* p = dns::pros.find(dns::ints["nowpro"]);
    return p && *p && !dns::check_enactment(**p);
}

// The ruler can afford a persuasion.
bool can_persuade() { return !dns::check_persuasion(); }

// The controls each pointing overlay's hand aims at, under the controller's view: a fixed control, or (with a
// prefix) the first control below path whose name starts with it, such as a list's first row. An overlay with
// several entries points at the first one on screen, so one hand serves a step that spans screens. An entry with
// a condition counts only while it holds: the hand never rests on a control that can only refuse. A panel that
// closes when tapped beside its content is aimed at beside it, left of the content.
struct aim_target {
    int overlay;
    const char* path;
    const char* prefix = nullptr;
    bool (*holds)() = nullptr;
    bool beside = false;
};
constexpr aim_target aim_targets[] = {
    {0, "sysbt/bt0"},
    {1, "sysbt0/bt01"},
    {2, "setjob/content/bt12"},                     // the grid's first post
    {3, "chooselist1/content", "bt"},               // the post chooser's first tab
    {4, "chooselist1/content", "namebt"},           // the first card of the opened tab
    {5, "chooselist1/bts/backbt"},                  // the chooser's confirm,
    {5, "setjob/bts/enterbt"},                      // then the grid's,
    {5, "sysbt/nextbt"},                            // then the next month
    {7, "this1/yesornowithrect/Image/yesbt"},
    {8, "sysbt0/bt02"},
    {9, "gov/rect/content", "bt"},                  // the hall's first proposal
    {10, "gov/detail/bt1"},                         // the debate button
    {11, "gov1/rrect"},                             // the officials' rows
    {12, "gov1/rrect/content", "bt0"},              // an official's persuade button
    {14, "gov1/rrect/content", "namebt"},           // an official's name opens the audience,
    {14, "move/rrect/content", "namebt"},           // as a received person's card does
    {140, "this1/infotoface/face/namebt"},          // the name opens the person's panel
    {15, "this1/info/bg/content", "namebt"},        // a relative's name
    {15, "this1/info/bg/content", "tagbt"},
    {16, "this1/info/bg/content/bts/bt5"},          // take into the palace
    {16, "this1/info/bg/content/bts/bt6"},
    {16, "this1/info/bg/content/helpbt"},           // or the actions' help
    {17, "this1/info/bg/content/bts/bt3"},          // promote: the palace rank
    {20, "this1/info/bg/content/bts/bt0"},          // summon
    {22, "this1/infotoface/bts/mask/content/bt2"},  // the night visit,
    {22, "this1/infotoface/bts/mask/content/bt0"},  // else a talk, as its tip offers
    {24, "this1/infotoface", nullptr, nullptr, true},  // the audience closed,
    {24, "move/bts/bt0"},                           // then leave
    {28, "gov1/bts/enterbt", nullptr, debate_enactable},  // enact once it passes,
    {28, "gov1/rrect/content", "bt0", can_persuade}};      // else persuade an opponent

bool interactable(const view& v) { return !v.button() || v.button()->interactable(); }

// A control and the part of the canvas where a tap reaches it.
struct aimed {
    const view* v = nullptr;
    platform::ui::canvas_rect r{};
};

// Shown and not covered, so a tap at the middle of its area would reach it.
bool reaches(const aimed& a) {
    if (!a.v || !a.v->shown()) return false;
    const view* hit = platform::ui::hit_test(*self, {a.r.x + a.r.w / 2, a.r.y + a.r.h / 2});
    for (; hit; hit = hit->parent())
        if (hit == a.v) return true;
    return false;
}

bool on_screen(const view* t) { return t && reaches({t, platform::ui::absolute_rect(*t)}); }

// The stripe of panel v left of its content, where a tap reaches the panel itself.
platform::ui::canvas_rect beside_content(const view& v) {
    platform::ui::canvas_rect r = platform::ui::absolute_rect(v);
    float left = r.x + r.w;
    for (const auto& c : v.children())
        if (!c->destroyed() && c->active()) left = std::min(left, platform::ui::absolute_rect(*c).x);
    r.w = std::max(0.0f, left - r.x);
    return r;
}

// The first view below v (depth first, v excluded) named prefix... that is on screen and can be pressed.
const view* first_on_screen(const view& v, const char* prefix) {
    for (const auto& c : v.children()) {
        if (c->destroyed() || !c->active()) continue;
        if (c->name().rfind(prefix, 0) == 0 && interactable(*c) && on_screen(c.get())) return c.get();
        if (const view* below = first_on_screen(*c, prefix)) return below;
    }
    return nullptr;
}

aimed find_target(const aim_target& t) {
    if (t.holds && !t.holds()) return {};
    const view* v = self ? self->find(t.path) : nullptr;
    if (v && t.prefix) v = first_on_screen(*v, t.prefix);
    if (!v) return {};
    return {v, t.beside ? beside_content(*v) : platform::ui::absolute_rect(*v)};
}

// The controls screens chose for an overlay, tried before its entries above.
std::map<int, std::vector<std::string>> chosen_targets;

// The control overlay n points at now: the first of its chosen controls or entries on screen, else its first
// entry found.
aimed target_of(int n) {
    if (const auto chosen = chosen_targets.find(n); chosen != chosen_targets.end())
        for (const std::string& path : chosen->second) {
            const view* v = self ? self->find(path) : nullptr;
            if (on_screen(v)) return {v, platform::ui::absolute_rect(*v)};
        }
    aimed fallback;
    for (const aim_target& t : aim_targets) {
        if (t.overlay != n) continue;
        const aimed a = find_target(t);
        if (reaches(a)) return a;
        if (!fallback.v) fallback = a;
    }
    return fallback;
}

bool has_target(int n) {
    if (chosen_targets.contains(n)) return true;
    for (const aim_target& t : aim_targets)
        if (t.overlay == n) return true;
    return false;
}

// An overlay can point now when it exists and the control it aims at is on screen.
bool can_point(int n) {
    if (!overlay(n) || !self) return false;
    // Rows just added to a list are placed by the frame's layout pass; a step asks where they will be.
    platform::ui::apply_layouts(*self);
    return !has_target(n) || reaches(target_of(n));
}

// The two hands of an overlay ("tutorhand"): "hand" points right, its tip at its pivot (1, 0.64), and "handup"
// points up, its tip at its pivot (0.36, 1); each swings this far back from its tip.
constexpr float hand_swing = 12.0f;

struct hand_place {
    bool up = false;
    platform::ui::canvas_point tip;  // on the canvas, y downwards
};

// The canvas rectangle a hand covers at place, with its swing.
platform::ui::canvas_rect hand_body(const view& hand, const hand_place& at) {
    const float w = hand.width(), h = hand.height();
    if (at.up) return {at.tip.x - 0.36f * w, at.tip.y, w, h + hand_swing};
    return {at.tip.x - w - hand_swing, at.tip.y - 0.36f * h, w + hand_swing, h};
}

bool inside(const platform::ui::canvas_rect& outer, const platform::ui::canvas_rect& r) {
    return r.x >= outer.x && r.y >= outer.y && r.x + r.w <= outer.x + outer.w && r.y + r.h <= outer.y + outer.h;
}

// A pressable control that is not the target nor a panel holding it (a panel that closes when tapped beside its
// content, a tip over everything): the hand must not lie on it.
bool neighbour_control(const view& v, const view& target, const platform::ui::canvas_rect& r) {
    if (&v == &target || !v.button() || !v.button()->interactable()) return false;
    const platform::ui::canvas_rect c = platform::ui::absolute_rect(v);
    return !inside(c, r);
}

// No control but the target lies under the hand's body: a few points across it are tried.
bool covers_only(const view& target, const platform::ui::canvas_rect& r, const platform::ui::canvas_rect& body) {
    for (float fx : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f})  // the drawn hand does not reach its picture's corners
        for (float fy : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
            const platform::ui::canvas_point p{body.x + fx * body.w, body.y + fy * body.h};
            for (const view* hit = platform::ui::hit_test(*self, p); hit && hit != &target; hit = hit->parent())
                if (neighbour_control(*hit, target, r)) return false;
        }
    return true;
}

// Where the hand stands for target r: its tip just inside the target's left edge (the hand to its left), else
// inside its bottom edge (the hand below it), else further into the target so the hand lies on it, taking the
// first that is wholly on screen and touches no other control, else the first wholly on screen.
hand_place place_hand(const view& over, const view& target, const platform::ui::canvas_rect& r) {
    const view* right = over.find("aim/hand");
    const view* up = over.find("aim/handup");
    const float inset_x = std::min(24.0f, r.w / 3), inset_y = std::min(24.0f, r.h / 3);
    // The tip off the middle by as much as the pivot is, so the hand's body is centred on the target's middle
    // and spills over its neighbours' side least; it stays inside the target.
    const float tip_y = right ? std::clamp(r.y + r.h / 2 - 0.14f * right->height(), r.y + inset_y, r.y + r.h - inset_y)
                              : r.y + r.h / 2;
    const float tip_x = up ? std::clamp(r.x + r.w / 2 - 0.14f * up->width(), r.x + inset_x, r.x + r.w - inset_x)
                           : r.x + r.w / 2;
    std::vector<hand_place> places{{false, {r.x + inset_x, tip_y}}};
    if (up) places.push_back({true, {tip_x, r.y + r.h - inset_y}});
    if (right && r.w > right->width() + hand_swing + 2 * inset_x)
        places.push_back({false, {r.x + right->width() + hand_swing + inset_x, tip_y}});
    const platform::ui::canvas_rect screen = platform::ui::absolute_rect(over);
    const hand_place* on_screen_first = nullptr;
    for (const hand_place& at : places) {
        const view* hand = at.up ? up : right;
        if (!hand) continue;
        const platform::ui::canvas_rect body = hand_body(*hand, at);
        if (!inside(screen, body)) continue;
        if (covers_only(target, r, body)) return at;
        if (!on_screen_first) on_screen_first = &at;
    }
    return on_screen_first ? *on_screen_first : places.front();
}

// The last place found, kept while its overlay, target and target's rectangle stay.
struct placed {
    const view* over = nullptr;
    const view* target = nullptr;
    platform::ui::canvas_rect r;
    hand_place at;
};
placed last_placed;

void show_only_hand(view& point, const char* name, bool on) {
    if (view* hand = point.find(name); hand && hand->active() != on) hand->set_active(on);
}

// Puts the hand's fingertip on its target (place_hand), in the overlay's own space, so it follows the target
// wherever the layout put it; a hand whose target is off screen is hidden. The place is found again only when the
// target moved.
void aim(view& over, int n) {
    view* point = over.find("aim");
    if (!point) return;
    const aimed t = target_of(n);
    const bool on = reaches(t);
    if (point->active() != on) point->set_active(on);
    if (!on) return;
    const platform::ui::canvas_rect o = platform::ui::absolute_rect(over);
    placed& last = last_placed;
    if (last.over != &over || last.target != t.v || last.r != t.r) last = {&over, t.v, t.r, place_hand(over, *t.v, t.r)};
    show_only_hand(*point, "hand", !last.at.up);
    show_only_hand(*point, "handup", last.at.up);
    const platform::ui::vec2 p{last.at.tip.x - o.x, o.y + o.h - last.at.tip.y};
    if (point->position() != p) point->set_position(p);
}

void hide_all_but(int keep) {
    if (!this1) return;
    for (const auto& c : this1->children()) {
        const std::string& name = c->name();
        if (name.rfind("tutor", 0) == 0 && name != "tutor" + std::to_string(keep) && c->active()) c->hide();
    }
}

// Lets a scroll view move freely and puts its content at a vertical offset (the overlay points at a row there).
void scroll_freely_to(view* scroller, view* content, float y) {
    if (scroller && scroller->scroll_view()) scroller->scroll_view()->movement = platform::ui::scroll_movement::unrestricted;
    if (content) content->set_position(content->position().x, y);
}

void set_vertical_scrolling(view* scroller, bool on) {
    if (scroller && scroller->scroll_view()) scroller->scroll_view()->vertical = on;
}


void named_step(int n) { platform::log("tutor", std::to_string(n)); }

// A control named name below v that is on and can be pressed, scrolled into view or not.
bool has_pressable(const view& v, const char* name) {
    for (const auto& c : v.children()) {
        if (c->destroyed() || !c->active()) continue;
        if (c->name() == name && c->button() && c->button()->interactable()) return true;
        if (has_pressable(*c, name)) return true;
    }
    return false;
}

platform::routine tutor14_steps() {
    tutor_hide(12);
    tutor_show(120);
    co_await platform::wait_seconds{0.5};
    tutor_hide(120);
    tutor_show(14);
    scroll_debate_rows(1222);
    showtip(dns::af.at("tutor14"), "");
}

}  // namespace

void scroll_debate_rows(float y) {
    view* scroller = own_view("gov1/rrect");
    view* content = own_view("gov1/rrect/content");
    // Never past the last row, whatever the rows' height: the step shows the opponents at the bottom.
    if (scroller && content) y = std::clamp(y, 0.0f, std::max(0.0f, content->height() - scroller->height()));
    scroll_freely_to(scroller, content, y);
}

void scroll_panel_actions(float y) {
    view* scroller = canvas_view("info");
    view* content = canvas_view("info/bg/content");
    const view* frame = content ? content->parent() : nullptr;
    if (!scroller || !content || !frame) return;
    y = std::clamp(y, 0.0f, std::max(0.0f, content->height() - frame->height()));
    content->set_position(content->position().x, y);
}

void tutor_debate_moves_on() {
    if (!dns::flags["ontutor"] || dns::flags["tutor14"]) return;
    const view* rows = own_view("gov1/rrect/content");
    if (!rows || has_pressable(*rows, "bt0")) return;
    dns::flags.set("tutor13", true);
    if (tutor_fire(14)) showtutor14();
}

bool tutor_fire(int n) {
    const std::string flag = "tutor" + std::to_string(n);
    if (!dns::flags["ontutor"] || dns::flags[flag]) return false;
    dns::flags.set(flag, true);
    platform::log("tutor", std::to_string(n));
    return true;
}

bool tutor_point(int n, int shows) {
    if (!dns::flags["ontutor"] || dns::flags["tutor" + std::to_string(n)] || !can_point(shows)) return false;
    tutor_fire(n);
    tutor_show(shows, true);
    return true;
}

void tutor_show(int n, bool stretched) {
    view* v = overlay(n);
    if (!v) return;
    hide_all_but(n);
    last_placed = {};  // what lies around its target may have changed since
    if (stretched) v->stretch_to_parent();
    v->show();
    v->set_as_last_sibling();
    if (!has_target(n)) {
        // Nothing to point at (the pause after the persuasions, say): no hand, so none invites a press the step
        // does not want, such as a third persuasion that spends the points the palace steps need.
        if (view* point = v->find("aim")) point->set_active(false);
        return;
    }
    // Cards just added are placed by the frame's layout pass; the hand goes where they will be.
    if (self) platform::ui::apply_layouts(*self);
    aim(*v, n);
}

void tutor_aim_at(int n, std::vector<std::string> paths) {
    if (paths.empty()) {
        chosen_targets.erase(n);
    } else {
        chosen_targets[n] = std::move(paths);
    }
    last_placed = {};
}

void tutor_follow_targets() {
    std::set<int> pointing;
    for (const aim_target& t : aim_targets) pointing.insert(t.overlay);
    for (const auto& [n, paths] : chosen_targets) pointing.insert(n);
    for (int n : pointing)
        if (view* v = overlay(n); v && v->active()) aim(*v, n);
}

void tutor_hide(int n) {
    if (view* v = overlay(n)) v->hide();
}

void tutor_court_menu() {
    if (tutor_point(1, 1) || !dns::flags["tutor1"] || tutor_point(26, 8)) return;
    // A hand on this button (the audience's last step leaves one) or on the hall's button leads into the hall
    // while its debate step waits, also when step 26 was taken by an earlier press.
    const auto shown = [](int n) {
        const view* v = overlay(n);
        return v && v->shown();
    };
    if (dns::flags["ontutor"] && !dns::flags["tutor27"] && (shown(0) || shown(8)) && can_point(8)) tutor_show(8, true);
}

void tutor_appointments() {
    // The grid is a screen of its own beside the main canvas; the hand points at a row that must stay put.
    if (tutor_point(2, 2)) {
        set_vertical_scrolling(own_view("setjob"), false);
        return;
    }
    // A grid closed before the steps that free it again opens free: no earlier lock or mask is left on it.
    set_vertical_scrolling(own_view("setjob"), true);
    if (view* mask = own_view("setjob/mask")) mask->hide();
}

void tutor_month_start() {
    // Only the next month's own hand goes; the hands of steps not yet done still lead to their controls.
    if (tutor_fire(31)) tutor_hide(5);
}

void tutor_talked() {
    if (!dns::flags["ontutor"] || dns::flags["tutor230"]) return;
    const view* hand = overlay(22);
    const view* visit = canvas_view("infotoface/bts/mask/content/bt2");
    // Its hand was on the talk only while no night visit was offered; the talk done, it leads to the leave.
    if (!hand || !hand->shown() || (visit && visit->shown())) return;
    tutor_hide(22);
    tutor_show(24);
}

void tutor11() {
    named_step(11);
    tutor_show(11);
    showtip(dns::af.at("tutor11"), "tutor12");
}

void tutor12() {
    named_step(12);
    scroll_debate_rows(800);
    showtip(dns::af.at("tutor12"), "tutor13");
}

void tutor13() {
    named_step(13);
    tutor_hide(11);
    tutor_show(12);
    tutor_debate_moves_on();
}

void showtutor14() {
    named_step(14);
    if (platform::frame_loop* loop = platform::frame_loop::current_or_null()) loop->start(tutor14_steps());
}

void tutor16() {
    named_step(16);
    scroll_panel_actions(534);
    tutor_show(16);
    // Once the actions' help was read, a hand that pointed at "?" (nobody here would come into the palace) leaves
    // it for the summons, the next step this panel offers.
    if (view* help = canvas_view("info/bg/content/helpbt"); help && help->button())
        help->button()->add_click([help] {
            if (target_of(16).v != help) return;
            tutor_hide(16);
            // Its hand shows once the help's tip is closed.
            const view* summon = canvas_view("info/bg/content/bts/bt0");
            if (!dns::flags["tutor21"] && summon && summon->shown()) tutor_show(20, true);
        });
}

void tutor17() {
    named_step(17);
    scroll_panel_actions(534);
    tutor_show(17);
}

void tutor23() {
    named_step(23);
    tutor_hide(22);
    tutor_show(24);
    set_vertical_scrolling(canvas_view("infotoface/bts"), true);
}

void tutor28() {
    named_step(28);
    tutor_hide(11);
    tutor_show(28);
    set_vertical_scrolling(own_view("gov/rect"), true);
}

void tutor30() {
    named_step(30);
    tutor_hide(29);
    tutor_show(5);
}

void register_tutorial_calls() {
    register_call("tutor11", [](const callarg&) { tutor11(); });
    register_call("tutor12", [](const callarg&) { tutor12(); });
    register_call("tutor13", [](const callarg&) { tutor13(); });
    register_call("showtutor14", [](const callarg&) { showtutor14(); });
    register_call("tutor16", [](const callarg&) { tutor16(); });
    register_call("tutor17", [](const callarg&) { tutor17(); });
    register_call("tutor23", [](const callarg&) { tutor23(); });
    register_call("tutor28", [](const callarg&) { tutor28(); });
    register_call("tutor30", [](const callarg&) { tutor30(); });
}

}  // namespace root
