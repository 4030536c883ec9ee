/*
 * Makes new persons and enters them into the cast at once. creatperson0 draws a complete random
 * adult; creatson and creatapp start from one, replace its age, skills and prestige, and tie it to
 * its relatives or mentor from both sides. Their checks on those relatives come before the call,
 * because a person it has made is already registered. Age is settled before skills, and both
 * before prestige, as each is worked out from the ones before it.
 */
#include "editor/person_creation.h"

#include <algorithm>
#include <memory>
#include <string>

#include "editor/editor.h"
#include "editor/face_editor.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/ui/stage.h"
#include "rules/world/faces.h"
#include "world/dns.h"

namespace addp {
namespace {

// The cast cuts the fraction off, so an upper bound just below the next whole number gives the
// last value a full share: 1 to 12.99 draws months 1 to 12.
int whole_part(float a, float b) { return static_cast<int>(platform::rand_between(a, b)); }

int smallest_free_id() {
    for (int id = 1; id <= last_free_id; ++id)
        if (!dns::persons.contains(id)) return id;
    return -1;
}

// A tag that may not join the one before it in this list.
bool pair_allows(const person& p, int tag) {
    // Testing for the first of a pair is enough because draw_tags goes through the tags in rising
    // order. Holding 0 bars 1 and holding 1 bars 2, yet 0 and 2 may stand together.
    constexpr std::pair<int, int> pairs[] = {{0, 1}, {1, 2}, {3, 4}, {5, 6}, {7, 8}, {11, 12}};
    for (const auto& [held, added] : pairs)
        if (added == tag && p.tags.contains(held)) return false;
    return true;
}

// Each tag is drawn against its own chance in dns::tag_r. The loop ends at the third tag, so later
// tags are reached less often than their chance alone says.
void draw_tags(person& p) {
    for (std::size_t i = 0; i < dns::tag_r.size(); ++i) {
        const int tag = static_cast<int>(i);
        if (platform::rand_between(0.0f, 1.0f) < dns::tag_r[i] && pair_allows(p, tag)) p.addtag(tag);
        if (p.tags.size() >= 3) return;
    }
}

// The prestige of a made person: its skills, and for a child or pupil its age too.
float skill_prestige(const person& p) {
    // Skills 40 and 35 with a draw of -4 give 22.5 - 4, cut to 18. Low skills with a low draw can
    // end below zero.
    const int e = whole(-10, 9);
    return static_cast<float>(static_cast<int>((p.skill0() + p.skill1()) * 0.3f + static_cast<float>(e)));
}

void add_small_button(const char* list, int id) {
    platform::ui::view& bt = platform::ui::instantiate("personedit/personbt", selfview(list));
    bt.set_name("bt" + std::to_string(id));
    bt.at("Text").set_text(rename(id));
    on_click(bt, [id] { showperson(id); });
}

// The weight of a post; a code the chart lacks weighs nothing.
int weight_of(int job) {
    const auto* chart = dns::jobstate.find(job);
    return chart ? (*chart)[1] : 0;
}

}  // namespace

float age_skill_prestige(const person& p) {
    // A draw of its own, apart from the one in skill_prestige: age 35 with a draw of 5 gives 15,
    // and a skill part of 18 makes 33.
    const int e1 = whole(-10, 9);
    const float from_age = static_cast<float>(static_cast<int>(static_cast<float>(p.age()) * 0.3f + static_cast<float>(e1)));
    return from_age + skill_prestige(p);
}

int creatperson0(int sex) {
    const int id = smallest_free_id();
    if (id < 0) {
        platform::log("addp", "no free id up to " + std::to_string(last_free_id) + "; nobody made");
        return -1;
    }
    // The map owns the person from here on, and the id counts as taken before any field is filled.
    person& p = *dns::persons.set(id, std::make_unique<person>());
    p.id(id);
    p.sex(sex);
    p.birthm(whole_part(1.0f, 12.99f));
    p.birthd(whole_part(1.0f, 28.99f));
    p.blacknum(static_cast<int>(50.0f * platform::rand_between(0.0f, 1.0f)));
    // About one person in a hundred has the lower value replaced by one from the upper half.
    if (platform::rand01() < 0.01f) p.blacknum(50 + static_cast<int>(50.0f * platform::rand_between(0.0f, 1.0f)));
    p.skill0(static_cast<float>(whole(20, 49)));
    p.skill1(static_cast<float>(whole(20, 49)));
    p.skills0(static_cast<float>(static_cast<int>(100.0f * platform::rand_between(0.8f, 1.2f))) / 100.0f);
    p.skills1(static_cast<float>(static_cast<int>(100.0f * platform::rand_between(0.8f, 1.2f))) / 100.0f);
    const int first_loyalty = whole(20, 39);
    if (dns::persons.contains(1)) p.setloyalty(1, first_loyalty, true, true);
    // The same choice by sex code as given_names in the form code; an index drawn from the other
    // list would show a different name or none.
    const auto& given = sex == 3 ? namef3 : namef4;
    p.namel(whole_part(0.0f, static_cast<float>(namel.size()) - 0.01f));
    p.namef(whole_part(0.0f, static_cast<float>(given.size()) - 0.01f));
    dns::personsface.set(id, dns::creatface(id, sex, 0));
    p.cha(whole_part(0.0f, 3.99f));
    draw_tags(p);
    p.age(whole(20, 49));
    p.pre(skill_prestige(p));
    // The loyalty toward person 1 as the cast starts with it; person 1's mirror follows, so the two never differ.
    const int loyalty = 50 + whole(-20, 19);
    if (id != 1 && dns::persons.contains(1)) {
        p.loyalty.set(1, loyalty);
        dns::person_at(1).reloyalty.set(id, loyalty);
    }
    return id;
}

void creatperson(int sex) {
    const int id = creatperson0(sex);
    if (id < 0) return;
    showperson(id);
    addpbt(id);
}

void creatson(int sex) {
    platform::log("addp", "creatson");
    person* parent = dns::find_person(infoid);
    if (!parent) return;
    if (parent->par() == -1) {
        platform::log("addp", "没有配偶");
        return;
    }
    person* partner = dns::find_person(parent->par());
    if (!partner) return;
    const person* last_child = nullptr;
    // Ends on the last id of the list, or on null if that one has no record, in which case nobody
    // is made.
    for (int c : parent->cds) last_child = dns::find_person(c);
    if (!parent->cds.empty() && !last_child) return;
    const facerecord* parent_face = dns::personsface.find(parent->id());
    const facerecord* partner_face = dns::personsface.find(partner->id());
    if (!parent_face || !partner_face) return;

    const int id = creatperson0(sex);
    if (id < 0) return;
    person& child = dns::person_at(id);
    // A last child of 10 gives an age from 1 to 8. One of 3 with a draw of 7 would give -4, which
    // becomes 1.
    int age = last_child ? last_child->age() - whole(2, 9) : parent->age() - whole(18, 29);
    if (age < 0) age = 1;
    child.age(age);
    // At age 10 this draws from 5 to 20, and the second skill from 3 to 10.
    child.skill0(static_cast<float>(whole_part(static_cast<float>(age) * 0.5f, static_cast<float>(age) * 2.0f)));
    child.skill1(static_cast<float>(whole_part(static_cast<float>(age) * 0.3f, static_cast<float>(age))));
    child.pre(age_skill_prestige(child));
    parent->cds.add(id);
    partner->cds.add(id);
    // Sex code 3 makes the shown person the father; otherwise the partner takes that place.
    const bool father = parent->sex() == 3;
    child.fa(father ? parent->id() : partner->id());
    child.mo(father ? partner->id() : parent->id());
    // With equal weights, as when neither holds an office, the shown parent's surname wins.
    child.namel(weight_of(parent->job()) < weight_of(partner->job()) ? partner->namel() : parent->namel());
    // The child's face went into the same table as the parents' faces: look them up again, the earlier
    // pointers may have moved with it.
    parent_face = dns::personsface.find(parent->id());
    partner_face = dns::personsface.find(partner->id());
    if (!parent_face || !partner_face) throw game_error("creatson: a parent's face went missing");
    // The parent of the child's own sex is handed to inherit_face first, the other second.
    const bool like_parent = child.sex() == parent->sex();
    inherit_face(dns::personsface.at(id), like_parent ? *parent_face : *partner_face,
                 like_parent ? *partner_face : *parent_face);
    add_small_button("text12/content", id);
    addpbt(id);
}

void creatapp() {
    person* mentor = dns::find_person(infoid);
    if (!mentor) return;
    // A mentor of 60 allows pupils from 30 to 49; one of 45 allows 18 to 34, where the lower limit
    // of 18 takes over from 15.
    const int youngest = std::max(mentor->age() - 30, 18), oldest = mentor->age() - 11;
    if (oldest < youngest) {
        platform::log("addp", "a mentor of " + std::to_string(mentor->age()) + " has no pupil age; nobody made");
        return;
    }
    const int id = creatperson0(platform::rand_between(0.0f, 1.0f) < 0.2f ? 4 : 3);
    if (id < 0) return;
    person& pupil = dns::person_at(id);
    pupil.age(whole(youngest, oldest));
    // The mentor's first skill scaled by the ratio of ages, plus 10: skill 80 at 50 gives a pupil
    // of 30 the value 58.
    const float skill =
        static_cast<float>(static_cast<int>(mentor->skill0() * static_cast<float>(pupil.age()) /
                                                static_cast<float>(mentor->age()) +
                                            10.0f));
    pupil.skill0(std::min(skill, 99.0f));
    pupil.skill1(skill);
    pupil.pre(age_skill_prestige(pupil));
    pupil.ma(mentor->id());
    mentor->apps.add(id);
    // The form is not redrawn for the new pupil, so its button is added to the shown list by hand.
    add_small_button("text14/content", id);
    addpbt(id);
}

}  // namespace addp
