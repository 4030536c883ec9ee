/*
 * Carries the pending posts of person::tempjob into effect in two passes. In tempjob -1 means no
 * change, -2 the loss of post and rank, 0 the loss of the post alone, and any other value the new
 * post. The preview weighs the changes into temployalty; the apply pass writes all posts first and
 * turns those sums into stored loyalty afterwards. Apply checks neither eligibility nor
 * over-mighty holders, so the preview has to run first and return true.
 */
#include "rules/world/office_change.h"

#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/scale.h"
#include "rules/world/offices.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/kinship.h"
#include "world/names.h"
#include "world/person.h"
#include "world/root_requests.h"

namespace dns {
namespace {

// What a post is worth to its holder; 0 for a code outside the chart.
int post_value(int job) {
    const auto* row = dns::jobstate.find(dns::rejobstate(job));
    return row ? (*row)[2] : 0;
}

// What a bare rank is worth to its holder.
int rank_feel(int rank) { return checked_at(dns::joblfeel, rank, "rank"); }

// The figure a pending change t means to p, before influence and the actor.
int change_figure(const person& p, int t) {
    // A rank counts only while no post is held, since a post's value replaces it. With a post
    // worth 40 and a rank worth 15, t = 0 gives 15 - 40 = -25, while t = -2 gives -40 because the
    // rank goes too.
    const int job = p.job();
    const int rank = p.jobl();
    int f = 0;
    if (t == 0 && rank != 0)
        f = rank_feel(rank) - post_value(job);
    else if (t == -2)
        f = job == 0 && rank != 0 ? -rank_feel(rank) : -post_value(job);
    else
        f = job == 0 && rank != 0 ? post_value(t) - rank_feel(rank) : post_value(t) - post_value(job);
    // A troubled province makes its local posts less welcome.
    if (t >= 300 && t <= 1199 && dns::flags["prov" + std::to_string(t / 100 - 2) + "t1"]) f -= 20;
    return f;
}

// The one whose loyalty the changes move: the ruler, or the acting person.
int loyalty_target(int npcid) { return npcid == -1 ? dns::kingid() : npcid; }

void write_histories(person& p, int npcid, int old, int t) {
    const int id = p.id();
    person* ruler = dns::find_person(dns::kingid());
    const int actor_title = npcid >= 0 ? dns::person_at(npcid).rejobint(false) : 0;
    if (t == -2) {
        if (npcid == -2) {
            p.addhistory({591, old, id});
        } else if (npcid == -1) {
            if (ruler) ruler->addhistory({284, old, id});
            p.addhistory({466, id, old, 0});
        } else {
            p.addhistory({467, actor_title, npcid, id, old, 0});
        }
        return;
    }
    // Read from the person, so the setters must have run before this call; old has to be taken by
    // the caller beforehand.
    const int now = p.rejobint(false);
    if (npcid == -2) {
        p.addhistory({9, id, old, now});
    } else if (npcid == -1) {
        if (ruler) ruler->addhistory(p.job() != 0 ? std::vector<int>{10, old, id, now} : std::vector<int>{285, old, id});
        p.addhistory({466, id, old, p.job() == 0 && p.jobl() == 0 ? 0 : now});
    } else {
        p.addhistory({467, actor_title, npcid, id, old, now});
    }
}

// The move to the new post's place; a partner who cannot follow is recorded as left behind or waiting there.
void move_to_post(person& p) {
    const int before = p.pos();
    p.settle_at_post();
    const int after = p.pos();
    if (after == before) return;
    const int partner_id = p.par();
    if (!dns::checklive(partner_id) || p.getloyalty(partner_id) < 1) return;
    const person& partner = dns::person_at(partner_id);
    if (partner.canmove(false)) return;
    if (partner.pos() == before)
        p.addhistory({499, after, partner_id, p.rejobint(false), p.id()});
    else if (partner.pos() == after)
        p.addhistory({500, after, partner_id, p.rejobint(false), p.id()});
}

}  // namespace

bool preview_office_changes(int npcid) {
    // Zeroed for everyone first, or a second preview would add to the sums of the one before.
    for (int id : dns::liveperson) dns::person_at(id).temployalty(0);

    const person* ruler = dns::find_person(dns::kingid());
    // At least 1, so that the division below holds without a ruler or with one of no influence.
    const float ruler_eff = ruler && ruler->eff > 1 ? static_cast<float>(ruler->eff) : 1.0f;
    for (int id : dns::liveperson) {
        if (!dns::checklive(id)) continue;
        person& p = dns::person_at(id);
        if (p.tempjob() == -1 || p.tempjob() == p.job()) continue;
        if (p.bahu()) {
            root::showtip(p.rejobints(false) + dns::rename(id) + dns::af.at("bahu0"), "");
            return false;
        }
        if (!dns::cansetjob(id)) p.tempjob(-1);
        const int f = change_figure(p, p.tempjob());
        if (npcid == -2) continue;
        const int target = loyalty_target(npcid);
        if (target == -1) continue;
        // The more influential the person is beside the ruler, the less the change counts: 30
        // against 120 gives 0.75, so a figure of -20 becomes -15, and at equal influence or above
        // it becomes 0.
        float factor = 1.0f - static_cast<float>(p.eff) / ruler_eff;
        if (factor <= 0.0f) factor = 0.0f;
        p.addlo(target, scale_int(f, factor), true, npcid != -1);
    }
    return true;
}

void apply_office_changes(int npcid) {
    for (int id : dns::liveperson) {
        person& p = dns::person_at(id);
        const int t = p.tempjob();
        if (t == -1) continue;
        const int old = p.rejobint(false);
        if (t == -2) {
            write_histories(p, npcid, old, t);
            p.job(0);
            p.jobl(0);
        } else {
            p.job(t);
            // t = 0 leaves the rank in place, so the person goes on as a holder of a bare rank;
            // any other post brings its chart level.
            if (t != 0) p.jobl(dns::chart_row(t)[0]);
            write_histories(p, npcid, old, t);
        }
        p.tempjob(-1);
        move_to_post(p);
    }

    // With npcid -2 the target is -2, not -1, so the test below lets it through; setloyalty stays
    // uncalled only because the preview left every temployalty at 0.
    const int target = loyalty_target(npcid);
    const int king = dns::kingid();
    for (int id : dns::liveperson) {
        person& p = dns::person_at(id);
        if (target != -1 && id != king && id != target && dns::checklive(id) && p.temployalty() != 0)
            p.setloyalty(target, p.getloyalty(target) + p.temployalty(), false, false);
    }
    for (int id : dns::liveperson) {
        person& p = dns::person_at(id);
        p.temployalty(0);
        if (p.tempen() != -1) {
            // Pushed out of a full post: a grudge against the one who took the seat.
            if (dns::find_person(p.tempen())) p.addlo(p.tempen(), -10, false, false);
            p.tempen(-1);
        }
    }

    dns::cjobnum();
}

void change_offices(int npcid) {
    if (!preview_office_changes(npcid)) return;
    apply_office_changes(npcid);
    root::offices_changed();
}

}  // namespace dns
