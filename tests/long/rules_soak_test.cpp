// Rules soak: a court of some 1,500 persons made by the game's own generators, then seeded rounds of random
// person and world rules applied to random living persons the way their callers apply them, with the world's
// invariants checked after every round. A rule may fail with game_error only on bad data; any other exception,
// or a broken invariant, is a fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/soak_court.h"
#include "fixtures/text_tables.h"
#include "fixtures/world_builder.h"
#include "platform/error.h"
#include "platform/random.h"
#include "rules/banquets/banquets.h"
#include "rules/world/children.h"
#include "rules/world/harem.h"
#include "rules/world/impostors.h"
#include "rules/world/leaving.h"
#include "rules/world/marriages.h"
#include "rules/world/persons.h"
#include "rules/world/realm.h"
#include "rules/world/swapped_children.h"
#include "world/dns.h"
#include "world/holders.h"

namespace {

using slot = person::slot;
using soak::build_court;
using soak::check_indexes;
using soak::check_records;
using soak::chooser;
using soak::findings;
using soak::living;

// A random living, present person other than the ruler, or nullptr.
person* any_living(chooser& c) {
    // Twenty draws at most, so the search ends even when the picks keep hitting the ruler or
    // someone living() refuses. The result may be nullptr, and a step has to test it before use.
    for (int tries = 0; tries < 20; ++tries) {
        if (person* p = living(c.pick(dns::liveperson)); p && p->id() != dns::kingid()) return p;
    }
    return nullptr;
}

// A random living adult of the given sex code (0: either) other than the ruler, or nullptr.
person* any_adult(chooser& c, int sex) {
    // Each try may itself draw twenty times, so a rare kind of person is still likely to be found.
    // Age 16 counts as adult. The steps below pass 3 or 4 as the sex code, or 0 where either will
    // do.
    for (int tries = 0; tries < 40; ++tries) {
        person* p = any_living(c);
        if (p && p->age() >= 16 && (sex == 0 || p->sex() == sex)) return p;
    }
    return nullptr;
}

// Collects the keys of dns::jobstate. The steps keep the result in function-local statics, so it
// is read once, at the first use, and the later seeds and the second test draw from that same
// list.
std::vector<int> all_posts() {
    std::vector<int> posts;
    for (const auto& [job, state] : dns::jobstate) posts.push_back(job);
    return posts;
}

// ---- the rules, one step each -----------------------------------------------------------------------------

struct soak_state {
    // Seeded with the same number as the platform's generator. The choice of steps and persons
    // comes from here, apart from what the rules draw for themselves.
    chooser c;
    // Stays -1 only until build_court has run. After that it keeps the id of the first ruler for
    // the whole soak, and check_indexes is given this id at the end of each round.
    int ruler = -1;
    std::vector<int> newborns;  // born during the soak, candidates for an exchange
};

using step_fn = std::function<void(soak_state&)>;

struct step_kind {
    // Goes into the trail and the fault texts, and run_soak also picks out "return" and "unmask"
    // by it. Renaming either of those two here alone would let it into the run without reunions.
    const char* name;
    // A share of the sum of all weights, not a percentage. The full table sums to 138, so addlo
    // with 12 comes up about once in 11.5 steps.
    int weight;
    step_fn run;
};

// any_living skips whoever dns::kingid() names at the moment, while this test skips the ruler the
// soak began with. If a rule ever changed the first, the second would still be spared.
void kill(person& p, soak_state& s) {
    if (p.id() == s.ruler) return;
    p.dead(s.c.between(0, 6), true);
}

// A step draws its own persons and returns without effect when they don't meet the rule's
// preconditions; it still counts as a step. The order of the table matters for replay, because the
// weighted roll walks it from the top: moving or inserting an entry gives a seed another course.
std::vector<step_kind> step_kinds() {
    return {
        {"addlo", 12,
         [](soak_state& s) {
             person* p = any_living(s.c);
             // Four times in ten the target is the ruler, otherwise anyone in dns::liveperson,
             // which may again be the ruler or p.
             const int target = s.c.chance(0.4) ? s.ruler : s.c.pick(dns::liveperson);
             if (p && dns::find_person(target)) p->addlo(target, s.c.between(-40, 40), s.c.chance(0.1), s.c.chance(0.5));
         }},
        {"addlo0", 4,
         [](soak_state& s) {
             person* p = any_living(s.c);
             if (p) p->addlo0(s.ruler, s.c.between(-60, 60), s.c.chance(0.5));
         }},
        {"setloyalty", 4,
         [](soak_state& s) {
             person* p = any_living(s.c);
             person* q = any_living(s.c);
             // The two draws are independent, so p and q may be one person here, as in addfamilo.
             // The love and patron steps rule that out.
             if (p && q) p->setloyalty(q->id(), s.c.between(-150, 150), s.c.chance(0.2), s.c.chance(0.5));
         }},
        {"addfamilo", 3,
         [](soak_state& s) {
             person* p = any_living(s.c);
             person* q = any_living(s.c);
             if (p && q) p->addfamilo(q->id(), s.c.between(-30, 30));
         }},
        {"addlove", 10,
         [](soak_state& s) {
             person* p = any_adult(s.c, 0);
             person* q = any_adult(s.c, 0);
             if (p && q && p != q) p->addlove(q->id(), s.c.between(-30, 90), s.c.chance(0.3));
         }},
        {"fallin", 8,
         [](soak_state& s) {
             person* p = any_adult(s.c, 0);
             person* q = any_adult(s.c, 0);
             // Love is added only after checkfallin agrees, and checkilove comes last so that it
             // sees both the new love and a possible cheat. The 75 given here can help lift
             // someone over the 70 that elope asks for.
             if (p && q && p != q && p->checkfallin(q->id(), s.c.chance(0.5))) {
                 p->addlove(q->id(), 75, true);
                 if (s.c.chance(0.3)) p->cheat(s.c.below(2), q->id());
                 p->checkilove();
             }
         }},
        {"patron", 5,
         [](soak_state& s) {
             person* p = any_living(s.c);
             person* q = any_living(s.c);
             // Both calls below index this list with below(6), so its length and those two numbers
             // must change together.
             const int reasons[] = {-4, -3, -2, -1, 13, 2};
             if (p && q && p != q) {
                 if (s.c.chance(0.2))
                     p->refakeben(q->id(), reasons[s.c.below(6)], 0, 0);
                 else
                     p->reben(q->id(), reasons[s.c.below(6)], 0, 0);
             }
         }},
        {"influence", 6,
         [](soak_state& s) {
             person* p = any_living(s.c);
             if (!p) return;
             // The resets come before the new tie and getfbahu after it, so the last call works on
             // a state that already includes fawn or famiban. Without a usable q it runs on the
             // reset state alone.
             p->reseteff();
             p->resetbahu();
             person* q = any_living(s.c);
             if (q && q != p) {
                 if (s.c.chance(0.5))
                     p->fawn(q->id());
                 else
                     p->famiban(q->id(), s.c.chance(0.5));
             }
             p->getfbahu(0);
         }},
        {"changejob", 6,
         [](soak_state& s) {
             person* p = any_adult(s.c, 0);
             if (!p) return;
             static const std::vector<int> posts = all_posts();
             int j = s.c.pick(posts);
             // Post 1 is not handed out by this step, and newcomer skips it too. A drawn 1 becomes
             // 0, and the next line may still turn that, like any other draw, into 0 or -2.
             if (j == 1) j = 0;
             if (s.c.chance(0.15)) j = s.c.chance(0.5) ? 0 : -2;
             p->changejob(j);
         }},
        {"jobl", 4,
         [](soak_state& s) {
             if (person* p = any_adult(s.c, 0)) p->jobl(s.c.between(0, 9));
         }},
        {"lostjob", 3,
         [](soak_state& s) {
             person* p = any_living(s.c);
             // Codes below 2, the negative ones included, are treated as having no post to lose.
             if (!p || p->job() < 2) return;
             if (s.c.chance(0.5))
                 p->lostjob(s.c.chance(0.5) ? -1 : -2);
             else
                 p->lostjobwithmoney(-1);
         }},
        {"pjob", 3,
         [](soak_state& s) {
             person* p = any_living(s.c);
             if (!p) return;
             // The index runs over the first nine entries of hougongpjob, here and in harem, so
             // the table must not become shorter than that.
             if (p->ishougong())
                 p->pjob(dns::hougongpjob[static_cast<size_t>(s.c.below(9))]);
             else if (s.c.chance(0.3))
                 p->changepjob11();
         }},
        {"harem", 2,
         [](soak_state& s) {
             person* p = any_adult(s.c, 4);
             if (p && p->age() < 35 && p->canmarry(true) && !p->ishougong())
                 dns::takewife0(dns::hougongpjob[static_cast<size_t>(s.c.below(9))], p->id());
         }},
        {"mentor", 3,
         [](soak_state& s) {
             person* p = any_living(s.c);
             person* q = any_adult(s.c, 0);
             // The pupil may be of any age but the other must be an adult, and nobody is paired
             // with himself. The four cases are equally likely.
             if (!p || !q || p == q) return;
             switch (s.c.below(4)) {
             case 0: p->setma(q->id()); break;
             case 1: p->setmaster(q->id()); break;
             case 2: p->dmaster(); break;
             default: p->setfr(s.c.below(2), q->id()); p->clearfr();
             }
         }},
        {"betroth", 6,
         [](soak_state& s) {
             person* m = any_adult(s.c, 3);
             person* w = any_adult(s.c, 4);
             // Each must be free to marry on their own account, and then the pair must be allowed
             // together, before premarry links them.
             if (m && w && m->canmarry(true) && w->canmarry(true) && m->checkcanlove(w->id(), true))
                 dns::premarry(m->id(), w->id(), true);
         }},
        {"wedding", 6,
         [](soak_state& s) {
             person* p = any_adult(s.c, 0);
             // A waitm of 1 or more marks a betrothal not yet fulfilled. The breakup step uses the
             // same test to choose breakpremarry over breakmarry.
             if (!p || p->waitm() < 1) return;
             // The partner may have died or gone since the betrothal. Then no wedding is held and
             // the betrothal is left as it stands.
             person* q = living(p->par());
             if (!q) return;
             if (s.c.chance(0.5))
                 dns::cmarry(p->id(), q->id(), s.c.below(2));
             else
                 dns::marry(p->id(), q->id(), 0, s.c.chance(0.5));
         }},
        {"breakup", 4,
         [](soak_state& s) {
             person* p = any_adult(s.c, 0);
             if (!p || p->par() == -1) return;
             if (p->waitm() >= 1)
                 p->breakpremarry(s.c.chance(0.5));
             else
                 p->breakmarry(s.c.chance(0.5));
         }},
        {"pregnancy", 6,
         [](soak_state& s) {
             person* w = any_adult(s.c, 4);
             // The size limit is applied here, at conception, because the birth step has no such
             // test. Age 45 itself is still accepted.
             if (!w || w->age() > 45 || w->checkpreg(true) ||
                 static_cast<int>(dns::liveperson.size()) >= dns::peoplemax)
                 return;
             person* m = living(w->par());
             // The partner is the usual choice. Without a living one, or one time in five anyway,
             // a random adult of sex code 3 is taken, so children from outside a marriage occur
             // too.
             if (!m || s.c.chance(0.2)) m = any_adult(s.c, 3);
             if (m) dns::getpreg(*m, *w, s.c.chance(0.8) ? 0 : 1);
         }},
        {"birth", 6,
         [](soak_state& s) {
             // Few of those drawn are pregnant, so up to thirty are tried. The first who is ends
             // the step, with the pregnancy lost one time in ten and a birth otherwise.
             for (int tries = 0; tries < 30; ++tries) {
                 person* w = any_living(s.c);
                 if (!w || !w->checkpreg(false)) continue;
                 if (s.c.chance(0.1)) {
                     w->dispreg(true);
                     return;
                 }
                 const int child = w->birth0(s.c.chance(0.5) ? -1 : s.c.between(3, 4));
                 // A result of -1 means there is no child to remember for the swap step.
                 if (child != -1) s.newborns.push_back(child);
                 return;
             }
         }},
        {"swap", 1,
         [](soak_state& s) {
             // Takes the two latest births and then empties the list, whether or not they can be
             // swapped. With newborns 5, 8 and 9, a is 9, b is 8, and 5 is dropped as a candidate.
             if (s.newborns.size() < 2) return;
             const int a = s.newborns[s.newborns.size() - 1];
             const int b = s.newborns[s.newborns.size() - 2];
             s.newborns.clear();
             if (a != b && living(a) && living(b)) dns::changechild(a, b);
             person* p0 = living(a);
             person* p1 = living(b);
             if (p0 && p1 && s.c.chance(0.5)) {
                 // The reveal years later, with nobody going back.
                 dns::childchange0(*p0, *p1, false);
                 // Each stage is done for both children before the next one starts: childchange0
                 // both ways, childchange1 both ways, the ranks, then childchange2 both ways. Keep
                 // the stages together if one is added.
                 dns::childchange0(*p1, *p0, false);
                 dns::childchange1(*p0, *p1, false, false);
                 dns::childchange1(*p1, *p0, false, false);
                 dns::changechildpjob(*p0);
                 dns::changechildpjob(*p1);
                 dns::childchange2(*p0, *p1);
                 dns::childchange2(*p1, *p0);
             }
         }},
        {"birthday", 4,
         [](soak_state& s) {
             if (person* p = any_living(s.c)) p->birthday();
         }},
        {"punish", 2,
         [](soak_state& s) {
             person* p = any_living(s.c);
             if (p) p->punish(s.c.between(1, 16), s.c.chance(0.7) ? -1 : -2, s.c.chance(0.5) ? -1 : s.c.below(10));
         }},
        {"death", 1,
         [](soak_state& s) {
             if (person* p = any_living(s.c)) kill(*p, s);
         }},
        {"banquet-death", 1,
         [](soak_state& s) {
             // While the flag is set, deaths can be put off into root::waitfordead. They are
             // carried out below, once the flag is down again.
             root::onparty = true;
             for (int i = s.c.between(1, 3); i > 0; --i)
                 if (person* p = any_living(s.c)) kill(*p, s);
             root::onparty = false;
             std::vector<int> queued;
             // The swap empties the shared queue before the loop, so dead() can't change the
             // vector being walked and no id is left over for the next banquet.
             queued.swap(root::waitfordead);
             for (int id : queued) dns::person_at(id).dead(99, true);
         }},
        {"mourning", 2,
         [](soak_state& s) {
             person* p = any_living(s.c);
             if (!p) return;
             // Uses find_person rather than living(), since the one mourned must be dead. The
             // first id is passed with code 1 and the second with 2; an id without a record is
             // skipped.
             for (int parent : {p->fa(), p->mo()})
                 if (person* d = dns::find_person(parent); d && !d->live()) p->deadhis(parent == p->fa() ? 1 : 2, parent);
         }},
        {"lostmemory", 2,
         [](soak_state& s) {
             person* p = any_living(s.c);
             if (!p) return;
             // Tag 20 marks lost memory, so this step toggles it: whoever has the tag recovers,
             // anyone else loses their memory.
             if (p->tags.contains(20))
                 p->recovermemory();
             else
                 p->lostmemory();
         }},
        {"recover", 2,
         [](soak_state& s) {
             // Searches for someone with tag 20. The toggle above would meet such a person only by
             // luck, and amnesia would pile up over the rounds.
             for (int tries = 0; tries < 30; ++tries)
                 if (person* p = any_living(s.c); p && p->tags.contains(20)) {
                     p->recovermemory();
                     return;
                 }
         }},
        {"fake", 1,
         [](soak_state& s) {
             person* p = any_adult(s.c, 0);
             person* t = any_adult(s.c, 0);
             // Flag 28 marks someone already posing as another, who can't take a second identity.
             // The target must also have an entry in personsface.
             if (!p || !t || p == t || p->flags.contains(28) || !dns::personsface.contains(t->id())) return;
             p->fakeid(t->id());
             p->setfake(t->id());
         }},
        {"unmask", 2,
         [](soak_state& s) {
             for (int tries = 0; tries < 40; ++tries) {
                 person* p0 = any_living(s.c);
                 if (!p0 || !p0->flags.contains(28) || p0->fakeid2() == -1) continue;
                 person* pfake = dns::find_person(p0->fakeid());
                 if (!pfake) return;
                 // A third record is made, with the impostor's sex and age, for replacefake to
                 // use. p0 and pfake stay usable across this call because dns::persons holds its
                 // records through owning pointers, so adding one doesn't move the others.
                 const int now = dns::creatperson(p0->sex(), 0, p0->age());
                 dns::replacefake(*p0, *pfake, dns::person_at(now));
                 // The flag comes off last. From then on fake may choose p0 again, and unmask
                 // passes over him.
                 p0->removeflag(28);
                 return;
             }
         }},
        {"leave", 3,
         [](soak_state& s) {
             person* p = any_adult(s.c, 0);
             if (p && p->canmove(false)) dns::leaveperson0(p->id(), s.c.chance(0.5) ? -1 : s.c.below(10));
         }},
        {"return", 2,
         [](soak_state& s) {
             // A record continued after leaving merges back into the former one.
             for (int tries = 0; tries < 40; ++tries) {
                 person* now = any_living(s.c);
                 if (!now || now->oid() == -1) continue;
                 person* old = dns::find_person(now->oid());
                 // The two records must point at each other. If record 900 has oid 40, record 40
                 // must have nid 900; otherwise the step ends without a merge.
                 if (!old || old == now || old->nid() != now->id()) return;
                 // The former record is made living and present before setreturn merges the later
                 // one into it.
                 old->live(true);
                 old->leave(false);
                 old->setreturn(now->id(), s.c.chance(0.5));
                 return;
             }
         }},
        {"recognise", 2,
         [](soak_state& s) {
             for (int tries = 0; tries < 40; ++tries) {
                 person* p1 = any_living(s.c);
                 if (!p1 || p1->oid() == -1) continue;
                 person* p0 = dns::find_person(p1->oid());
                 person* p2 = any_adult(s.c, 0);
                 // Unlike return, this doesn't ask that the former record point back. It only
                 // keeps p1 from being his own former record or the one who recognises him.
                 if (p0 && p2 && p0 != p1 && p2 != p1) dns::findlostmemoryp(*p2, *p1, *p0);
                 return;
             }
         }},
        {"elope", 2,
         [](soak_state& s) {
             person* p = any_adult(s.c, 0);
             if (!p) return;
             const int lover = p->findlove();
             person* q = living(lover);
             // The feeling must be returned: q is the one p's findlove names, and q's own love for
             // p must reach 70 before checkcanelop is asked.
             if (q && q != p && q->getlove(p->id()) >= 70 && p->checkcanelop(q->id())) dns::elop(p->id(), q->id());
         }},
        {"battle", 2,
         [](soak_state& s) {
             // The armies live under keys of the soak's own, set afresh for each battle. The third
             // force is zero seven times in ten.
             dns::ints.set("soakarmy", s.c.between(0, 50000));
             dns::ints.set("soakfoe", s.c.between(0, 50000));
             dns::cwar(s.c.between(0, 5000), s.c.between(0, 5000), s.c.chance(0.3) ? s.c.between(0, 2000) : 0,
                       "soakarmy", "soakfoe", "soakally");
             // The results of these three are dropped. They are called to see that they work out
             // without an exception after a war.
             dns::getkingdompow(s.c.below(2));
             dns::getarmypow(s.c.below(2));
             dns::getrarmypow(s.c.below(2));
         }},
        {"newcomer", 6,
         [](soak_state& s) {
             // The month brings newcomers and fills vacant posts while the court is below its size.
             if (static_cast<int>(dns::liveperson.size()) >= dns::peoplemax) return;
             if (s.c.chance(0.7)) {
                 dns::creatranperson(s.c.below(10));
             } else {
                 static const std::vector<int> posts = all_posts();
                 const int job = s.c.pick(posts);
                 // A post is filled only while nobody holds it, so this branch often does nothing.
                 if (job != 1 && !dns::jobcontain(job)) dns::creatpersonjob(job, 0);
             }
         }},
        {"rebuild", 2, [](soak_state&) { dns::cliveperson(true); }},
    };
}

struct soak_result {
    long steps = 0;
    // Refusals are counted and printed but don't fail the test; only faults do.
    long game_errors = 0;
    std::vector<std::string> faults;
};

// Plays one seed from an empty world to the final tally. Both generators are seeded before the
// court is built, so the same arguments should replay the same course. A fault is collected rather
// than thrown, and the caller reports it.
soak_result run_soak(unsigned seed, int persons, int rounds, int steps_per_round, bool with_reunions) {
    soak_result result;
    world_builder world;
    load_text_tables();
    platform::seed_random(seed);
    soak_state s{chooser(seed), -1, {}};
    build_court(s.c, persons);
    s.ruler = dns::kingid();

    std::vector<step_kind> kinds = step_kinds();
    // Only return and unmask are taken out; recognise stays in both runs. The weights are summed
    // after this, so the roll covers just what is left: 134 instead of 138.
    if (!with_reunions)
        std::erase_if(kinds, [](const step_kind& k) {
            return std::string(k.name) == "return" || std::string(k.name) == "unmask";
        });
    int total_weight = 0;
    for (const auto& k : kinds) total_weight += k.weight;
    // VYR_SOAK_EACH_STEP=1 checks the records after every step, to name the rule that broke one.
    const bool check_each_step = std::getenv("VYR_SOAK_EACH_STEP") != nullptr;

    // No new round starts once twenty faults are collected, since a broken world would repeat the
    // same ones.
    for (int round = 0; round < rounds && result.faults.size() < 20; ++round) {
        std::vector<std::string> trail;
        for (int step = 0; step < steps_per_round; ++step) {
            int roll = s.c.below(total_weight);
            const step_kind* kind = &kinds.front();
            // Takes each weight off the roll until it fits. A roll of 13 is not below addlo's 12,
            // so 1 remains; that is below addlo0's 4, and addlo0 runs.
            for (const auto& k : kinds) {
                if (roll < k.weight) {
                    kind = &k;
                    break;
                }
                roll -= k.weight;
            }
            // Noted before the rule runs, so that a step that throws is in the trail too and the
            // handler can add its message to this last entry.
            trail.push_back(kind->name);
            ++result.steps;
            try {
                kind->run(s);
            } catch (const game_error& e) {
                ++result.game_errors;
                trail.back() += std::string(" (game_error: ") + e.what() + ")";
            } catch (const std::exception& e) {
                // The round goes on after a fault. Whatever the rule left half done is then judged
                // by the checks at the end of the round.
                result.faults.push_back("round " + std::to_string(round) + " step " + kind->name +
                                        " threw: " + e.what());
            }
            // A banquet step that throws would leave the flag set, and every later death would be
            // treated as one at a party.
            root::onparty = false;
            if (check_each_step) {
                findings f;
                check_records(f);
                for (const auto& line : f.lines)
                    result.faults.push_back("round " + std::to_string(round) + " after " + kind->name + ": " + line);
                // Later steps would only repeat the same broken record, so the run ends here,
                // without the tally.
                if (!f.lines.empty()) return result;
            }
        }
        findings f;
        // The records are checked just as the rules left them. Only then is the living list
        // rebuilt, and the indexes are checked against that fresh state.
        check_records(f);
        dns::cliveperson(true);
        check_indexes(f, s.ruler);
        for (const auto& line : f.lines) result.faults.push_back("round " + std::to_string(round) + ": " + line);
        // The trail is printed only for findings of these checks; an exception alone has already
        // named its round and step.
        if (!f.lines.empty()) {
            std::string steps;
            for (const auto& t : trail) steps += t + ", ";
            result.faults.push_back("round " + std::to_string(round) + " steps: " + steps);
        }
    }
    // The tally shows whether the soak reached the states it is meant to test. The groups overlap:
    // a dead person who had left counts in both, and impostors are counted dead or alive.
    int dead = 0, married = 0, amnesiac = 0, impostors = 0, left = 0, pregnant = 0;
    for (const auto& [id, owned] : dns::persons) {
        const person& p = *owned;
        if (!p.live()) ++dead;
        if (p.leave()) ++left;
        if (p.live() && p.ismarried(false)) ++married;
        if (p.live() && p.tags.contains(20)) ++amnesiac;
        if (p.flags.contains(28)) ++impostors;
        if (p.live() && p.checkpreg(false)) ++pregnant;
    }
    std::printf("records %zu, dead %d, left %d, married %d, amnesiac %d, imposture %d, pregnant %d, history %zu\n",
                dns::persons.size(), dead, left, married, amnesiac, impostors, pregnant, dns::allhistory.size());
    return result;
}

void soak_seeds(bool with_reunions) {
    // Fixed seeds make a failure repeatable. Each plays 100 rounds of 300 steps, 30,000 in all
    // unless faults end it early.
    for (unsigned seed : {20261u, 7u, 1234567u}) {
        const soak_result r = run_soak(seed, 1500, 100, 300, with_reunions);
        SCOPED_TRACE("seed " + std::to_string(seed));
        EXPECT_GT(r.steps, 0);
        for (const auto& line : r.faults) ADD_FAILURE() << line;
        std::printf("seed %u: %ld steps, %ld game_error, %zu faults\n", seed, r.steps, r.game_errors,
                    r.faults.size());
    }
}

TEST(RulesSoak, ACourtOfFifteenHundredKeepsItsInvariantsThroughSeededRounds) { soak_seeds(false); }

// With records merging back as the month's returns, searches and recognitions merge them (a return, an unmasked
// impostor, a recognition): every merge must leave the partner links mutual.
TEST(RulesSoak, WithRecordsMergingBackToo) { soak_seeds(true); }

}  // namespace
