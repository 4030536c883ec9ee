#include "shell/panel_kit.h"

#include <map>

#include "platform/clock.h"
#include "platform/error.h"
#include "platform/log.h"
#include "shell/main_screen.h"
#include "shell/scene.h"
#include "shell/skipenter.h"
#include "shell/sound.h"
#include "world/dns.h"

namespace root::panel_kit {
namespace {
struct pending_close {
    platform::ui::view_ref panel;  // empty once the scene that held it is gone (its loop may be gone too)
    platform::ui::view_ref bt;
    platform::frame_loop* loop = nullptr;
    platform::frame_loop::task_id id = 0;
    unsigned opening = 0;
};
// How often each panel was opened: the self-closing wait of an earlier opening still sends its answer at its own
// time (a chain must not lose a step), but leaves a panel that was opened again since, with a newer text, open.
std::map<std::string, unsigned> openings;
// The self-closing wait of each panel's latest opening in skip mode.
std::map<std::string, pending_close> pending;
}  // namespace

platform::ui::view* open(const std::string& name, const std::string& text) {
    if (!this1) {
        platform::log("dialogs", "no scene to show \"" + name + "\": " + text);
        return nullptr;
    }
    platform::ui::view& panel = this1view(name);
    ++openings[name];
    panel.show();
    raise_panel(panel);
    return &panel;
}

std::string pieces(const textsegments& text) {
    std::string out;
    for (const auto& p : text) out += p;
    return out;
}

platform::ui::view& scrolling_text(platform::ui::view& panel, const std::string& text) {
    platform::ui::view& content = panel.at("Image/Text/content");
    content.set_text(text);
    content.set_height(content.text()->preferred_height());
    // A new text starts at its beginning, wherever the last one was left.
    if (auto* scroll = panel.at("Image/Text").scroll_view()) scroll->set_vertical_position(1.0f);
    return content;
}

void label(platform::ui::view& bt, const std::string& key) { bt.at("Text").set_text(dns::af.at(key)); }

void set_clickable(platform::ui::view& bt, bool clickable) {
    if (auto* b = bt.button()) b->set_interactable(clickable);
    if (auto* look = bt.image()) look->set_sprite("ui/skin", clickable ? "button" : "button_disabled");
}

void on_click(platform::ui::view& bt, std::function<void()> action) {
    if (!bt.button()) throw game_error("\"" + bt.name() + "\" is not a button");
    bt.button()->bind_click([action = std::move(action)] {
        playsebt();
        action();
    });
}

void answer(platform::ui::view& panel, platform::ui::view& bt, std::function<void()> work) {
    on_click(bt, [p = panel.ref(), work = std::move(work)] {
        if (p) p->hide();
        work();
    });
}

void question(platform::ui::view& panel, const std::string& yesfunc, const callarg& yeselm, const std::string& nofunc,
              const callarg& noelm, std::function<void()> clear_yes, std::function<void()> clear_no) {
    platform::ui::view& yes = panel.at("Image/yesbt");
    platform::ui::view& no = panel.at("Image/nobt");
    label(yes, "yesbt");
    label(no, "nobt");
    answer(panel, yes, [yesfunc, yeselm, clear_yes = std::move(clear_yes)] {
        clear_yes();
        namedcall(yesfunc, yeselm);
    });
    answer(panel, no, [nofunc, noelm, clear_no = std::move(clear_no)] {
        clear_no();
        if (!nofunc.empty()) namedcall(nofunc, noelm);
    });
}

void close_in_skip_mode(platform::ui::view& panel, platform::ui::view& bt, const std::string& func) {
    bt.button()->set_interactable(!onskip);
    if (!onskip) return;
    platform::frame_loop& loop = platform::frame_loop::current();
    const std::string name = panel.name();
    const unsigned mine = openings[name];
    auto still_shown = [name, mine] { return openings[name] == mine; };
    pending[name] = {panel.ref(), bt.ref(), &loop, loop.start(skipenter(panel.ref(), func, still_shown)), mine};
}

void keep_self_closing_panels() {
    // Only the waits of panels still showing their own text stop: their buttons take over the answer. The waits
    // of earlier openings have no button left to answer them and still send at their time.
    for (auto& [name, wait] : pending) {
        if (!wait.panel || wait.opening != openings[name]) continue;
        wait.loop->cancel(wait.id);
        if (platform::ui::view* bt = wait.bt.get()) bt->button()->set_interactable(true);
    }
    pending.clear();
}

}  // namespace root::panel_kit
