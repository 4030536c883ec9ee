// The character panel's action bar: which actions the ruler may take on the panel's person, each a button that
// sends the action's name, and one help text for exactly the buttons made.
#include <algorithm>
#include <array>
#include <string>

#include "persistence/archive.h"
#include "platform/ui/stage.h"
#include "platform/ui/view.h"
#include "rules/banquets/banquets.h"
#include "rules/world/offices.h"
#include "screens/character/info_panel.h"
#include "screens/character/panel_rows.h"
#include "screens/court/appointments.h"
#include "shell/dialogs.h"
#include "shell/namedcall.h"
#include "shell/scene.h"
#include "shell/text_buttons.h"
#include "shell/topbar.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person.h"
#include "world/person_marks.h"

namespace root {
namespace {

using panel_rows::on_click;
using panel_rows::row;
using platform::ui::view;

// Palace ranks with no actions: rebels and the two foreign courts' rulers, generals and spouses.
constexpr std::array<int, 10> no_action_ranks{20, 21, 22, 23, 80, 83, 84, 90, 93, 94};

bool between(int v, int lo, int hi) { return v >= lo && v <= hi; }

// One build of the bar: its buttons in order and the help text of those made.
class bar {
public:
    explicit bar(view& bts) : bts_(bts) {}

    // A button named name captioned af[caption] (from "tofacebt0" with the cost "-2" when cost), sending action.
    view& add(const std::string& name, const std::string& caption, const std::string& help, const std::string& action,
              bool cost = false) {
        view& bt = platform::ui::instantiate(cost ? "tofacebt0" : "tofacebt1", bts_);
        bt.set_name(name);
        bt.set_scale(1);
        bt.at("Text").set_text(dns::af.at(caption));
        if (cost) bt.at("text0").set_text("-2");
        if (!help.empty()) help_ += dns::af.at(help);
        on_click(bt, [action] { namedcall(action); });
        return bt;
    }
    const std::string& help() const { return help_; }

private:
    view& bts_;
    std::string help_;
};

}  // namespace

bool offers_taking_in(person& p) {
    const int ruler = dns::kingid();
    if (!p.checkcanlove(ruler, true) || p.age() < 18) return false;
    if (p.job() == 9 || p.pjob() < 0) return false;
    if (!(p.pjob() < 80 || p.pjob() == 85 || p.pjob() == 95)) return false;
    if (p.ishougong()) return false;
    const person* par = p.par() >= 1 ? dns::find_person(p.par()) : nullptr;
    if (par && par->live() && p.waitm() < 1) return false;
    const auto& party = dns::partycontent;
    if (onparty && party.size() > 3 && party[0] == 7 && (p.id() == party[2] || p.id() == party[3])) return false;
    return !p.flags.contains(mark::marriage_decreed);
}

namespace {

// Row 4a: the appointment screen forgets p's pending post.
void drop_pending_post(int id, view& bt) {
    dns::person_at(id).tempjob(0);
    refreshsetjob();
    bt.hide();
}

void fill(bar& b, person& p) {
    const int job = p.job();
    const int rank = p.jobl();
    const int pjob = p.pjob();
    const bool child_of_ruler = p.mo() != -1 && p.mo() == dns::kingid() && pjob >= 0;
    const bool at_court = p.pos() == 0;

    if (at_court) b.add("bt0", "infoact0", "helpinfoact0", "infoact0");
    if (!p.flags.contains(mark::gift_this_month) && !p.isfori(true)) b.add("bt1", "act3", "helpinfoact1", "infoact1");
    if (!p.flags.contains(mark::rebuked_this_month) && !p.isfori(true)) b.add("bt2", "act4", "helpinfoact2", "infoact2");
    if (dns::onchangejob) {
        if (rank >= 1 && job >= 12) {
            view& bt = b.add("bt23", "act6_1", "helpinfoact23", "");
            on_click(bt, [id = p.id(), &bt] { drop_pending_post(id, bt); });
        }
    } else {
        if (job != 2 && job != 3) {
            const bool ranked = pjob != 9 && job <= 199 && !p.tags.contains(18);
            if ((ranked && rank >= 4) || pjob == 6 || pjob == 19) b.add("bt3", "act5", "helpinfoact3", "infoact3");
            if ((ranked && between(rank, 2, 8)) || between(pjob, 2, 5) || pjob == 19)
                b.add("bt4", "act6", "helpinfoact4", "infoact4");
        }
        if (offers_taking_in(p)) {  // rows 6 and 7
            b.add("bt5", "act7", "helpinfoact5", "infoact5", true);
            b.add("bt6", "act8", "", "infoact6", true);
        }
        if (dns::cansetjob(p.id())) b.add("bt7", "infoact7", "helpinfoact7", "infoact7");
    }
    if (child_of_ruler && between(p.age(), 5, 30)) b.add("bt8", "infoact8", "helpinfoact8", "infoact8");
    if (child_of_ruler && between(p.age(), 5, 20)) b.add("bt9", "infoact9", "helpinfoact9", "infoact9");
    if (child_of_ruler && p.age() >= 5) b.add("bt11", "infoact11", "helpinfoact11", "infoact11");
    if (pjob == 13) b.add("bt10", "infoact10", "helpinfoact10", "infoact10");
    if (pjob < 0) b.add("bt12", "act10", "helpinfoact13", "infoact13");
    if (at_court && p.isdefo() && !isfree) b.add("bt13", "act9", "helpinfoact12", "infoact12");
}

}  // namespace

void refreshinfoactbt(bool show) {
    if (infoid == -1 || !this1) return;
    person& p = dns::person_at(infoid);
    view& help = row("helpbt");
    help.hide();
    view& bts = row("bts");
    clearobj(bts);
    // A finished reign of the archive is only read.
    if (!dns::checklive(p.id()) || !dns::ongame || !show || archive_open()) return;
    if (std::find(no_action_ranks.begin(), no_action_ranks.end(), p.pjob()) != no_action_ranks.end()) return;

    bar b(bts);
    if (p.id() == dns::kingid()) {
        if (p.isdefo() && !isfree) b.add("bt13", "act9_1", "", "infoact12");
        return;
    }
    fill(b, p);
    if (b.help().empty()) return;
    help.show();
    on_click(help, [text = b.help()] { showtip(text, ""); });
}

}  // namespace root
