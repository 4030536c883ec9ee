// Talk in the audience: the ordered rules of the person's answer, with the teaching request, the plea for an
// accused person, the recommendation, the birthday greeting and gossip, and the answers of the two dialogs.
#include <algorithm>
#include <string>
#include <vector>

#include "rules/justice/petitions.h"
#include "rules/world/gossip_choice.h"
#include "screens/banquets/greetings.h"
#include "screens/character/audience.h"
#include "screens/character/audience_lines.h"
#include "shell/dialogs.h"
#include "shell/resources.h"
#include "texts/gossip/gossip.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/names.h"
#include "world/person.h"
#include "world/person_marks.h"

namespace root {
namespace {

using namespace audience_lines;

std::string text(const std::string& key) { return dns::af.at(key); }

void say(const textsegments& line) { showtofacetalk(line); }

// Step 5: the plea for q, said and asked; q is accused and alive.
void plead(person& p, person& q, person& ruler) {
    const bool grave = dns::checkonls(q.id(), true);
    const int sum = std::max(100, q.eff * (grave ? 20 : 2));
    const std::string amount = std::to_string(sum);
    if (q.id() == p.id()) {
        say({text("pleadt00") + amount + text("pleadt01")});
        p.addhistory_with(ruler, {834, p.rejobint(false), p.id()});
    } else {
        say({text("pleadt10"), link_piece(q.id()), text("pleadt11") + amount + text("pleadt12")});
        const std::vector<int> record{835, p.rejobint(false), p.id(), q.rejobint(false), q.id()};
        p.addhistory(record);
        q.addhistory(record);
        ruler.addhistory(record);
    }
    showask(text("askplead0") + amount + text("askplead1") + q.rejobints(false) + dns::rename(q.id()) +
                text("askplead2"),
            "takeplead", std::vector<int>{sum, q.id()}, "refuseplead", q.id());
}

// Step 7: an able acquaintance p is loyal to, or -1.
int recommended(person& p) {
    for (const auto& [c, stored] : p.loyalty) {
        (void)stored;
        if (p.getloyalty(c) < 40 || !dns::checklive(c)) continue;
        person& q = dns::person_at(c);
        if (q.ispowerful0() || q.ishougong() || q.isrebel() || q.isfori(false)) continue;
        if (q.skill0() < 40 && q.skill1() < 40) continue;
        if (chance(0.1f)) return c;
    }
    return -1;
}

// Step 9: the everyday talk.
textsegments everyday(person& p) {
    if (p.tags.contains(17) && p.flags.contains(mark::gift_this_month) && chance(0.3f)) return line(2365);
    if (p.checkpreg(false) && chance(0.5f)) return line(2366);
    if (p.tags.contains(17) && chance(0.3f)) return line(2367);
    if (chance(0.9f) && p.job() != 9) {
        const int i = dns::regossip(p.id());
        if (i != -1) {
            dns::didgossip.push_back(i);
            if (auto told = gossip::re(p.id(), dns::gossips.at(static_cast<std::size_t>(i)))) return *told;
        }
    }
    return {removetalk0(p.id(), true)};
}

void talk(person& p, person& ruler) {
    const int king = ruler.id();
    if (p.tags.contains(16)) return say(line(3));
    if (p.age() < 4) return say(line({3, 2, 433, 498, 499}));
    if (p.getloyalty(king) < 0) return say(said(p, {2357, 2358, 2359, 2360}));
    if (p.mo() == king && !p.flags.contains(mark::taught_this_month) && hp() >= 1 && p.age() >= 5) {
        say(line(2368));
        return showask(text("askedu"), "acceptedu", {}, "refuseedu", {});
    }
    const int q = p.pleadid();
    p.pleadid(-1);
    if (dns::checklive(q) && dns::checkonls(q, false) && p.cha() != 0) return plead(p, dns::person_at(q), ruler);
    if (chance(0.2f) && !p.flags.contains(mark::recommended_this_month)) {
        if (const int c = recommended(p); c != -1) {
            p.addflag(mark::recommended_this_month);
            return say({text("ftalk0") + dns::person_at(c).rejobints(false), link_piece(c), text("ftalk1")});
        }
    }
    if ((p.par() == king || p.getloyalty(king) >= 70) && month() == ruler.birthm() && !p.flags.contains(mark::birthday_greeting_this_month)) {
        p.addflag(mark::birthday_greeting_this_month);
        return say(said(p, {2361, 2362, 2363, 2364}));
    }
    say(everyday(p));
}

// The audience's person and the ruler, or nothing to act on.
bool parties(person*& p, person*& ruler) {
    p = tofaceid == -1 ? nullptr : dns::find_person(tofaceid);
    ruler = dns::find_person(dns::kingid());
    return p && ruler;
}

}  // namespace

void act0() {
    person* p = nullptr;
    person* ruler = nullptr;
    if (parties(p, ruler)) talk(*p, *ruler);
}

void acceptedu() {
    person* p = nullptr;
    person* ruler = nullptr;
    if (!parties(p, ruler)) return;
    sethp(hp() - 1);
    p->pre(p->pre() + 1);
    p->addflag(mark::taught_this_month);
    say(line(2369));
    showtip(dns::rename(p->id()) + text("acceptedu"), "");
}

void refuseedu() {
    if (tofaceid != -1 && dns::find_person(tofaceid)) say(line(2370));
}

void takeplead(const std::vector<int>& temp1) {
    person* p = nullptr;
    person* ruler = nullptr;
    if (temp1.size() < 2 || !parties(p, ruler)) return;
    const int sum = temp1[0];
    person& q = dns::person_at(temp1[1]);
    setmoney(money() + sum);
    q.addhistory_with(*ruler, {831, q.rejobint(false), q.id(), sum});
    say({text("pleadt30")});
    for (auto& list : dns::cases)
        std::erase_if(list, [&](const caserecord& c) { return c.size() > 3 && c[3] == q.id(); });
}

void refuseplead(int pid) {
    person* p = nullptr;
    person* ruler = nullptr;
    if (!parties(p, ruler)) return;
    person& q = dns::person_at(pid);
    q.addhistory_with(*ruler, {832, q.rejobint(false), q.id()});
    say({text("pleadt40")});
}

}  // namespace root
