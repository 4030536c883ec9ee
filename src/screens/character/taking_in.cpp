#include "screens/character/taking_in.h"

#include <exception>
#include <string>
#include <vector>

#include "online/error_log.h"
#include "platform/ui/view.h"
#include "rules/world/harem.h"
#include "screens/character/audience.h"
#include "screens/character/audience_actions.h"
#include "screens/character/audience_lines.h"
#include "screens/character/info_panel.h"
#include "screens/character/panel_actions.h"
#include "screens/character/panel_rows.h"
#include "shell/dialogs.h"
#include "shell/resources.h"
#include "shell/text_buttons.h"
#include "shell/tutorial.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/names.h"
#include "world/person.h"
#include "world/person_marks.h"

namespace root {
namespace {

using namespace audience_lines;

constexpr int cost = 2;

void spend() { sethp(hp() - cost); }

// The loyalty a consort gains: the score the rank is worth over the office's, shrunk to 1 for anyone at least as
// influential as the ruler.
void gain_loyalty(person& p, const person& ruler, int type) {
    const int rank_score = dns::pjobstate.at(type)[2];
    const auto* office = dns::jobstate.find(p.job());
    const int office_score = office ? (*office)[2] : 0;
    const int q = ruler.eff == 0 ? 0 : p.eff / ruler.eff;
    int g = (rank_score - office_score) * (1 - q);
    if (g <= 0) g = 1;
    p.addlo(ruler.id(), g, false, true);
}

// Taken in now, so the record carries the new title and the gain is reckoned from office 0.
int taken_first(person& p, person& ruler, int type, int record, int outcome) {
    spend();
    dns::takewife0(type, p.id());
    std::vector<int> r{record, p.rejobint(false), p.id()};
    if (record == 250) r.push_back(ruler.id());
    r.push_back(type);
    p.addhistory(r);
    p.addlove(ruler.id(), 30, false);
    gain_loyalty(p, ruler, type);
    return outcome;
}

bool loves_another(const person& p, int ruler) {
    for (const auto& [id, v] : p.love)
        if (id != ruler && v >= 70) return true;
    return false;
}

bool parent_below(int parent, int ruler, int t) {
    return parent != -1 && dns::person_at(parent).getloyalty(ruler) < t;
}

bool attendant_consents(const person& p, int love) {
    const int c = p.cha();
    return ((c == 0 || c == 2) && love == 100) || ((c == 1 || c == 3) && love >= 70);
}

// The others present who love the ruler, or are his partner, resent the new consort.
void jealousy(int pid, int ruler) {
    if (toface.size() < 2) return;
    const std::vector<int> present = toface;
    for (const int id : present) {
        if (id == pid) continue;
        person* x = dns::find_person(id);
        if (!x || !(x->getlove(ruler) > 69 || x->par() == ruler)) continue;
        x->addlo(ruler, between(-14, -5), false, false);
        x->addlove(ruler, between(-6, -1), false);
        platform::ui::view* card = card_of(id);
        platform::ui::view* bubble = card ? card->find("talk") : nullptr;
        if (!bubble) continue;
        if (bubble->image()) bubble->image()->set_color(panel_rows::ui_colour(dns::normalc));
        showtalk(ptalk(x->tags.contains(16) ? 1107 : of(*x, by_character<int>{425, 426, 427, 428})), *bubble);
    }
}

// The person's answer to the offer.
int answer_line(const person& p, int outcome) {
    if (p.tags.contains(16)) return takes_in(outcome) ? 2309 : 2310;
    const int c = of(p, by_character<int>{0, 1, 2, 3});
    switch (outcome) {
    case takewife_relative: return 2183 + c;
    case takewife_mighty: return 2271 + c;
    case takewife_with_child: return 2191 + c;
    case takewife_bound: return 2195 + c;
    case takewife_married: return 2199 + c;
    case takewife_too_great: return 2203 + c;
    case takewife_loves: return 2207 + c;
    case takewife_loves_other: return 2211 + c;
    case takewife_consents:
    case takewife_orphan: return 2215 + c;
    case takewife_cold: return 2307;
    case takewife_attendant: return 2308;
    case takewife_disloyal: return 2311 + c;
    default: return 2187 + c;
    }
}

void guarded(const char* tag, void (*step)(int), int type) {
    try {
        step(type);
    } catch (const std::exception& e) {
        posterr(std::string(tag) + e.what());
    }
}

void answer_on_panel(int type) {
    const int id = infoid;
    if (id == -1) return;
    const int outcome = takewife(type, id);
    if (outcome == takewife_nohp) return;
    const std::string tip = dns::rename(id) + dns::af.at("infoact5t" + std::to_string(outcome));
    std::string then;
    if (outcome == takewife_consents && tutor_fire(17)) {
        tutor_hide(16);
        then = "tutor17";
    }
    showtip(tip, then);
    if (takes_in(outcome)) showinfo(id);
}

void answer_in_audience(int type) {
    const int id = tofaceid;
    if (id == -1) return;
    const int outcome = takewife(type, id);
    person& p = dns::person_at(id);
    showtofacetalk(line(answer_line(p, outcome)));
    jealousy(id, dns::kingid());
    refreshtofacebt();
}

void audience_offer(int type) {
    if (hp() < cost) return showtip(dns::af.at("nohp"), "");
    guarded("takewifeact_", answer_in_audience, type);
}

}  // namespace

bool takes_in(int outcome) {
    switch (outcome) {
    case takewife_relative:
    case takewife_with_child:
    case takewife_loves:
    case takewife_consents:
    case takewife_attendant:
    case takewife_orphan: return true;
    default: return false;
    }
}

int takewife(int type, int pid) {
    person& p = dns::person_at(pid);
    person& ruler = dns::person_at(dns::kingid());
    const int king = ruler.id();
    if (hp() < cost) {
        showtip(dns::af.at("nohp"), "");
        return takewife_nohp;
    }
    const int relation = p.checkfamionls(true);
    if (p.bahu()) return takewife_mighty;
    if (relation != -1) {
        spend();
        const int relative = p.checkfamionlsid(true);
        p.pfami(relative);
        p.addhistory({247, p.rejobint(false), pid, relation, relative, type});
        dns::takewife0(type, pid);
        return takewife_relative;
    }
    if (p.getloyalty(king) < 0) {
        p.addhistory({75, p.rejobint(false), pid});
        return takewife_disloyal;
    }
    if (p.tags.contains(18) && p.par0() == king) return taken_first(p, ruler, type, 250, takewife_with_child);
    if (p.par() != king && dns::checklive(p.par())) {
        if (p.waitm() < 1) return takewife_married;
        const int partner = p.par();
        const bool bound = p.getlove(king) <= 69 && (p.getlove(partner) > 49 || p.getloyalty(partner) > 49);
        if (p.tags.contains(11) || bound) return takewife_bound;
    }
    if (p.jobl() >= 1 && p.jobl() <= 5) return takewife_mighty;
    const int m = p.reseteff();
    if (type == 6 && m >= 200) {
        p.addlo(king, -5, false, false);
        return takewife_too_great;
    }
    const int love = p.getlove(king);
    if (p.job() == 9) {
        if (!attendant_consents(p, love)) return takewife_cold;
        return taken_first(p, ruler, type, 251, takewife_attendant);
    }
    if (love >= 70 || (p.flags.contains(mark::shared_bed) && love >= 50)) return taken_first(p, ruler, type, 251, takewife_loves);
    if (loves_another(p, king)) return takewife_loves_other;
    if (p.jobl() != 0) return takewife_unwilling;
    const int t = m <= 499 && type == 19 ? 30 : 50;
    if (p.getloyalty(king) < t || parent_below(p.fa(), king, t) || parent_below(p.mo(), king, t))
        return takewife_unwilling;

    // Consents: the gain and the record from the person's standing before the taking-in.
    spend();
    gain_loyalty(p, ruler, type);
    const bool parents = p.fa() != -1 || p.mo() != -1;
    p.addhistory({parents ? 252 : 818, p.rejobint(false), pid, type});
    dns::takewife0(type, pid);
    p.addlove(king, 30, false);
    return parents ? takewife_consents : takewife_orphan;
}

void takewifeinfoact(int type) { guarded("takewifeinfoact_", answer_on_panel, type); }

void takewifeact(int type) { guarded("takewifeact_", answer_in_audience, type); }

void infoact5() { takewifeinfoact(6); }
void infoact6() { takewifeinfoact(19); }
void act7() { audience_offer(6); }
void act8() { audience_offer(19); }

}  // namespace root
