// Death of a person: the monthly chance of dying, and everything a death sets off in the court.
#include <algorithm>
#include <array>
#include <string>

#include "platform/random.h"
#include "rules/banquets/banquets.h"
#include "rules/justice/petitions.h"
#include "rules/person/lookups.h"
#include "rules/person/mourning.h"
#include "rules/world/palace.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/root_requests.h"

namespace {

using person_rules::among;
using person_rules::living;

// History type of the death record by reason 0 to 6; other reasons write none (the caller wrote its own).
constexpr std::array<int, 7> death_record{227, 228, 229, 230, 332, 369, 380};

// Ranks a foreign court's family keeps when its ruler dies.
constexpr std::array<int, 19> kept_on_foreign_death{1,  2,  3,  4,  5,  6,  9,  10, 11, 12,
                                                    13, 14, 15, 16, 19, 20, 21, 85, 95};

void to_ruler(const std::vector<int>& record) {
    if (person* king = dns::find_person(dns::kingid())) king->addhistory(record);
}

// A dead parent's line blamed on the partner: young, married, no tag 2, and a 0.05 draw.
void parents_blame(person& d, person& partner) {
    if (d.age() > 36 || d.waitm() > 0 || d.tags.contains(2) || !(platform::rand01() < 0.05f)) return;
    for (int pid : {d.fa(), d.mo()}) {
        person* parent = living(pid);
        if (!parent) continue;
        parent->addlo(partner.id(), -50, false, true);
        parent->addhistory({233, parent->rejobint(false), pid, d.sex() == 4 ? 15 : 14, d.id(), partner.id()});
        dns::addgossip({18, pid, d.id(), partner.id()});
    }
}

// The rebel army a (0 or 1) of the dead leader d: a successor takes it over, or it breaks up.
void rebel_succession(person& d, person* partner, bool was_married) {
    const int a = d.pjob() - 20;
    const int follower = a + 22;
    person* successor = nullptr;
    const float r = platform::rand01();
    if (r < 0.3f) {
        if (partner && partner->pjob() == follower) {
            successor = partner;
            const std::vector<int> record{507, d.pjob(), d.id(), was_married ? 1 : 0, partner->id()};
            d.addhistory(record);
            partner->addhistory(record);
            to_ruler(record);
        } else {
            for (int c : d.cds) {
                person* child = living(c);
                if (!child || child->pjob() != follower) continue;
                successor = child;
                const std::vector<int> record{508, d.pjob(), d.id(), c};
                d.addhistory(record);
                child->addhistory(record);
                to_ruler(record);
                break;
            }
        }
    } else if (r < 0.6f) {
        float best = 0.0f;
        for (int id : dns::liveperson) {
            person* p = living(id);
            if (p && p->pjob() == follower && p->skill1() > best) {
                best = p->skill1();
                successor = p;
            }
        }
        if (successor) {
            const std::vector<int> record{509, d.pjob(), d.id(), successor->id()};
            d.addhistory(record);
            successor->addhistory(record);
            to_ruler(record);
        }
    }

    const std::string army = std::to_string(a);
    if (successor) {
        successor->pos(d.pos());
        successor->pjob(d.pjob());
        dns::ints.set("rarmyleader" + army, successor->id());
        return;
    }
    dns::flags.set("rarmy" + army, false);
    dns::ints.set("rarmy" + army, 0);
    dns::addevent({45, d.id(), a});
    d.addhistory({280, d.id(), a});
    to_ruler({280, d.id(), a});
    for (int id : dns::liveperson)
        if (person& p = dns::person_at(id); p.pjob() == follower) p.pjob(-1);
}

// The dead foreign ruler's family steps down to the court's plain ranks; the throne is refilled unless the
// caller does it.
void foreign_succession(person& d, person* partner, bool changejob) {
    const int plain = d.pjob() + 6;
    if (partner) partner->pjob(plain);
    for (int c : d.cds)
        if (person* child = living(c); child && !among(kept_on_foreign_death, child->pjob())) child->pjob(plain);
    if (changejob) dns::changeforiking(d.pjob(), &d);
}

// Walks the children, grandchildren and great-grandchildren of p, each child followed by its own line.
template <typename Visit>
void for_descendants(const person& p, int depth, Visit& visit) {
    if (depth == 0) return;
    for (int c : p.cds) {
        visit(c);
        for_descendants(dns::person_at(c), depth - 1, visit);
    }
}

// Who gives the funeral: the most influential fond relative, else the principal consort for the ruler's child,
// else the most loyal adult follower; -1 for none.
int funeralhost(person& d, int partner_id) {
    const int king = dns::kingid();
    int host = -1;
    int best = 0;
    auto consider = [&](int id) {
        person* p = living(id);
        if (!p || id == king || p->age() < 5 || p->getloyalty(d.id()) < 1) return;
        if (p->eff > best) {
            best = p->eff;
            host = id;
        }
    };
    consider(partner_id);
    consider(d.fa());
    consider(d.mo());
    for (int pid : {d.fa(), d.mo()})
        if (const person* parent = dns::find_person(pid)) {
            consider(parent->fa());
            consider(parent->mo());
        }
    for_descendants(d, 3, consider);
    if (host != -1) return host;

    if (king != -1 && d.mo() == king) return dns::pjobcontain(1) ? dns::repjobp(1) : -1;
    best = 0;
    for (const auto& [id, value] : d.reloyalty) {
        if (id == king || value < 50 || value <= best) continue;
        if (const person* p = living(id); p && p->age() >= 18) {
            best = value;
            host = id;
        }
    }
    return host;
}

// A grand funeral of a loyal host at the capital is asked of the ruler as a banquet; any other is held at once.
void funeral(person& d, int partner_id) {
    const int host_id = funeralhost(d, partner_id);
    if (host_id == -1) return;
    person& host = dns::person_at(host_id);
    auto grand = [](const person& p) { return (p.jobl() >= 1 && p.jobl() <= 4) || among(dns::apply2pjob, p.pjob()); };
    const int king = dns::kingid();
    const bool loyal = king != -1 && host.getloyalty(king) >= 30;
    if ((grand(host) || grand(d)) && loyal && host.pos() == 0)
        dns::addapply(2, {11, host_id, d.id()});
    else
        dns::cparty({11, host_id, d.id()}, host.pos(), true);
    dns::check10apply0(0, host_id);
}

}  // namespace

