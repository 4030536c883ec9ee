// The record of a newborn: its legal and biological parents, family, growth, palace rank, loyalties and the
// consorts' chance to accuse the father of a child of the ruler.
#include "rules/world/children.h"

#include <string>

#include "platform/log.h"
#include "platform/random.h"
#include "platform/scale.h"
#include "rules/justice/petitions.h"
#include "rules/world/faces.h"
#include "rules/world/palace.h"
#include "rules/world/persons.h"
#include "world/dns.h"
#include "world/holders.h"

namespace dns {
namespace {

// A pair of parent ids sorted by sex code; a second parent of the same code takes the slot of the first.
struct by_sex {
    int of3 = -1;
    int of4 = -1;
};

by_sex sort_by_sex(int first, int second) {
    by_sex out;
    for (int id : {first, second}) {
        if (id == -1) continue;
        (sex(id) == 3 ? out.of3 : out.of4) = id;
    }
    return out;
}

// The parent whose family, place and province the child takes.
const person& family_parent(int l3, int l4) {
    if (l3 == -1) return person_at(l4);
    if (l4 == -1) return person_at(l3);
    const person& p3 = person_at(l3);
    const person& p4 = person_at(l4);
    if (p3.eff >= p4.eff && !is_ruler(l4)) return p3;
    if (is_ruler(p3.mo())) return p3;
    return p4;
}

int newborn_rank(const person& child, int l3, int l4) {
    if (is_ruler(child.mo())) return 13;
    for (int parent : {l3, l4}) {
        if (parent == -1) continue;
        const int r = person_at(parent).pjob();
        if (r == 9 || r == 11 || r == 13 || r == 15) return 17;
    }
    if (l3 == -1) return child.pjob();
    const int r = person_at(l3).pjob();
    if (r == 80) return 81;
    if (r >= 81 && r <= 89) return 86;
    if (r == 90) return 91;
    if (r >= 91 && r <= 99) return 96;
    return child.pjob();
}

void link_parent(person& child, int legal, int biological, bool sex3) {
    if (legal != -1) {
        if (sex3)
            child.fa(legal);
        else
            child.mo(legal);
        person& parent = person_at(legal);
        parent.addchild(parent.cds, child.id());
    }
    person& parent = person_at(biological);
    parent.addchild(parent.cds0, child.id());
    if (legal == -1 || legal != biological) {
        if (sex3)
            child.fa0(biological);
        else
            child.mo0(biological);
    }
}

// Living entries of a loyalty map, scaled and summed into out (in first-seen order).
void add_living(ordered_map<int, int>& out, const ordered_map<int, int>& from, float factor) {
    for (const auto& [k, v] : from)
        if (checklive(k)) out.obtain(k) += scale_int(v, factor);
}

void loyalty_toward_others(person& child, const ordered_map<int, int>& values) {
    for (const auto& [k, v] : values) child.setloyalty(k, v, true, true);
}

void loyalty_of_others(person& child, const ordered_map<int, int>& values) {
    for (const auto& [k, v] : values) person_at(k).setloyalty(child.id(), v, true, true);
}

// Stored values are carried over into setloyalty, which takes shown ones: the family's feelings as they always
// came down.
void inherit_loyalties(person& child, int l3, int l4) {
    ordered_map<int, int> own;
    ordered_map<int, int> others;
    if (l3 != -1 && l4 != -1 && is_ruler(l4)) {
        const person& p3 = person_at(l3);
        add_living(own, p3.loyalty, 0.85f);
        add_living(others, p3.reloyalty, 0.85f);
        for (const auto& [k, v] : person_at(l4).reloyalty)
            if (checklive(k)) others.obtain(k) += static_cast<int>(static_cast<float>(v) * 0.15f * 0.25f);
    } else if (l3 != -1 && l4 != -1) {
        // Both families' feelings are summed first, then halved.
        ordered_map<int, int> summed;
        ordered_map<int, int> resummed;
        for (int parent : {l3, l4}) {
            add_living(summed, person_at(parent).loyalty, 1.0f);
            add_living(resummed, person_at(parent).reloyalty, 1.0f);
        }
        add_living(own, summed, 0.5f);
        add_living(others, resummed, 0.5f);
    } else {
        const person& only = person_at(l3 != -1 ? l3 : l4);
        add_living(own, only.loyalty, 0.7f);
        add_living(others, only.reloyalty, 0.7f);
    }
    loyalty_toward_others(child, own);
    loyalty_of_others(child, others);

    for (int parent : {child.mo(), child.fa()}) {
        if (parent == -1) continue;
        child.setloyalty(parent, platform::rand_range(80, 100), true, true);
        person_at(parent).setloyalty(child.id(), platform::rand_range(80, 100), true, true);
    }
}

// A consort who is not loyal to the father of the ruler's child may accuse him.
void consort_accusation(const person& child) {
    const int father = child.fa();
    const int truth = (child.mo0() == -1 || is_ruler(child.mo0())) ? 0 : 1;
    for (int c : getallwife()) {
        if (c == father) continue;
        const float u = platform::rand01();
        if (person_at(c).getloyalty(father) >= 1) continue;
        if (u < (truth == 0 ? 0.01f : 0.15f)) {
            addapply(1, {8, c, father, truth, child.id()});
            return;
        }
    }
}

}  // namespace

int creatson(int fa, int mo, int tempsex, int ofa, int omo) {
    const by_sex legal = sort_by_sex(fa, mo);
    const by_sex biological = sort_by_sex(ofa, omo);
    const int g3 = biological.of3 != -1 ? biological.of3 : legal.of3;
    const int g4 = biological.of4 != -1 ? biological.of4 : legal.of4;
    // Checked before the child is made: a failed birth leaves no parentless newborn behind.
    if (g3 == -1 || g4 == -1 || (legal.of3 == -1 && legal.of4 == -1)) {
        platform::log("creatson", std::to_string(fa) + "_" + std::to_string(mo) + "_" + std::to_string(ofa) + "_" +
                                      std::to_string(omo));
        return -1;
    }

    person& child = person_at(creatperson(tempsex, 0, -1));
    child.age(0);
    const int id = child.id();
    link_parent(child, legal.of3, g3, true);
    link_parent(child, legal.of4, g4, false);

    personsface.set(id, creatsonface(id));
    facetocha(id);

    const person& family = family_parent(legal.of3, legal.of4);
    child.namel(family.namel());
    child.namels(family.namels());
    child.pos(family.pos());
    child.prov(family.prov());
    child.birthm(ints["month"]);

    const person& p3 = person_at(g3);
    const person& p4 = person_at(g4);
    float s0 = (p3.skills0() + p4.skills0()) / 2.0f;
    float s1 = (p3.skills1() + p4.skills1()) / 2.0f;
    if (child.tags.contains(7)) s0 += 0.3f, s1 += 0.3f;
    if (child.tags.contains(8)) s0 -= 0.3f, s1 -= 0.3f;
    if (child.tags.contains(9)) s1 += 0.8f;
    if (child.tags.contains(10)) s0 += 0.8f;
    child.skills0(s0);
    child.skills1(s1);

    child.pjob(newborn_rank(child, legal.of3, legal.of4));

    child.skill0(0);
    child.skill1(0);
    child.bl((p3.bl() + p4.bl()) / 2.0f);
    child.pre(0);
    if (platform::rand01() < child.bl() / 100.0f) {
        child.addtag(0);
        child.bl(child.bl() + 0.1f);
        child.pre(10);
    }

    inherit_loyalties(child, legal.of3, legal.of4);

    for (int t : {13, 14, 15, 16})
        if (child.tags.contains(t)) {
            child.pre(child.pre() - 20);
            break;
        }
    child.addhistory({236, child.pos()});
    child.birthm(ints["month"]);

    if (is_ruler(child.mo()) && child.fa() != -1) consort_accusation(child);
    return id;
}

}  // namespace dns
