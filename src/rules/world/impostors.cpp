// The end of an imposture (the stolen life passes to the impostor's own record, the stolen identity's former
// state comes back from its snapshot) and the recognition of a person living under a new persona.
#include "rules/world/impostors.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <vector>

#include "platform/error.h"
#include "platform/random.h"
#include "rules/person/partner_links.h"
#include "rules/person/record_copies.h"
#include "rules/world/marriages.h"
#include "rules/world/palace.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/kinship.h"
#include "world/person_marks.h"

namespace {

// Ranks an impostor cannot keep: they pass to the restored owner.
constexpr std::array<int, 11> owner_ranks{9, 11, 13, 15, 17, 81, 83, 86, 91, 93, 96};
// Marks of an identity that follow the impostor.
constexpr std::array<int, 7> carried_tags{13, 14, 15, 16, 17, 18, 20};

template <typename C>
bool has(const C& c, int v) {
    return std::find(c.begin(), c.end(), v) != c.end();
}

void tell(std::initializer_list<person*> to, const std::vector<int>& record) {
    for (person* p : to)
        if (p) p->addhistory(record);
}

// The person under id when living and present, else nullptr.
person* living(int id) { return dns::checklive(id) ? &dns::person_at(id) : nullptr; }

// What was done under the stolen identity, from the record of its taking on, is the impostor's too.
void copy_deeds(const person& p0, person& pfake) {
    const int from = p0.id();
    const int to = pfake.id();
    bool taken = false;
    for (historyview record : p0.history) {
        if (taken) {
            historyrecord copy = to_record(record);
            // The owner and the date stay as written; the persons named are the impostor.
            for (size_t i = 3; i < copy.size(); ++i)
                if (copy[i] == from) copy[i] = to;
            record_copy::append_history(pfake, copy);
        } else if (record.size() > 3 && record[3] == 571) {
            taken = true;
        }
    }
}

// The snapshot is the owner again, and everyone tied to the identity finds it there.
void restore_snapshot(person& p0, person& s) {
    const int p0id = p0.id();
    const int sid = s.id();
    s.live(true);
    s.leave(false);
    p0.toid(sid);
    s.age(p0.age());
    s.toid(-1);
    s.fakeid(-1);
    s.fakeid1(-1);
    s.fakeid2(-1);
    s.oid(-1);
    s.nid(-1);

    // The relatives' lists may sit in dead records: each one rewired is marked so the save keeps it.
    auto rewire = [&](int holder, ordered_set<int> person::*list) {
        if (person* h = dns::find_person(holder)) {
            record_copy::replace_member(h->*list, p0id, sid);
            h->oc(true);
        }
    };
    rewire(s.fa(), &person::cds);
    rewire(s.mo(), &person::cds);
    rewire(s.ma(), &person::apps);
    rewire(s.mo0(), &person::cds0);
    rewire(s.fa0(), &person::cds0);
    for (int c : s.cds)
        if (person* child = dns::find_person(c)) {
            child->oc(true);
            if (child->fa() == p0id) child->fa(sid);
            if (child->mo() == p0id) child->mo(sid);
        }
    for (int c : s.cds0)
        if (person* child = dns::find_person(c)) {
            child->oc(true);
            if (child->fa0() == p0id) child->fa0(sid);
            if (child->mo0() == p0id) child->mo0(sid);
        }
    for (int a : s.apps.items()) {
        person* pupil = dns::find_person(a);
        if (pupil && (pupil->ma() == p0id || pupil->ma() == -1)) {
            pupil->ma(sid);
            pupil->oc(true);
        }
        else
            s.apps.erase(a);
    }
    if (person* master = dns::find_person(s.master())) {
        master->employee.erase(p0id);
        master->employee.erase(sid);
        master->oc(true);  // a dead master is saved only when marked
    }
    s.master(-1);

    for (const auto& [k, v] : s.love)
        if (person* o = dns::find_person(k)) o->setfeeling(o->relove, sid, v);
    for (const auto& [k, v] : s.relove)
        if (person* o = dns::find_person(k)) o->setfeeling(o->love, sid, v);
    for (const auto& [k, v] : s.loyalty)
        if (person* o = dns::find_person(k)) o->setfeeling(o->reloyalty, sid, v);
    for (const auto& [k, v] : s.reloyalty)
        if (person* o = dns::find_person(k)) o->setfeeling(o->loyalty, sid, v);
}

// The impostor's partner learns who it is bound to.
void partner_reacts(person& p0, person& pfake, person& pnow, person& restored, int boss) {
    person* q = living(pfake.par());
    if (!q) return;
    const int p0id = p0.id();
    const int fid = pfake.id();
    const int qid = q->id();
    const int king = dns::kingid();
    person* ruler = dns::find_person(king);
    q->addlo(fid, -50, false, false);

    if (pfake.ishougong()) {
        tell({&pfake, ruler}, {615, pfake.rejobint(false), p0id, fid});
    } else if (qid == king) {
        tell({&pfake, ruler}, {616, p0.rejobint(false), p0id});
        dns::addevent({62, p0id});
        pfake.breakpremarry(true);
    } else if (pfake.waitm() < 1) {
        if (q->getlove(fid) < 70 && platform::rand01() < 0.7f) {
            tell({&pfake, q}, {620, q->rejobint(false), qid, fid});
            q->breakmarry(true);
        } else {
            tell({&pfake, q}, {621, q->rejobint(false), qid, fid, p0id});
            dns::addgossip({47, fid, qid, p0id});
        }
    } else if (q->getlove(fid) >= 70 && platform::rand01() < 0.3f) {
        tell({&pfake, q}, {617, p0id, fid, qid});
        dns::addgossip({44, p0id, fid, qid});
    } else {
        person* head = dns::find_person(q->getfamifa());
        const int head_loyalty = head ? head->getloyalty(boss) : 0;
        if (head_loyalty < 50 || dns::checklive(pnow.par())) {
            tell({&pfake, q}, {619, p0id, qid});
            q->breakpremarry(true);
            dns::addgossip({46, p0id, fid, qid});
        } else {
            tell({&pfake, q, &p0}, {618, p0id, qid});
            q->breakpremarry(true);
            // The betrothal passes to the true owner, who lives on in the restored record (p0's record is
            // retired below).
            dns::premarry(qid, restored.id(), true);
            dns::addgossip({45, p0id, fid, qid});
        }
    }
}

}  // namespace

