/*
 * Checks how pending office orders are weighed and carried out. A test adds people, calls ready(),
 * marks orders on them through tempjob and tempen, then either previews, which fills temployalty,
 * or applies, which changes post, loyalty and histories and clears the marks. The argument of both
 * calls says who acts: -1 the ruler, -2 nobody, otherwise the id of a judging official. A tempjob
 * of 0 dismisses but keeps the rank, -2 takes the rank too, and -1 means no order.
 */
#include "rules/world/office_change.h"

#include <gtest/gtest.h>

#include <string>

#include "fixtures/records.h"
#include "fixtures/scene_stage.h"
#include "fixtures/world_builder.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/names.h"

namespace {

// A ruler of influence 100 and whoever the test adds; the live list is rebuilt before each change. The scene
// shows the tip of an over-mighty official.
class office_change : public ::testing::Test {
protected:
    office_change() : ruler(w.ruler()) {}

    // Call this after adding people and before changing offices. The ruler's 100 is the yardstick
    // for influence: an official with eff 50 feels half of a loyalty shift, one with 100 none.
    void ready() {
        dns::cliveperson(false);
        ruler.eff = 100;
    }
    int loyalty_to_ruler(const person& p) const { return p.getloyalty(ruler.id()); }

    // Must stay declared before ruler, because members are initialised in declaration order and
    // ruler is bound to a person this builder makes.
    world_builder w;
    scene_stage s;
    person& ruler;
};

TEST_F(office_change, TheRulerMovesAnOfficialToAProvinceAndTheDisplacedHolderKeepsHisRank) {
    person& a = w.official(24, 2);   // worth 99
    person& h = w.official(300, 3);  // a local post worth 80
    ready();
    h.eff = 50;
    a.tempjob(300);
    h.tempjob(0);
    h.tempen(a.id());
    // Read before the change, since rejobint follows the current office and the records must hold
    // the old value beside the new one.
    const int old_a = a.rejobint(false);
    const int old_h = h.rejobint(false);

    dns::change_offices(-1);

    EXPECT_EQ(a.job(), 300);
    EXPECT_EQ(a.jobl(), 3);
    EXPECT_EQ(a.pos(), 1);
    EXPECT_EQ(loyalty_to_ruler(a), 30 + 80 - 99);
    EXPECT_EQ(h.job(), 0);
    EXPECT_EQ(h.jobl(), 3);
    // Rank 3 alone is worth 50 against the post's 80, so the loss of 30 is halved to 15 and his
    // loyalty ends at 15.
    EXPECT_EQ(loyalty_to_ruler(h), 30 + (50 - 80) / 2);  // half as moved: half the ruler's influence
    EXPECT_EQ(h.getloyalty(a.id()), -10);                // the grudge of the one pushed out
    EXPECT_TRUE(has_record(ruler, {10, old_a, a.id(), a.rejobint(false)}));
    EXPECT_TRUE(has_record(ruler, {285, old_h, h.id()}));
    EXPECT_TRUE(has_record(a, {466, a.id(), old_a, a.rejobint(false)}));
    EXPECT_TRUE(has_record(h, {466, h.id(), old_h, h.rejobint(false)}));
    EXPECT_EQ(dns::jobp.at(300).items(), std::vector<int>{a.id()});
    EXPECT_TRUE(dns::jobp.at(24).empty());
    for (const person* p : {&a, &h}) {
        // Cleared to -1 and not 0, because 0 is itself an order to dismiss.
        EXPECT_EQ(p->tempjob(), -1);
        EXPECT_EQ(p->tempen(), -1);
        EXPECT_EQ(p->temployalty(), 0);
    }
}

TEST(OfficeChangePreview, WeighsPostRankProvinceAndInfluence) {
    struct row {
        const char* what;
        int job, jobl, t, eff;
        bool troubled;
        int expected;
    };
    for (const row& r : {row{"dismissal keeps the rank", 24, 2, 0, 0, false, 80 - 99},
                         row{"dismissal without rank", 199, 0, 0, 0, false, -30},
                         row{"removal", 24, 2, -2, 0, false, -99},
                         row{"removal of a bare rank", 0, 4, -2, 0, false, -40},
                         row{"a post for a bare rank", 0, 4, 24, 0, false, 99 - 40},
                         row{"a troubled province", 0, 0, 300, 0, true, 80 - 20},
                         row{"half the ruler's influence", 0, 0, 24, 50, false, 49},
                         row{"as mighty as the ruler", 0, 0, 24, 100, false, 0}}) {
        world_builder w;
        person& king = w.ruler();
        person& p = w.official(r.job, r.jobl);
        dns::cliveperson(false);
        king.eff = 100;
        p.eff = r.eff;
        // Set for each row, false included, so a troubled province cannot carry over into the next
        // case.
        dns::flags.set("prov1t1", r.troubled);
        p.tempjob(r.t);
        EXPECT_TRUE(dns::preview_office_changes(-1)) << r.what;
        // At half influence a gain of 99 would be 49.5; the expected 49 shows the fraction is
        // dropped.
        EXPECT_EQ(p.temployalty(), r.expected) << r.what;
        EXPECT_EQ(p.job(), r.job) << r.what;  // only previewed, nothing applied
    }
}

TEST_F(office_change, AnOverMightyOfficialStopsEveryChangeAndAnIneligibleOneIsDropped) {
    person& mighty = w.official(24, 2);
    person& other = w.official(0, 4);
    person& young = w.add(3, 14);
    ready();
    mighty.isbahu = true;
    other.tempjob(37);
    young.tempjob(48);
    mighty.tempjob(0);
    EXPECT_FALSE(dns::preview_office_changes(-1));
    EXPECT_TRUE(s.shown("helps"));
    EXPECT_EQ(s.ui.text_of(s.in_this1("helps/Image/Text")),
              mighty.rejobints(false) + dns::rename(mighty.id()) + dns::af.at("bahu0"));
    // A refused preview leaves the orders standing, so the same ones go through below once the
    // flag is cleared.
    EXPECT_EQ(other.tempjob(), 37);
    EXPECT_EQ(mighty.tempjob(), 0);

    mighty.isbahu = false;
    dns::change_offices(-1);
    EXPECT_EQ(other.job(), 37);
    EXPECT_EQ(young.job(), 0);  // under 15: the change is dropped
    EXPECT_EQ(young.tempjob(), -1);
}

TEST_F(office_change, NobodyActingMovesNoLoyaltyButTheGrudgeAndAJudgeIsNamed) {
    person& a = w.official(0, 4);
    person& out = w.official(37, 2);
    person& judge = w.official(105, 3);
    ready();
    a.tempjob(37);
    out.tempjob(-2);
    out.tempen(a.id());
    const int old_a = a.rejobint(false);
    const int old_out = out.rejobint(false);
    dns::change_offices(-2);
    EXPECT_TRUE(has_record(a, {9, a.id(), old_a, a.rejobint(false)}));
    EXPECT_TRUE(has_record(out, {591, old_out, out.id()}));
    EXPECT_EQ(out.jobl(), 0);
    EXPECT_EQ(loyalty_to_ruler(a), 30);
    EXPECT_EQ(loyalty_to_ruler(out), 30);
    EXPECT_EQ(out.getloyalty(a.id()), -10);
    EXPECT_TRUE(ruler.history.empty());

    // Read afresh, because the first change already gave him post 37.
    const int before = a.rejobint(false);
    a.tempjob(0);  // dismissed by the judge, keeping rank 2
    dns::change_offices(judge.id());
    EXPECT_TRUE(has_record(a, {467, judge.rejobint(false), judge.id(), a.id(), before, a.rejobint(false)}));
    // The shift falls on the judge who acted: rank 2 is worth 80, the lost post 100, so -20, while
    // the ruler's 30 stays.
    EXPECT_EQ(a.getloyalty(judge.id()), 80 - 100);
    EXPECT_EQ(loyalty_to_ruler(a), 30);
}

TEST_F(office_change, APartnerWhoCannotFollowIsLeftBehind) {
    person& a = w.official(0, 4);
    person& partner = w.spouse(a);
    world_builder::hold_post(partner, 24, 2);  // a minister stays at court
    ready();
    a.setloyalty(partner.id(), 40, true, false);
    a.tempjob(2000);
    dns::change_offices(-1);
    EXPECT_EQ(a.pos(), 2);
    EXPECT_EQ(a.isgen(), 1);
    EXPECT_EQ(partner.pos(), 0);
    EXPECT_TRUE(has_record(a, {499, 2, partner.id(), a.rejobint(false), a.id()}));
}

}  // namespace
