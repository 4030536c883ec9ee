// The frame of one person's month: the entry steps, the birthday part and the main part, each main-part failure
// kept to this person, the month marks, and the gates between the rows of the table.
#include "turn/person_month/month_frame.h"

#include <exception>
#include <string>

#include "platform/log.h"
#include "rules/world/offices.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/kinship.h"
#include "world/person.h"
#include "world/person_marks.h"

namespace person_month {
namespace {

// Marks the player's acts leave on a person between turns; the month clears them at row 7.
constexpr int month_marks[] = {mark::gift_this_month, mark::rebuked_this_month, mark::petitioned_against,
                               mark::recommended_this_month, mark::birthday_greeting_this_month,
                               mark::taught_this_month};

// The context every person-month uses in turn. A nested month (none today) gets a fresh one of its own rather
// than clearing the values of the month that is running.
month_context shared_context;
bool shared_in_use = false;

void clear_marks(person& p) {
    for (int f : month_marks) p.removeflag(f);
}

// The rows of the main part; the gates and row 7 are the frame's own.
month_step walk_rows(person& p, month_context& m, std::span<const month_piece> rows) {
    const bool departed = p.leave();
    // Only a rebuked person (flag 8) and a disgrace due this month (flag 27) read the family as it stood now.
    if (p.flags.contains(mark::rebuked_this_month) || p.flags.contains(mark::disgrace_spreads)) fix_family(p, m);
    auto next = rows.begin();
    for (int row = 1; row <= month_rows; ++row) {
        if (row == 7) {
            clear_marks(p);
            p.sexnum(0);
            m.deathrate = p.deathrate();
        }
        // The ruler's own month is the turn engine's, and small children live only the first rows.
        if (row == 10 && (p.id() == dns::kingid() || p.age() < 5)) return month_step::month_ends;
        if (row == 12 && p.isrebel()) return month_step::month_ends;
        for (; next != rows.end() && next->row == row; ++next)
            if (next->run(p, m) == month_step::month_ends) return month_step::month_ends;
        // Every path of the departed piece ends the month; the gate keeps that true for any row-1 piece.
        if (row == 1 && departed) return month_step::month_ends;
        if (row == 14 && p.ishougong()) return month_step::month_ends;
    }
    return month_step::month_ends;
}

void run_month(person& p, month_context& m, const month_plan& plan) {
    m.clear();
    if (p.birthm() == dns::ints["month"]) {
        if (p.flags.contains(mark::skip_ageing)) {
            p.flags.erase(mark::skip_ageing);
        } else {
            p.age(p.age() + 1);
        }
        p.marryyear(p.marryyear() + 1);
        if (plan.birthday) {
            try {
                if (plan.birthday(p, m) == month_step::month_ends) return;
            } catch (const std::exception& e) {
                // Swallowed so the month goes on, but written down: a silent failure here hides bad records.
                platform::log("addday_birthday", std::to_string(p.id()) + " " + e.what());
            }
        }
    }
    try {
        walk_rows(p, m, plan.rows);
    } catch (const std::exception& e) {
        platform::log("addday", std::to_string(p.id()) + " " + e.what());
        clear_marks(p);
    }
}

}  // namespace

void month_context::clear() {
    family.clear();
    has_family = false;
    deathrate = 0.0f;
    beloved = -1;
    boss = -1;
    department_post = 0;
    department_ = -2;
    close_family.clear();
    has_month_values = false;
    siblings.clear();
    has_siblings = false;
    loved.clear();
    has_loved = false;
    sponsors.clear();
    candidates.clear();
    sponsor_family.clear();
    late_candidates.clear();
    relatives.clear();
    elders.clear();
    elder_codes.clear();
    // friends and foes are kept: the web of loyalty reads them only up to its own counts, and regrowing them
    // for every person zeroed them all again.
    visitors.clear();
    birthday_family.clear();
}


int month_context::department() {
    if (department_ == -2) department_ = dns::getjobt(department_post);
    return department_;
}

void fix_family(person& p, month_context& m) {
    m.family.clear();
    for (int id : dns::getfami3(p.id())) m.family.add(id);
    m.has_family = true;
}

void addday_with(person& p, const month_plan& plan) {
    if (!p.live()) return;
    p.flags.erase(mark::just_merged);
    p.oc(true);
    if (shared_in_use) {
        month_context own;
        run_month(p, own, plan);
        return;
    }
    shared_in_use = true;
    try {
        run_month(p, shared_context, plan);
    } catch (...) {
        shared_in_use = false;
        throw;
    }
    shared_in_use = false;
}

}  // namespace person_month

void person::addday() { person_month::addday_with(*this, person_month::game_plan()); }
