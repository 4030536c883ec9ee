#include "rules/justice/accusations.h"

#include <initializer_list>
#include <vector>

#include "platform/error.h"
#include "rules/justice/charges.h"
#include "rules/justice/trials.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person.h"

namespace dns {
namespace {

constexpr int refused = 1;
constexpr int tried = 2;

struct parties {
    int kind;
    person& accuser;
    person& accused;
    int third;  // -1 when the record names nobody
    bool truth;
};

parties read(const applyrecord& content) {
    return {checked_at(content, 0, "accusation kind"), person_at(checked_at(content, 1, "accuser")),
            person_at(checked_at(content, 2, "accused")), content.size() > 4 ? content[4] : -1,
            content.size() > 3 && content[3] == 1};
}

// Kinds of palace charges whose records name the wronged, the child or the lover.
bool palace_kind_names_third(int kind) { return kind != 8 && kind != 11 && kind != 12; }

// The decision record: the charge, whether its third person is named, then the deciding rank and the decider.
std::vector<int> decision_record(int type, const parties& p, bool names_third, std::initializer_list<int> tail) {
    names_third = names_third && p.third != -1;
    std::vector<int> record{type,           p.kind, p.accuser.rejobint(false), p.accuser.id(), p.accused.rejobint(false),
                            p.accused.id(), names_third ? title_of(p.third) : 0, names_third ? p.third : 0};
    record.insert(record.end(), tail);
    return record;
}

void write_to(std::initializer_list<int> ids, const std::vector<int>& record) {
    for (int id : ids) person_at(id).addhistory(record);
}

// The ruler's own decision: to the ruler and the parties, and to a named third person who is not the accuser.
void ruler_decision_records(int type, const parties& p, bool names_third, int decision) {
    const int king = kingid();
    const std::vector<int> record = decision_record(type, p, names_third, {0, king, decision});
    write_to({king, p.accuser.id(), p.accused.id()}, record);
    if (names_third && p.third != -1 && p.third != p.accuser.id()) person_at(p.third).addhistory(record);
}

void add_loyalty(person& who, int add, bool held) {
    who.addlo(kingid(), add, false, !held);
}

void add_prestige(person& who, float add) { who.pre(who.pre() + add); }

void open_trial(int list, int type, const applyrecord& content) {
    caserecord trial;
    trial.reserve(content.size() + 1);
    trial.push_back(judgetime(type, content[0]));
    trial.insert(trial.end(), content.begin(), content.end());
    cases[list].push_back(std::move(trial));
}

person& delegate(int rank) { return person_at(repjobp(rank)); }

}  // namespace

void refuseapply0(const applyrecord& content) {
    const parties p = read(content);
    ruler_decision_records(54, p, p.kind == 16, refused);
    add_loyalty(p.accused, 3, false);
    add_loyalty(p.accuser, accusing_officer(p.accuser) ? -1 : -2, true);
    if (p.kind == 16 && p.truth) add_loyalty(person_at(p.third), -5, true);
    if (p.kind == 26) {
        p.accused.addlove(kingid(), 3, false);
        add_prestige(p.accused, -5.0f);
    }
}

void acceptapply0(const applyrecord& content) {
    const parties p = read(content);
    ruler_decision_records(54, p, p.kind == 16, tried);
    add_loyalty(p.accuser, accusing_officer(p.accuser) ? 1 : 3, false);
    if (p.kind == 16 && p.truth) add_loyalty(person_at(p.third), 5, false);
    // Spending the night with the ruler is no crime to try: the consort only feels the ruler's favour.
    if (p.kind == 26) {
        p.accused.addlove(kingid(), 3, false);
        return;
    }
    add_loyalty(p.accused, grave_kind(0, p.kind) ? -15 : -5, true);
    add_prestige(p.accused, -5.0f);
    open_trial(0, 0, content);
}

void npcapply0(const applyrecord& content) {
    const parties p = read(content);
    person& heir = delegate(9);
    const std::vector<int> record = decision_record(64, p, p.kind == 16, {9, heir.id()});
    // The heir keeps the record of a wronged person's case; of any other the ruler, who handed it over.
    write_to({p.kind == 16 ? heir.id() : kingid(), p.accuser.id(), p.accused.id()}, record);
    if (p.kind == 16 && p.third != -1) person_at(p.third).addhistory(record);
    open_trial(2, 0, content);
}

void refuseapply1(const applyrecord& content) {
    if (content.empty()) return;
    const parties p = read(content);
    ruler_decision_records(55, p, palace_kind_names_third(p.kind), refused);
    add_loyalty(p.accused, 6, false);
    add_loyalty(p.accuser, -5, true);
    if (p.truth && p.kind != 8 && p.kind != 9)
        if (person* third = find_person(p.third)) add_loyalty(*third, -5, true);
}

void acceptapply1(const applyrecord& content) {
    const parties p = read(content);
    ruler_decision_records(55, p, palace_kind_names_third(p.kind), tried);
    add_loyalty(p.accused, -5, true);
    add_loyalty(p.accuser, 5, false);
    if (p.truth)
        if (person* third = find_person(p.third)) add_loyalty(*third, 5, false);
    add_prestige(p.accused, -5.0f);
    open_trial(1, 1, content);
}

void npcapply1(const applyrecord& content) {
    const parties p = read(content);
    person& consort = delegate(1);
    const bool names_third = palace_kind_names_third(p.kind);
    const std::vector<int> record = decision_record(names_third ? 65 : 64, p, names_third, {1, consort.id()});
    write_to({consort.id(), p.accuser.id(), p.accused.id()}, record);
    if (names_third && p.third != -1) person_at(p.third).addhistory(record);
    open_trial(3, 1, content);
}

}  // namespace dns
