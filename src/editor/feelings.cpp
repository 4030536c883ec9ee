/*
 * Sets loyalties by hand or by rule, and runs two other passes over the cast, for parents' ages
 * and for prestige. The kinship seeding is driven by a table: each rule names a starting person, a
 * path of links and a base amount, and kin_seeder walks the paths and adds a randomly varied
 * amount for whomever it reaches. The hand editor builds one row per other person and reads the
 * rows back when its button is clicked. The passes are independent, but setpre works from ages
 * that testc may raise, so testc belongs before it.
 */
#include "editor/feelings.h"

#include <array>
#include <cstdint>
#include <string>

#include "editor/editor.h"
#include "editor/person_creation.h"
#include "editor/pickers.h"
#include "platform/log.h"
#include "platform/ui/stage.h"
#include "world/dns.h"
#include "world/holders.h"

namespace addp {
namespace {

// ---- kinship seeding ----

// One step from a person: a link to one relative, or (last step only) a set of them.
enum class step : std::uint8_t { fa, mo, ma, par, cds, apps };
// Whose relatives a block of rules starts from: the seeded person once, or each member of one of its sets.
enum class from : std::uint8_t { self, each_child, each_pupil, each_fathers_child, each_mothers_child };
// A target left out: the person reached by the first step (a grandparent's children without the parent), or
// the seeded person's own mentor.
enum class except : std::uint8_t { none, first, own_mentor };

// One path and the amount given at its end. Only the first steps entries of path count; the unused
// ones hold the enum's zero value, fa, so a wrong count would walk a wrong link instead of
// stopping.
struct kin_rule {
    from start;
    std::uint8_t steps;
    std::array<step, 3> path;
    float base;
    except leave_out = except::none;
};

using enum step;
// Rules with the same start stand together, because run handles each such stretch as one block.
// Amounts add up when several rules reach one person: a father who is also the mentor gets 80 and
// 70, each with its own random part. The numbers at the right are rule positions counted from 1.
constexpr kin_rule kin_rules[] = {
    {from::self, 1, {fa}, 80},                           // 1
    {from::self, 2, {fa, fa}, 64},                       // 2
    {from::self, 2, {fa, mo}, 64},
    {from::self, 2, {fa, ma}, 32, except::own_mentor},
    {from::self, 2, {fa, apps}, 48},
    {from::self, 3, {fa, fa, cds}, 24, except::first},
    {from::self, 3, {fa, mo, cds}, 24, except::first},
    {from::self, 1, {mo}, 80},                           // 8
    {from::self, 2, {mo, fa}, 64},
    {from::self, 2, {mo, mo}, 64},
    {from::self, 2, {mo, ma}, 32, except::own_mentor},
    {from::self, 2, {mo, apps}, 48},
    {from::self, 3, {mo, fa, cds}, 24, except::first},
    {from::self, 3, {mo, mo, cds}, 24, except::first},
    {from::self, 1, {ma}, 70},                           // 15
    {from::self, 2, {ma, fa}, 14},
    {from::self, 2, {ma, mo}, 14},
    {from::self, 2, {ma, par}, 56},
    {from::self, 2, {ma, ma}, 28, except::own_mentor},
    {from::self, 2, {ma, apps}, 35},
    {from::self, 2, {ma, cds}, 35},
    {from::self, 3, {ma, fa, cds}, 3.5f, except::first},
    {from::self, 3, {ma, mo, cds}, 3.5f, except::first},
    {from::self, 1, {par}, 80},                          // 24
    {from::self, 2, {par, fa}, 64},
    {from::self, 2, {par, mo}, 64},
    {from::self, 2, {par, ma}, 32},
    {from::self, 2, {par, apps}, 48},
    {from::self, 3, {par, fa, cds}, 24, except::first},
    {from::self, 3, {par, mo, cds}, 24, except::first},
    {from::each_child, 0, {}, 80},                       // 31
    {from::each_child, 1, {par}, 64},
    {from::each_child, 2, {par, fa}, 32},
    {from::each_child, 2, {par, mo}, 32},
    {from::each_child, 2, {par, ma}, 12.8f},
    {from::each_child, 1, {apps}, 8},
    {from::each_child, 1, {cds}, 40},
    {from::each_child, 1, {ma}, 24},
    {from::each_pupil, 0, {}, 60},                       // 39
    {from::each_pupil, 1, {fa}, 36},
    {from::each_pupil, 1, {mo}, 36},
    {from::each_pupil, 1, {par}, 36},
    {from::each_pupil, 1, {apps}, 8},
    {from::each_pupil, 1, {cds}, 24},
    {from::each_fathers_child, 0, {}, 30},               // 45
    {from::each_fathers_child, 1, {par}, 18},
    {from::each_fathers_child, 1, {ma}, 18},
    {from::each_fathers_child, 1, {cds}, 18},
    {from::each_fathers_child, 1, {apps}, 9},
    {from::each_mothers_child, 0, {}, 30},               // 50
    {from::each_mothers_child, 1, {par}, 18},
    {from::each_mothers_child, 1, {ma}, 18},
    {from::each_mothers_child, 1, {cds}, 18},
    {from::each_mothers_child, 1, {apps}, 9},
};
// Catches a row lost or doubled in an edit; a deliberate change of the table must change this
// count too.
static_assert(std::size(kin_rules) == 54);

bool is_set(step s) { return s == cds || s == apps; }

// For single links only: a set step would fall into the default and answer the partner, so follow
// asks is_set first.
int linked(const person& q, step s) {
    switch (s) {
        case fa: return q.fa();
        case mo: return q.mo();
        case ma: return q.ma();
        default: return q.par();
    }
}
// Expects cds or apps. Children are taken from cds, not from cds0.
const ordered_set<int>& members(const person& q, step s) { return s == cds ? q.cds : q.apps; }

class kin_seeder {
public:
    explicit kin_seeder(person& p) : p_(p) {}

