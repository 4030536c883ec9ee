// Taking a person into the ruler's inner palace.
#include "rules/world/harem.h"

#include "platform/random.h"
#include "rules/justice/pending_petitions.h"
#include "rules/world/palace.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/kinship.h"

namespace {

// Prestige a new consort gains by rank.
float rank_prestige(int pjob) {
    switch (pjob) {
        case 1: return 30.0f;
        case 2:
        case 3:
        case 4: return 15.0f;
        case 19: return 10.0f;
        case 6: return 5.0f;
        default: return 0.0f;
    }
}

}  // namespace

namespace dns {

// The history records are written before the partner, rank and job are overwritten below, because
// rejobint is read from the state s is leaving.
void takewife0(int type, int pid) {
    person& s = person_at(pid);
    person& ruler = person_at(kingid());
    const int king = ruler.id();
    ruler.addhistory({249, s.rejobint(false), pid, type});

    // A consort's partner is already the ruler: only another partner is left behind.
    if (s.par() != king && checklive(s.par())) {
        person& former = person_at(s.par());
        former.unlink_partner();
        former.addlo(king, -30, false, true);
        const std::vector<int> record{244, former.rejobint(false), former.id(), s.rejobint(false), pid};
        former.addhistory(record);
        s.addhistory(record);
    }
    // An attendant pays 40 prestige here and gets the rank's gain further down: taken in at rank
    // 1, the two steps are -40 and +30.
    if (s.job() == 9) {
        s.addhistory({208, pid});
        s.pre(s.pre() - 40.0f);
        ruler.pre(ruler.pre() - 5.0f);
    }
    for (int id : liveperson) {
        person& p = person_at(id);
        if (p.fr0() == pid) p.fr0(-1);
        if (p.fr1() == pid) p.fr1(-1);
    }
    // Runs before s gets its new partner and rank. A consort whose love for the ruler is still 70
    // or more may also gain blacknum.
    for (int c : getallwife()) {
        person& consort = person_at(c);
        consort.addlo(king, -platform::rand_range(0, 3), false, true);
        if (consort.getlove(king) >= 70) consort.blacknum(consort.blacknum() + platform::rand_range(0, 5));
    }

    // Only s is linked to the ruler here; the ruler's own par stays as it was, since that may name
    // another consort.
    s.par(king);
    s.pjob(type);
    s.job(0);
    s.jobl(0);
    s.waitm(0);
    changefamipos(pid, 0, true);
    s.pre(s.pre() + rank_prestige(type));

    cjobnum();
    cpjobnum();
    root::clearapply3();
}

}  // namespace dns
