// The place list over the main screen or a visited place: the hall and the eight palace places.
#include <string>

#include "platform/ui/stage.h"
#include "platform/ui/view.h"
#include "rules/banquets/banquets.h"
#include "screens/banquets/palace_visits.h"
#include "screens/character/panel_rows.h"
#include "shell/main_screen.h"
#include "shell/scene.h"
#include "shell/sound.h"
#include "shell/text_buttons.h"
#include "world/dns.h"

namespace root {
namespace {

using panel_rows::on_click;
using platform::ui::view;

constexpr int places[] = {99, 0, 1, 2, 3, 4, 5, 6, 7};

void go(int n) {
    nowpos = n;
    this1view("movelist").hide();
    dismoveto();
    if (n != 99) {
        dismain();
        showmoveto(n);
        return;
    }
    showmain();
    dns::partyevent = -1;
}

}  // namespace

void showmove() {
    view& list = this1view("movelist");
    on_click(list, [&list] { list.hide(); });
    view& content = list.at("content");
    clearobj(content);
    for (int n : places) {
        view& bt = platform::ui::instantiate("movebt", content);
        bt.set_name("bt" + std::to_string(n));
        bt.set_scale(1.0f);
        bt.at("Text").set_text(dns::af.at("pal" + std::to_string(n)));
        on_click(bt, [n] { go(n); });
        // Where the ruler stands cannot be chosen again: shown faded.
        const bool here = n == nowpos;
        bt.button()->set_interactable(!here);
        if (here && bt.image()) bt.image()->set_alpha(0.45f);
    }
    raise_panel(list);
    list.show();
}

}  // namespace root
