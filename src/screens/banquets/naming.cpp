#include "screens/banquets/naming.h"

#include "faces/face_camera.h"
#include "platform/random.h"
#include "platform/ui/view.h"
#include "platform/utf8.h"
#include "shell/dialogs.h"
#include "shell/namedcall.h"
#include "shell/panel_kit.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/names.h"

namespace root {
namespace {

using platform::ui::view;

// Given names are two characters; counted by code points so a cut never splits one.
constexpr size_t given_name_length = 2;

const std::vector<std::string>& names_for(int sex) { return sex == 4 ? dns::namef4 : dns::namef3; }

std::string random_given_name(int sex) {
    const auto& names = names_for(sex);
    if (names.empty()) return "";
    return names[static_cast<size_t>(platform::rand_range(0, static_cast<int>(names.size())))];
}

// A given name from the list of the child's sex is kept as its first index there, any other text in a custom
// slot of its own; the family name becomes the ruler's house name.
void store_given_name(person& child, int sex, const std::string& typed) {
    const std::string text = platform::utf8_repaired(platform::utf8_substr(typed, 0, given_name_length));
    const auto& names = names_for(sex);
    int index = -1;
    for (size_t i = 0; i < names.size() && index == -1; ++i)
        if (names[i] == text) index = static_cast<int>(i);
    if (index != -1) {
        child.namefs(false);
        child.namef(index);
    } else {
        child.namefs(true);
        child.namef(dns::gethnamefnum());
        dns::helps.set("hnamef" + std::to_string(child.namef()), text);
    }
    child.namels(true);
}

// Naming the ruler's only living daughter is an honour: history 429 and prestige.
void reward_first_daughter(person& child) {
    if (dns::sex(child.id()) != 4) return;
    const person* ruler = dns::find_person(dns::kingid());
    if (ruler)
        for (int id : ruler->cds)
            if (id != child.id() && dns::checklive(id) && dns::sex(id) == 4) return;
    child.addhistory({429, child.id()});
    child.pre(child.pre() + 10.0f);
}

void confirm(int type, int cid, int sex, const std::string& typed, const std::string& func) {
    person& child = dns::person_at(cid);
    store_given_name(child, sex, typed);
    if (type == 0) reward_first_daughter(child);
    child.oc(true);
    if (person* ruler = dns::find_person(dns::kingid())) ruler->oc(true);
    if (!func.empty()) namedcall(func);
}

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
        confirm(type, cid, sex, random_given_name(sex), func);
        return;
    }
    view& panel = *shown;
    view& face = panel.at("Image/face");
    if (face.raw_image()) face.raw_image()->clear_pixels();  // no earlier child's face until this one is drawn
    facecamera0.addface(cid, face);
    panel.at("Image/Text").set_text(title);
    panel.at("Image/input0").set_text(dns::helps["hnamel"]);
    view& field = panel.at("Image/input0/InputField");
    field.set_text(random_given_name(sex));
    view& bt = panel.at("Image/bt");
    panel_kit::label(bt, "enterbt");
    panel_kit::on_click(bt, [p = panel.ref(), f = field.ref(), type, cid, sex, func] {
        if (!p || !f) return;
        const std::string typed = f->text_value();
        if (typed.empty()) {
            showtip(dns::af.at("noentername"), "");
            return;
        }
        p->hide();
        confirm(type, cid, sex, typed, func);
    });
}

}  // namespace root