    void run() {
        // The rules add to what is already there, so without this a second run would pile its
        // amounts on the first.
        p_.loyalty.clear();
        const std::size_t n = std::size(kin_rules);
        // No step in the loop header: i jumps to the end of each block. The first block covers
        // indexes 0 to 29, all from::self.
        for (std::size_t i = 0; i < n;) {
            std::size_t end = i;
            while (end < n && kin_rules[end].start == kin_rules[i].start) ++end;
            for_each_start(kin_rules[i].start, [&](int s) {
                for (std::size_t k = i; k < end; ++k) follow(kin_rules[k], s, 0, -1);
            });
            i = end;
        }
    }

private:
    template <typename F>
    void for_each_start(from start, F&& fn) {
        // Goes through a parent's children without the seeded person. An unrecorded or unknown
        // parent gives no starts at all.
        auto each_other = [&](int parent_id) {
            if (const person* parent = dns::find_person(parent_id))
                for (int c : parent->cds)
                    if (c != p_.id()) fn(c);
        };
        switch (start) {
            case from::self: fn(p_.id()); break;
            case from::each_child: for (int c : p_.cds) fn(c); break;
            case from::each_pupil: for (int u : p_.apps) fn(u); break;
            // A child of both parents is visited here and again in the next case, so a full
            // sibling collects 30 twice.
            case from::each_fathers_child: each_other(p_.fa()); break;
            case from::each_mothers_child: each_other(p_.mo()); break;
        }
    }

    // Walks the rule's path from id; first is the person the first step reached.
    void follow(const kin_rule& rule, int id, int depth, int first) {
        // With steps 0 the starting person itself is the target. For {fa, fa, cds} with father 10,
        // grandfather 20 and his children 10 and 11, first is 10, so 10 is left out and 11 gets
        // the amount.
        if (depth == rule.steps) {
            give(rule, id, first);
            return;
        }
        // A broken link in mid-path ends this branch quietly; an unknown person at the end of a
        // path is logged in give.
        const person* q = dns::find_person(id);
        if (!q) return;
        const step s = rule.path[depth];
        if (is_set(s)) {
            // Each member continues the path on its own; when the set is the first step, the
            // member itself becomes first.
            for (int m : members(*q, s)) follow(rule, m, depth + 1, depth == 0 ? m : first);
            return;
        }
        const int next = linked(*q, s);
        // -1 means no such relative, and the rule then gives nothing.
        if (next != -1) follow(rule, next, depth + 1, depth == 0 ? next : first);
    }

    void give(const kin_rule& rule, int target, int first) {
        // Paths can lead back to the start: {ma, apps} reaches the seeded person among its
        // mentor's pupils.
        if (target == -1 || target == p_.id()) return;
        if (rule.leave_out == except::first && target == first) return;
        // The own mentor already has a rule with base 70, so sharing a mentor with a relative adds
        // nothing more.
        if (rule.leave_out == except::own_mentor && target == p_.ma()) return;
        if (!dns::persons.contains(target)) {
            platform::log("addp", "setlo0 " + std::to_string(p_.id()) + ": no person " + std::to_string(target));
            return;
        }
        const int r = whole(-10, 9);
        // Base 80 gives 70 to 89. The sum is cut toward zero, so base 3.5 gives -6 to 12 and
        // distant kin can end up disliked.
        const int amount = static_cast<int>(static_cast<float>(r) + rule.base);
        p_.setloyalty(target, p_.getloyalty(target) + amount, true, true);
    }

