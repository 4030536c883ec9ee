/*
 * Decides how trials end. The ruler's court goes through judge, which may follow the leaning that
 * getnpcjudge finds for the head of justice and otherwise draws on the facts. A delegate goes
 * through npcjudge, which asks the same getnpcjudge with types 2 and 3 and falls back on judge
 * with the type lowered by 2. Case records are read by position: kind at 1, accuser at 2, accused
 * at 3, truth flag at 4 and, in longer records, a third person at 5.
 */
#include "rules/justice/trials.h"

#include <algorithm>
#include <vector>

#include "platform/error.h"
#include "platform/random.h"
#include "platform/scale.h"
#include "rules/justice/charges.h"
#include "rules/world/offices.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/kinship.h"
#include "world/person.h"

namespace dns {
namespace {

constexpr int justice = 7;
constexpr int head_of_justice = 105;

// A record too short to hold the truth flag charges falsely.
bool charge_true(const caserecord& content) { return content.size() > 4 && content[4] == 1; }

// The parties' loyalty toward a head of justice who leaned: the favoured side warms, the other turns.
void leaning_effects(int judge, int type, const caserecord& content, bool for_accuser) {
    // Positions 1 to 3 are read unchecked here because getnpcjudge has checked them before it
    // calls.
    const int kind = content[1];
    const bool is_grave = grave_kind(type, kind);
    const bool f = charge_true(content);
    person& accuser = person_at(content[2]);
    person& accused = person_at(content[3]);
    const int sign = for_accuser ? 1 : -1;
    if (type == 0) {
        accuser.addlo(judge, sign * (accusing_officer(accuser) ? 5 : 10), false, true);
        if (kind == 16 && f)
            person_at(checked_at(content, 5, "wronged person")).addlo(judge, for_accuser ? 30 : -40, false, true);
    } else {
        accuser.addlo(judge, sign * 10, false, true);
        if (content.size() > 5 && f) {
            person& third = person_at(content[5]);
            if (for_accuser)
                third.addlo(judge, is_grave ? 30 : 10, false, true);
            else
                third.addlo(judge, is_grave ? -40 : -10, false, is_grave);
        }
    }
    if (for_accuser)
        accused.addlo(judge, is_grave ? -40 : -10, false, is_grave);
    else
        accused.addlo(judge, is_grave ? 30 : 10, false, true);
}

// The delegate's verdict in the histories of the judge and the parties.
void delegated_verdict_records(int type, const caserecord& content, const person& judge, bool convicted) {
    const int kind = content[1];
    const int accuser = content[2];
    const int accused = content[3];
    const int third = content.size() > 5 ? content[5] : -1;
    // The heir's record names the wronged person of kind 16 only; the consort's those of the kinds that have one.
    const bool names_third = third != -1 && (type == 2 ? kind == 16 : kind != 8 && kind != 11 && kind != 12);
    const std::vector<int> record{type == 2 ? 62 : 63, kind, title_of(accuser), accuser, title_of(accused), accused,
                                  names_third ? title_of(third) : 0, names_third ? third : 0, judge.pjob(), judge.id(),
                                  convicted ? 2 : 1};
    for (int id : {judge.id(), accuser, accused}) person_at(id).addhistory(record);
    // The heir's wronged accuser reads the record once; the consort's reads it as accuser and as the wronged.
    if (names_third && (type == 3 || third != accuser)) person_at(third).addhistory(record);
}

}  // namespace

// A base of 6 months at efficiency 0.5 gives 1.5 x 6 = 9, and at efficiency 1 it stays 6. A base
// of 0 still lasts one month.
int trial_months(int v, float e) { return std::max(scale_int(v, 2.0f - e), 1); }

int judgetime(int type, int content0) {
    const auto& row = checked_at(casetime, type, "trial category");
    return trial_months(checked_at(row, content0, "trial kind"), getofficeeffforuse(justice));
}

bool verdict_on_facts(const caserecord& content, float e) {
    const bool t = charge_true(content);
    // At e = 0.8 a true charge convicts in 8 trials of 10 and a false one in 2 of 10.
    return platform::rand01() < e ? t : !t;
}

bool judge(int type, const caserecord& content) {
    if (jobcontain(head_of_justice)) {
        const float co = getofficecoforuse(justice);
        // With cooperation at 0.7 the head of justice gets to lean in about 3 trials of 10. A
        // leaning of -1 falls through to the facts.
        if (!(platform::rand01() < co)) {
            const int leaning = getnpcjudge(rejobp(head_of_justice), type, content);
            if (leaning != -1) return leaning == 1;
        }
    }
    return verdict_on_facts(content, getofficeeffforuse(justice));
}

int getnpcjudge(int id, int type, const caserecord& content) {
    const int kind = checked_at(content, 1, "trial kind");
    const int a = checked_at(content, 2, "accuser");
    const int d = checked_at(content, 3, "accused");
    // A judge who is a party decides for itself, before any other rule is looked at.
    if (id == a) {
        if (type < 2) leaning_effects(id, type, content, true);
        return 1;
    }
    if (id == d) {
        if (type < 2) leaning_effects(id, type, content, false);
        return 0;
    }
    int leaning = -1;
    if ((type == 0 && grave_kind(0, kind)) || (type == 1 && grave_kind(1, kind) && in_fami(id, a, false, true))) {
        leaning = 0;
    } else {
        // The first test that fits wins. A stranger with la 100 and ld 60 leans to the accused,
        // because ld >= 50 is tested before the gap of 40; with la 45 and ld 0 the gap decides for
        // the accuser.
        person& j = person_at(id);
        const int la = j.getloyalty(a);
        const int ld = j.getloyalty(d);
        if (la > ld && in_fami(id, a, false, true))
            leaning = 1;
        else if (la < 0 || (la < ld && in_fami(id, d, false, true)))
            leaning = 0;
        else if (ld >= 50)
            leaning = 0;
        else if (j.getlove(a) >= 70 || la - ld >= 40)
            leaning = 1;
        else if (j.getlove(d) < 70)
            leaning = -1;
        else
            leaning = 0;
    }
    if (type < 2 && leaning != -1) leaning_effects(id, type, content, leaning == 1);
    return leaning;
}

bool npcjudge(int type, const caserecord& content) {
    // Checked here because the verdict records read up to position 3 even when the skill draw
    // fails and getnpcjudge is not called.
    checked_at(content, 3, "accused");
    person& j = person_at(repjobp(type == 2 ? 9 : 1));
    bool convicted = false;
    // At skill0 60 the accused goes free in 4 trials of 10 without any weighing.
    if (platform::rand01() < j.skill0() / 100.0f) {
        const int leaning = getnpcjudge(j.id(), type, content);
        // Types 2 and 3 become the court's 0 and 1, so the head of justice may still take over,
        // with the loyalty effects that follow.
        convicted = leaning == -1 ? judge(type - 2, content) : leaning == 1;
    }
    delegated_verdict_records(type, content, j, convicted);
    return convicted;
}

void bahudestorycase(int bahuid, int i, int p) {
    auto& list = checked_at(cases, i, "case list");
    const caserecord trial = checked_at(list, p, "case");
    const int accuser = checked_at(trial, 2, "accuser");
    const int accused = checked_at(trial, 3, "accused");
    const int third = trial.size() > 5 ? trial[5] : 0;
    person& official = person_at(bahuid);
    const std::vector<int> record{679,          official.rejobint(false), bahuid, i < 2 ? i : i - 2, checked_at(trial, 1, "kind"),
                                  title_of(accuser), accuser,                  title_of(accused), accused,
                                  third != 0 ? title_of(third) : 0, third};
    // One record per part played: an official quashing its own trial reads it as the quasher and as the accused.
    for (int id : {bahuid, accused, accuser})
        if (person* q = find_person(id)) q->addhistory(record);
    if (third != 0)
        if (person* q = find_person(third)) q->addhistory(record);
    // Later cases move down one place, so p then names the case that followed this one.
    list.erase(list.begin() + p);
}

}  // namespace dns