void dns::replacefake(person& p0, person& pfake, person& pnow) {
    person& s = person_at(p0.fakeid2());
    if (&pnow == &s || &pnow == &p0) throw game_error("replacefake: the owner's present record is the snapshot");
    const int boss = getboss(p0.id());
    const int xid = p0.fakeid1();
    const int p0id = p0.id();
    const int fid = pfake.id();
    const int sid = s.id();
    const int king = kingid();

    p0.oc(true);
    pfake.oc(true);
    pnow.oc(true);
    s.oc(true);
    s.oid(-1);
    s.nid(-1);
    pfake.oid(-1);
    pfake.nid(-1);
    pnow.toid(sid);
    s.toid(-1);

    // A child being carried and the deeds under the stolen identity are the impostor's.
    for (auto& [id, p] : persons)
        if (p->par0() == p0id) p->par0(fid);
    copy_deeds(p0, pfake);

    // Relations: direct writes, as for every merged record.
    record_copy::replace_love(pfake, p0.love);
    record_copy::replace_relove(pfake, p0.relove);
    record_copy::replace_loyalty(pfake, p0.loyalty);

    // The impostor's own record takes up the life it led.
    pfake.pre(pfake.pre() - 50);
    pfake.live(p0.live());
    pfake.leave(p0.leave());
    const bool starred = p0.onstar();
    p0.onstar(false);
    pfake.onstar(starred);
    pfake.par(p0.par());
    pfake.age(p0.age());
    pfake.ni[person::slot::skill0] = p0.ni[person::slot::skill0];
    pfake.ni[person::slot::skill1] = p0.ni[person::slot::skill1];
    pfake.pos(p0.pos());
    pfake.waitm(p0.waitm());

    // The partner is the impostor's now; p0's record lets go.
    if (p0.par() != -1) {
        person* partner = find_person(p0.par());
        if (p0.par() == king && pfake.waitm() < 1) {
            pfake.pjob(p0.pjob());
            p0.pjob(0);
        }
        if (partner && partner->par() == p0id) partner->par(fid);
        p0.par(-1);
    }

    // Mentor and biological parents.
    pfake.ma(p0.ma());
    if (pfake.ma() != -1) {
        if (person* m = find_person(pfake.ma())) record_copy::replace_member(m->apps, p0id, fid);
        p0.ma(-1);
    }
    if (person* f = find_person(pfake.fa0())) record_copy::replace_member(f->cds0, p0id, fid);
    if (person* m = find_person(pfake.mo0())) record_copy::replace_member(m->cds0, p0id, fid);

    // Pupils.
    for (int a : p0.apps)
        if (person* pupil = find_person(a); pupil && pupil->ma() == p0id) pupil->ma(-1);
    for (int a : pfake.apps.items()) {
        person* pupil = find_person(a);
        if (pupil && pupil->ma() == p0id)
            pupil->ma(fid);
        else
            pfake.apps.erase(a);
    }

    pfake.pleadid(p0.pleadid());
    pfake.pfami(p0.pfami());
    pfake.mourning(0);

    // Children the snapshot already had stay with it; the children of the imposture are the impostor's.
    for (int c : s.cds) p0.cds.erase(c);
    for (int c : s.cds0) p0.cds0.erase(c);
    // The impostor's own children who still name it as a parent stay listed: dropping them would leave a
    // child naming a parent who does not list it.
    const bool father = pfake.sex() == 3;
    ordered_set<int> own = std::move(pfake.cds);
    pfake.cds = record_copy::fresh(p0.cds);
    for (int c : pfake.cds)
        if (person* child = find_person(c)) {
            father ? child->fa(fid) : child->mo(fid);
            child->oc(true);
        }
    for (int c : own)
        if (const person* child = find_person(c); child && (child->fa() == fid || child->mo() == fid)) pfake.cds.add(c);
    ordered_set<int> own0 = std::move(pfake.cds0);
    pfake.cds0 = record_copy::fresh(p0.cds0);
    for (int c : pfake.cds0)
        if (person* child = find_person(c)) {
            child->oc(true);
            if (child->fa0() == p0id && father) child->fa0(fid);
            if (child->mo0() == p0id && pfake.sex() == 4) child->mo0(fid);
        }
    for (int c : own0)
        if (const person* child = find_person(c); child && (child->fa0() == fid || child->mo0() == fid))
            pfake.cds0.add(c);

    // Marks.
    pfake.flags = record_copy::fresh(p0.flags);
    for (int t : carried_tags)
        if (p0.tags.contains(t)) pfake.tags.add(t);
    pfake.removeflag(mark::merged_away);
    pfake.toid(-1);

    // Ranks the impostor cannot keep, and posts and ranks it can.
    if (has(owner_ranks, pfake.pjob())) {
        s.pjob(pfake.pjob());
        pfake.pjob(0);
    }
    if (p0.job() == 2 || p0.job() == 3) {
        pfake.job(p0.job());
        pfake.jobl(0);
    }
    if (has(hougongpjob, p0.pjob()) || p0.isrebel()) {
        pfake.pjob(p0.pjob());
        pfake.job(0);
        pfake.jobl(0);
    }

    // The owner's former state returns and takes the place of the record the owner lives in now.
    restore_snapshot(p0, s);
    s.setreturn(pnow.id(), true);

    // The mentor casts the impostor out.
    if (person* m = living(pfake.ma())) {
        m->addlo(fid, -20, false, false);
        m->apps.erase(fid);
        pfake.ma(-1);
        tell({m, &pfake}, {614, fid, m->rejobint(false), m->id()});
        addgossip({43, fid, m->id()});
    }

    partner_reacts(p0, pfake, pnow, s, boss);
    if (person* q = living(pfake.par()); q && pfake.waitm() < 1) changemarrypjob(pfake, *q);

    // Children learn the truth.
    for (int c : pfake.cds) {
        person* child = find_person(c);
        if (!child) continue;
        child->oc(true);
        child->pre(child->pre() - 10);
        if (child->namel() == p0.namel() && child->namels() == p0.namels()) {
            child->namel(pfake.namel());
            child->namels(pfake.namels());
        }
        child->addhistory({623, fid, c, p0id});
        addgossip({48, c, p0id});
    }

    // The family head turns on the accomplice.
    if (xid != -1 && xid != boss && platform::rand01() < 0.5f) {
        person& head = person_at(boss);
        head.addhistory({624, head.rejobint(false), boss, p0id, person_at(xid).rejobint(false), xid});
        head.addlo(xid, -80, false, true);
        addgossip({49, fid, p0id, xid});
    }

    // The stolen record is closed.
    p0.fakeid(-1);
    p0.fakeid1(-1);
    p0.fakeid2(-1);
    s.addlo(fid, -80, false, true);
    pfake.blacknum(pfake.blacknum() + 50);
    p0.live(false);
    record_merge::settle_partners({&pfake, &s}, {p0id});
}

