// Newborns exchanged at birth, and the reveal years later.
#include "rules/world/swapped_children.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "platform/random.h"
#include "rules/world/faces.h"
#include "rules/world/marriages.h"
#include "rules/world/palace.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/kinship.h"
#include "world/person_marks.h"

namespace {

// Tags a person is born with; the later ones (17 and up) belong to the life lived.
constexpr int last_inborn_tag = 16;

void swap_slot(person& a, person& b, int k) { std::swap(a.ni[k], b.ni[k]); }

// The parent who begot the child: the biological slot when set, else the legal one.
int birth_parent(int biological, int legal) { return biological != -1 ? biological : legal; }

// In a birth parent's cds0 the child it no longer begot gives way to the one it now begot.
void move_begotten(int parent, int from, int to, int parent_of_both1, int parent_of_both2) {
    if (parent == -1) return;
    person* p = dns::find_person(parent);
    if (!p) return;
    p->oc(true);  // the parent may be a dead record
    if (parent == parent_of_both1 || parent == parent_of_both2) {
        p->cds0.add(to);
        return;
    }
    p->cds0.erase(from);
    p->cds0.add(to);
}

void swap_faces(int a, int b) {
    facerecord* fa = dns::personsface.find(a);
    facerecord* fb = dns::personsface.find(b);
    if (fa && fb) {
        std::swap(*fa, *fb);
    } else if (fa || fb) {
        // Only one face exists: it moves to the other child.
        const int from = fa ? a : b;
        const int to = fa ? b : a;
        facerecord face = std::move(*(fa ? fa : fb));
        dns::personsface.erase(from);
        dns::personsface.set(to, std::move(face));
    }
    for (int id : {a, b})
        if (facerecord* face = dns::personsface.find(id)) {
            if (face->empty()) throw game_error("empty face of person " + std::to_string(id));
            (*face)[0] = id;
            dns::savenewface(*face);
        }
}

void swap_inborn_tags(person& a, person& b) {
    std::vector<int> of_a, of_b;
    for (int t : a.tags)
        if (t >= 0 && t <= last_inborn_tag) of_a.push_back(t);
    for (int t : b.tags)
        if (t >= 0 && t <= last_inborn_tag) of_b.push_back(t);
    for (int t : of_a) a.tags.erase(t);
    for (int t : of_b) b.tags.erase(t);
    for (int t : of_b) a.tags.add(t);
    for (int t : of_a) b.tags.add(t);
}

person* alive(int id) { return dns::checklive(id) ? &dns::person_at(id) : nullptr; }

// Each partner's love or loyalty toward the other above 49.
bool attached(person& x, person& y) {
    const auto fond = [](person& from, int to) { return from.getlove(to) > 49 || from.getloyalty(to) > 49; };
    return fond(x, y.id()) && fond(y, x.id());
}
// Neither's love nor loyalty toward the other above 49.
bool estranged(person& x, person& y) {
    const auto cold = [](person& from, int to) { return from.getlove(to) <= 49 && from.getloyalty(to) <= 49; };
    return cold(x, y.id()) && cold(y, x.id());
}

void write_to(const std::vector<int>& record, std::initializer_list<person*> to) {
    for (person* p : to)
        if (p) p->addhistory(record);
}

// The birth parents hear the news of child; each, on an even chance, changes its love for the child by love and
// writes the record of that feeling.
void tell_birth_parents(std::initializer_list<person*> parents, const std::vector<int>& news, int child, int love,
                        int record) {
    for (person* parent : parents) {
        if (!parent) continue;
        parent->addhistory(news);
        if (platform::rand01() < 0.5f) {
            parent->addlo(child, love, false, true);
            parent->addhistory({record, parent->rejobint(false), parent->id(), child});
        }
    }
}

bool contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

bool is_foreign_ruler(int id) { return id != -1 && (id == dns::kingdom0id() || id == dns::kingdom1id()); }

// A betrothal or marriage with someone who now turns out to be blood kin ends.
void annul_kin_match(person& p0, person& q) {
    dns::addgossip({87, p0.id(), q.id()});
    if (p0.getlove(q.id()) >= 70) p0.setlove(q.id(), 69);
    if (q.getlove(p0.id()) >= 70) q.setlove(p0.id(), 69);
    if (p0.waitm() < 1) {
        write_to({609, p0.id(), q.id()}, {&p0, &q});
        p0.breakmarry(true);
    } else {
        write_to({608, p0.id(), q.id()}, {&p0, &q});
        p0.breakpremarry(true);
    }
}

// A match made for the child p0 was; its new standing may end it.
void review_match(person& p0, person& p1, person& q) {
    const int boss0 = dns::getboss(p1.id());
    const int boss1 = dns::getboss(q.id());
    const int id0 = p0.id();
    const int qid = q.id();
    if (p0.waitm() < 1) {
        if (p0.eff > q.eff + 300 && p0.getloyalty(qid) <= 49 && p0.getlove(qid) <= 49) {
            write_to({656, p0.rejobint(false), id0, q.rejobint(false), qid}, {&p0, &q});
            p0.breakmarry(true);
            q.addlo(id0, -50, false, true);
            dns::addgossip({91, id0, qid});
        } else if (q.eff > p0.eff + 300 && q.getloyalty(id0) <= 49 && q.getlove(id0) <= 49) {
            write_to({657, id0, p1.id(), q.rejobint(false), qid}, {&p0, &q});
            p0.breakmarry(true);
            p0.addlo(qid, -50, false, true);
            dns::addgossip({92, id0, qid});
        }
        return;
    }
    if (p0.eff > q.eff) {
        if (p0.getlove(qid) < 70) {
            write_to({652, p0.rejobint(false), id0, q.rejobint(false), qid}, {&p0, &q});
            p0.breakpremarry(true);
            q.addlo(id0, -30, false, true);
        } else {
            write_to({651, p0.rejobint(false), id0, q.rejobint(false), qid}, {&p0, &q});
            dns::addgossip({88, id0, qid});
        }
        return;
    }
    if (q.getlove(id0) >= 70) {
        write_to({653, p0.rejobint(false), id0, q.rejobint(false), qid}, {&p0, &q});
        dns::addgossip({89, id0, qid});
    } else if ((boss0 != boss1 && dns::person_at(boss1).getloyalty(boss0) < 50) || p0.sex() != p1.sex() ||
               p1.flags.contains(mark::swap_revealed)) {
        write_to({655, id0, q.rejobint(false), qid}, {&p0, &q});
        p0.breakpremarry(true);
        p0.addlo(qid, -30, false, true);
    } else {
        // The families keep their word: the betrothal passes to the child who now stands in p0's place.
        write_to({654, id0, p1.id(), q.rejobint(false), qid}, {&p0, &p1, &q});
        p0.breakpremarry(true);
        p0.addlo(qid, -30, false, true);
        dns::premarry(p1.id(), qid, true);
        p0.addflag(mark::swap_revealed);
        dns::addgossip({90, id0, p1.id(), qid});
    }
}

}  // namespace

