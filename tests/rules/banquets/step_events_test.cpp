// A step of the attended banquet as a rule, without a scene: the cards and the incident's timing, the incidents
// told, the step events started and the date answered.
#include "rules/banquets/step_events.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "fixtures/banquet_state.h"
#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "fixtures/steady_random.h"
#include "fixtures/world_builder.h"
#include "platform/error.h"
#include "world/dns.h"

namespace {

class step_events : public ::testing::Test {
protected:
    ~step_events() override {
        clear_banquet();
    }
    // A banquet of kind with its contest still to hold and incident code pending among actors.
    void hold(std::vector<int> content, std::vector<int> guests, int code = -1, std::vector<int> actors = {}) {
        set_banquet(std::move(content), std::move(guests));
        dns::partyeventh = false;
        dns::partyevent = code;
        dns::partype = std::move(actors);
    }
    std::vector<int> crowd(int n) {
        std::vector<int> ids;
        for (int i = 0; i < n; ++i) ids.push_back(w.add(3, 30).id());
        return ids;
    }
    // A guest who may ask the ruler for a date.
    person& suitor(int loyalty, bool mighty) {
        person& p = w.add(4, 25);
        p.addflag(5);
        p.setlove(king.id(), 80);
        p.setloyalty(king.id(), loyalty, true, true);
        p.isbahu = mighty;
        return p;
    }

