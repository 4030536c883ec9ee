// The office, rank and palace-rank setters with their side effects, and the office changes built on them.
#include <algorithm>
#include <array>

#include "platform/random.h"
#include "rules/world/offices.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/kinship.h"
#include "world/person_marks.h"
#include "world/root_requests.h"

namespace {

// Ranks a clan promotion to rank 11 leaves untouched.
constexpr std::array<int, 24> keeps_rank_on_clan11{1,  2,  3,  4,  5,  6,  9,  10, 13, 16, 19, 20,
                                                   21, 22, 23, 24, 80, 82, 83, 84, 90, 92, 93, 94};

// Any rank not listed, 0 included, may be overwritten by changepjob11.
bool keeps_rank(int pjob) {
    return std::find(keeps_rank_on_clan11.begin(), keeps_rank_on_clan11.end(), pjob) != keeps_rank_on_clan11.end();
}

// The first meeting with the ruler on rising into the five highest ranks.
void meet_ruler(person& self, int king) {
    // Set before anything else, because jobl() tests this flag: the meeting then happens once,
    // whatever its outcome.
    self.addflag(mark::met_ruler);
    if (self.meet_ruler_again(king)) return;
    // Without an earlier tie, love starts in about 5% of the cases that pass checkfallin; a
    // findlove() result other than -1 rules it out unless tag 12 is held.
    if (self.checkfallin(king, true) && platform::rand01() < 0.05f &&
        (self.findlove() == -1 || self.tags.contains(12))) {
        self.addhistory({179, self.rejobint(false), self.id(), king});
        self.addlove(king, platform::rand_range(50, 90), false);
        self.addlo(king, platform::rand_range(10, 30), false, true);
    }
}

// Siblings who may resent a rise to a post of the given weight.
void stir_siblings(person& self, int weight) {
    const int king = dns::kingid();
    for (int sid : self.getbros()) {
        person* s = dns::find_person(sid);
        if (!s || !s->live() || s->age() < 18 || s->isrebel() || s->pjob() < 0 || sid == self.id()) continue;
        // Only siblings whose own post weighs less than the new one can resent it; a living
        // partner who is the ruler or holds such a post shields them too.
        if (dns::getjobe(s->job()) >= weight) continue;
        // blacknum acts as a percentage: at 30 about three in ten go on to resent, at 0 or below
        // none do.
        if (platform::rand01() * 100.0f >= static_cast<float>(s->blacknum())) continue;
        if (const person* partner = dns::find_person(s->par()); partner && partner->live())
            if (partner->id() == king || dns::getjobe(partner->job()) >= weight) continue;
        s->addlo0(self.id(), platform::rand_range(-15, -5), true);
        s->addhistory({525, s->rejobint(false), sid, s->resisterrela(self.id()), self.id()});
        dns::addgossip({101, self.id(), sid});
    }
}

void refresh_face_label(int id) {
    if (dns::root0) root::refreshfacejob(id);
}

}  // namespace

// The first matching tie wins: past-life love of 70 or more, then past-life loyalty of 70 or more,
// then having been saved by the ruler. True tells meet_ruler to skip its own roll. king must be a
// real id, since person_at is called on it; jobl() rules out -1 beforehand.
bool person::meet_ruler_again(int king) {
    const int id = this->id();
    person* past = pastlife() != -1 ? dns::find_person(pastlife()) : nullptr;
    if (past && past->getlove(king) > 69 && checkcanlove(king, false)) {
        addhistory({881, rejobint(false), id, king});
        addlove(king, platform::rand_range(70, 90), true);
        addlo0(king, 30, true);
        return true;
    }
    if (past && past->getloyalty(king) >= 70) {
        addhistory({882, rejobint(false), id, king});
        setloyalty(king, past->getloyalty(king), false, true);
        return true;
    }
    if (const auto& saved = dns::person_at(king).didsave; std::find(saved.begin(), saved.end(), id) != saved.end()) {
        reben(king, -3, 0, 0);
        return true;
    }
    return false;
}

void person::jobl(int v) {
    // Compared with the stored value, so this must run before the write below; setting 0 on
    // someone already without rank marks nothing.
    if (v == 0 && ni[slot::jobl] >= 1) addflag(mark::lost_rank);
    ni[slot::jobl] = v;
    const int king = dns::kingid();
    if (v >= 1 && v <= 5 && !flags.contains(mark::met_ruler) && !dns::onedit && king != -1) meet_ruler(*this, king);
    oc(true);
}

