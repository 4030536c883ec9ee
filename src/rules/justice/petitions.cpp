#include "rules/justice/petitions.h"

#include <algorithm>

#include "platform/random.h"
#include "rules/banquets/banquets.h"
#include "rules/world/offices.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/root_requests.h"

namespace dns {
namespace {

template <typename List>
bool listed(const List& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

int title_of(int id) {
    const person* p = find_person(id);
    return p ? p->rejobint(false) : 0;
}

// Element i of a record, -1 when the record is too short to hold it.
int element_or_none(const applyrecord& content, size_t i) { return i < content.size() ? content[i] : -1; }

// A record too short to hold the truth flag charges falsely.
bool charge_true(const applyrecord& content) { return content.size() > 3 && content[3] != 0; }

// An accusation that never reaches the ruler leaves the pending list again: the one just filed.
void withdraw(const applyrecord& content) {
    auto& list = apply[0];
    const auto it = std::find(list.rbegin(), list.rend(), content);
    if (it != list.rend()) list.erase(std::next(it).base());
}

void write_to(std::initializer_list<int> ids, const std::vector<int>& record) {
    for (int id : ids) person_at(id).addhistory(record);
}

// The seven elements the records of an over-mighty answer share; the third person only counts for kind 16.
std::vector<int> charge_record(int type, const applyrecord& content, const person& accuser, const person& accused) {
    const int kind = content[0];
    const int third = kind == 16 ? checked_at(content, 4, "wronged person") : -1;
    return {type,  kind,        accuser.rejobint(false), accuser.id(), accused.rejobint(false), accused.id(),
            kind == 16 ? title_of(third) : 0, kind == 16 ? third : 0};
}

// The punishment an over-mighty accuser demands: harsh for a grave charge against someone not the ruler's own
// child, harsher when the accuser bears the accused ill will without love.
int demanded_punishment(const applyrecord& content, person& accuser, const person& accused) {
    int first = 1;
    if (listed(hls, content[0]) && accused.mo() != kingid())
        first = accuser.getlove(accused.id()) < 70 && accuser.getloyalty(accused.id()) < -30 ? 5 : 4;
    return first + platform::rand_range(0, 4);
}

// Over-mighty accuser at court: the charge is settled on the spot, or falls short of the accuser's demand.
void settle_by_accuser(const applyrecord& content, person& accuser, person& accused) {
    withdraw(content);
    const int king = kingid();
    const int punishment = demanded_punishment(content, accuser, accused);
    const bool strong_enough = accuser.eff - accused.eff >= 500;
    std::vector<int> record = charge_record(strong_enough ? 90 : 88, content, accuser, accused);
    record.push_back(punishment);
    write_to({accused.id(), accuser.id(), king}, record);
    if (!strong_enough) return;
    addevent({40, accuser.id(), accused.id(), punishment});
    accused.punish(punishment, accuser.id(), -1);
    cjobnum();
    cpjobnum();
}

// An accusation against an official: the accused resents it, and an over-mighty party at court may take the
// matter out of the ruler's hands.
void official_accusation_effects(const applyrecord& content) {
    person& accuser = person_at(content[1]);
    person& accused = person_at(content[2]);
    accused.addlo(accuser.id(), getjobt(accuser.job()) == 10 ? -2 : -5, false, true);
    const int king = kingid();
    const bool ruler_or_own_child = accused.id() == king || person_at(king).cds.contains(accused.id());
    if (accuser.bahu() && accuser.pos() == 0 && !ruler_or_own_child) {
        settle_by_accuser(content, accuser, accused);
    } else if (accused.bahu() && accused.pos() == 0) {
        withdraw(content);
        accused.pre(accused.pre() - 1.0f);
        write_to({accused.id(), accuser.id(), king}, charge_record(87, content, accuser, accused));
    }
}

// A palace accusation turns the accused against the accuser; a false one also makes the accused scheme.
void palace_accusation_effects(const applyrecord& content) {
    person& accused = person_at(content[2]);
    accused.addlo(content[1], -10, false, true);
    if (!charge_true(content)) accused.blacknum(accused.blacknum() + platform::rand_range(0, 10));
}

// A banquet request is written into the histories of the host and of the persons it names.
void banquet_request_records(const applyrecord& content) {
    const int host = content[1];
    if (host == -1) return;
    const int second = element_or_none(content, 2);
    const int third = element_or_none(content, 3);
    const std::vector<int> record{819, content[0], title_of(host), host, title_of(second), second, title_of(third), third};
    for (int id : {host, second, third})
        if (person* p = find_person(id)) p->addhistory(record);
}

// A report or gift takes effect as it is handed in; the ruler still receives the giver later.
void report_effects(const applyrecord& content) {
    const int king = kingid();
    person& filer = person_at(content[1]);
    const int title = filer.rejobint(false);
    switch (content[0]) {
    case 0: {
        const int amount = checked_at(content, 2, "gift");
        person_at(king).addhistory({94, title, filer.id(), amount});
        filer.addhistory({95, title, filer.id(), king, amount});
        root::setmoney(root::money() + amount);
        break;
    }
    case 10: {
        person& recommended = person_at(checked_at(content, 2, "recommended person"));
        write_to({filer.id(), king, recommended.id()}, {61, title, filer.id(), king, recommended.id()});
        recommended.addlo(filer.id(), 5, false, true);
        break;
    }
    default:
        write_to({filer.id(), king}, {56, title, filer.id(), king});
    }
}

}  // namespace

void addapply(int type, const applyrecord& content) {
    auto& list = checked_at(apply, type, "applytype");
    if (kingid() == -1) return;
    const int filer = checked_at(content, 1, "filer");
    if ((type == 0 || type == 1) && filer == checked_at(content, 2, "subject")) return;
    if (checklive(filer) && person_at(filer).age() <= 9) return;
    list.push_back(content);
    switch (type) {
    case 0: official_accusation_effects(content); break;
    case 1: palace_accusation_effects(content); break;
    case 2: banquet_request_records(content); break;
    case 4: report_effects(content); break;
    default: break;
    }
}

void addtempapply(int type, const applyrecord& content) {
    if (type < 0 || type >= static_cast<int>(tempapply.size())) return;
    tempapply[type].push_back(content);
}

void fileorstage(int type, const applyrecord& content) {
    if (root::onparty)
        addtempapply(type, content);
    else
        addapply(type, content);
}

void check10apply0(int type, int id1) {
    const person* accused = find_person(id1);
    if (!accused) return;
    if (accused->pjob() >= 80 && accused->pjob() <= 99) return;
    if (platform::rand01() < 0.5f) return;
    if (accused->eff < 500) return;
    for (int official : getdepart(10)) {
        if (official == id1) continue;
        if (person_at(official).getloyalty(id1) > 0) continue;
        if (platform::rand01() >= 0.05f) continue;
        fileorstage(0, {type, official, id1, 1});
        return;
    }
}

bool checkonls(int pid, bool h) {
    for (size_t l = 0; l < cases.size(); ++l) {
        for (const caserecord& c : cases[l]) {
            if (checked_at(c, 3, "accused") != pid) continue;
            if (!h) return true;
            const int kind = checked_at(c, 1, "case kind");
            const bool grave = (l == 0 || l == 2) ? listed(hls, kind) : listed(hls1, kind);
            if (grave) return true;
        }
    }
    return false;
}

}  // namespace dns
