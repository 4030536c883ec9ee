// The month's last link before the save: every living person's birthday hook, then the petitions of those who
// love the ruler (gifts in the ruler's birth month; otherwise reports, recommendations, requests and pleas of
// the ruler's intimates), the purge of stale petitions and the save.
#include <algorithm>
#include <array>
#include <exception>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "online/error_log.h"
#include "persistence/save.h"
#include "platform/random.h"
#include "platform/scale.h"
#include "rules/justice/pending_petitions.h"
#include "rules/justice/petitions.h"
#include "shell/resources.h"
#include "turn/month_flow.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/kinship.h"
#include "world/person_marks.h"

namespace root {
namespace {

// Report kinds a favourite files, by character (any other value reads as 3).
constexpr std::array<int, 5> reports0{3, 4, 5, 8, 10};
constexpr std::array<int, 5> reports1{2, 6, 7, 9, 10};
constexpr std::array<int, 6> reports2{1, 3, 5, 7, 8, 10};
constexpr std::array<int, 6> reports3{1, 5, 7, 8, 9, 10};
// Palace ranks of a person who may be recommended.
constexpr std::array<int, 8> recommendable{0, 17, 18, 85, 86, 95, 96, 110};

std::span<const int> report_kinds(int cha) {
    switch (cha) {
        case 0: return reports0;
        case 1: return reports1;
        case 2: return reports2;
        default: return reports3;
    }
}

struct month_end {
    int king;
    ordered_set<int> accused;        // of every open case
    ordered_set<int> gravely_accused;  // of the grave kinds
};

// F recommends the first loyal, abler, eligible person whose draw succeeds; nothing when nobody does.
void recommend(person& f) {
    const float own = f.skill0() + f.skill1();
    for (const auto& [q, w] : f.loyalty) {
        if (w < 30 || q == dns::kingid() || !dns::checklive(q)) continue;
        const person& p = dns::person_at(q);
        if (p.skill0() + p.skill1() <= own) continue;
        if (p.jobl() != 0 && p.jobl() < 6) continue;
        if (std::find(recommendable.begin(), recommendable.end(), p.pjob()) == recommendable.end()) continue;
        if (platform::rand01() < 0.1f) {
            const int recommended = q;
            dns::addapply(4, {10, f.id(), recommended});
            return;
        }
    }
}

void report(person& f) {
    const auto kinds = report_kinds(f.cha());
    const int kind = checked_at(kinds, platform::rand_range(0, static_cast<int>(kinds.size())), "report kind");
    if (kind == 4) {
        if (f.pos() != 0)
            dns::addapply(4, {4, f.id(), f.pos()});
        else
            dns::addapply(4, {5, f.id()});
    } else if (kind == 10) {
        recommend(f);
    } else {
        dns::addapply(4, {kind, f.id()});
    }
}

bool may_ask_to_enter_palace(const person& f, int king) {
    return !(f.ismarried(false) || f.bahu() || f.isjian() || f.job() == 9 || f.pjob() < 0 || f.isfori(false) ||
             f.ishougong() || f.par() == king);
}

// A character-0 favourite speaks for nobody; every other one will plead for x at the next audience.
void pleads_for(person& f, int x) {
    if (f.cha() != 0) f.pleadid(x);
}

void ask_audience(const person& f) { dns::addapply(3, {7, f.id()}); }

// Q is someone F loves or is loyal to and is in trouble: the record of F taking it up, to Q then F; 418 and 420
// speak of F first, 419 and 421 of Q; 420 and 421 carry the relative caught up in the case.
void write_plea_record(person& f, person& q, int type, int relation, int relative) {
    std::vector<int> rec;
    if (type == 418 || type == 420)
        rec = {type, f.rejobint(false), f.id(), q.rejobint(false), q.id()};
    else
        rec = {type, q.rejobint(false), q.id(), f.rejobint(false), f.id()};
    if (type == 420 || type == 421) {
        rec.push_back(relation);
        rec.push_back(relative);
    }
    q.addhistory(rec);
    f.addhistory(rec);
}

// The scan over F's loves (min 70, chance 0.5, records by the first draw) or loyalties (min 40, chance 0.1,
// the far records only). True when a record was written.
bool plead_through(person& f, const month_end& m, bool by_love) {
    const int least = by_love ? 70 : 40;
    const float chance = by_love ? 0.5f : 0.1f;
    const auto& links = by_love ? f.love : f.loyalty;
    for (const auto& [qid, w] : links) {
        if (w < least || !dns::checklive(qid)) continue;
        // Taken for every candidate; the loyalty scan does not use it.
        const float d = platform::rand01();
        const bool near = by_love && d < 0.8f;
        person& q = dns::person_at(qid);
        if (m.accused.contains(qid) && platform::rand01() < chance) {
            write_plea_record(f, q, near ? 418 : 419, 0, 0);
            pleads_for(f, qid);
            return true;
        }
        const int relation = q.checkfamionls(false);
        if (relation != -1 && platform::rand01() < chance) {
            const int relative = q.checkfamionlsid(false);
            write_plea_record(f, q, near ? 420 : 421, relation, relative);
            pleads_for(f, relative);
            return true;
        }
    }
    return false;
}

// F at court speaks for itself, a relative or a loved one caught up in a case, and asks for an audience.
void plead(person& f, const month_end& m) {
    if (m.accused.contains(f.id())) {
        pleads_for(f, f.id());
        ask_audience(f);
        return;
    }
    const int relative = f.checkfamionlsid(false);
    if (relative != -1) {
        if (f.cha() != 0) {
            pleads_for(f, relative);
            ask_audience(f);
            return;
        }
    } else if (f.cha() != 0) {
        const ordered_set<int> family = dns::getfami3(f.id());
        bool taken = false;
        for (int x : m.gravely_accused)
            if (family.contains(x)) {
                pleads_for(f, x);  // the last one stays
                taken = true;
            }
        if (taken) {
            ask_audience(f);
            return;
        }
    }
    if (plead_through(f, m, true) && f.cha() != 0) {
        ask_audience(f);
        return;
    }
    if (plead_through(f, m, false) && f.cha() != 0) ask_audience(f);
}

void favourite_petitions(person& f, const month_end& m, int birth_month) {
    if (month() == birth_month) {
        dns::addapply(4, {0, f.id(), std::max(scale_int(f.eff, 0.8f), 10)});
        return;
    }
    if (!f.flags.contains(mark::shared_bed)) return;
    const float r = platform::rand01();
    if (r < 0.1f) {
        report(f);
    } else if (r < 0.15f) {
        if (f.pos() == 0) ask_audience(f);
    } else if (static_cast<double>(r) < 0.16) {
        if (may_ask_to_enter_palace(f, m.king)) dns::addapply(3, {1, f.id()});
    } else if (r < 0.8f) {
        if (f.pos() == 0) plead(f, m);
    }
}

void month_end_petitions() {
    const std::vector<int> living = dns::liveperson;
    for (int id : living) dns::person_at(id).birthday();

    const int king = dns::kingid();
    if (king == -1) return;
    const month_end m{king, dns::getallbesu(), dns::getallbesul()};
    // The ruler's mirror of who loves the ruler; a snapshot, as petitions move loves and loyalties meanwhile.
    std::vector<std::pair<int, int>> lovers;
    const person& r = dns::person_at(king);
    lovers.reserve(r.relove.size());
    for (const auto& [id, v] : r.relove) lovers.emplace_back(id, v);
    const int birth_month = r.birthm();

    for (const auto& [fid, v] : lovers) {
        if (v < 70 || !dns::checklive(fid)) continue;
        person& f = dns::person_at(fid);
        if (f.age() < 5 || f.getloyalty(king) < 1) continue;
        favourite_petitions(f, m, birth_month);
    }
}

}  // namespace

void shownext2() {
    try {
        month_end_petitions();
    } catch (const std::exception& e) {
        posterr(std::string("shownext2_") + e.what());
    } catch (...) {
        posterr("shownext2_");
    }
    // Stale petitions are purged and the month saved whatever happened above.
    dns::clearapplys();
    savegame("addday1", "showalllog0");
}

}  // namespace root
