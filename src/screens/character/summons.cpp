/*
 * Brings one person before the ruler and takes the ruler back again afterwards. infoact0 checks
 * the view and the person, then open clears the screen, picks the background from onparty and
 * nowpos, lets actions::summon decide between greeting and attack, and builds the card. toface
 * holds the person on the scene, while tofaceid stays -1 because no audience is open yet. The
 * leave button ends in disinfoact0, which empties toface and returns to the banquet or the main
 * screen.
 */
#include "screens/character/summons.h"

#include <exception>
#include <vector>

#include "online/error_log.h"
#include "platform/ui/stage.h"
#include "platform/ui/view.h"
#include "rules/actions/summons.h"
#include "rules/banquets/banquets.h"
#include "screens/banquets/banquet_hall.h"
#include "screens/banquets/palace_visits.h"
#include "screens/character/audience.h"
#include "screens/character/audience_lines.h"
#include "screens/character/info_panel.h"
#include "screens/character/panel_actions.h"
#include "screens/character/panel_rows.h"
#include "shell/main_screen.h"
#include "shell/scene.h"
#include "shell/text_buttons.h"
#include "shell/topbar.h"
#include "shell/tutorial.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/names.h"
#include "world/person.h"
#include "world/person_marks.h"

namespace root {
namespace {

using namespace audience_lines;
using panel_rows::on_click;
using platform::ui::view;

struct place {
    int background;
    const char* label;
};

// Where the ruler receives p: the banquet hall, the palace place visited, the inner palace, or the court.
place where_received(const person& p) {
    // A banquet wins over nowpos, so it is tested first. With nowpos 99 a person of the inner
    // palace gets bg25, while others fall through to the court at the end, as does a nowpos
    // outside 0 to 7.
    if (onparty) return party(0) == 1 ? place{14, "bg14"} : place{11, "bg11"};
    if (nowpos == 99 && p.ishougong()) return {25, "bg25"};
    if (nowpos == 0) return {20, "pal0"};
    if (nowpos >= 1 && nowpos <= 7) return {25, "bg25"};
    return {0, "pal99"};
}

// The attack's four pages, ending in the punishment dialog.
void show_attack(int pid, int record) {
    const std::string name = dns::rename(pid);
    // The text for mevent1050 stands for records other than 411 and 412, which replace it.
    std::string outcome = dns::af.at("mevent1050");
    if (record == 411) outcome = dns::af.at("mevent1020");
    if (record == 412) outcome = dns::af.at("mevent1040") + name + dns::af.at("mevent1041");
    const std::vector<textsegments> pages{{dns::af.at("mevent1000") + name + dns::af.at("mevent1001")},
                                          {name + dns::af.at("mevent1010")},
                                          {outcome},
                                          {dns::af.at("mevent1030") + name}};
    partyeventstringnum = 0;
    showmoveevent(pages, 10);
}

void leave() {
    // Leaving also moves the tutorial on, when its step 24 is due.
    if (tutor_fire(24)) {
        tutor_hide(24);
        tutor_show(0, true);
    }
    disinfoact0();
}


void open(int id) {
    disinfotoface();
    view& scene = selfview("move");
    view& cards = scene.at("rrect");
    cards.show();
    // The card loop below walks toface, so it must hold this person before then.
    toface = {id};
    disshowinfo();
    tofaceid = -1;
    clearscreen();
    showtop();
    selfview("bgimage").show();
    scene.show();
    view& bts = scene.at("bts");

    person& p = dns::person_at(id);
    const place at = where_received(p);
    changebg(at.background);
    bts.at("posimg/Text").set_text(dns::af.at(at.label));
    bts.at("bt1").hide();
    bts.at("bt0/Text").set_text(dns::af.at("leavebt"));
    on_click(bts.at("bt0"), leave);

    // The outcome is settled once here and kept, so the pages and the line on the card tell the
    // same story.
    const actions::summons_result summoned = actions::summon(id);
    const bool attacked = summoned.attacked;
    if (attacked) {
        show_attack(id, summoned.record);
    } else {
        partyeventstringnum = 0;
    }

    view& content = cards.at("content");
    // Cards of an earlier summons are removed first, or they would stand beside the new one.
    clearobj(content);
    for (int pid : toface)
        showmoveface(pid, content, ptalk(attacked ? actions::attack_line(pid) : actions::greeting_line(pid, onparty)));
    platform::frame_loop::current().start(setnp(cards));

    if (tutor_fire(21)) {
        tutor_show(14, true);
        if (auto* scroll = this1view("info").scroll_view()) scroll->vertical = true;
    }
}

}  // namespace

void infoact0() {
    // Copied because open closes the character panel that infoid belongs to, and the id is needed
    // after that.
    const int id = infoid;
    if (!self || !dns::find_person(id)) return;
    try {
        open(id);
    } catch (const std::exception& e) {
        posterr(std::string("infoact0_") + e.what());
    }
}

void disinfoact0() {
    toface.clear();
    if (onparty) {
        // Returning here keeps nowpos and the palace state as they are while the banquet runs; the
        // resets below belong to the way back to the main screen.
        showparty0();
        return;
    }
    nowpos = 99;
    dismoveto();
    showmain();
    onpal = false;
    dns::partyevent = -1;
}

}  // namespace root