    world_builder w;
    person& king = w.ruler();
};

TEST_F(step_events, TheCardsAreEveryGuestUpToEightElseEightDistinctDrawn) {
    const std::vector<int> eight = crowd(8);
    {
        scripted_random none({});
        EXPECT_EQ(banquet::step_cards(eight), eight);
    }
    std::vector<int> nine = eight;
    nine.push_back(w.add().id());
    // A repeated draw is passed over; the ninth guest comes in on the last card.
    scripted_random draws({0, 0, 1, 2, 3, 4, 5, 6, 8});
    const std::vector<int> cards = banquet::step_cards(nine);
    EXPECT_EQ(cards, (std::vector<int>{nine[0], nine[1], nine[2], nine[3], nine[4], nine[5], nine[6], nine[8]}));
}

TEST_F(step_events, AnIncidentIsDueFromTheThirdStepAtADrawBelowAThird) {
    {
        scripted_random none({});  // no draw without a pending incident or before the third step
        EXPECT_FALSE(banquet::incident_due(-1, 5));
        EXPECT_FALSE(banquet::incident_due(3, 2));
    }
    scripted_random draws({0.29, 0.3});
    EXPECT_TRUE(banquet::incident_due(0, 3));
    EXPECT_FALSE(banquet::incident_due(0, 3));
}

TEST_F(step_events, IncidentsWriteTheirRecordsAndNameTheirPersons) {
    person& host = w.official(24, 3);
    const int host_title = host.rejobint(false);

    // Incident 10 waits while two guests or fewer are there, and changes nothing meanwhile.
    person& gifted = w.add(3, 18);
    hold({3, -1}, crowd(2), 10, {gifted.id()});
    {
        scripted_random none({});
        EXPECT_EQ(banquet::tell_incident(king.id()).event, -1);
    }
    EXPECT_EQ(dns::partyevent, 10);
    EXPECT_EQ(dns::partyp.size(), 2u);

    // Incident 0 with a guest: the draw below 0.01 gives outcome 3, its tags and the mark that bars another.
    person& ill = w.add(3, 30);
    hold({4, host.id()}, crowd(2), 0, {ill.id()});
    {
        scripted_random draws({0.005, 7});
        const banquet::step_told told = banquet::tell_incident(king.id());
        EXPECT_EQ(told.event, 0);
        ASSERT_EQ(told.persons.size(), 1u);
        EXPECT_EQ(told.persons[0].id, ill.id());
        EXPECT_EQ(told.detail, 3);
    }
    EXPECT_TRUE(ill.tags.contains(14));
    EXPECT_TRUE(ill.flags.contains(0));
    EXPECT_EQ(history_of_type(ill, 104).front(),
              (std::vector<int>{104, ill.rejobint(false), ill.id(), 4, host_title, host.id(), 3}));
    EXPECT_EQ(history_of_type(king, 104).size(), 1u);
    EXPECT_EQ(history_of_type(host, 103).size(), 1u);
    EXPECT_EQ(dns::ints["partyevent0time"], 1);
    EXPECT_EQ(dns::partyevent, -1);

    // Incident 5 with a rival: the servant joins the guests, both hold record 204, the servant's love is drawn.
    person& servant = w.add(3, 20);
    person& rival = w.add(4, 30);
    hold({8, -1}, crowd(3), 5, {servant.id(), rival.id()});
    {
        scripted_random draws({74});
        const banquet::step_told told = banquet::tell_incident(king.id());
        EXPECT_EQ(told.event, 5);
        ASSERT_EQ(told.persons.size(), 2u);
        EXPECT_EQ(told.persons[1].id, rival.id());
    }
    EXPECT_EQ(dns::partyp.back(), servant.id());
    EXPECT_EQ(history_of_type(servant, 204).size(), 1u);
    EXPECT_EQ(history_of_type(rival, 204).size(), 1u);
    EXPECT_EQ(history_of_type(king, 205).size(), 1u);
    EXPECT_GE(servant.getlove(king.id()), 74);

    hold({3, -1}, crowd(3), 42, {});
    EXPECT_THROW(banquet::tell_incident(king.id()), game_error);
}

TEST_F(step_events, TheDateAskedFollowsLoyaltyMightAndTheRulersPoints) {
    struct asking {
        const char* what;
        int loyalty;
        bool mighty;
        int points;
        double line_draw;  // -1: the hostile guest draws no line
        int event, detail;
    };
    const asking cases[] = {
        {"hostile", -50, false, 5, -1, 14, 0},
        {"over-mighty", 40, true, 0, 0.4, 15, 0},
        {"no points", 40, false, 0, 0.6, 16, 1},
        {"the ruler asked", 40, false, 5, 0.2, 17, 0},
    };
    for (const asking& c : cases) {
        person& p = suitor(c.loyalty, c.mighty);
        hold({3, -1}, {p.id()});
        // The kind's gate, the guest's draw below 0.1, then the line.
        scripted_random draws({0.1, 0.0});
        if (c.line_draw >= 0) draws.push(c.line_draw);
        const banquet::step_told told = banquet::step_event(king.id(), c.points);
        EXPECT_EQ(told.event, c.event) << c.what;
        EXPECT_EQ(told.detail, c.detail) << c.what;
        ASSERT_EQ(told.persons.size(), 1u) << c.what;
        EXPECT_EQ(told.persons[0].id, p.id()) << c.what;
        EXPECT_TRUE(p.flags.contains(2)) << c.what;
        EXPECT_EQ(history_of_type(p, 206).size(), c.event == 14 ? 1u : 0u) << c.what;
        p.leave(true);
    }
}

TEST_F(step_events, AcceptingADateCostsAPointAndARulerBelowNoneMayFallIll) {
    struct answer {
        const char* what;
        int points;
        std::vector<double> draws;  // love, loyalty, then the illness draw when the points run below none
        int left;
        bool ill;
    };
    const answer cases[] = {
        {"points to spare", 3, {2, 4}, 2, false},
        {"owed, and ill", 0, {2, 4, 0.4}, -1, true},
        {"owed, and well", 0, {2, 4, 0.5}, -1, false},
    };
    for (const answer& c : cases) {
        person& p = suitor(40, false);
        p.setlove(king.id(), 50);
        hold({3, -1}, {p.id()});
        const int loyalty = p.getloyalty(king.id());
        const auto ruler_records = history_of_type(king, 464).size();
        scripted_random draws({});
        for (double d : c.draws) draws.push(d);
        EXPECT_EQ(banquet::accept_date(p.id(), king.id(), c.points), c.left) << c.what;
        EXPECT_EQ(p.getlove(king.id()), 52) << c.what;
        EXPECT_EQ(p.getloyalty(king.id()), loyalty + 5 + 4) << c.what;
        EXPECT_EQ(history_of_type(p, 464).front(),
                  (std::vector<int>{464, king.id(), 3, 0, -1, p.rejobint(false), p.id(), 1}))
            << c.what;
        EXPECT_EQ(history_of_type(king, 464).size(), ruler_records + 1) << c.what;
        EXPECT_EQ(king.tags.contains(17), c.ill) << c.what;
        king.removetag(17);
        p.leave(true);
    }

    person& p = suitor(40, false);
    hold({3, -1}, {p.id()});
    const int loyalty = p.getloyalty(king.id());
    scripted_random draws({-3});
    banquet::decline_date(p.id(), king.id());
    EXPECT_EQ(p.getloyalty(king.id()), loyalty - 3);
    EXPECT_EQ(history_of_type(p, 464).front().back(), 2);
}

}  // namespace
