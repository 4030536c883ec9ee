/*
 * Answers who holds, staffs and may take the posts of the office chart. A post code is folded onto
 * its template to find its row in jobstate, a department code leads through jobc to its posts, and
 * jobp gives the holders of each. The department figures are built from those holders and then
 * combined into the factors for use. Answers are only as current as jobp, so the holder map has to
 * be rebuilt after posts change.
 */
#include "rules/world/offices.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/error.h"
#include "platform/random.h"
#include "world/dns.h"
#include "world/holders.h"

namespace dns {

namespace {

// Palace ranks whose holders may not be given a post.
constexpr std::array<int, 22> no_post_ranks{1, 2, 3, 4, 5, 6, 7, 8, 9, 19, 80, 81, 82, 83, 84, 86, 90, 91, 92, 93, 94, 96};

const std::vector<std::vector<int>>& department_rows(int jobt) {
    return checked_at(jobc, jobt, "department");
}

const ordered_set<int>* holders_of(int post) { return jobp.find(post); }

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Two decimals, truncated toward zero.
float two_decimals(float v) { return static_cast<float>(static_cast<int>(v * 100.0f)) / 100.0f; }

// The post a command code names: the governor of province p for 100 + p, else the army commander (2000 + 100a for
// 200 + a).
int command_post(int jobt) { return jobt >= 100 && jobt < 200 ? 200 + 100 * (jobt - 100) : jobt * 100 - 18000; }

// Weighted share of a department's seats: the sum of value(holder) x weight over every holder, over the sum of
// seats x weight x 100, to two decimals. A department without seats has 0.
template <typename Value>
float weighted_department(int jobt, Value value) {
    // Empty seats stay in the divisor, so vacancies pull the figure down. One holder of value 85
    // in a post of weight 3 with two seats gives 85 x 3 = 255 over 2 x 3 x 100 = 600, which is
    // 0.425 and truncates to 0.42.
    float sum = 0.0f;
    float seats = 0.0f;
    for (const auto& row : department_rows(jobt))
        for (int post : row) {
            const auto& chart = chart_row(post);
            const float weight = static_cast<float>(chart[1]);
            if (const auto* holders = holders_of(post))
                for (int id : *holders) sum += value(person_at(id)) * weight;
            seats += static_cast<float>(chart[3]) * weight * 100.0f;
        }
    return seats == 0.0f ? 0.0f : two_decimals(sum / seats);
}

void append_holders(std::vector<int>& out, int post) {
    if (const auto* holders = holders_of(post)) out.insert(out.end(), holders->begin(), holders->end());
}

}  // namespace

int rejobstate(int job) {
    // Tested from the top, since an army post would pass the second test as well: 2305 becomes
    // 2005, 1203 becomes 203.
    if (job >= 2000) return 2000 + job % 100;
    if (job >= 200) return 200 + job % 100;
    return job;
}

const std::array<int, 5>& chart_row(int job) {
    if (const auto* row = jobstate.find(rejobstate(job))) return *row;
    throw game_error("no office chart row for post " + std::to_string(job));
}

int getjobl(int job) { return job < 11 ? 0 : chart_row(job)[0]; }

int getjobe(int job) { return job < 11 ? 0 : chart_row(job)[1]; }

int jobeff(int job, int pjob, int jobl) {
    int weight = 0;
    if (job == 0 && jobl >= 1) {
        weight = checked_at(joblstate, jobl, "rank");
    } else if (const auto* row = jobstate.find(rejobstate(job))) {
        // A code without a row adds 0 here, where chart_row would throw.
        weight = (*row)[1];
    }
    if (const auto* rank = pjobstate.find(pjob)) weight += (*rank)[1];
    return weight;
}

int jobshort(int k) {
    const int n = static_cast<int>(jobp.obtain(k).size());
    const int seats = chart_row(k)[3];
    // Vacancy is tested first, so a post without seats still gives 4 when empty. The half is an
    // integer half: with 5 seats the limit is 2, so 1 holder gives 3 and 2 holders give 2.
    if (n == 0) return 4;
    if (n < seats / 2) return 3;
    if (n < seats) return 2;
    return seats == 0 ? 1 : 0;
}

// Read from the chart's index: the person month asks it for every official.
int getjobt(int job) {
    if (job < 0 || job >= static_cast<int>(jobcindex.size())) return -1;
    return jobcindex[static_cast<size_t>(job)];
}

std::vector<int> getdepart(int jobt) {
    std::vector<int> out;
    auto add_living = [&out](int post) {
        if (const auto* holders = holders_of(post))
            for (int id : *holders)
                if (checklive(id)) out.push_back(id);
    };
    if (jobt >= 0 && jobt < static_cast<int>(jobc.size())) {
        for (const auto& row : jobc[static_cast<size_t>(jobt)])
            for (int post : row) add_living(post);
    } else if (jobt > 199) {
        for (int post = jobt; post <= jobt + 99; ++post) add_living(post);
    }
    // A code that is neither a department nor above 199 ends here with an empty list.
    return out;
}

std::vector<int> rejobtp0() {
    std::vector<int> out;
    for (int d = 1; d <= 3; ++d)
        for (const auto& row : department_rows(d))
            for (int post : row)
                if (getjobl(post) <= 5) append_holders(out, post);
    return out;
}

std::vector<int> rejobtp(int jobt, bool h, bool withgov) {
    std::vector<int> out;
    for (const auto& row : department_rows(jobt))
        for (int post : row)
            if (!h || getjobl(post) <= 5) append_holders(out, post);
    // Appended without merging, so for departments 1 to 3 the higher holders appear twice.
    if (withgov) {
        const auto gov = rejobtp0();
        out.insert(out.end(), gov.begin(), gov.end());
    }
    return out;
}

int getjobtboss(int jobt) {
    int post = jobt;
    if (jobt < 300) {
        const auto& heads = checked_at(department_rows(jobt), 0, "head row");
        post = checked_at(heads, platform::rand_range(0, static_cast<int>(heads.size())), "head post");
    }
    const int holder = rejobp(post);
    return holder != -1 && checklive(holder) ? holder : -1;
}

float getofficeco(int jobt) {
    const int king = kingid();
    if (jobt >= 1 && jobt <= 11)
        return clamp01(weighted_department(jobt, [king](person& p) { return static_cast<float>(p.getloyalty(king)); }));
    // For a command the one holder decides: 103 leads to post 500, 202 to post 2200.
    const int holder = rejobp(command_post(jobt));
    if (holder == -1) return 0.0f;
    return clamp01(static_cast<float>(person_at(holder).getloyalty(king)) / 100.0f);
}

float getofficeeff(int jobt) {
    if (jobt >= 1 && jobt <= 10) {
        float eff = weighted_department(jobt, [](person& p) { return p.skill0(); });
        bool vacant = false;
        for (const auto& row : department_rows(jobt))
            for (int post : row)
                if (post != 11 && !jobcontain(post)) vacant = true;
        // One vacant post other than 11 costs the whole department three tenths: 0.6 falls to
        // 0.42.
        return vacant ? eff * 0.7f : eff;
    }
    if (jobt == 11) return weighted_department(jobt, [](person& p) { return p.skill1(); });
    const bool province = jobt >= 100 && jobt < 200;
    const int holder = rejobp(command_post(jobt));
    if (holder == -1) return 0.0f;
    const person& p = person_at(holder);
    const float skill = province ? p.skill0() : p.skill1();
    return static_cast<float>(static_cast<int>(skill)) / 100.0f;
}

float getofficecoforuse(int jobt) {
    // Departments 1 to 3 weigh on all the others: with 0.5 in each, base is 0.5 x 0.7 + 0.3 =
    // 0.65, and a later department at 0.8 gets 0.52. Base never falls below 0.3.
    const float base = clamp01((getofficeco(1) + getofficeco(2) + getofficeco(3)) / 3.0f * 0.7f + 0.3f);
    return jobt < 4 ? base : clamp01(base * getofficeco(jobt));
}

float getofficeeffforuse(int jobt) {
    const float base = (getofficeeff(1) + getofficeeff(2) + getofficeeff(3)) / 3.0f * 0.7f + 0.3f;
    return jobt < 4 ? base : base * getofficeeff(jobt);
}

bool cansetjob(int id) {
    person& p = person_at(id);
    if (p.job() == 9 || p.pjob() < 0 || p.age() < 15 || p.isrebel() || p.tags.contains(18)) return false;
    if (std::find(no_post_ranks.begin(), no_post_ranks.end(), p.pjob()) != no_post_ranks.end()) return false;
    // The preview of office changes tests bahu before it calls this, so there an over-mighty
    // person stops the whole round and is not merely dropped.
    return !p.bahu();
}

bool checkwifejob(int id, int type) {
    const person* p = find_person(id);
    if (!p) return false;
    const person* partner = find_person(p->par());
    if (!partner || p->waitm() >= 1 || !partner->live()) return false;
    // The person's own office is graded; the guards above only ask that the marriage stands.
    const int level = getjobl(p->job());
    // getjobl gives 0 for codes below 11, so a person with such a post, or none, fails every type.
    switch (type) {
        case 0: return level >= 1 && level <= 5;
        case 1: return level > 5;
        case 2: return level > 0;
        default: return false;
    }
}

}  // namespace dns
