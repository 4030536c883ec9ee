#include "screens/character/panel_tutorial.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "rules/actions/taking_in.h"
#include "screens/character/info_panel.h"
#include "shell/dialogs.h"
#include "shell/scene.h"
#include "shell/tutorial.h"
#include "world/dns.h"
#include "world/person.h"

namespace root {
namespace {

using platform::ui::view;

// The panel's controls as the tutorial's hands find them, under the controller's view.
const std::string content = "this1/info/bg/content/";

// The offer of the action bar (bt5 rank 6, bt6 rank 19) that id would accept with the consent the next step
// waits for; empty when neither.
std::string consenting_offer(int id) {
    person* p = dns::find_person(id);
    if (!p || !p->live() || !offers_taking_in(*p)) return "";
    for (const auto& [bt, rank] : {std::pair{"bt5", 6}, std::pair{"bt6", 19}})
        if (actions::takewife_answer(rank, id) == actions::takewife_consents) return content + "bts/" + bt;
    return "";
}

// Those p's panel names from p's record, with their name buttons: parents, mentor, companions, partner, children
// and pupils.
std::vector<std::pair<std::string, int>> kin_of(const person& p) {
    std::vector<std::pair<std::string, int>> kin{{"text10/namebt", p.mo()},   {"text11/namebt", p.fa()},
                                                 {"text12/namebt", p.ma()},   {"text15/namebt0", p.fr0()},
                                                 {"text15/namebt1", p.fr1()}, {"text13/namebt", p.par()},
                                                 {"text14/namebt", p.par()}};
    for (int c : p.cds) kin.emplace_back("group0/tags/content/tagbt" + std::to_string(c), c);
    for (int a : p.apps) kin.emplace_back("group1/tags/content/tagbt" + std::to_string(a), a);
    return kin;
}

// The person name buttons of the panel shown for p: its kin and its followers, whose buttons are named by the
// person's id.
std::vector<std::pair<std::string, int>> named_people(const person& p) {
    std::vector<std::pair<std::string, int>> named = kin_of(p);
    const std::string list = "group3/tags/content";
    if (const view* v = this1 ? this1->find("info/bg/content/" + list) : nullptr)
        for (const auto& bt : v->children()) {
            const std::string& name = bt->name();
            const std::string id = name.rfind("tagbt", 0) == 0 ? name.substr(5) : "";
            if (bt->destroyed() || id.empty() || id.size() > 9 || !std::ranges::all_of(id, ::isdigit)) continue;
            named.emplace_back(list + "/" + name, std::stoi(id));
        }
    return named;
}

// Where step 15's hand points first: the names of those who would accept an offer.
std::vector<std::string> names_leading_on(const person& p) {
    std::vector<std::string> leading;
    for (const auto& [path, id] : named_people(p))
        if (id >= 1 && !consenting_offer(id).empty()) leading.push_back(content + path);
    return leading;
}

void set_scrolling(const std::string& path, bool horizontal, bool on) {
    view* v = this1 ? this1->find(path) : nullptr;
    if (!v || !v->scroll_view()) return;
    (horizontal ? v->scroll_view()->horizontal : v->scroll_view()->vertical) = on;
}

}  // namespace

bool kin_to_take_in(const person& p) {
    for (const auto& [path, id] : kin_of(p))
        if (id >= 1 && !consenting_offer(id).empty()) return true;
    return false;
}

void tutor_panel(view& panel) {
    const char* children = "info/bg/content/group0/tags";
    const bool first = dns::flags["ontutor"] && !dns::flags["tutor15"];
    // The hand goes to someone who would come into the palace; with none on screen, to the first name.
    if (first) tutor_aim_at(15, names_leading_on(dns::person_at(infoid)));
    // Without its overlay the step is skipped, so the panel keeps its scrolling.
    if (tutor_point(15, 15)) {
        set_scrolling("info", false, false);
        showtip(dns::af.at("tutor15"), "");
        set_scrolling(children, true, false);
    } else if (tutor_fire(16)) {
        // The hand goes to the offer this person would accept; with none, to the actions' help.
        const std::string offer = consenting_offer(infoid);
        tutor_aim_at(16, {offer.empty() ? content + "helpbt" : offer});
        showtip(dns::af.at("tutor16"), "tutor16");
        tutor_hide(15);
        set_scrolling(children, true, true);
    } else if (auto* scroll = panel.scroll_view()) {
        scroll->movement = platform::ui::scroll_movement::elastic;
        // The first tutorial step stopped the panel's own scrolling; it comes back once the steps are over.
        scroll->vertical = true;
    }
}

}  // namespace root
