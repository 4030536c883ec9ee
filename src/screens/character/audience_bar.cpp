// The audience's action bar: rows of four cells, a button only while its action makes sense for the person, and
// one help text for the buttons shown.
#include <functional>
#include <string>

#include "platform/ui/stage.h"
#include "platform/ui/view.h"
#include "rules/banquets/banquets.h"
#include "screens/character/audience.h"
#include "screens/character/audience_actions.h"
#include "screens/character/night_visit.h"
#include "screens/character/panel_rows.h"
#include "shell/dialogs.h"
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
using platform::ui::view;

// Writes cells straight into the list and gathers the help text along the way, so the order of add
// and end_row calls is the order on screen and help() is complete only after the last add. It
// keeps a reference to the list, which must outlive it.
class bar {
public:
    explicit bar(view& list) : list_(list) {}

    void add(const std::string& name, const std::string& caption, const std::string& cost, const std::string& help,
             void (*action)()) {
        // The prefab depends on whether there is a cost: text0 is filled only on tofacebt0.
        view& bt = platform::ui::instantiate(cost.empty() ? "tofacebt1" : "tofacebt0", list_);
        bt.set_name(name);
        bt.set_scale(1);
        bt.at("Text").set_text(dns::af.at(caption));
        if (!cost.empty()) bt.at("text0").set_text(cost);
        if (!help.empty()) help_ += dns::af.at(help);
        on_click(bt, action);
        ++in_row_;
    }
    // Fills the row to four cells; the next button starts a new row.
    void end_row(bool pad) {
        // Three buttons give 3 % 4 = 3 and so one blank. A count of 0 or 4 adds nothing here,
        // which is why the empty row has its own case below.
        if (pad && in_row_ % 4 != 0)
            for (int i = in_row_ % 4; i < 4; ++i) blank();
        // An empty row still takes four blanks, so the rows after it keep their place.
        if (pad && in_row_ == 0)
            for (int i = 0; i < 4; ++i) blank();
        in_row_ = 0;
    }
    const std::string& help() const { return help_; }

private:
    void blank() {
        view& cell = platform::ui::instantiate("blankobj", list_);
        cell.set_scale(1);
    }
    view& list_;
    std::string help_;
    int in_row_ = 0;
};

bool between(int v, int lo, int hi) { return v >= lo && v <= hi; }

bool may_take_in(person& p, bool courting) {
    const int pjob = p.pjob();
    // A pjob of 84 is refused while 85 passes; a negative one is refused whatever the rest says.
    if (!courting || pjob < 0 || !(pjob < 80 || pjob == 85 || pjob == 95 || pjob == 110)) return false;
    if (p.job() == 9 || p.ishougong()) return false;
    const person* par = p.par() >= 1 ? dns::find_person(p.par()) : nullptr;
    // A living partner rules it out unless waitm is at least 1; a dead or unknown partner does
    // not.
    if (par && par->live() && p.waitm() < 1) return false;
    const auto& party = dns::partycontent;
    // The size test must come first, since entries 2 and 3 are read after it.
    return !(onparty && party.size() > 3 && party[0] == 7 && (p.id() == party[2] || p.id() == party[3]));
}

void fill(bar& b, person& p) {
    const int ruler = dns::kingid();
    const person* king = dns::find_person(ruler);
    const bool adult_ruler = king && king->age() >= 18;
    const int job = p.job();
    const int pjob = p.pjob();
    const int rank = p.jobl();
    const bool courting = p.checkcanlove(ruler, true) && p.age() >= 18 && job != 2 && job != 3;

    b.add("bt0", "act0", "", "helptofaceact0", act0);
    if (courting && adult_ruler) {
        b.add("bt1", "act1", "-1", "helptofaceact1", act1);
        // One of these four grounds is enough for the visit; the two marks tested below still rule
        // it out.
        const bool drawn = p.getlove(ruler) > 69 || p.checkfamionls(true) != -1 || p.par() == ruler || pjob < 0;
        if (!p.tags.contains(18) && !p.flags.contains(mark::just_gave_birth) && drawn)
            b.add("bt2", "act2", "-" + std::to_string(visit_cost()), "helptofaceact2", act2);
    }
    b.end_row(true);

    if (!p.flags.contains(mark::gift_this_month)) b.add("bt3", "act3", "", "helpinfoact1", act3);
    if (!p.flags.contains(mark::rebuked_this_month)) b.add("bt4", "act4", "", "helpinfoact2", act4);
    if (job != 2 && job != 3) {
        // The two tests overlap without being equal: rank 2 with pjob 0 and job 100 gets bt6 but
        // not bt5, while pjob 19 gets both whatever the rank.
        if ((pjob >= 0 && rank >= 3 && job <= 199 && pjob != 9) || pjob == 6 || pjob == 19)
            b.add("bt5", "act5", "", "helpinfoact3", act5);
        if ((pjob >= 0 && between(rank, 2, 8) && pjob != 9 && job < 200) || between(pjob, 2, 5) || pjob == 19)
            b.add("bt6", "act6", "", "helpinfoact4", act6);
    }
    if (pjob < 0) b.add("bt10", "act10", "", "helpinfoact13", act10);
    b.end_row(true);

    if (may_take_in(p, courting)) {
        b.add("bt7", "act7", "-2", "helpinfoact5", act7);
        b.add("bt8", "act8", "-2", "", act8);
    }
    if (p.isdefo() && !isfree) b.add("bt9", "act9", "", "", act9);
    // No row follows, so the last one is left unpadded.
    b.end_row(false);
}

}  // namespace

void refreshtofacebt() {
    if (tofaceid == -1 || !this1) return;
    person& p = dns::person_at(tofaceid);
    view& bts = this1view("infotoface/bts");
    view& list = bts.at("mask/content");
    // The bar only appends, so the old cells have to go before it fills the list again.
    clearobj(list);
    bar b(list);
    fill(b, p);
    // The text is copied into the handler because the bar is gone when this function returns.
    on_click(bts.at("helpbt"), [text = b.help()] { showtip(text, ""); });
}

}  // namespace root
