#include "shell/back_key.h"

#include <array>
#include <string_view>

#include "platform/log.h"
#include "platform/ui/view.h"
#include "shell/dialogs.h"
#include "shell/scene.h"
#include "world/dns.h"

namespace root {
namespace {

using platform::ui::view;

// What the back key does on each panel: press the button at `press` (relative to the panel, "" for the panel
// itself) or, when that is not shown, the one at `otherwise`; or nothing at all when `press` is null (the panel
// waits for a real answer). Which panel it acts on is not decided here: that is the topmost one shown, in the
// order the views are drawn.
struct back_action {
    std::string_view panel;
    const char* press;
    const char* otherwise = nullptr;
};
constexpr back_action actions[] = {
    // the language canvas: closes from the settings; at the first launch it is not pressable
    {"canvas3/lanchoose", "bg"},
    {"canvas4", nullptr},  // the load's progress and its errors
    // the main canvas: dialogs, then the panels
    {"this1/helps1", ""},
    {"this1/helps", ""},
    {"this1/enter", "Image/bt"},
    {"this1/yesorno", "Image/nobt"},
    {"this1/yesornowithbt", "Image/nobt"},
    {"this1/yesornowithrect", "Image/nobt"},
    {"this1/yesornowithchild", "Image/nobt"},
    {"this1/enterwithbt", "Image/enterbt"},
    {"this1/enterwithrect", "Image/enterbt"},
    {"this1/shopchoose", "Image/closebt"},
    {"this1/shop", "enterbt"},
    {"this1/signin", "Image/nobt"},
    {"this1/signup", "Image/nobt"},
    {"this1/waitclick", ""},
    {"this1/movelist", ""},
    {"this1/infoalljob", "bts/backbt"},
    {"this1/infofami", "bts/enterbt"},
    {"this1/infolog", "backbt"},
    {"this1/info", "bg/content/backbt"},
    {"this1/map/info", ""},
    {"this1/map", "bts/backbt"},
    {"this1/punish", nullptr},
    {"this1/rename", nullptr},
    {"this1/infotoface", ""},  // the audience closes when tapped
    {"this1/keju", "bts/enterbt"},
    {"this1/redname", "Image/bt"},
    {"this1/chooseking", nullptr},
    {"this1/config", "bts/backbt"},
    {"this1/fatalerror", nullptr},
    {"this1/blackevent", nullptr},
    {"this1/startgame", nullptr},
    // the controller's view, below the main canvas
    {"gov1", "bts/backbt"},
    {"gov/detail", ""},
    {"gov", "bts/backbt"},
    {"chooselist1", "bts/bt0"},
    {"alljob", "bts/backbt"},
    {"setjob", "bts/backbt"},
    {"memory", "bts/backbt"},
    {"memorylist", "bts/enterbt"},
    {"alllog", "enterbt"},
    {"applydetail", ""},
    {"apply", "bts/backbt"},
    {"eventwithbt", nullptr},
    {"move", "bts/bt2", "bts/bt0"},  // a place of the palace: back to the hall; a summons or a banquet: leave
    {"sysbt3", ""},
    {"sysbt0", ""},
};

// What a canvas shows that is not a panel: backgrounds, the top bar, the main screen's buttons, the notice and
// error lines, the wait icon and the tutorial's hands. The back key looks through them. "this1", "canvas3" and
// "canvas4" are canvases of panels; "canvas2" is the transition mask's.
bool is_chrome(const view& parent, const view& c) {
    const std::string& n = c.name();
    if (&parent == self) {
        constexpr std::array<std::string_view, 6> names = {"Image", "bgimage", "space0", "top", "sysbt", "canvas2"};
        for (std::string_view s : names)
            if (n == s) return true;
        return false;
    }
    if (&parent == this1) {
        constexpr std::array<std::string_view, 4> names = {"space0", "lotexta", "errtext", "waiticon"};
        for (std::string_view s : names)
            if (n == s) return true;
        return n.rfind("tutor", 0) == 0;
    }
    return false;
}

bool is_canvas(const view& parent, const view& c) {
    return &parent == self && (c.name() == "this1" || c.name() == "canvas3");
}

const back_action* action_for(std::string_view path) {
    for (const back_action& a : actions)
        if (a.panel == path) return &a;
    return nullptr;
}

// A panel the table does not name (a new one) still closes by its own back button when it has one of the usual
// names, and otherwise holds the key: what lies beneath is never closed in its place.
constexpr const char* usual_back_buttons[] = {"bts/backbt", "backbt", "Image/nobt", "Image/closebt", "closebt"};

struct target {
    view* panel = nullptr;
    std::string path;
    const back_action* action = nullptr;  // null: a panel the table does not name
};

bool visible(const view& v) { return v.active() && !v.destroyed(); }

// The topmost sub-panel the table names below the panel v (later siblings draw over earlier ones, children over
// their parent), else v itself.
target topmost_in_panel(view& v, const std::string& path) {
    for (size_t i = v.child_count(); i-- > 0;) {
        view& c = v.child(i);
        if (!visible(c)) continue;
        const std::string child_path = path + "/" + c.name();
        target t = topmost_in_panel(c, child_path);
        if (t.action) return t;
    }
    return {&v, path, action_for(path)};
}

// The topmost panel shown on a canvas and the canvases drawn over it.
target topmost_on(view& canvas, const std::string& prefix) {
    for (size_t i = canvas.child_count(); i-- > 0;) {
        view& c = canvas.child(i);
        if (!visible(c) || is_chrome(canvas, c)) continue;
        if (is_canvas(canvas, c)) {
            target t = topmost_on(c, c.name() + "/");
            if (t.panel) return t;
            continue;
        }
        return topmost_in_panel(c, prefix + c.name());
    }
    return {};
}

void press(view* bt) {
    if (bt && bt->shown() && bt->button() && bt->button()->interactable()) bt->button()->click();
}

}  // namespace

std::string back_target() {
    if (!self) return {};
    return topmost_on(*self, "").path;
}

bool back_key_names(const std::string& panel) { return action_for(panel) != nullptr; }

void onbackkey() {
    if (!self) return;
    const target t = topmost_on(*self, "");
    if (t.panel) {
        if (t.action) {
            if (!t.action->press) return;
            view* bt = *t.action->press ? t.panel->find(t.action->press) : t.panel;
            if ((!bt || !bt->shown()) && t.action->otherwise) bt = t.panel->find(t.action->otherwise);
            press(bt);
            return;
        }
        platform::log("backkey", "no back action for \"" + t.path + "\"");
        for (const char* name : usual_back_buttons)
            if (view* bt = t.panel->find(name); bt && bt->shown()) return press(bt);
        return;
    }
    const view* main = self->find("sysbt");
    if (main && main->shown()) askquit();
}

}  // namespace root
