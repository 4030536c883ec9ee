// The departed: the draw before the patron, the patron on every path, the new life's posts, and the sent-away.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <set>

#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "fixtures/text_tables.h"
#include "fixtures/world_builder.h"
#include "platform/random.h"
#include "turn/person_month/pieces.h"
#include "world/dns.h"
#include "world/holders.h"

namespace {

using person_month::month_context;
using person_month::month_step;

// Draws for a path that makes a new record: the leading floats first, every later float `rest`; float ranges by
// their bounds (the new life's place and post), int ranges their lowest value but the patron's pick.
class rigged_random {
public:
    rigged_random(std::deque<float> leading, float rest, float post) {
        auto s = std::make_unique<source_t>();
        s->leading = std::move(leading);
        s->rest = rest;
        s->post = post;
        platform::install_random(std::move(s));
    }
    ~rigged_random() { platform::install_random(nullptr); }

private:
    struct source_t final : platform::random_source {
        std::deque<float> leading;
        float rest = 0.5f, post = 6.5f;
        float value() override {
            if (leading.empty()) return rest;
            const float v = leading.front();
            leading.pop_front();
            return v;
        }
        int range(int a, int b) override { return a == 0 && b == 2 ? 1 : std::min(a, b == a ? a : b - 1); }
        float range_float(float a, float b) override { return a == 6.0f ? post : (a + b) / 2; }
    };
};

class Departed : public ::testing::Test {
protected:
    void SetUp() override {
        load_text_tables();
        w.ruler();
        first = &w.add(3, 40);
        second = &w.add(3, 40);
        p = &w.add(3, 25);
        for (person* q : {first, second, p}) q->pos(3);
        p->leave(true);
        p->flags.add(31);
        p->flags.add(63);
        dns::cliveperson(true);
    }
    world_builder w;
    month_context m;
    person* first = nullptr;
    person* second = nullptr;  // the patron: the second of the two at the place
    person* p = nullptr;
};

TEST_F(Departed, TheDrawComesBeforeThePatronWhoTakesThePersonBack) {
    {
        // 0.5 comes back; the patron is the second helper; the patron's record draws 3.
        scripted_random draws({0.5, 1, 3.5});
        EXPECT_EQ(person_month::departed(*p, m), month_step::month_ends);
    }
    EXPECT_FALSE(p->leave());
    for (int f : {30, 31, 32, 33, 63}) EXPECT_FALSE(p->flags.contains(f));
    EXPECT_TRUE(has_record(*p, {480, p->rejobint(false), p->id(), 4}));
    EXPECT_TRUE(has_record(*second, {481, second->rejobint(false), second->id(), 3, 3}));
    EXPECT_EQ(second->didsave, std::vector<int>{p->id()});
    EXPECT_TRUE(first->history.empty());
}

TEST_F(Departed, ARecordContinuingAnotherAlwaysComesBack) {
    p->oid(first->id());
    second->loyalty.set(p->id(), 20);  // the patron knows the person
    p->reloyalty.set(second->id(), 20);
    scripted_random draws({0.99, 1, 2.5});
    person_month::departed(*p, m);
    EXPECT_FALSE(p->leave());
    EXPECT_EQ(p->ben(), second->id());
    EXPECT_TRUE(has_record(*second, {479, second->rejobint(false), second->id(), 2, p->rejobint(false), p->id()}));
}

TEST_F(Departed, ANewLifeInServiceTakesItsPostFromTheDrawAndTheTraits) {
    struct row {
        std::set<int> tags;
        float drawn;
        int post;
    };
    const row rows[] = {
        {{}, 6.5f, 6},     {{14, 16}, 6.5f, 6}, {{14}, 6.5f, 7}, {{16}, 7.5f, 6},
        {{}, 7.5f, 7},     {{15}, 8.5f, 7},     {{}, 8.5f, 8},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.drawn);
        person& gone = w.add(4, 25);
        gone.pos(3);
        gone.leave(true);
        gone.flags.add(30);
        for (int t : r.tags) gone.tags.add(t);
        second->loyalty.set(gone.id(), 5);  // known to the patron: no chance of being taken in
        gone.reloyalty.set(second->id(), 5);
        rigged_random draws({0.9f}, 0.2f, r.drawn);  // a new life; 0.2 goes into service
        person_month::departed(gone, m);
        EXPECT_TRUE(gone.leave());
        person& n = dns::person_at(gone.nid());
        EXPECT_EQ(n.oid(), gone.id());
        EXPECT_EQ(n.job(), r.post);
        EXPECT_TRUE(has_record(n, {490, n.id(), 3, r.post}));
        EXPECT_FALSE(gone.flags.contains(30));
    }
}

TEST_F(Departed, ANewLifeTakenInByThePatronWhoIsUsedAgain) {
    p->flags.erase(31);
    p->flags.add(30);
    rigged_random draws({0.9f}, 0.5f, 6.5f);  // a new life; 0.5 misses the 0.3 of going elsewhere
    person_month::departed(*p, m);
    person& n = dns::person_at(p->nid());
    EXPECT_EQ(n.master(), second->id());
    EXPECT_TRUE(second->employee.contains(n.id()));
    EXPECT_TRUE(has_record(n, {829, second->rejobint(false), second->id(), n.id()}));
    EXPECT_EQ(count_records_of_type(*second, 828), 1);
    EXPECT_TRUE(first->history.empty());
}

TEST_F(Departed, SentAwayOutsideFifteenToThirtyFiveNothingHappensMonthAfterMonth) {
    p->flags.erase(31);
    p->flags.erase(63);
    p->flags.add(23);
    p->age(36);
    scripted_random none({});
    for (int month = 0; month < 12; ++month) EXPECT_EQ(person_month::departed(*p, m), month_step::month_ends);
    EXPECT_EQ(p->nid(), -1);
    EXPECT_TRUE(p->history.empty());
    EXPECT_TRUE(p->flags.contains(23));
}

}  // namespace