void person::job(int v) {
    const int old = ni[slot::job];
    // Siblings are stirred only when both posts have a row and the weight in column 1 rises. The
    // holder index dns::jobp is not updated by this setter; changejob does that itself.
    if (v != 1 && v != old) {
        const auto* to = dns::jobstate.find(dns::rejobstate(v));
        const auto* from = dns::jobstate.find(dns::rejobstate(old));
        if (to && from && (*from)[1] < (*to)[1] && (*to)[0] > 0) stir_siblings(*this, (*to)[1]);
    }
    ni[slot::job] = v;
    refresh_face_label(id());
    oc(true);
}

void person::pjob(int v) {
    if (v < 0 && v != ni[slot::pjob]) addflag(mark::punished_rank);
    ni[slot::pjob] = v;
    refresh_face_label(id());
    oc(true);
}

// j selects the change: 0 takes the post but leaves the rank, -2 takes both, -1 changes neither,
// and another value gives that post with the rank the chart assigns to it.
void person::changejob(int j) {
    const int old = job();
    if (j != -1) {
        // Read before the setters run, so the history can still name the former post.
        const int before = rejobint(false);
        if (j == 0) {
            job(0);
            addhistory({9, id(), before, jobl() >= 1 ? rejobint(false) : 0});
        } else if (j == -2) {
            addhistory({9, id(), before, 0});
            job(0);
            jobl(0);
        } else {
            const int level = dns::getjobl(j);  // a post outside the chart fails before anything changes
            job(j);
            jobl(level);
            addhistory({9, id(), before, rejobint(false)});
        }

        settle_at_post();
    }

    // The erase must come before the add: with j = -1 the old and current post are the same, and
    // the reverse order would drop the holder from the index.
    if (old >= 1)
        if (auto* holders = dns::jobp.find(old)) holders->erase(id());
    if (job() >= 1) dns::jobp.obtain(job()).add(id());
}

void person::settle_at_post() {
    // The family lives where the post is; posts 140-165 and the armies are on the second ladder.
    const int now = job();
    if (now < 200) {
        dns::changefamipos(id(), 0, true);
        isgen(now >= 140 && now <= 165 ? 1 : 0);
    } else if (now < 2000) {
        isgen(0);
        // The hundreds pick the place: post 1350 gives (1350 - 200) / 100 = 11.
        dns::changefamipos(id(), (now - 200) / 100, true);
    } else if (now < 2100) {
        isgen(1);
        dns::changefamipos(id(), 2, true);
    } else if (now < 2200) {
        isgen(1);
        dns::changefamipos(id(), 8, true);
    }
}

void person::changepjob11() {
    pjob(11);
    // A waitm of 1 or more is a betrothal, so only a wedded partner is raised.
    if (person* partner = dns::find_person(par()); partner && partner->live() && partner->waitm() < 1 &&
                                                   !keeps_rank(partner->pjob()))
        partner->pjob(16);
    for (int c : cds)
        if (person* child = dns::find_person(c); child && !keeps_rank(child->pjob())) child->pjob(17);
}

void person::lostjob(int npcid) {
    // The loss is worked out before the post and rank are cleared, as it depends on both: rank 1
    // to 9 without a post reads joblfeel, everything else reads column 2 of the post's chart row.
    const int loss = job() == 0 && jobl() >= 1 && jobl() <= 9 ? dns::joblfeel[static_cast<size_t>(jobl())]
                                                              : dns::chart_row(job())[2];
    job(0);
    jobl(0);
    // The person's feeling drops toward npcid, where -1 stands for the ruler and -2 for nobody.
    if (npcid != -2) addlo(npcid == -1 ? dns::kingid() : npcid, -loss, false, true);
}

void person::lostjobwithmoney(int npcid) {
    // The floor of 10 applies before and after the factor: with eff 0 and a factor of 0.5, 10
    // becomes 5 and is raised to 10 again.
    const long long base = eff * 100LL > 10 ? eff * 100LL : 10;
    int amount = static_cast<int>(dns::getofficecoforuse(7) * static_cast<float>(base));
    if (amount <= 10) amount = 10;
    root::setmoney(root::money() + amount);
    // Recorded before lostjob, which clears the post and rank.
    addhistory({92, rejobint(false), id(), amount});
    lostjob(npcid);
}
