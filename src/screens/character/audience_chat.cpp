// Talk in the audience (rules/actions/audience_chat.h): the person's answer said, the teaching and plea questions
// asked, and the answers of the two dialogs.
#include <string>
#include <vector>

#include "rules/actions/audience_chat.h"
#include "screens/banquets/greetings.h"
#include "screens/character/audience.h"
#include "screens/character/audience_lines.h"
#include "shell/dialogs.h"
#include "shell/tutorial.h"
#include "texts/gossip/gossip.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/names.h"
#include "world/person.h"

namespace root {
namespace {

using namespace audience_lines;

std::string text(const std::string& key) { return dns::af.at(key); }

void say(const textsegments& line) { showtofacetalk(line); }

// The plea for q said and asked.
void plead(const person& p, const person& q, int sum) {
    const std::string amount = std::to_string(sum);
    // Someone pleading for themselves gets a line with the amount alone; for another person the
    // line carries a link to them.
    if (q.id() == p.id())
        say({text("pleadt00") + amount + text("pleadt01")});
    else
        say({text("pleadt10"), link_piece(q.id()), text("pleadt11") + amount + text("pleadt12")});
    // The yes answer carries the sum first and the person's id second, the order takeplead reads
    // them in. The no answer needs the id alone.
    showask(text("askplead0") + amount + text("askplead1") + q.rejobints(false) + dns::rename(q.id()) +
                text("askplead2"),
            "takeplead", std::vector<int>{sum, q.id()}, "refuseplead", q.id());
}

// The gossip p passes on, or else the everyday talk.
textsegments gossip_or_everyday(int pid, int gossip) {
    // An index of -1, or gossip that yields no text for this person, falls through to the everyday
    // talk. Any other index must lie inside dns::gossips, as at() throws outside it.
    if (gossip != -1)
        if (auto told = gossip::re(pid, dns::gossips.at(static_cast<std::size_t>(gossip)))) return *told;
    return {removetalk0(pid, true)};
}

// One result leads to one spoken line. Teaching and plea also open a question, and the matching
// accept or refuse function below carries on from its answer.
void talk(person& p) {
    const actions::talk_result r = actions::talk(p.id());
    switch (r.kind) {
    case actions::talk_kind::line: return say(line(r.line));
    case actions::talk_kind::teaching:
        say(line(r.line));
        return showask(text("askedu"), "acceptedu", {}, "refuseedu", {});
    case actions::talk_kind::plea: return plead(p, dns::person_at(r.plead_for), r.sum);
    case actions::talk_kind::recommendation:
        return say({text("ftalk0") + dns::person_at(r.recommended).rejobints(false), link_piece(r.recommended),
                    text("ftalk1")});
    case actions::talk_kind::gossip:
    // Both kinds share a branch because r.gossip alone decides between them.
    case actions::talk_kind::everyday: return say(gossip_or_everyday(p.id(), r.gossip));
    }
}

// The audience's person and the ruler, or nothing to act on.
bool parties(person*& p, person*& ruler) {
    // Both pointers are written even when the answer is false, so callers must test the result
    // before using either.
    p = tofaceid == -1 ? nullptr : dns::find_person(tofaceid);
    ruler = dns::find_person(dns::kingid());
    return p && ruler;
}

}  // namespace

void act0() {
    person* p = nullptr;
    person* ruler = nullptr;
    if (!parties(p, ruler)) return;
    talk(*p);
    // Reached only when both parties were found and the talk took place.
    tutor_talked();
}

void acceptedu() {
    person* p = nullptr;
    person* ruler = nullptr;
    if (!parties(p, ruler)) return;
    actions::accept_teaching(p->id());
    say(line(2369));
    showtip(dns::rename(p->id()) + text("acceptedu"), "");
}

void refuseedu() {
    // Unlike the other answers this one changes no record and needs no ruler, so only the
    // audience's person is checked.
    if (tofaceid != -1 && dns::find_person(tofaceid)) say(line(2370));
}

void takeplead(const std::vector<int>& temp1) {
    person* p = nullptr;
    person* ruler = nullptr;
    // The person and ruler are looked up again because the answer arrives later than the question.
    // A list with fewer than two entries is ignored.
    if (temp1.size() < 2 || !parties(p, ruler)) return;
    // The arguments swap places here: the list holds sum then id, while take_plea gets the id
    // first.
    actions::take_plea(temp1[1], temp1[0]);
    say({text("pleadt30")});
}

void refuseplead(int pid) {
    person* p = nullptr;
    person* ruler = nullptr;
    if (!parties(p, ruler)) return;
    actions::refuse_plea(pid);
    say({text("pleadt40")});
}

}  // namespace root
