/*
 * Runs the window in which the player picks a person for a post, and builds and fills the tabs
 * that other choosers in the same window use too. Opening it stores the post in "tempjob", builds
 * closed tabs and gathers the ids for each; cards are made only when a tab is first opened. The
 * pick is held in temppid and becomes a pending post only on confirming. Tabs must be built before
 * refrechoosema, which finds them by name, and the lists renewed first, because that also clears
 * the marks of tabs already drawn.
 */
#include "screens/court/post_chooser.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "online/error_log.h"
#include "platform/ui/stage.h"
#include "platform/ui/view.h"
#include "rules/world/offices.h"
#include "screens/character/candidate_card.h"
#include "screens/character/panel_tutorial.h"
#include "screens/court/appointments.h"
#include "shell/fitters.h"
#include "shell/panel_kit.h"
#include "shell/scene.h"
#include "shell/text_buttons.h"
#include "shell/tutorial.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/names.h"
#include "world/person.h"

namespace root {
namespace {

using platform::ui::view;

constexpr int post_tabs = 4;

std::string text(const std::string& key) { return dns::af.at(key); }

view& panel() { return selfview("chooselist1"); }

using panel_kit::on_click;

void set_scrolling(const char* name, bool on) {
    if (view* v = self->find(name))
        if (auto* scroll = v->scroll_view()) scroll->vertical = on;
}

void tutor_opened() {
    // A chooser closed while a step held it opens free again: no earlier lock or mask is left on it.
    set_scrolling("chooselist1", true);
    if (view* mask = self->find("chooselist1/mask")) mask->hide();
    if (!tutor_point(3, 3)) return;
    set_scrolling("chooselist1", false);
    if (auto* bt = panel().button()) bt->clear_clicks();
}

void tutor_confirmed() {
    // Ends the hold set by tutor_opened: the chooser scrolls again, and the setjob grid is left
    // scrolling with its mask up.
    if (!tutor_point(6, 5)) return;
    set_scrolling("setjob", true);
    if (view* mask = self->find("setjob/mask")) mask->show();
    set_scrolling("chooselist1", true);
}

void confirm_pick() {
    tutor_confirmed();
    // With nobody picked, or a person no longer found, the window just closes and no post is
    // pending. Otherwise the post is set before the grid is redrawn, so the grid can show it.
    if (temppid != -1 && dns::find_person(temppid)) {
        settempjob(temppid, dns::ints["tempjob"]);
        refreshsetjob();
    }
    dischoosepforma();
}

// The first appointment's hand goes to a card that changes the post, never to its holder, and first to one with
// kin who would come into the palace: he joins the debate, whose hands then lead on to taking that person in.
void aim_at_a_new_holder(int tab) {
    if (!dns::flags["ontutor"] || dns::flags["tutor4"]) return;
    const int post = dns::ints["tempjob"];
    // This path must match the names given in build_chooser_tabs, for example
    // "chooselist1/content/bg0/face7/namebt".
    const std::string cards = "chooselist1/content/bg" + std::to_string(tab) + "/face";
    std::vector<std::string> with_kin, others;
    for (int id : choosemalist.at(static_cast<size_t>(tab))) {
        const person* p = dns::find_person(id);
        if (!p || p->job() == post) continue;
        (kin_to_take_in(*p) ? with_kin : others).push_back(cards + std::to_string(id) + "/namebt");
    }
    // Kin holders go first and each group keeps its order: from 7, 12 and 30, with kin for 12 and
    // 30, the aim list is 12, 30, 7.
    with_kin.insert(with_kin.end(), others.begin(), others.end());
    tutor_aim_at(4, std::move(with_kin));
}

void toggle_tab(int n) {
    // The plus sign is the record of a closed tab; no variable holds it. Passing n opens that tab
    // and closes the others, while -1 matches no tab and closes them all.
    const bool closed = panel().at("content/bt" + std::to_string(n) + "/add/addtext").active();
    refrechoosema(4, closed ? n : -1, post_tabs);
    if (!closed) return;
    // Done after refrechoosema, since the cards to aim at don't exist until the tab has been
    // drawn.
    aim_at_a_new_holder(n);
    tutor_point(4, 4);
}

// The candidates for a post: living, eligible persons of the live list that pass test.
template <typename Test>
ordered_set<int> eligible_where(Test test) {
    ordered_set<int> out;
    for (int id : dns::liveperson) {
        if (!dns::checklive(id)) continue;
        const person& p = dns::person_at(id);
        if (test(p) && dns::cansetjob(id)) out.add(id);
    }
    return out;
}

}  // namespace

void choosepforj(int job) {
    dns::ints.set("tempjob", job);
    view& list = panel();
    list.stretch_to_parent();
    list.show();
    // The names mislead here: "backbt" confirms the pick, and "bt0" goes back and forgets it.
    list.at("bts/backbt/Text").set_text(text("enterbt"));
    list.at("bts/bt0/Text").set_text(text("backbt"));
    list.at("bt0").hide();
    list.at("bt1").hide();
    list.at("img0").show();
    on_click(list.at("bts/backbt"), confirm_pick);
    on_click(list.at("bts/bt0"), [] {
        temppid = -1;
        dischoosepforma();
    });
    if (auto* bt = list.button()) bt->clear_clicks();
    // The pick is kept between openings, but not past its person's death or departure: confirming would give the
    // post to someone the holders never count, and the grid would go on showing it vacant.
    if (!dns::checklive(temppid)) temppid = -1;
    refreshcl1pforj();

    build_chooser_tabs("pforjbt", post_tabs, toggle_tab);
    // Building the tabs removed the old cards, so the drawn marks must be cleared here, or a tab
    // opened before would stay empty.
    refreshchoosemalist(4);
    refrechoosema(4, -1, post_tabs);
    tutor_opened();
}

void refreshcl1pforj() {
    view& line = panel().at("img0/Text");
    const person* p = dns::find_person(temppid);
    if (!p) {
        line.set_text(text("pblank1"));
        return;
    }
    // The rank is added only for a ranked person whose job is 9 or below.
    line.set_text(candidate_text(*p, p->jobl() > 0 && p->job() <= 9));
}

std::string candidate_text(const person& p, bool with_rank) {
    // The casts drop any fraction, so 71.9 is shown as 71.
    std::string words = dns::rename(p.id()) + "\n" + text("skill0") + " " +
                        std::to_string(static_cast<int>(p.skill0())) + " " + text("skill1") + " " +
                        std::to_string(static_cast<int>(p.skill1())) + "\n" + text("infot7") + " " +
                        std::to_string(static_cast<int>(p.pre()));
    if (!dns::flags["rm"]) words += " " + text("loyalty") + " " + std::to_string(p.getshowloyalty(dns::kingid()));
    words += "\n" + p.rejobints(false);
    // The rank is tested again, so a caller may pass with_rank for someone unranked without asking
    // for the text "n0".
    if (with_rank && p.jobl() > 0) words += " " + text("n" + std::to_string(p.jobl())) + text("pin");
    return words;
}

void build_chooser_tabs(const std::string& key, int tabs, const std::function<void(int)>& toggle) {
    view& content = panel().at("content");
    clearobj(content);
    // The content view outlasts its tabs, so the component is added once and kept for later
    // openings.
    if (!content.component<resizec>()) content.add_component<resizec>();
    for (int k = 0; k < tabs; ++k) {
        const std::string n = std::to_string(k);
        view& header = platform::ui::instantiate("applybt0", content);
        header.set_name("bt" + n);
        header.at("Text").set_text(text(key + n));
        header.at("helpbt").hide();
        // The click keeps its own copies of k and toggle, because it fires long after this call
        // has returned.
        on_click(header, [k, toggle] { toggle(k); });
        view& body = platform::ui::instantiate("choosemapeoplebg0", content);
        body.set_name("bg" + n);
        body.hide();
    }
    content.rect.position.y = 0.0f;  // the list starts at its top, below the picked line or the slot rows
}

void refreshchoosemalist(int num) {
    // Cleared for every num, even one that leaves the lists as they were, so the next opening of a
    // tab draws its cards again.
    choosemabool.fill(false);
    if (num == 0 || num == 1 || num == 3) {
        for (int k = 0; k < 3; ++k) choosemalist[static_cast<size_t>(k)] = person_candidates(num, k);
        return;
    }
    if (num != 4) return;
    // The isgen test keeps the first two tabs apart; the last two can repeat someone from another
    // tab.
    choosemalist[0] = eligible_where([](const person& p) { return p.jobl() >= 1 && p.jobl() <= 5 && p.isgen() == 0; });
    choosemalist[1] = eligible_where([](const person& p) { return p.isgen() == 1; });
    choosemalist[2] = eligible_where([](const person& p) { return p.job() == 199; });
    choosemalist[3] = eligible_where([](const person& p) { return p.onstar(); });
}

void refrechoosema(int type, int page, int max) {
    view& content = panel().at("content");
    for (int k = 0; k < max; ++k) {
        const std::string n = std::to_string(k);
        view* header = content.find("bt" + n);
        view* body = content.find("bg" + n);
        if (!header || !body) continue;
        const bool open = k == page;
        header->at("add/addtext").set_active(!open);
        header->at("add/subtext").set_active(open);
        body->set_active(open);
        // A tab drawn earlier is only shown again; its cards are not rebuilt until
        // refreshchoosemalist clears the mark.
        if (!open || page < 0 || k >= static_cast<int>(choosemabool.size()) || choosemabool[static_cast<size_t>(k)])
            continue;
        choosemabool[static_cast<size_t>(k)] = true;
        clearobj(*body);
        for (int id : choosemalist[static_cast<size_t>(k)]) {
            // A card that throws is logged and passed over, so the remaining candidates still
            // appear. The tab is already marked as drawn, so opening it again doesn't retry the
            // card.
            try {
                showchoosemapeopleface(id, *body, type);
            } catch (const std::exception& e) {
                posterr(std::string("choosema") + e.what());
            }
        }
    }
}

}  // namespace root