void dns::findlostmemoryp(person& p2, person& p1, person& p0) {
    if (&p1 == &p0) throw game_error("findlostmemoryp: a record cannot be recognised as itself");
    const int id0 = p0.id();
    const int id1 = p1.id();
    const int id2 = p2.id();
    person* father = living(p0.fa());
    person* mother = living(p0.mo());
    person* partner0 = living(p0.par());
    person* partner1 = living(p1.par());

    // The family's loyalty toward the former record carries over where it is the greater.
    auto family_takes_back = [&] {
        for (int f : getfami(id0, false, true)) {
            person* member = find_person(f);
            if (!member) continue;
            const int old = member->getloyalty(id0);
            if (old > member->getloyalty(id1)) member->setloyalty(id1, old, false, true);
        }
    };
    auto partner_loves_again = [&] {
        if (partner0) partner0->setlove(id1, partner0->getlove(id0));
    };

    if (p1.flags.contains(mark::continues_one_who_left)) {
        p1.addflag(mark::found_by_family);
        const std::vector<int> found{599, id2, id1};
        tell({&p1, &p2, &p0}, found);
        addgossip({66, id0});
        family_takes_back();
        tell({father, mother}, found);
        if (partner0) {
            partner0->addhistory(found);
            partner_loves_again();
        }
        return;
    }

    const bool hostile = (p0.fa() != -1 && p1.getloyalty(p0.fa()) < -29) ||
                         (p0.mo() != -1 && p1.getloyalty(p0.mo()) < -29);
    if (hostile) {
        addgossip({66, id0});
        addgossip({67, id0});
        p1.addflag(mark::refused_by_family);
        const std::vector<int> estranged{585, id1, p0.rejobint(false), id0, id2};
        tell({&p1, &p2, &p0}, estranged);
        family_takes_back();
        tell({father, mother}, estranged);
        if (partner0) {
            partner0->addhistory(estranged);
            partner_loves_again();
        }
        tell({partner1}, estranged);
        return;
    }

    addgossip({67, id0});
    const float u = platform::rand01();
    const int title0 = p0.rejobint(false);
    bool memory = true;
    if (u < 0.8f) {
        tell({&p1, father, mother, partner0, partner1}, {582, id1, title0, id0});
        memory = false;
    } else if (u < 0.9f) {
        p1.removetag(20);
        tell({&p1, father, mother, partner0, partner1}, {583, id1, title0, id0, id2});
    } else {
        p1.lostmemory();
        tell({&p1, father, mother, partner0, partner1}, {584, id1, title0, id0, id2});
    }
    p0.setreturn(id1, memory);
    p0.oid(-1);
    p0.nid(-1);
    p1.oid(-1);
    p1.nid(-1);
}
