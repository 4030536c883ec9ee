// Creating persons: the random generator and its new-id rule, recruiting for a post, the helper of a returning
// person, and the wealth of a family.
#include "rules/world/persons.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <unordered_set>

#include "platform/error.h"
#include "platform/random.h"
#include "rules/world/faces.h"
#include "rules/world/leaving.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person_marks.h"

namespace {

// A drawn tag is skipped while the person has one of these (-1: no second one).
struct tag_exclusion {
    // The bar works one way: holding first or second blocks tag, while holding tag blocks neither
    // of them.
    int tag, first, second;
};
// Each row names lower tags only, because draw_tags walks upward and has already decided those. A
// person who drew 7, for instance, is refused 8, 9 and 10.
constexpr std::array<tag_exclusion, 8> tag_exclusions{
    {{1, 0, -1}, {2, 1, -1}, {4, 3, -1}, {6, 5, -1}, {8, 7, -1}, {9, 7, 8}, {10, 7, 8}, {12, 11, -1}}};
constexpr int max_drawn_tags = 3;

bool excluded(const person& p, int tag) {
    for (const auto& ex : tag_exclusions)
        if (ex.tag == tag) return p.tags.contains(ex.first) || (ex.second != -1 && p.tags.contains(ex.second));
    return false;
}

// Growth factors are hundredths in their slots; adding in hundredths keeps them exact.
void add_hundredths(person& p, int slot, int hundredths) { p.ni[static_cast<size_t>(slot)] += hundredths; }

// The character from 0 to 3, adjusted by the face, with the proud or humble trait some characters bring.
void draw_character(person& p) {
    // rand_range leaves out its upper bound, so this draw gives 0 to 2, and 3 comes from the
    // one-in-twenty draw below. facetocha gets nothing but the id, so the record and its face must
    // be stored before this runs.
    p.cha(platform::rand_range(0, 3));
    if (platform::rand01() < 0.05f) p.cha(3);
    dns::facetocha(p.id());
    if (p.cha() == 0 && platform::rand01() < 0.05f) p.tags.add(6);
    if (p.cha() == 2 && platform::rand01() < 0.05f) p.tags.add(5);
}

void draw_tags(person& p) {
    // Starts from the tags already held, so a trait from draw_character uses up one of the three
    // places. The index j is both the tag and its chance in tag_r, and low tags are offered first,
    // so a person who fills up early never reaches the high ones.
    int n = static_cast<int>(p.tags.size());
    for (int j = 0; j < static_cast<int>(dns::tag_r.size()) && n < max_drawn_tags; ++j) {
        if (platform::rand01() < dns::tag_r[static_cast<size_t>(j)] && !excluded(p, j)) {
            p.addtag(j);
            ++n;
        }
    }
}

void draw_growth_and_skills(person& p) {
    using slot = person::slot;
    // Both factors start at about 80 to 120 hundredths. The tags must be drawn before this step,
    // since they shift the factors: with tag 7, a draw of 100 becomes 130.
    p.ni[slot::skills0] = static_cast<int>(platform::rand_between(0.8f, 1.2f) * 100.0f);
    p.ni[slot::skills1] = static_cast<int>(platform::rand_between(0.8f, 1.2f) * 100.0f);
    if (p.tags.contains(7)) {
        add_hundredths(p, slot::skills0, 30);
        add_hundredths(p, slot::skills1, 30);
    }
    if (p.tags.contains(8)) {
        add_hundredths(p, slot::skills0, -30);
        add_hundredths(p, slot::skills1, -30);
    }
    if (p.tags.contains(9)) add_hundredths(p, slot::skills1, 80);
    if (p.tags.contains(10)) add_hundredths(p, slot::skills0, 80);

    // Skills grow with age from a base of the growth factor: a is 0 at 20 and 1 at 50.
    const float a = static_cast<float>(p.age() - 20) / 30.0f;
    // With a factor of 1.0, age 35 gives a = 0.5 and (1.0 + 1.0) * 20 = 40, then a spread of -10
    // to 9. Below 20, a is negative, so a child of 10 starts near 6.7 and can fall under zero,
    // hence the floor below. The age must be set before this.
    const float skill0 = (p.skills0() + 2.0f * a) * 20.0f + static_cast<float>(platform::rand_range(-10, 10));
    const float skill1 = (p.skills1() + 2.0f * a) * 20.0f + static_cast<float>(platform::rand_range(-10, 10));
    p.skill0(std::max(skill0, 0.0f));
    p.skill1(std::max(skill1, 0.0f));
}

// The last three family names are set aside for nations 8, 9 and 11, at 3, 2 and 1 from the end.
// With 100 names the ordinary draw covers 0 to 96. New common names must go in before those three.
int family_name_from_end(int back) { return static_cast<int>(dns::namel.size()) - back; }

// What a post forbids in a recruit: two tags (-1 none) and a sex code (0 none).
struct post_bar {
    int tag1, tag2, sex;
};
post_bar bar_for(int job) {
    switch (job) {
        case 6: return {4, 14, 0};
        case 7: return {4, 16, 0};
        case 8: return {4, 15, 0};
        case 9: return {4, -1, 4};
        case 10: return {15, -1, 4};
        default: return {-1, -1, 0};
    }
}

// A candidate fails on either tag or on having the barred sex code; posts outside 6 to 10 bar
// nothing.
bool passes_bar(const person& p, const post_bar& bar) {
    if (bar.tag1 != -1 && p.tags.contains(bar.tag1)) return false;
    if (bar.tag2 != -1 && p.tags.contains(bar.tag2)) return false;
    return bar.sex == 0 || p.sex() != bar.sex;
}

// A person who left before and fits the post, or -1.
int returning_candidate(int job, int lowest, int highest) {
    const post_bar bar = bar_for(job);
    for (int c : dns::liveperson) {
        const person* p = dns::find_person(c);
        // Both age limits are inclusive here, and the first match in liveperson order wins, with
        // no random choice.
        if (!p || !p->leave() || p->nid() != -1 || p->age() < lowest || p->age() > highest) continue;
        if (p->flags.contains(mark::left_reachable) || !passes_bar(*p, bar)) continue;
        return c;
    }
    return -1;
}

// A missing person (0) and a disgraced one (-1) both fail here, so unknown relatives need no check
// of their own.
bool of_rank(int id) { return dns::reprich(id) == 1; }
bool parents_of_rank(int id) {
    const person* p = dns::find_person(id);
    return p && (of_rank(p->fa()) || of_rank(p->mo()));
}
// The parents and the four grandparents of id.
bool line_of_rank(const person& p) {
    return of_rank(p.fa()) || of_rank(p.mo()) || parents_of_rank(p.fa()) || parents_of_rank(p.mo());
}

}  // namespace

