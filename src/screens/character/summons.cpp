#include "screens/character/summons.h"

#include <exception>
#include <vector>

#include "online/error_log.h"
#include "platform/ui/stage.h"
#include "platform/ui/view.h"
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
#include "world/kinship.h"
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
    if (onparty) return party(0) == 1 ? place{14, "bg14"} : place{11, "bg11"};
    if (nowpos == 99 && p.ishougong()) return {25, "bg25"};
    if (nowpos == 0) return {20, "pal0"};
    if (nowpos >= 1 && nowpos <= 7) return {25, "bg25"};
    return {0, "pal99"};
}

// A disloyal grown official of the outer court strikes at the ruler one time in ten.
bool attacks(person& p, int ruler) {
    return p.getloyalty(ruler) < 0 && !p.ishougong() && !p.bahu() && p.age() >= 15 && chance(0.1f);
}

// The attack's four pages, its record on the ruler and on p, and the ruler's wound; the pages end in the
// punishment dialog.
void attack(person& p, person& ruler) {
    const std::string name = dns::rename(p.id());
    int type = 413;
    std::string outcome = dns::af.at("mevent1050");
    if (!dns::flags["ocex2"]) {
        if (chance(0.2f)) {
            type = 411;
            outcome = dns::af.at("mevent1020");
            ruler.addtag(17);
        } else {
            type = 412;
            outcome = dns::af.at("mevent1040") + name + dns::af.at("mevent1041");
        }
    }
    const std::vector<int> record{type, p.rejobint(false), p.id(), ruler.id()};
    ruler.addhistory(record);
    p.addhistory(record);
    const std::vector<textsegments> pages{{dns::af.at("mevent1000") + name + dns::af.at("mevent1001")},
                                          {name + dns::af.at("mevent1010")},
                                          {outcome},
                                          {dns::af.at("mevent1030") + name}};
    partyeventstringnum = 0;
    showmoveevent(pages, 10);
}

void leave() {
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
    toface = {id};
    disshowinfo();
    tofaceid = -1;
    clearscreen();
    showtop();
    selfview("bgimage").show();
    scene.show();
    view& bts = scene.at("bts");

    person& p = dns::person_at(id);
    person& ruler = dns::person_at(dns::kingid());
    const place at = where_received(p);
    changebg(at.background);
    bts.at("posimg/Text").set_text(dns::af.at(at.label));
    bts.at("bt1").hide();
    bts.at("bt0/Text").set_text(dns::af.at("leavebt"));
    on_click(bts.at("bt0"), leave);

    const bool attacked = attacks(p, ruler.id());
    if (attacked) {
        attack(p, ruler);
    } else {
        partyeventstringnum = 0;
    }

    view& content = cards.at("content");
    clearobj(content);
    for (int pid : toface) {
        person& q = dns::person_at(pid);
        showmoveface(pid, content, attacked ? reatttalk(q) : react0talk(q));
    }
    platform::frame_loop::current().start(setnp(cards));

    if (tutor_fire(21)) {
        tutor_show(14, true);
        if (auto* scroll = this1view("info").scroll_view()) scroll->vertical = true;
    }
}

}  // namespace

void infoact0() {
    const int id = infoid;
    if (!self || !dns::find_person(id)) return;
    try {
        open(id);
    } catch (const std::exception& e) {
        posterr(std::string("infoact0_") + e.what());
    }
}

std::string react0talk(person& p) {
    const int ruler = dns::kingid();
    if (p.tags.contains(16)) return ptalk(1107);
    if (p.age() < 4) return ptalk(draw({3, 2, 433, 498, 499}));
    if (p.mo() != -1 && p.mo() == ruler) {
        numbers list = p.age() < 16 ? numbers{64, 65, 66, 510, 511, 512, 514, 519, 520, 521}
                                    : numbers{1109, 1110, 1111, 509};
        if (dns::checklive(p.fa())) list.push_back(513);
        return ptalk(draw(list));
    }
    if (p.isgson()) return ptalk(draw(p.age() < 16 ? numbers{519, 520, 521, 522, 516, 517, 518} : numbers{522, 524, 525}));
    if (p.isggson()) return ptalk(draw(p.age() < 16 ? numbers{523, 526, 527, 528} : numbers{523, 526, 527}));
    if (p.tags.contains(17) && chance(0.2f)) return ptalk(497);
    if (p.getloyalty(ruler) < 0) return ptalk(of(p, by_character<int>{438, 439, 440, 441}));
    const int love = p.getlove(ruler);
    const bool partner = p.par() != -1 && p.par() == ruler;
    if (onparty && party(0) == 11 && (love > 69 || partner)) {
        const auto fami = dns::getfami1(party(2), true, true);
        if (std::find(fami.begin(), fami.end(), p.id()) != fami.end()) return ptalk(123);
    }
    if (p.bahu() && love > 69) return ptalk(of(p, by_character<int>{2223, 2224, 2225, 2226}));
    if (love > 69 || (love > 29 && partner)) {
        if (p.flags.contains(mark::shared_bed)) return ptalk(of(p, by_character<int>{2227, 2228, 2229, 2230}));
        return ptalk(of(p, by_character<int>{2231, 2232, 2233, 2234}));
    }
    if (p.job() == 9 && chance(0.7f)) return ptalk(2371);
    return ptalk(draw({84, 85, 389}));
}

std::string reatttalk(person& p) {
    if (p.tags.contains(16)) return ptalk(476);
    if (p.getlove(dns::kingid()) >= 70) return ptalk(of(p, by_character<int>{481, 482, 483, 484}));
    return ptalk(of(p, by_character<int>{477, 478, 479, 480}));
}

void disinfoact0() {
    toface.clear();
    if (onparty) {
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
