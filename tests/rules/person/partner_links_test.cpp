// After records merge back, partner links are mutual or cleared on both sides.
#include <gtest/gtest.h>

#include "fixtures/identity.h"
#include "fixtures/partners.h"
#include "fixtures/world_builder.h"
#include "platform/random.h"
#include "rules/world/impostors.h"
#include "world/dns.h"
#include "world/holders.h"

namespace {

// Every living person's partner, when living and not the ruler, names that person back.
void expect_mutual_partners() {
    const int king = dns::kingid();
    for (const auto& [id, owned] : dns::persons) {
        const person& p = *owned;
        if (!p.live() || p.par() == -1) continue;
        const person* q = dns::find_person(p.par());
        if (!q || !q->live() || q->id() == king) continue;
        EXPECT_EQ(q->par(), id) << "person " << id << " names " << q->id();
    }
}

// S continues, X is absorbed; a woman of the court to be their partner.
class MergedPartners : public ::testing::Test {
protected:
    void SetUp() override { platform::seed_random(3); }
    world_builder w;
    person& king = w.ruler();
    person& s = w.add(3, 30);
    person& x = w.add(3, 31);
    person& p = w.add(4, 30);
};

TEST_F(MergedPartners, AReturnDoesNotTakeAPartnerWhoNamesSomeoneElse) {
    person& z = w.add(3, 33);
    wed(p, z);
    x.par(p.id());  // a stale link of the absorbed record
    s.setreturn(x.id(), false);
    EXPECT_EQ(s.par(), -1);
    EXPECT_EQ(s.waitm(), 0);
    EXPECT_EQ(p.par(), z.id());
    expect_mutual_partners();
}

TEST_F(MergedPartners, AReturnKeepsAPartnerWhoNamedTheAbsorbedRecord) {
    wed(x, p, 5);
    s.setreturn(x.id(), false);
    EXPECT_EQ(s.par(), p.id());
    EXPECT_EQ(p.par(), s.id());
    EXPECT_EQ(s.waitm(), 5);
    expect_mutual_partners();
}

TEST_F(MergedPartners, AStaleLinkToTheContinuingRecordIsClearedOnItsSide) {
    person& old = w.add(4, 30);
    wed(x, p);
    old.par(s.id());  // a former partner who still names S
    old.waitm(0);
    s.setreturn(x.id(), false);
    EXPECT_EQ(s.par(), p.id());
    EXPECT_EQ(old.par(), -1);
    expect_mutual_partners();
}

// The impostor's betrothed of the stolen life: the betrothal may pass to the owner's restored record, which is
// retired under the owner's id at the end. No one living is left naming the retired record.
TEST(MergedPartnersOfAnImposture, AnUnmaskingLeavesNoLivingPartnerOfTheRetiredRecord) {
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE(seed);
        ready_for_new_persons(seed);
        world_builder w;
        w.ruler();
        person& owner = w.add(3, 30);
        person& impostor = w.add(3, 35);
        person& now = w.add(3, 31);
        person& old_betrothed = w.add(4, 28);
        person& betrothed = w.add(4, 26);
        wed(owner, old_betrothed, 10);  // the snapshot keeps this betrothal
        give_face(impostor.id(), 10);
        owner.setfake(impostor.id());
        owner.fakeid(impostor.id());
        owner.addhistory({571, owner.id(), impostor.id()});
        old_betrothed.par(-1);
        wed(owner, betrothed, 8);  // the impostor's betrothal under the stolen name
        dns::replacefake(owner, impostor, now);
        owner.removeflag(28);
        for (const auto& [id, p] : dns::persons)
            if (p->live()) { EXPECT_NE(p->par(), owner.id()) << "person " << id; }
        expect_mutual_partners();
    }
}

}  // namespace
