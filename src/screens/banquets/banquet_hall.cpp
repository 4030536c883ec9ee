#include "screens/banquets/banquet_hall.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/error.h"
#include "platform/ui/view.h"
#include "rules/banquets/banquets.h"
#include "rules/banquets/step_events.h"
#include "screens/banquets/attended_banquet.h"
#include "screens/banquets/banquet_talk.h"
#include "screens/banquets/palace_visits.h"
#include "screens/banquets/step_events.h"
#include "screens/character/audience.h"
#include "screens/character/panel_rows.h"
#include "shell/dialogs.h"
#include "shell/resources.h"
#include "shell/scene.h"
#include "shell/sound.h"
#include "shell/text_buttons.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/kinship.h"
#include "world/names.h"
#include "world/person.h"

namespace banquet {

std::string card_words(int id, const step_talk& talk) {
    const int n = talk.of(id);
    if (n != -1)
        if (const std::string* text = dns::af.find("ptalk" + std::to_string(n))) return *text;
    return root::repartytalk(id);
}

}  // namespace banquet

namespace root {
namespace {

using panel_rows::on_click;
using platform::ui::view;

// Below the last row's cards, so their last line clears the bottom bar.
constexpr float below_last_row = 10.0f;

// The costume of the wedding couple (104) and of the deceased's family at a funeral (105).
void dress(person& p, const banquet::hosting& h) {
    const auto& c = dns::partycontent;
    if (h.kind == 7 && c.size() > 3 && (c[2] == p.id() || c[3] == p.id())) {
        p.sp(104);
    } else if (h.kind == 11 && c.size() > 2) {
        const auto family = dns::getfami1(c[2], true, true);
        if (std::find(family.begin(), family.end(), p.id()) != family.end()) p.sp(105);
    }
}

void show_card(int id, view& content, const banquet::hosting& h, const banquet::step_talk& talk) {
    dress(dns::person_at(id), h);
    showmoveface(id, content, banquet::card_words(id, talk));
}

void show_cards(const banquet::step_talk& talk) {
    if (!self) return;
    view& cards = selfview("move/rrect");
    view& content = cards.at("content");
    clearobj(content);
    cleargc();
    const banquet::hosting h = banquet::hosting_now();
    for (int id : toface) show_card(id, content, h, talk);
    // The cards stand in the grid's rows of as many as fit; the content grows to hold every row whole, from the
    // grid's top (the cards' empty room above their words may stand above it) to the last card's foot.
    const platform::ui::layout_group* grid = content.layout_group();
    if (!grid) throw game_error("the banquet's guest list move/rrect/content has no grid");
    const platform::ui::vec2 cell = grid->cell_size, gap = grid->cell_spacing;
    const int columns = std::max(1, static_cast<int>((content.width() + gap.x) / (cell.x + gap.x)));
    const int rows = (static_cast<int>(toface.size()) + columns - 1) / columns;
    const float rows_height = rows * cell.y + std::max(0, rows - 1) * gap.y;
    content.set_height(std::max(0.0f, grid->padding.top + rows_height + below_last_row));
    platform::frame_loop::current().start(setnp(cards));
}

// on_click plays the button sound first.
void ask_leave() {
    showask(dns::af.at("askleaveparty"), "leaveparty", {}, "", {});
}

}  // namespace

void showparty0() {
    if (self) {
        view& scene = selfview("move");
        scene.show();
        view& bts = scene.at("bts");
        bts.at("posimg/Text").set_text(dns::af.at("apply2" + std::to_string(banquet::hosting_now().kind) + "0"));
        view& bt1 = bts.at("bt1");
        bt1.show();
        bt1.at("Text").set_text(dns::af.at("refreshbt"));
        bts.at("bt0/Text").set_text(dns::af.at("leavebt"));
        on_click(bts.at("bt0"), ask_leave);
        on_click(bt1, refreshpartyface);
    }
    refreshpartyface();
}

void refreshpartyface() {
    const banquet::hosting h = banquet::hosting_now();
    if (self) selfview("bgimage").show();
    changebg(dns::partybg[static_cast<std::size_t>(checked_at(dns::partybg, h.kind, "banquet kind"))]);
    partyeventstringnum = 0;
    const banquet::attended_step step = banquet::step_attended(dns::kingid(), hp());
    toface = step.cards;
    banquet::show_told(step.told);
    show_cards(step.talk);
}

}  // namespace root