    person& p_;
};

// ---- feelings editor and consistency pass ----

void write_feelings(int pid) {
    person* p = dns::find_person(pid);
    if (!p) return;
    for (const auto& row : selfview("list/rect/content").children()) {
        // Rows already destroyed can still be among the children and must not be read.
        if (row->destroyed()) continue;
        const std::string& entry = row->at("InputField").text_value();
        const std::optional<int> v = parse_number<int>(entry);
        // A bad entry costs only its own row; the remaining rows are still written.
        if (!v) {
            platform::log("addp", "feelings " + row->text_value() + ": \"" + entry + "\" is not a whole number");
            continue;
        }
        // Typing 0 therefore leaves the stored loyalty as it was. Any other number is written,
        // edited or not.
        if (*v == 0) continue;
        // The row's name carries the id: "bt12" without its first two characters is 12.
        const std::optional<int> id = parse_number<int>(row->name().substr(2));
        if (!id || !dns::persons.contains(*id)) continue;
        p->setloyalty(*id, *v, true, true);
    }
}

// Whether the parent had to be made older.
bool older_parent(const person& child, int parent_id, const char* which) {
    if (!dns::checklive(parent_id)) return false;
    person& parent = dns::person_at(parent_id);
    // At least 18 years apart is enough. For a child of 20, a parent of 38 is left alone and one
    // of 37 becomes 38.
    if (parent.age() > child.age() + 17) return false;
    platform::log("addp", std::to_string(child.id()) + rename(child.id()) + which + std::to_string(parent_id));
    parent.age(child.age() + 18);
    return true;
}

// setlo passes over these ids entirely, so they get no top-up toward person 1 either.
bool keeps_loyalty(int id) { return id == 1 || id == 2 || (id >= 287 && id <= 291); }

}  // namespace

void editfeel() {
    const person* p = dns::find_person(infoid);
    if (!p) return;
    const int pid = p->id();
    open_list();
    platform::ui::view& content = selfview("list/rect/content");
    for (const auto& [id, q] : dns::persons) {
        if (id == pid) continue;
        platform::ui::view& row = platform::ui::instantiate("personedit/feelbt", content);
        // write_feelings takes the id from this name, so the two-letter prefix must stay two
        // letters long.
        row.set_name("bt" + std::to_string(id));
        row.set_scale(1.0f);
        row.set_text(rename(id));
        row.at("InputField").set_text(std::to_string(p->getloyalty(id)));
    }
    // This list's button writes what was typed: it says so (the other lists' button only closes).
    selfview("list/savebt/Text").set_text(text("addp_writefeel"));
    // The click writes to the person the list was opened for, whoever is on the form by then. The
    // rows are read before the list is closed, because the typed numbers exist only in them.
    on_click(selfview("list/savebt"), [pid] {
        write_feelings(pid);
        close_list();
    });
}

int testc() {
    int made_older = 0;
    for (auto& [id, q] : dns::persons) {
        q->cds0 = q->cds;
        // Each correction adds 1, so a parent of 30 whose children of 15 and 20 are met in that
        // order goes to 33, then 38, and counts twice.
        made_older += older_parent(*q, q->fa(), "fa");
        made_older += older_parent(*q, q->mo(), "mo");
    }
    platform::log("addp", "0");
    return made_older;
}

int setpre() {
    // Replaces every prestige, including values typed on the form.
    for (auto& [id, q] : dns::persons) q->pre(age_skill_prestige(*q));
    return static_cast<int>(dns::persons.size());
}

int setlo() {
    const bool has_first = dns::persons.contains(1);
    // The kinship seeding still runs without person 1; only the top-up is dropped.
    if (!has_first) platform::log("addp", "setlo: no person 1, no loyalty toward it");
    int seeded = 0;
    for (auto& [id, q] : dns::persons) {
        if (keeps_loyalty(id)) continue;
        setlo0(*q);
        // Has to follow setlo0, which empties the loyalties first. A person whose kinship already
        // gave a value other than 0 toward person 1 keeps that value.
        if (has_first && q->getloyalty(1) == 0) q->setloyalty(1, whole(20, 39), true, true);
        ++seeded;
    }
    return seeded;
}

// Seeds whomever it is given: the ids to be spared and the top-up toward person 1 are handled in
// setlo alone.
void setlo0(person& p) { kin_seeder(p).run(); }

}  // namespace addp
