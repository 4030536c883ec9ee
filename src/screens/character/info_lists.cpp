// The character panel's lists of name buttons: tags, children, pupils and the leading followers.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/view.h"
#include "rules/world/offices.h"
#include "screens/character/info_panel.h"
#include "screens/character/panel_rows.h"
#include "shell/dialogs.h"
#include "shell/scene.h"
#include "shell/text_buttons.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/names.h"
#include "world/person.h"
#include "world/person_marks.h"

namespace root {
namespace {

using panel_rows::add_name_button;
using panel_rows::on_click;
using panel_rows::row;
using platform::ui::view;

constexpr int most_followers = 5;
constexpr int least_follower_weight = 50;

// Titles the group, empties its list and returns it; the note "Text" is set to the blank text.
view& open_group(const std::string& group, const std::string& title_key) {
    view& g = row(group);
    g.set_text(dns::af.at(title_key));
    view& list = g.at("tags/content");
    clearobj(list);
    g.at("Text").set_text(dns::af.at("pblank1"));
    return list;
}

// Children and pupils: a button for each id with a record, dimmed for the dead.
void fill_people(const std::string& group, const std::string& title_key, const ordered_set<int>& ids) {
    view& list = open_group(group, title_key);
    for (int id : ids) {
        const person* x = dns::find_person(id);
        if (!x) continue;
        view& bt = add_name_button(list, "tagbt" + std::to_string(id), dns::rename(id));
        bt.at("Text").text()->set_color(panel_rows::ui_colour(x->live() ? dns::colorw : dns::colorg));
        panel_rows::opens_info(bt, id);
    }
    // An id without a record still counts: the list is not empty, only unshown.
    row(group + "/Text").set_active(ids.size() == 0);
}

// x's share in p's influence, as the influence sum adds it before p's own prestige factor; -1 when x is no
// follower.
int follower_weight(const person& p, int x, int v) {
    if (v < 1) return -1;
    const person* f = dns::find_person(x);
    const int ruler = dns::kingid();
    if (!f) return -1;
    if (p.id() == ruler && (f->pjob() == 80 || f->pjob() == 90)) return -1;
    if (!dns::checklive(x) || x == ruler) return -1;
    if ((f->job() == 0 || f->job() == 1) && f->pjob() == 0) return -1;
    const float weight = static_cast<float>(dns::jobeff(f->job(), f->pjob(), f->jobl()));
    return static_cast<int>(static_cast<float>(v) / 100.0f * 0.8f * ((f->pre() / 100.0f * 0.5f + 0.5f) * weight));
}

}  // namespace

namespace panel_rows {

void fill_lists(const person& p) {
    view& tags = open_group("group2", "infog2");
    int made = 0;
    for (int n = 0; n < dns::tagnum; ++n) {
        if (!p.tags.contains(n)) continue;
        const std::string key = "tag" + std::to_string(n);
        view& bt = add_name_button(tags, "tagbt" + std::to_string(n),
                                   dns::af.at(n == 18 && p.flags.contains(mark::pregnancy_month9) ? key + "_1" : key));
        on_click(bt, [key] { showtip(dns::af.at(key + "c"), ""); });
        ++made;
    }
    row("group2/Text").set_active(made == 0);
    fill_people("group0", "infog0", p.cds);
    fill_people("group1", "infog1", p.apps);
}

}  // namespace panel_rows

void refreshinfogroup3() {
    const person* p = dns::find_person(infoid);
    if (!p || !this1) return;
    view& list = open_group("group3", "infog3");
    std::vector<std::pair<int, int>> followers;  // (weight, id) in the order of the map
    for (const auto& [x, v] : p->reloyalty) {
        const int w = follower_weight(*p, x, v);
        if (w >= 0) followers.emplace_back(w, x);
    }
    std::stable_sort(followers.begin(), followers.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    int made = 0;
    for (const auto& [w, x] : followers) {
        if (w < least_follower_weight || made == most_followers) break;
        panel_rows::opens_info(add_name_button(list, "tagbt" + std::to_string(x), dns::rename(x)), x);
        ++made;
    }
    row("group3/Text").set_active(made == 0);
}

}  // namespace root
