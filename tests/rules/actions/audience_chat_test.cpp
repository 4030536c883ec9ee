#include "rules/actions/audience_chat.h"

#include "action_world.h"
#include "fixtures/records.h"
#include "fixtures/steady_random.h"

namespace {

class audience_chat : public action_world {};

// A plea is priced by the accused's influence (twenty times in a grave case), recorded on the three, and once
// taken frees the accused of every case and fills the treasury.
TEST_F(audience_chat, APleaIsPricedRecordedAndTakingItDropsTheCases) {
    steady_random draws({});
    person& p = courtier();
    p.cha(1);
    person& q = w.add(3, 40);
    q.eff = 60;
    p.pleadid(q.id());
    accuse(q);
    dns::cases[1].push_back({0, 1, 0, q.id()});
    dns::cliveperson(false);
    const actions::talk_result r = actions::talk(p.id());
    ASSERT_EQ(r.kind, actions::talk_kind::plea);
    EXPECT_EQ(r.plead_for, q.id());
    EXPECT_EQ(r.sum, 1200);
    EXPECT_EQ(p.pleadid(), -1);
    const std::vector<int> record{835, p.rejobint(false), p.id(), q.rejobint(false), q.id()};
    for (const person* to : {&p, &q, &ruler}) EXPECT_TRUE(has_record(*to, record));

    root::setmoney(500);
    actions::take_plea(q.id(), r.sum);
    EXPECT_EQ(root::money(), 1700);
    EXPECT_TRUE(has_record_of_type(q, 831));
    for (const auto& list : dns::cases) EXPECT_TRUE(list.empty());
}

// The ruler's child asks to be taught while a point is left; taught, the request is over for the month.
TEST_F(audience_chat, TheTeachingRequestNeedsAPointAndEndsOnceTaught) {
    steady_random draws({}, 0.99f);
    person& child = w.child(ruler, nullptr, 8);
    child.addflag(0);
    EXPECT_EQ(actions::talk(child.id()).kind, actions::talk_kind::teaching);
    root::sethp(0);
    EXPECT_NE(actions::talk(child.id()).kind, actions::talk_kind::teaching);
    root::sethp(3);
    actions::accept_teaching(child.id());
    EXPECT_EQ(root::hp(), 2);
    EXPECT_FLOAT_EQ(child.pre(), 1);
    EXPECT_NE(actions::talk(child.id()).kind, actions::talk_kind::teaching);
}

}  // namespace
