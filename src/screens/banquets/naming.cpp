/*
 * Names a new child and then passes control on through a call sent by name. With a dialog or
 * without one, the path ends in confirm, which stores the name before func is sent, so the called
 * code already finds the child named.
 */
#include "screens/banquets/naming.h"

#include "faces/face_camera.h"
#include "platform/ui/view.h"
#include "rules/actions/naming.h"
#include "shell/dialogs.h"
#include "shell/namedcall.h"
#include "shell/panel_kit.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/names.h"

namespace root {
namespace {

using platform::ui::view;

void confirm(int type, int cid, int sex, const std::string& typed, const std::string& func) {
    actions::name_child(type, cid, sex, typed);
    if (!func.empty()) namedcall(func);
}

// Type 1 takes a fixed word for the child; any other type takes the kin word for cid.
std::string title_words(int type, int cid) {
    return dns::af.at("renamet0") + (type == 1 ? dns::af.at("renamet1_0") : dns::nver(cid)) +
           dns::af.at("renamet2");
}

}  // namespace

void showrename(int type, int /*pid*/, int cid, const std::string& func) {
    const int sex = dns::person_at(cid).sex();
    const std::string title = title_words(type, cid);
    view* shown = panel_kit::open("rename", title);
    if (!shown) {
        confirm(type, cid, sex, actions::drawn_given_name(sex), func);
        return;
    }
    view& panel = *shown;
    view& face = panel.at("Image/face");
    if (face.raw_image()) face.raw_image()->clear_pixels();  // no earlier child's face until this one is drawn
    facecamera0.addface(cid, face);
    panel.at("Image/Text").set_text(title);
    panel.at("Image/input0").set_text(dns::helps["hnamel"]);
    view& field = panel.at("Image/input0/InputField");
    field.set_text(actions::drawn_given_name(sex));
    view& bt = panel.at("Image/bt");
    panel_kit::label(bt, "enterbt");
    // The views are held as refs and tested at the press, since the panel may be gone by then.
    panel_kit::on_click(bt, [p = panel.ref(), f = field.ref(), type, cid, sex, func] {
        if (!p || !f) return;
        const std::string typed = f->text_value();
        // A refusal is the key of the tip to show; nothing is stored and the dialog stays open for
        // another try.
        if (const char* refusal = actions::naming_refusal(typed)) {
            showtip(dns::af.at(refusal), "");
            return;
        }
        p->hide();
        confirm(type, cid, sex, typed, func);
    });
}

}  // namespace root
