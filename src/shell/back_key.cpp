#include "shell/back_key.h"

#include <string_view>

#include "platform/ui/view.h"
#include "shell/dialogs.h"
#include "shell/scene.h"
#include "world/dns.h"

namespace root {
namespace {

using platform::ui::view;

// What the back key does on each panel: press the button at `press` (relative to the panel, "" for the panel
// itself), or nothing at all when `press` is null (the panel waits for a real answer).
struct back_action {
    std::string_view panel;
    const char* press;
};
constexpr back_action actions[] = {
    {"canvas3/lanchoose", "bg"},  // closes from the settings; at the first launch it is not pressable
    {"this1/helps1", ""},
    {"this1/helps", ""},
    {"this1/enter", "Image/bt"},
    {"this1/yesorno", "Image/nobt"},
    {"this1/yesornowithbt", "Image/nobt"},
    {"this1/yesornowithrect", "Image/nobt"},
    {"this1/yesornowithchild", "Image/nobt"},
    {"this1/enterwithbt", "Image/enterbt"},
    {"this1/enterwithrect", "Image/enterbt"},
    {"this1/keju", "bts/enterbt"},
    {"this1/infotoface", ""},
    {"this1/map/info", ""},
    {"this1/map", "bts/backbt"},
    {"this1/infotoface", ""},  // the audience closes when tapped
    {"gov1", "bts/backbt"},
    {"gov/detail", ""},
    {"gov", "bts/backbt"},
    {"this1/redname", "Image/bt"},
    {"this1/chooseking", nullptr},
    {"this1/config", "bts/backbt"},
    {"this1/fatalerror", nullptr},
    {"this1/blackevent", nullptr},
    {"this1/startgame", nullptr},
    {"chooselist1", "bts/bt0"},
    {"alljob", "bts/backbt"},
    {"setjob", "bts/backbt"},
    {"memory", "bts/backbt"},
    {"memorylist", "bts/enterbt"},
    {"alllog", "enterbt"},
    {"applydetail", ""},
    {"apply", "bts/backbt"},
    {"eventwithbt", nullptr},
    {"move", "bts/bt0"},
    {"sysbt3", ""},
    {"sysbt0", ""},
};

const back_action* action_for(std::string_view path) {
    for (const back_action& a : actions)
        if (a.panel == path) return &a;
    return nullptr;
}

// The topmost shown panel of the table: later siblings draw over earlier ones and children over their parent.
const back_action* topmost(const view& v, const std::string& path, view** found) {
    for (size_t i = v.child_count(); i-- > 0;) {
        const view& c = v.child(i);
        if (!c.active() || c.destroyed()) continue;
        const std::string child_path = path.empty() ? c.name() : path + "/" + c.name();
        if (const back_action* a = topmost(c, child_path, found)) return a;
        if (const back_action* a = action_for(child_path)) {
            *found = const_cast<view*>(&c);
            return a;
        }
    }
    return nullptr;
}

}  // namespace

std::string back_target() {
    view* panel = nullptr;
    const back_action* a = self ? topmost(*self, "", &panel) : nullptr;
    return a ? std::string(a->panel) : std::string();
}

void onbackkey() {
    if (!self) return;
    view* panel = nullptr;
    if (const back_action* a = topmost(*self, "", &panel)) {
        if (!a->press) return;
        view* bt = panel->find(a->press);
        if (bt && bt->shown() && bt->button() && bt->button()->interactable()) bt->button()->click();
        return;
    }
    const view* main = self->find("sysbt");
    if (main && main->shown()) askquit();
}

}  // namespace root