namespace dns {

void changechild(int cid, int cid0) {
    person& a = person_at(cid);
    person& b = person_at(cid0);
    a.oid(cid0);
    b.oid(cid);
    swap_faces(cid, cid0);

    const int a_fa = birth_parent(a.fa0(), a.fa());
    const int a_mo = birth_parent(a.mo0(), a.mo());
    const int b_fa = birth_parent(b.fa0(), b.fa());
    const int b_mo = birth_parent(b.mo0(), b.mo());
    b.fa0(a_fa);
    b.mo0(a_mo);
    a.fa0(b_fa);
    a.mo0(b_mo);
    // A's birth parents now begot B, and B's begot A.
    for (int parent : {a_fa, a_mo}) move_begotten(parent, cid, cid0, b_fa, b_mo);
    for (int parent : {b_fa, b_mo}) move_begotten(parent, cid0, cid, a_fa, a_mo);

    swap_slot(a, b, person::slot::sex);
    swap_slot(a, b, person::slot::skills0);
    swap_slot(a, b, person::slot::skills1);
    swap_inborn_tags(a, b);
    swap_slot(a, b, person::slot::bl);
    swap_slot(a, b, person::slot::cha);
    swap_slot(a, b, person::slot::blacknum);
    swap_slot(a, b, person::slot::pastlife);
    // The slots were swapped in place: both records are marked changed for the next save.
    a.oc(true);
    b.oc(true);
    for (person* p : {&a, &b})
        if (p->pastlife() != -1)
            if (person* past = find_person(p->pastlife())) past->nextlife(p->id());
}

void childchange0(person& p0, person& p1, bool p0huan) {
    const int a = p0.getfamifa();
    const int b = p1.getfamifa();
    if (!checklive(p0.id())) return;
    const int id0 = p0.id();
    person* fa0 = alive(p0.fa());
    person* mo0 = alive(p0.mo());
    person* fa1 = alive(p1.fa());
    person* mo1 = alive(p1.mo());

    if (p0huan) {
        addgossip({84, id0});
        const std::vector<int> news{636, id0, a, b};
        write_to(news, {&p0, &p1, fa0, mo0});
        tell_birth_parents({fa1, mo1}, news, id0, 30, 638);
        // Leaving a cold home for a loving one softens the child.
        if (fa0 && mo0 && fa1 && mo1 && attached(*fa1, *mo1) && estranged(*fa0, *mo0)) {
            p0.blacknum(p0.blacknum() - 10);
            p0.addhistory({665, id0});
            p0.addlo0(fa1->id(), 10, true);
            p0.addlo0(mo1->id(), 10, true);
        }
        return;
    }

    p0.addtag(21);
    addgossip({85, id0, p1.id()});
    const std::vector<int> news{637, id0, a, b};
    write_to(news, {&p0, &p1, fa0, mo0});
    tell_birth_parents({fa1, mo1}, news, id0, -10, 639);
}

void childchange1(person& p0, person& p1, bool p0huan, bool p1huan) {
    const int id0 = p0.id();
    const int id1 = p1.id();
    person* fa1 = alive(p1.fa());
    person* mo1 = alive(p1.mo());
    const bool p0_alive = checklive(id0);
    const bool p1_alive = checklive(id1);

    if (!p0_alive)
        for (person* parent : {fa1, mo1}) {
            if (!parent) continue;
            for (int raiser : {p0.fa(), p0.mo()})
                if (find_person(raiser)) parent->addlo(raiser, -50, false, true);
            parent->addhistory({644, parent->id(), id1});
        }

    const float black = static_cast<float>(p0.blacknum()) / 100.0f;
    if (p0huan && p0_alive && p1_alive) {
        const int king = kingid();
        if (platform::rand01() < 0.1f) {
            p0.addlo0(id1, 30, true);
            p0.addhistory({649, id0, id1});
            if (p0.checkfallin(id1, false)) p0.addlove(id1, 50, false);
        } else if (platform::rand01() < black) {
            p0.addlo0(id1, -50, true);
            p0.addhistory({p1.mo() == king && king != -1 ? 892 : 647, id0, id1});
        } else if (p0.eff > p1.eff + 100 || (p0.mo() == king && king != -1)) {
            p0.addlo0(id1, 10, true);
            p0.addhistory({648, id0, id1});
        }
    } else if (p1_alive && p1huan) {
        if (platform::rand01() < black) {
            p0.addlo0(id1, -50, true);
            p0.addhistory({645, id0, id1});
        } else if (platform::rand01() < 0.5f) {
            p0.addlo0(id1, 50, true);
            p0.addhistory({646, id0, id1});
        }
        for (person* parent : {fa1, mo1})
            if (parent) addgossip({86, parent->id()});
    }
}

bool changechildpjob(person& p0) {
    bool changed = false;
    const bool foreign_father = is_foreign_ruler(p0.fa());
    if (p0.pjob() == 9) {
        // An heir who is not the ruler's child keeps a clan rank only.
        p0.job(0);
        p0.jobl(0);
        p0.pjob(13);
    }
    if (p0.pjob() == 80 || p0.pjob() == 90) {
        p0.pjob(p0.pjob() + 6);
        changed = true;
    }
    if (p0.pjob() == 83 || p0.pjob() == 93) {
        p0.pjob(p0.pjob() + (foreign_father ? -2 : 3));
        changed = true;
    }
    if (p0.pjob() == 82 || p0.pjob() == 92) {
        p0.pos(p0.pjob() == 82 ? 20 : 30);
        p0.pjob(p0.pjob() + (foreign_father ? -1 : 4));
        changed = true;
    }
    if (p0.pjob() == 85 || p0.pjob() == 95) {
        p0.pos(p0.pjob() == 85 ? 20 : 30);
        p0.pjob(p0.pjob() + (foreign_father ? -4 : 1));
        changed = true;
    }
    return changed;
}

void childchange2(person& p0, person& p1) {
    const std::vector<int> kin = getbloodfami1(p0.id());
    const int id0 = p0.id();
    const int king = kingid();

    if (person* q = alive(p0.par())) {
        q->reseteff();
        if (contains(kin, q->id())) {
            annul_kin_match(p0, *q);
        } else if (q->id() == king) {
            // A marriage with the ruler stands; a betrothal to the ruler does not.
            if (p0.waitm() >= 1) {
                write_to({650, id0, p1.id()}, {&p0, q});
                p0.breakpremarry(true);
            }
        } else {
            review_match(p0, p1, *q);
        }
    }

    std::vector<int> capped;
    for (const auto& [k, v] : p0.love)
        if (v >= 70 && contains(kin, k) && checklive(k)) capped.push_back(k);
    for (int k : capped) {
        p0.setlove(k, 69);
        write_to({572, id0, k}, {&person_at(k), &p0});
    }
    capped.clear();
    for (const auto& [k, v] : p0.relove)
        if (v >= 70 && contains(kin, k) && checklive(k)) capped.push_back(k);
    for (int k : capped) {
        person& lover = person_at(k);
        lover.setlove(id0, 69);
        write_to({572, k, id0}, {&lover, &p0});
    }

    if (person* partner = alive(p0.par()); partner && p0.waitm() < 1) changemarrypjob(p0, *partner);
}

}  // namespace dns
