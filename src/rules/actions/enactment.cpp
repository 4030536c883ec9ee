/*
 * Carries out the proposal under debate. acceptpro first lets canacceptpro resolve the persons and
 * places the decree will touch, then writes the proposer's record, takes the price and hands over
 * to the foreign or the realm half. The realm half switches on the first number of the content and
 * reads its parameters from the numbers after it. Because the checks come before the first change,
 * a proposal that fails them leaves the realm and the treasury as they were. A new kind therefore
 * needs its lookups added to check_realm as well as its effect in enact_realm.
 */
#include "rules/actions/enactment.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/error.h"
#include "platform/log.h"
#include "platform/random.h"
#include "rules/actions/enactment_steps.h"
#include "rules/world/palace.h"
#include "rules/world/realm.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/names.h"
#include "world/person.h"
#include "world/proposal.h"
#include "world/root_requests.h"

namespace dns {

namespace enact {

person* post_holder(int job) { return dns::jobcontain(job) ? &dns::person_at(dns::rejobp(job)) : nullptr; }

person* rank_holder(int r) { return dns::pjobcontain(r) ? &dns::person_at(dns::repjobp(r)) : nullptr; }

person* kingdom_ruler(int k) {
    if (k != 0 && k != 1) return nullptr;
    const int id = k == 0 ? dns::kingdom0id() : dns::kingdom1id();
    return id == -1 ? nullptr : &dns::person_at(id);
}

person& named(int id) {
    if (!dns::checklive(id)) throw game_error("the person " + std::to_string(id) + " of the proposal is gone");
    return dns::person_at(id);
}

int param(const std::vector<int>& content, int i) { return checked_at(content, i, "proposal parameter"); }

void gains(person& x, int id0, int add) { x.addlo(id0, add, false, true); }

// Erasing inside the first loop would disturb the walk over dns::pros, hence the second one. With
// a target set, a proposal that has no first parameter is kept.
void drop_pros(std::initializer_list<int> kinds, int target) {
    std::vector<int> ids;
    for (const auto& [id, p] : dns::pros) {
        if (!p->content || p->content->empty()) continue;
        const std::vector<int>& c = *p->content;
        if (std::find(kinds.begin(), kinds.end(), c[0]) == kinds.end()) continue;
        if (target != -1 && (c.size() < 2 || c[1] != target)) continue;
        ids.push_back(id);
    }
    for (int id : ids) dns::pros.erase(id);
}

const std::string& text(const std::string& key) { return dns::af.at(key); }

}  // namespace enact

namespace {

using enact::gains;
using enact::param;
using enact::text;

std::string num(int n) { return std::to_string(n); }

// The kinds whose price leaves the treasury; every other kind is free.
bool pays(int kind) { return kind == 4 || (kind >= 6 && kind <= 11) || (kind >= 13 && kind <= 20) || kind == 24; }

// The number also gives the governor's post, p * 100 + 200: 300 for province 1 and 1100 for
// province 9.
int province_of(const std::vector<int>& c) {
    const int p = param(c, 1);
    if (p < 1 || p > 9) throw game_error("no province " + num(p));
    return p;
}

// The commander's post follows from the number: 2000 for army 0 and 2100 for army 1.
int army_of(const std::vector<int>& c) {
    const int a = param(c, 1);
    if (a != 0 && a != 1) throw game_error("no army " + num(a));
    return a;
}

// A palace is known when the text table has a name for it. The same number serves as the palace
// rank looked up by rank_holder, so the two numberings must stay in step.
int palace_of(const std::vector<int>& c) {
    const int r = param(c, 1);
    if (!dns::af.contains("pal" + num(r))) throw game_error("no palace " + num(r));
    return r;
}

// Throws when a decree of the realm cannot be carried out; resolves what its kind will reach.
void check_realm(const std::vector<int>& c) {
    // The results are thrown away on purpose: the calls matter for the game_error they raise on a
    // bad number, a short content or a holder without a record.
    switch (c[0]) {
        case 1:
        case 2: enact::named(param(c, 1)); break;
        case 4:
        case 5:
            param(c, 2);
            enact::post_holder(2000 + 100 * army_of(c));
            break;
        case 7: enact::rank_holder(palace_of(c)); break;
        case 8:
        case 11: enact::post_holder(province_of(c) * 100 + 200); break;
        case 9:
        case 10: province_of(c); break;
        default: break;
    }
}

// The heir's sisters and brothers of age who do not care for the heir enough resent the choice.
void siblings_resent(person& ruler, int heir) {
    for (int id : ruler.cds) {
        if (id == heir || !dns::checklive(id)) continue;
        person& child = dns::person_at(id);
        if (child.age() < 12 || child.sex() != 4) continue;
        // Loyalty to the heir below 30 always resents. From 30 up it depends on a draw against
        // blacknum, so 25 gives about 25 chances in 100.
        if (child.getloyalty(heir) >= 30 && !(platform::rand01() * 100.0f < static_cast<float>(child.blacknum())))
            continue;
        child.addlo0(heir, -30, true);
        for (person* to : {&dns::person_at(heir), &ruler, &child}) to->addhistory({171, id, heir});
        dns::addgossip({93, id, heir});
    }
}

std::string name_heir(person& ruler, int h) {
    ruler.addhistory({20, h});
    person& heir = dns::person_at(h);
    heir.pjob(9);
    // An heir under 16 receives the rank 9 but not the post 11.
    if (heir.age() >= 16) heir.job(11);
    gains(heir, ruler.id(), 30);
    heir.addhistory({11, h, heir.pjob()});
    heir.pre(heir.pre() + 20.0f);
    // A partner who is still only betrothed (waitm of 1 or more) does not share the rise in rank.
    if (person* partner = dns::find_person(heir.par()); partner && heir.waitm() < 1) {
        partner->pjob(10);
        partner->addhistory({11, partner->id(), 10});
    }
    std::string out = text("eventt200") + dns::rename(h) + text("eventt201");
    siblings_resent(ruler, h);
    // These run after the ranks and posts of the heir and the partner are written, so that they
    // work from the new holders.
    dns::cjobnum();
    dns::cpjobnum();
    root::refreshyearout();
    enact::drop_pros({1}, -1);
    return out;
}

// The other consorts who do not care for the new principal consort enough resent her.
void consorts_resent(person& ruler, int c) {
    std::vector<int> wives = dns::getallwife();
    // The new principal consort is taken out so that she cannot resent herself.
    std::erase(wives, c);
    for (int id : wives) {
        if (!dns::checklive(id)) continue;
        person& wife = dns::person_at(id);
        // The bar is 0 here, against 30 for the heir's siblings: a consort with loyalty 0 or more
        // resents only when the draw falls below her blacknum.
        if (wife.getloyalty(c) >= 0 && !(platform::rand01() * 100.0f < static_cast<float>(wife.blacknum()))) continue;
        gains(wife, c, -30);
        const std::vector<int> entry{173, wife.pjob(), id, c};
        for (person* to : {&wife, &dns::person_at(c), &ruler}) to->addhistory(entry);
    }
}

std::string name_principal(person& ruler, int c) {
    ruler.addhistory({21, c});
    person& consort = dns::person_at(c);
    consort.pjob(1);
    consort.addhistory({11, c, consort.pjob()});
    gains(consort, ruler.id(), 30);
    consort.pre(consort.pre() + 20.0f);
    ruler.par(c);
    // Any post she held is cleared before cjobnum runs.
    consort.job(0);
    consort.jobl(0);
    dns::cjobnum();
    dns::cpjobnum();
    root::refreshyearout();
    std::string out = text("eventt210") + dns::rename(c) + text("eventt211");
    consorts_resent(ruler, c);
    enact::drop_pros({2}, -1);
    return out;
}

// Loyalty a commander feels for a change of troops by the share it is of base (below 1 soldier taken as 1, so an
// army emptied meanwhile gives a finite figure).
int troop_share(int troops, int base) {
    // Adding 5000 to an army of 20000 is a quarter of it and gives 5. The cast drops the fraction,
    // so small changes can give 0.
    return static_cast<int>(static_cast<float>(troops) / static_cast<float>(std::max(base, 1)) * 20.0f);
}

std::string army_change(person& ruler, const std::vector<int>& c) {
    const int a = army_of(c), m = param(c, 2);
    const std::string key = "army" + num(a);
    const int old = dns::ints[key];
    person* commander = enact::post_holder(2000 + 100 * a);
    if (c[0] == 4) {
        ruler.addhistory({23, a, m});
        dns::ints.set(key, old + m);
        if (commander) gains(*commander, ruler.id(), troop_share(m, old));
    } else {
        ruler.addhistory({24, a, m});
        // A cut is measured against what is left, so it weighs more than an equal increase: taking
        // 5000 from 20000 leaves 15000 and costs the commander 6. The remainder may be zero or
        // negative here; troop_share raises its base to 1 and the stored army stays at 1 or more.
        const int left = old - m;
        const int l = troop_share(m, left);
        dns::ints.set(key, std::max(left, 1));
        // The last argument is false, unlike in gains, so this loss stops at the usual floor.
        if (commander) commander->addlo(ruler.id(), -l, false, false);
    }
    root::refreshyearout();
    return text(c[0] == 4 ? "eventt230" : "eventt240") + text(key) + text("army") +
           text(c[0] == 4 ? "eventt231" : "eventt241") + num(m) + text("ren");
}

std::string build_palace(person& ruler, const std::vector<int>& c) {
    // Kind 6 carries no palace number and stands for palace 0; kind 7 names its palace in the
    // first parameter.
    const int r = c[0] == 6 ? 0 : palace_of(c);
    ruler.addhistory({25, r});
    dns::flags.set("pal" + num(r), true);
    // The flag goes up at once, and the months of building are counted separately under the
    // waitpal key.
    dns::ints.set("waitpal" + num(r), dns::promonths(c[0]));
    if (c[0] == 6) {
        ruler.pre(ruler.pre() + 10.0f);
    } else if (person* mistress = enact::rank_holder(r)) {
        gains(*mistress, ruler.id(), 30);
        mistress->pre(mistress->pre() + 20.0f);
    }
    return text("eventt250") + text("pal" + num(r));
}

// Relief (8) and settling (11) end the province's trouble t0 or t1 when it still has it, to the governor's credit.
void end_trouble(int p, const char* trouble, int event, int ruler) {
    const std::string key = "prov" + num(p) + trouble;
    // The trouble may have ended since the proposal was made. Then the governor gets no credit and
    // no event is added, although the price is already paid and the ruler's record written.
    if (!dns::flags[key]) return;
    dns::flags.set(key, false);
    if (person* governor = enact::post_holder(p * 100 + 200)) gains(*governor, ruler, 10);
    dns::addevent({event, p});
}

std::string province_decree(person& ruler, const std::vector<int>& c) {
    const int kind = c[0], p = province_of(c);
    // Record and text numbers are computed from the kind: kind 9 gives record 27 and the texts
    // eventt270 and eventt271. Inserting a kind between 8 and 11 would shift them.
    ruler.addhistory({26 + (kind - 8), p});
    const std::string n = num(p);
    switch (kind) {
        case 8: end_trouble(p, "t0", 1, ruler.id()); break;
        case 9:
            dns::flags.set("prov" + n + "s0", true);
            dns::ints.set("waitprov" + n + "s0", dns::promonths(9));
            root::refreshyearout();
            break;
        case 10:
            dns::flags.set("prov" + n + "s1", true);
            // This wait is a fixed 120 months, while kind 9 takes its length from promonths.
            dns::ints.set("waitprov" + n + "s1", 120);
            break;
        default: end_trouble(p, "t1", 0, ruler.id()); break;
    }
    const std::string stem = "eventt" + num(260 + 10 * (kind - 8));
    return text(stem) + text("province" + n) + text("eventt" + num(261 + 10 * (kind - 8)));
}

// The long projects 18, 19, 20 and 24: a flag and the months until they are done.
std::string project(person& ruler, int kind) {
    const std::string n = num(kind);
    // Kinds 18 to 20 follow a formula, so 18 gives record 36 and text eventt360. Kind 24 falls
    // outside it and has its own record, text and randomly drawn length.
    ruler.addhistory({kind == 24 ? 292 : 18 + kind});
    dns::flags.set("pro" + n, true);
    dns::ints.set("waitpro" + n, kind == 24 ? platform::rand_range(60, 120) : dns::promonths(kind));
    if (kind == 19) ruler.pre(ruler.pre() + 5.0f);
    if (kind == 20) root::refreshyearout();
    return text(kind == 24 ? "eventt2920" : "eventt" + num(10 * (18 + kind)));
}

std::string enact_realm(person& ruler, const std::vector<int>& c) {
    switch (c[0]) {
        case 0:
            dns::flags.set("pro0", true);
            dns::ints.set("kejutime", 0);
            root::refreshyearout();
            ruler.addhistory({19});
            return text("eventt190");
        // c[1] is read without a bounds check here and for kind 2 because check_realm has already
        // passed it through param and named.
        case 1: return name_heir(ruler, c[1]);
        case 2: return name_principal(ruler, c[1]);
        case 3:
            ruler.addhistory({22});
            dns::flags.set("pro3", true);
            root::refreshyearout();
            return text("eventt220");
        case 4:
        case 5: return army_change(ruler, c);
        case 6:
        case 7: return build_palace(ruler, c);
        case 8:
        case 9:
        case 10:
        case 11: return province_decree(ruler, c);
        case 18:
        case 19:
        case 20:
        case 24: return project(ruler, c[0]);
        default: return "";
    }
}

}  // namespace

bool canacceptpro(const pro& p) {
    if (!p.content || p.content->empty()) return false;
    try {
        // Both lookups serve only to throw when the proposer or the ruler has no record.
        dns::person_at(p.pid);
        dns::person_at(dns::kingid());
        if (enact::is_foreign((*p.content)[0]))
            enact::check_foreign(p);
        else
            check_realm(*p.content);
        // Only game_error means the proposal cannot be carried out; another exception passes
        // through to the caller.
        return true;
    } catch (const game_error&) {
        return false;
    }
}

std::optional<std::string> acceptpro() {
    platform::log("", "acceptpro");
    const std::shared_ptr<pro>* found = dns::pros.find(dns::ints["nowpro"]);
    if (found == nullptr || !canacceptpro(**found)) return std::nullopt;
    // Held here: naming an heir or a consort and the foreign decrees take the proposal off the table on the way.
    const std::shared_ptr<pro> p = *found;
    // This is a reference into the proposal's own content, valid for the whole enactment because p
    // shares ownership.
    const std::vector<int>& c = *p->content;
    const int cost = dns::getpromoney(c);
    person& proposer = dns::person_at(p->pid);
    // The record keeps the proposer's title from before the decree, followed by the whole content:
    // a content of 4, 0, 3000 is appended after 817, the title and the id.
    std::vector<int> entry{817, proposer.rejobint(false), p->pid};
    entry.insert(entry.end(), c.begin(), c.end());
    proposer.addhistory(entry);
    // The price is worked out for every kind but charged only for those pays lists, and before the
    // decree takes effect.
    if (pays(c[0])) root::setmoney(root::money() - cost);
    person& ruler = dns::person_at(dns::kingid());
    if (enact::is_foreign(c[0])) return enact::enact_foreign(*p, ruler);
    return enact_realm(ruler, c);
}

}  // namespace dns
