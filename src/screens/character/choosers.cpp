/*
 * Runs the three person choosers on one shared panel. An entry point copies the recorded ties into
 * the pending variables, then open binds the buttons, draws the slots from those variables and
 * builds the candidate tabs. Picks and the clear buttons change a pending variable and redraw its
 * slot. The person's record is untouched until the confirm button leads to cchangema.
 */
#include "screens/character/choosers.h"

#include <algorithm>
#include <string>

#include "platform/ui/view.h"
#include "screens/character/candidate_card.h"
#include "screens/character/info_panel.h"
#include "screens/character/panel_actions.h"
#include "screens/character/panel_rows.h"
#include "screens/court/post_chooser.h"
#include "shell/dialogs.h"
#include "shell/scene.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/kinship.h"
#include "world/person.h"

namespace root {
namespace {

using panel_rows::on_click;
using platform::ui::view;

constexpr int person_tabs = 3;

std::string text(const std::string& key) { return dns::af.at(key); }

view& panel() { return selfview("chooselist1"); }

// A recorded choice that died is an empty slot; one who left but lives stays.
int living_or_empty(int id) {
    const person* p = dns::find_person(id);
    return p && !p->live() ? -1 : id;
}

// Slot row bt: the label and the pending candidate, clickable only while it holds someone.
void draw_slot(const char* row, const std::string& label, int c, bool with_rank) {
    view& bt = panel().at(row);
    const person* p = dns::find_person(c);
    bt.at("Text").set_text(label + " " + (p ? candidate_text(*p, with_rank) : text("pblank1")));
    bt.button()->set_interactable(p != nullptr);
}

// Kind 3 takes the third key; there is no kind 2.
const char* tab_key(int kind) { return kind == 0 ? "mabt0" : kind == 1 ? "mabt1" : "mabt2"; }

// The pending variables must be set before this call, because the slots are drawn from them here.
void open(int kind) {
    // The chooser lies on the controller's view, under the main canvas: the panel steps aside while it is open and
    // comes back when it closes (dischoosepforma).
    if (view* info = this1 ? this1->find("info") : nullptr) info->hide();
    view& list = panel();
    list.stretch_to_parent();
    list.show();
    list.at("bt0").show();
    // Only the companions have a second slot.
    list.at("bt1").set_active(kind == 1);
    list.at("img0").hide();
    list.at("bts/backbt/Text").set_text(text("enterbt"));
    list.at("bts/bt0/Text").set_text(text("backbt"));
    // The panel is shared, so clicks bound earlier to its own button are removed.
    if (auto* bt = list.button()) bt->clear_clicks();
    // The names mislead: bts/backbt carries the "enterbt" text and confirms, while bts/bt0 carries
    // the "backbt" text and cancels.
    on_click(list.at("bts/backbt"), [kind] { cchangema(kind); });
    on_click(list.at("bts/bt0"), [] { dischoosepforma(); });
    // A click on a filled slot empties it. The row then shows the blank text and is no longer
    // clickable, as draw_slot finds nobody.
    on_click(list.at("bt0"), [kind] {
        if (kind == 0) {
            tempinfopma = -1;
            refreshcl1ma();
        } else if (kind == 1) {
            tempinfopfr0 = -1;
            refreshcl1fr(0);
        } else {
            tempinfoppar = -1;
            refreshcl1par();
        }
    });
    if (kind == 1)
        on_click(list.at("bt1"), [] {
            tempinfopfr1 = -1;
            refreshcl1fr(1);
        });
    if (kind == 0) refreshcl1ma();
    if (kind == 1) {
        refreshcl1fr(0);
        refreshcl1fr(1);
    }
    if (kind == 3) refreshcl1par();
    build_chooser_tabs(tab_key(kind), person_tabs, [kind](int k) {
        // An active addtext marks a folded tab. Clicking folded tab 1 passes 1 to open it;
        // clicking it while open passes -1, which leaves every tab folded.
        const bool closed = panel().at("content/bt" + std::to_string(k) + "/add/addtext").active();
        refrechoosema(kind, closed ? k : -1, person_tabs);
    });
    // The candidate sets are refreshed before the tabs are drawn, which start folded.
    refreshchoosemalist(kind);
    refrechoosema(kind, -1, person_tabs);
}

}  // namespace

void infoact8() { choosepforma(); }
void infoact9() { choosepforfr(); }
void infoact11() { choosepforpar(); }

void choosepforma() {
    // Without a controller or a known person nothing is touched, so an earlier pending choice
    // stays as it is.
    if (!self || !dns::find_person(infoid)) return;
    tempinfopma = living_or_empty(dns::person_at(infoid).ma());
    open(0);
}

void choosepforfr() {
    if (!self || !dns::find_person(infoid)) return;
    const person& p = dns::person_at(infoid);
    tempinfopfr0 = living_or_empty(p.fr0());
    tempinfopfr1 = living_or_empty(p.fr1());
    open(1);
}

void choosepforpar() {
    if (!self || !dns::find_person(infoid)) return;
    tempinfoppar = living_or_empty(dns::person_at(infoid).par());
    open(3);
}

void refreshcl1ma() { draw_slot("bt0", text("srela5"), tempinfopma, true); }

void refreshcl1fr(int num) {
    draw_slot(num == 0 ? "bt0" : "bt1", text("srela19"), num == 0 ? tempinfopfr0 : tempinfopfr1, true);
}

void refreshcl1par() {
    const bool man = dns::find_person(infoid) && dns::person_at(infoid).sex() == 3;
    draw_slot("bt0", text(man ? "srela13" : "srela18"), tempinfoppar, false);
}

// The kind is ignored because choosemalist holds the sets of the open chooser alone. An index
// outside it throws.
const ordered_set<int>& refreshchoosemapeople(int /*num*/, int i) { return choosemalist.at(static_cast<size_t>(i)); }

void removelistkingcds(std::vector<int>& list) {
    // Erases the first occurrence of each id and keeps the order of the rest; ids not in the list
    // are passed over.
    for (int id : dns::getchild(dns::kingid()))
        if (auto it = std::find(list.begin(), list.end(), id); it != list.end()) list.erase(it);
}

void pick_candidate(int pid, int num) {
    // Mentor and partner have one slot each, so a new pick replaces the old one without asking.
    if (num == 0) {
        tempinfopma = pid;
        refreshcl1ma();
    } else if (num == 3) {
        tempinfoppar = pid;
        refreshcl1par();
    } else if (num == 1) {
        // References, so the assignments below write the pending variables. From two empty slots,
        // picking 7 gives 7 and -1, then picking 9 gives 7 and 9, and picking 12 is refused with
        // the tip.
        int& f0 = tempinfopfr0;
        int& f1 = tempinfopfr1;
        if (f0 == -1) {
            if (pid != f1) {
                f0 = pid;
                refreshcl1fr(0);
            } else {
                // The pick already sits in the second slot. It is redrawn and the first stays
                // empty, so one person does not fill both.
                refreshcl1fr(1);
            }
        } else if (f0 == pid) {
            // Picking the first companion again changes nothing and only redraws the slot.
            if (f1 != pid) {
                refreshcl1fr(0);
            } else {
                showtip(text("hasfr"), "");
            }
        } else if (f1 == -1 || f1 == pid) {
            f1 = pid;
            refreshcl1fr(1);
        } else {
            showtip(text("hasfr"), "");
        }
    }
}

}  // namespace root
