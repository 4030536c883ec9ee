/*
 * Builds the folding list of pending petitions. showapply purges the data and empties the panel,
 * then makes a card and a hidden block per category, with one row for each petition that yields
 * text. Cards, blocks and rows are found again by their numbered view names, so refreshapply0 and
 * dropapplylines need no kept pointers. A row's click hands its category and index to showapplyd.
 */
#include "screens/petitions/petitions_screen.h"

#include <exception>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/ui/stage.h"
#include "rules/justice/apply_texts.h"
#include "rules/justice/pending_petitions.h"
#include "rules/justice/petitions.h"
#include "screens/character/info_panel.h"
#include "screens/character/panel_actions.h"
#include "screens/petitions/petition_kit.h"
#include "shell/dialogs.h"
#include "shell/main_screen.h"
#include "shell/namedcall.h"
#include "shell/text_buttons.h"
#include "world/names.h"
#include "world/person.h"
#include "world/root_requests.h"

namespace root {
namespace {

using platform::ui::view;
using namespace petition_kit;

constexpr int categories = 5;

// The words under a petition's line: who brings it (the court for its own banquets); nothing for reports.
std::string filer_line(int n, const applyrecord& r) {
    if (n == 4) return "";
    const int filer = checked_at(r, 1, "filer");
    const std::string lead = words("applypp" + std::to_string(n));
    // Tested before person_at, so a court banquet's -1 is not looked up as a person: it gives
    // applypp2 followed by applypal.
    if (n == 2 && filer == -1) return lead + words("applypal");
    return lead + dns::person_at(filer).rejobints(false) + dns::rename(filer);
}

// Both texts are ready before the row is created, so an empty petition or a bad filer is logged
// and leaves no half-filled row. Rows keep the petition's own index: with petition 1 empty, bt0 is
// followed by bt2.
void add_line(view& block, int n, int i) {
    const std::string line = dns::reapplys(n, i);
    if (line.empty()) {
        platform::log("showapply", "noreapplys0");
        return;
    }
    std::string under;
    try {
        under = filer_line(n, dns::apply[static_cast<size_t>(n)][static_cast<size_t>(i)]);
    } catch (const std::exception& e) {
        platform::log("showapply", std::string("noreapplys1 ") + e.what());
        return;
    }
    view& row = platform::ui::instantiate("prolist", block);
    row.set_name("bt" + std::to_string(i));
    row.at("Text").set_text(line);
    row.at("text0").set_text(under);
    on_click(row, [n, i] { showapplyd(n, i); });
}

void add_category(view& list, int n) {
    const std::string k = std::to_string(n);
    view& card = platform::ui::instantiate("applybt0", list);
    card.set_name("bt" + k);
    card.at("Text").set_text(words("apply" + k));
    on_click(card, [n] {
        // addtext is active only while the card is folded, so the view itself holds the state;
        // clicking an open card passes -1.
        const bool folded = content().at("bt" + std::to_string(n) + "/add/addtext").active();
        refreshapply0(folded ? n : -1, categories);
    });
    view& help = card.at("helpbt");
    help.show();
    on_click(help, [k] { showtip(words("helpapply" + k), ""); });

    view& block = platform::ui::instantiate("applybg0", list);
    block.set_name("bg" + k);
    const int count = static_cast<int>(dns::apply[static_cast<size_t>(n)].size());
    for (int i = 0; i < count; ++i) add_line(block, n, i);
    block.hide();
}

}  // namespace

void showapply() {
    // Must come before the rows are built, because each row captures its index into the purged
    // list.
    dns::clearapplys();
    dismain();
    detail().hide();
    view& panel = selfview("apply");
    panel.show();
    view& list = panel.at("content");
    clearobj(list);
    panel.at("bts/backbt/Text").set_text(words("backbt"));
    on_click(panel.at("bts/backbt"), [] {
        disapply();
        showmain();
    });
    for (int n = 0; n < categories; ++n) add_category(list, n);
    refreshapply0(-1, categories);
}

void refreshapply0(int page, int max) {
    view& list = content();
    for (int a = 0; a < max; ++a) {
        const std::string k = std::to_string(a);
        view* card = list.find("bt" + k);
        if (!card) continue;
        const bool open = a == page;
        card->at("add/addtext").set_active(!open);
        card->at("add/subtext").set_active(open);
        if (view* block = list.find("bg" + k)) block->set_active(open);
    }
}

void disapply() {
    view& panel = selfview("apply");
    panel.hide();
    clearobj(panel.at("content"));
    cleargc();
}

void temptoapply() {
    for (int i = 0; i < static_cast<int>(dns::tempapply.size()); ++i) {
        // A copy: filing may stage further petitions.
        const std::vector<applyrecord> staged = dns::tempapply[static_cast<size_t>(i)];
        // The list's number is the category filed under. Petitions staged into this same list
        // meanwhile are not in the copy and are not filed in this pass.
        for (const auto& record : staged) dns::addapply(i, record);
    }
}

// Removes rows of category 3 only, without renumbering the rest; an index that has no row is
// skipped.
void dropapplylines(const std::vector<int>& indexes) {
    if (!self) return;
    for (int j : indexes)
        if (view* line = self->find("apply/content/bg3/bt" + std::to_string(j))) line->destroy();
    if (view* d = self->find("applydetail")) d->hide();
}

void applyaudience(int id) {
    disapply();
    // infoact0 takes no argument, so the person must be set first.
    infoid = id;
    infoact0();
}

void register_petition_calls() {
    register_call("showapply", [](const callarg&) { showapply(); });
}

}  // namespace root
