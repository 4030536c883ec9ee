/*
 * Draws the top bar from the current game state and ties its buttons to tips, questions and named
 * calls. showtop does the whole bar and calls refreshface for the ruler's part, which can also be
 * redrawn alone. Both record their call before testing self, so the record is made even with no
 * controller to draw on.
 */
#include "shell/topbar.h"

#include <string>

#include "faces/face_camera.h"
#include "platform/ui/view.h"
#include "shell/dialogs.h"
#include "shell/main_screen.h"
#include "shell/namedcall.h"
#include "shell/panel_kit.h"
#include "shell/resources.h"
#include "shell/root_requests.h"
#include "shell/scene.h"
#include "shell/screen_calls.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/names.h"
#include "world/person.h"

namespace root {
namespace {

void bind(const char* path, std::function<void()> action) {
    panel_kit::on_click(selfview(std::string("top/") + path), std::move(action));
}

}  // namespace

void showtop() {
    screen_calls::record("showtop");
    if (!self) return;
    selfview("top").show();
    namedcall("refreshyearin");
    namedcall("refreshyearout");
    refreshmain();
    bind("Image/text3/addbt", [] { showask(dns::af.at("askaddmoney"), "addmoney", {}, "", {}); });
    bind("Image/text4/addbt", [] { namedcall("showshop"); });
    bind("Image/text1bt", [] { showtip(dns::helps["yearin"], ""); });
    bind("Image/text2bt", [] { showtip(dns::helps["yearout"], ""); });
    // Points are read at the press, not at binding: with 5 a tip is shown, with 4 the question
    // opens.
    bind("face/addbt", [] {
        if (hp() > 4)
            showtip(dns::af.at("noneedaddhp"), "");
        else
            showask(dns::af.at("askaddhp"), "addhp", {}, "", {});
    });
    bind("helpbt", [] { showalltip(); });
    refreshface();
    refreshhp();
    refreshfish();
    refreshtime();
}

void refreshface() {
    const int ruler = dns::kingid();
    const person* p = dns::find_person(ruler);
    // Leaves before the call is recorded.
    if (!p) return;
    screen_calls::record("refreshface", {ruler});
    if (!self) return;
    root::facecamera0.addface(ruler, selfview("top/face/Image"));
    selfview("top/face/namebt/Text").set_text(dns::rename(ruler));
    selfview("top/face/text2").set_text(std::to_string(p->age()) + dns::af.at("age1"));
    // The id is fixed here, so after a change of ruler refreshface must run again.
    panel_kit::on_click(selfview("top/face/namebt"), [ruler] { showinfo(ruler); });
}

void setfree() {
    // Set before the test of self, so the mode holds without a controller too.
    isfree = true;
    if (!self) return;
    for (const char* path : {"top/text3/addbt", "top/text4", "top/face/addbt"})
        if (platform::ui::view* v = self->find(path)) v->hide();
}

}  // namespace root
