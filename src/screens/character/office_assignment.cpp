#include "screens/character/office_assignment.h"

#include <algorithm>
#include <functional>
#include <string>

#include "platform/ui/stage.h"
#include "platform/ui/view.h"
#include "rules/world/offices.h"
#include "screens/character/audience.h"
#include "screens/character/demotion.h"
#include "screens/character/info_panel.h"
#include "screens/character/panel_rows.h"
#include "screens/court/appointments.h"
#include "screens/court/office_change.h"
#include "shell/namedcall.h"
#include "shell/scene.h"
#include "shell/text_buttons.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person.h"

namespace root {
namespace {

using panel_rows::on_click;
using platform::ui::view;

std::string text(const std::string& key) { return dns::af.at(key); }

view& panel() { return this1view("infoalljob"); }

// Every living person but the panel's own gives up a pending post, so only the new choice is pending.
void clear_others() {
    for (int id : dns::liveperson) {
        if (id == infoid) continue;
        person& p = dns::person_at(id);
        p.tempjob(-1);
        p.tempen(-1);
    }
}

// A pending post taken without a seat test.
void assign(int job) {
    clear_others();
    dns::person_at(infoid).tempjob(job);
    refreshinfoalljob();
}

// The level and the normalised code of the pending post p.
int level_of(const person& who, int p) {
    if (p == -2) return 0;
    return p < 11 ? who.jobl() : dns::getjobl(p);
}
int normalised(int p) { return p < 11 ? p : dns::rejobstate(p); }

void choose_area(int area) {
    this1view("movelist").hide();
    clear_others();
    topjob(infoid, area);
    refreshinfoalljob();
}

// The provinces, or for an army officer the two armies, as a list over the panel.
void show_areas() {
    view& list = this1view("movelist");
    list.show();
    on_click(list, [] { this1view("movelist").hide(); });
    view& content = list.at("content");
    clearobj(content);
    auto add = [&content](int area, const std::string& caption) {
        view& bt = platform::ui::instantiate("movebt", content);
        bt.set_name("bt" + std::to_string(area));
        bt.at("Text").set_text(caption);
        on_click(bt, [area] { choose_area(area); });
    };
    if (dns::getjobt(dns::person_at(infoid).job()) == 11) {
        for (int a = 0; a <= 1; ++a) add(a, text("army" + std::to_string(a)) + text("army"));
    } else {
        for (int p = 1; p <= 9; ++p) add(p, text("province" + std::to_string(p)));
    }
}

void back() {
    dns::person_at(infoid).tempjob(-1);
    ontofaceact.clear();
    dns::cjobnum();
    panel().hide();
}

void confirm() {
    ontofaceact = "disinfoalljob";
    cchangejob(true, -1);
}

// The moves that need no chart, each shown when its condition on the pending post's level L and normalised code N
// holds.
int fill_actions(view& list, const person& p) {
    const int pending = p.tempjob();
    const int l = level_of(p, pending);
    const int n = normalised(pending);
    const bool unlimited = !(n == 199 || (l >= 1 && l <= 5));
    struct action {
        int c;
        bool shown;
        std::function<void()> run;
    };
    const action actions[] = {
        {2, l >= 4 && n >= 201 && n <= 1999,
         [] {
             clear_others();
             tocjob(infoid);
             refreshinfoalljob();
         }},
        {3, l >= 4 && n >= 11 && n <= 199, show_areas},
        {4, unlimited, [] { assign(199); }},
        {5, unlimited, [] { assign(2003); }},
        {6, unlimited, [] { assign(2103); }},
        {7, l >= 1, [] { assign(-2); }},
    };
    int shown = 0;
    for (const action& a : actions) {
        if (!a.shown) continue;
        ++shown;
        view& bt = platform::ui::instantiate("rrectlistbt", list);
        bt.set_name("lists");
        bt.at("Text").set_text(text("infojobbt" + std::to_string(a.c)));
        on_click(bt, a.run);
    }
    return shown;
}

void build() {
    ontofaceact.clear();
    person& p = dns::person_at(infoid);
    if (p.tempjob() == -1) p.tempjob(p.job());
    view& window = panel();

    view& list = window.at("rrect/mask/content");
    clearobj(list);
    view& heading = platform::ui::instantiate("rrectlists", list);
    heading.set_name("lists");
    heading.set_text(text("infoalljobt0") + (p.rejobint(true) <= 29999 ? p.rejobints(true) : text("pblank1")));

    view& bts = window.at("bts");
    bts.at("backbt/Text").set_text(text("backbt"));
    bts.at("enterbt/Text").set_text(text("enterbt"));
    on_click(bts.at("backbt"), back);
    on_click(bts.at("enterbt"), confirm);

    // The pending post and its moves stand in a row in the bottom bar, left of its buttons; a row too long for
    // that room scrolls sideways.
    const int actions = fill_actions(list, p);
    const float row = static_cast<float>(20 + 360 + actions * 240);
    list.set_width(row);
    window.at("rrect").set_width(std::min(28.0f + row, 1380.0f));

    dns::ctempjobnum();
    view& chart = window.at("content");
    for (int d = 1; d <= 11; ++d)
        if (view* title = chart.find("t" + std::to_string(d) + "/Text")) title->set_text(department_line(d));
    fill_chart_holders(chart, "jnames", infoid);
}

}  // namespace

void refreshinfoalljob() {
    if (!this1 || !dns::find_person(infoid)) return;
    build();
}

void setinfotempjob(int num) {
    if (!dns::find_person(infoid)) return;
    const auto* shown = dns::jobp.find(num);
    // Already the person's post on the chart: nothing to change (and nobody to push out, least of all himself).
    if (shown && shown->contains(infoid)) return;
    for (int id : dns::liveperson) {
        person& q = dns::person_at(id);
        q.tempjob(-1);
        q.tempen(-1);
    }
    dns::person_at(infoid).tempjob(num);
    const int seats = dns::chart_row(num)[3];
    if (shown && seats != 0 && static_cast<int>(shown->size()) >= seats) {
        person& out = dns::person_at(shown->items().back());
        out.tempjob(0);
        out.tempen(infoid);
    }
    refreshinfoalljob();
}

void disinfoalljob() {
    ontofaceact.clear();
    if (view* window = this1 ? this1->find("infoalljob") : nullptr) window->hide();
    refreshinfojob();
    refreshtofacejob();
    refreshinfopreandeff();
    refreshinfoactbt(true);
    refreshtofacebt();
}

void register_office_assignment_calls() {
    register_call("disinfoalljob", [](const callarg&) { disinfoalljob(); });
}

}  // namespace root