namespace dns {

// The id is not reserved by asking for it: two calls without storing a record in between return
// the same number.
int newpersonid() {
    // Ids kept for next-life babies are never given to anyone else. They change rarely, so they are collected
    // again only when one may have moved.
    static std::unordered_set<int> reserved;
    // Whoever sets or clears a nextlife must raise this flag, or the cached set would go on
    // missing a kept id or blocking a freed one.
    if (nextlife_ids_stale) {
        reserved.clear();
        for (const auto& [id, p] : persons)
            if (p->nextlife() != -1) reserved.insert(p->nextlife());
        nextlife_ids_stale = false;
    }
    // The size is only a starting guess, as ids can have gaps: with ten records, 1 to 9 and 11,
    // the search starts at 11, finds it taken and returns 12.
    int k = static_cast<int>(persons.size()) + 1;
    while (persons.contains(k) || reserved.contains(k)) ++k;
    return k;
}

// The steps depend on each other: the record and face come first, then character, tags and age,
// and last the skills, which read both tags and age.
int creatperson(int sex, int nation, int age) {
    if (namel.size() <= 3) throw game_error("family name list too short for new persons");
    const int k = newpersonid();
    if (sex == -1) sex = platform::rand01() < 0.5f ? 3 : 4;

    person& p = *persons.set(k, std::make_unique<person>());
    p.oc(true);
    p.id(k);
    p.sex(sex);
    p.birthm(platform::rand_range(1, 13));
    // Days stop at 28, so the date exists in every month.
    p.birthd(platform::rand_range(1, 29));
    p.prov(platform::rand_range(0, 10));
    // Values normally stay in the lower half of the scale; one person in a hundred is drawn again
    // from 50 upward.
    p.blacknum(static_cast<int>(50.0f * platform::rand01()));
    if (platform::rand01() < 0.01f) p.blacknum(50 + static_cast<int>(50.0f * platform::rand01()));
    p.namel(platform::rand_range(0, family_name_from_end(3)));
    const auto& given = sex == 3 ? namef3 : namef4;
    p.namef(platform::rand_range(0, static_cast<int>(given.size())));

    personsface.set(k, creatface(k, sex, nation));
    draw_character(p);
    draw_tags(p);
    p.age(age == -1 ? platform::rand_range(10, 40) : age);
    draw_growth_and_skills(p);

    // The tag draw refuses 4 to a holder of 3, so a face is not pushed both ways here.
    if (p.tags.contains(3)) beauty(personsface.at(k));
    if (p.tags.contains(4)) ugly(personsface.at(k));
    if (nation == 8) {
        p.namel(family_name_from_end(3));
    } else if (nation == 9) {
        p.namel(family_name_from_end(2));
    } else if (nation == 11) {
        // Tag 4 may have been drawn and already applied to the face, so it is taken off and the
        // face improved afterwards.
        p.tags.erase(4);
        beauty(personsface.at(k));
        p.pjob(110);
        p.namel(family_name_from_end(1));
    }
    // Queued last, once beauty and ugly have finished changing the face.
    savenewface(personsface.at(k));
    return k;
}

int creatranperson(int pos) {
    const int id = creatperson(platform::rand01() < 0.5f ? 4 : 3, 0, -1);
    person_at(id).pos(pos);
    return id;
}

// Looks for a returning person first and creates one only when nobody fits; both paths then share
// the post, place and loyalty steps. New recruits get an age below highest: 18 to 29 for most
// posts, 18 to 39 for post 0 and 25 to 49 for post 9.
int creatpersonjob(int job, int pos) {
    const int lowest = job == 9 ? 25 : 18;
    const int highest = job == 9 ? 50 : (job == 0 ? 40 : 30);
    const int sex = job == 0 || job == 6 ? -1 : 3;

    int id = returning_candidate(job, lowest, highest);
    if (id != -1) {
        // The person comes back under a new record, so the id must be replaced before anything
        // else is written.
        id = leaveperson(id, false);
        person& p = person_at(id);
        if (job >= 6 && job <= 8)
            p.addhistory({502, job});
        else if (job == 9)
            p.addhistory({503});
        else if (job == 10)
            p.addhistory({504});
        else
            p.addhistory({505, id});
    } else {
        // Places 20 and 30 are the foreign courts, so recruits there get the look and family name
        // of that kingdom.
        const int nation = pos == 20 ? 8 : (pos == 30 ? 9 : 0);
        id = creatperson(sex, nation, -1);
        person& p = person_at(id);
        p.age(platform::rand_range(lowest, highest));
        if (job >= 6 && job <= 9) {
            // Servants of the palace are chosen for their looks.
            beauty(personsface.at(id));
            // For posts 6 to 9, the removals here and below cover the tags bar_for forbids, so a
            // new servant meets the same terms as a returning one.
            p.removetag(4);
            if (job != 9 && platform::rand01() < 0.25f) p.addtag(3);
            if (job == 6 || job == 8) {
                p.removetag(14);
                p.removetag(15);
            } else if (job == 7) {
                p.removetag(16);
            }
        }
        if (job == 0)
            p.addhistory({4, p.prov()});
        else
            p.addhistory({199, p.prov(), pos, job});
    }

    person& p = person_at(id);
    p.job(job);
    p.pos(pos);
    const int king = kingid();
    if (job == 9) {
        p.pre(static_cast<float>(platform::rand_range(60, 90)));
        if (king != -1) p.setloyalty(king, platform::rand_range(20, 50), false, true);
    } else if (job == 10) {
        p.addflag(mark::met_ruler);
        p.skill1(p.skill1() + 20.0f);
        add_hundredths(p, person::slot::skills1, 10);
        if (king != -1) p.setloyalty(king, platform::rand_range(40, 80), true, true);
        // An officer of the guard meets the ruler at once.
        if (king != -1) p.meet_ruler_again(king);
    } else if (king != -1) {
        p.setloyalty(king, platform::rand_range(20, 50), true, true);
    }

    // beauty may have changed the face after creatperson queued it, so it is queued again.
    savenewface(personsface.at(id));
    // creatperson leaves the list alone, so the recruit is added here to be found before the next
    // index rebuild.
    liveperson.push_back(id);
    return id;
}

// A lone candidate is not used: with fewer than two, a new person is created at the same place.
int getben(int id) {
    const person& p = person_at(id);
    const auto* list = posperson.find(p.pos());
    auto helps = [id](int c) {
        person* q = c != id && checklive(c) ? find_person(c) : nullptr;
        return q && q->age() >= 12 && q->getloyalty(id) >= 0;
    };
    // Counted first and chosen on a second walk, so the list is never copied.
    int count = 0;
    if (list)
        for (int c : **list) count += helps(c) ? 1 : 0;
    // This also covers a place without a list, where count stays 0, so the walk below can rely on
    // list being set.
    if (count < 2) return creatranperson(p.pos());
    int chosen = platform::rand_range(0, count);
    // chosen drops only when a candidate passes, so 0 picks the first and 2 the third. Both walks
    // must get the same answers from helps, or the loop runs out and the error below is raised.
    for (int c : **list)
        if (helps(c) && chosen-- == 0) return c;
    throw game_error("helper list changed while choosing");
}

int reprich(int id) {
    const person* p = find_person(id);
    if (!p) return 0;
    // Disgrace is tested first and outweighs any rank level from a post.
    if (p->pjob() < 0) return -1;
    return p->jobl() >= 1 || p->pjob() > 0 ? 1 : 0;
}

// The nearest decisive answer wins: the person, then the partner, and only then the wider family.
// A disgraced person is therefore not of rank even with a ranking parent.
bool checkrich(int id) {
    const person* p = find_person(id);
    if (!p) return false;
    if (const int own = reprich(id); own != 0) return own == 1;
    // The partner counts only while waitm is below 1. A disgraced partner settles the answer as
    // false before any ancestor is looked at.
    const person* partner = p->waitm() < 1 ? find_person(p->par()) : nullptr;
    if (partner)
        if (const int code = reprich(partner->id()); code != 0) return code == 1;
    if (line_of_rank(*p)) return true;
    if (partner && line_of_rank(*partner)) return true;
    // Among descendants only rank matters; a disgraced child or grandchild is passed over.
    for (int c : p->cds)
        if (of_rank(c)) return true;
    for (int c : p->cds)
        if (const person* child = find_person(c))
            for (int g : child->cds)
                if (of_rank(g)) return true;
    return false;
}

}  // namespace dns