float person::deathrate() const {
    const float a = static_cast<float>(age());
    float rate;
    if (age() < 4)
        rate = 1.0f / 600.0f;
    else if (age() <= 12)
        rate = ((a - 3.0f) / -9.0f * 0.05f + 0.1f) / 12.0f / 5.0f;
    else if (age() <= 46)
        rate = ((a - 12.0f) / -34.0f * 0.04f + 0.05f) / 12.0f / 5.0f;
    else
        rate = ((a - 46.0f) / 24.0f * 0.9f + 0.01f) / 5.0f;
    if (age() >= 46 && tags.contains(0)) rate += 0.1f;
    // The decree of the capital's physicians; it may take the rate below 0, which simply never kills.
    if (dns::flags["pro20"] && dns::ints["waitpro20"] < 1 && pos() == 0) rate -= 0.02f;
    return rate;
}

void person::dead(int reason, bool changejob) {
    live(false);
    leave(false);
    if (root::onparty) {
        // The banquet's end runs the rest.
        root::waitfordead.push_back(id());
        return;
    }

    deadyear(dns::ints["year"]);
    if (person* earlier = dns::find_person(oid()); earlier && earlier->leave()) earlier->live(false);
    if (reason >= 0 && reason < static_cast<int>(death_record.size()))
        addhistory({death_record[static_cast<size_t>(reason)], rejobint(false), id()});

    // The partner as it was at the death: a betrothal ended below still leaves the betrothed the partner of the
    // steps that follow (a child carried, a rebel succession, the funeral).
    const int partner_id = par();
    const bool was_married = waitm() < 1;
    const bool is_ruler = id() == dns::kingid();

    ordered_set<int> done;
    person_rules::mourningwalk(*this, done);

    person* partner = living(partner_id);
    if (reason != 4) {
        if (partner) parents_blame(*this, *partner);
        dns::addgossip({16, id()});
    }

    if (partner) {
        partner->dparn(partner->dparn() + 1);
        if (partner->dparn() == 3 && partner_id != dns::kingid()) {
            partner->addhistory({514, partner->rejobint(false), partner_id});
            dns::addgossip({104, partner_id});
        }
        if (!was_married) {
            unlink_partner();
            partner->unlink_partner();
        }
    }

    if (is_ruler) {
        // The succession starts from holder maps that still show the dead ruler in office 1.
        live(true);
        leave(false);
        dns::cjobnum();
        dns::cpjobnum();
        live(false);
        root::kingdead();
        return;
    }

    if (among(dns::gover, job()) && !done.contains(dns::kingid())) to_ruler({234, rejobint(false), id()});
    if (among(dns::minister, job()))
        dns::addevent({26, id()});
    else if (among(dns::hougongzongshipjob, pjob()))
        dns::addevent({27, id()});

    if (partner && partner->checkpreg(false)) partner->par0(id());

    if (pjob() == 20 || pjob() == 21)
        rebel_succession(*this, partner, was_married);
    else if (pjob() == 80 || pjob() == 90)
        foreign_succession(*this, partner, changejob);

    if (job() >= 11) dns::cjobnum();
    if (pjob() >= 1 && pjob() <= 79) dns::cpjobnum();
    if (!dns::pjobcontain(83)) dns::changepjob83(83);
    if (!dns::pjobcontain(93)) dns::changepjob83(93);

    if (pjob() == 11)
        for (int c : cds)
            if (person* child = living(c); child && child->pjob() == 15) {
                child->changepjob11();
                break;
            }

    if (pjob() < 20) funeral(*this, partner_id);
}
