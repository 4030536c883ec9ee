/*
 * Follows a debate from the stance of each post to the enactment. store_stance works out a
 * person's opposition to the proposal in nowpro and stores it under goveropp and the post's
 * number; debate_verdict reads only those stored figures, and check_enactment asks for the verdict
 * and then for the money. Persuasion spends action points and raises a talk count, which lowers
 * the opposition the next time the stance is stored. The check functions answer null when nothing
 * stands in the way, otherwise a short code such as nopass.
 */
#include "rules/actions/debate.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/court_table.h"
#include "fixtures/records.h"
#include "fixtures/world_builder.h"
#include "rules/world/realm.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person.h"
#include "world/root_requests.h"

namespace {

// The debating posts each held, their stored figures set by hand: the verdict reads them without recomputing.
class Debate : public ::testing::Test {
protected:
    Debate() : king(w.ruler()) {
        // Every debating post starts with a holder, so a test that wants a vacancy has to make one
        // itself.
        for (int post : dns::gover) holders[post] = &w.official(post, 2);
    }
    // by_post follows the order of dns::gover and needs at least one figure for each of its posts,
    // as the loop reads it without a bounds check.
    void figures(const std::vector<int>& by_post) {
        for (size_t i = 0; i < dns::gover.size(); ++i)
            dns::ints.set("goveropp" + std::to_string(dns::gover[i]), by_post[i]);
    }
    world_builder w;
    person& king;
    std::map<int, person*> holders;
};

// Mending the palace city (kind 6) is opposed by 100 less the shown loyalty: stored 65 shows 95, 5 against.
TEST_F(Debate, AStanceIsStoredForTheDebatingPostsOnlyAndPersuasionWearsItDownToNothing) {
    person& proposer = *holders[11];
    person& doubter = *holders[24];
    doubter.loyalty.set(king.id(), 65);
    pro& p = *dns::pros.at(table(proposer.id(), {6}));
    // store_stance is given only a person's id, so the proposal under debate has to be set here
    // first.
    dns::ints.set("nowpro", p.id);

    const dns::stance own = dns::store_stance(proposer.id());
    EXPECT_TRUE(own.debating && own.proposer);
    EXPECT_EQ(dns::ints["goveropp11"], 0);
    EXPECT_FALSE(p.talk.contains(proposer.id()));

    dns::stance against = dns::store_stance(doubter.id());
    EXPECT_EQ(against.opposition, 5);
    EXPECT_EQ(against.figure, 5);
    EXPECT_EQ(dns::ints["goveropp24"], 5);
    EXPECT_EQ(p.talk.at(doubter.id()), 0);
    // Two talks take 10 off the opposition, from 5 to -5, and the stored figure stops at 0.
    p.talk.set(doubter.id(), 2);
    against = dns::store_stance(doubter.id());
    EXPECT_EQ(against.opposition, -5);  // its words still follow the figure before the floor
    EXPECT_EQ(against.figure, 0);
    EXPECT_EQ(dns::ints["goveropp24"], 0);

    person& outsider = w.official(25, 2);
    dns::ints.set("goveropp25", 7);
    EXPECT_FALSE(dns::store_stance(outsider.id()).debating);
    EXPECT_EQ(dns::ints["goveropp25"], 7);  // untouched
}

TEST_F(Debate, TheVerdictOfTheStoredFigures) {
    struct verdict_case {
        const char* what;
        std::vector<int> figures;  // posts 11, 12, 13, 24, 37
        int mighty;                // a post whose holder is over-mighty, or -1
        const char* verdict;
    };
    // A figure of 0 agrees, a higher one opposes and -1 marks a vacant post. Three agreements are
    // enough: in the second row they come from posts 12, 13 and 37. An over-mighty holder matters
    // only while opposing, so 9 at post 37 defeats four zeros, while 0 there does no harm.
    const verdict_case cases[] = {
        {"three agree", {0, 0, 0, 5, 9}, -1, nullptr},
        {"a vacant post does not agree", {-1, 0, 0, 4, 0}, -1, nullptr},
        {"two agree", {0, 3, 0, 5, 9}, -1, "nopass"},
        {"an over-mighty opponent blocks four", {0, 0, 0, 0, 9}, 37, "nopass1"},
        {"an over-mighty who agrees does not", {0, 0, 0, 9, 0}, 37, nullptr},
    };
    for (const verdict_case& c : cases) {
        figures(c.figures);
        // Every holder is set again in each round, since the same people serve all the cases; -1
        // matches no post.
        for (auto& [post, h] : holders) h->isbahu = post == c.mighty;
        const char* v = dns::debate_verdict();
        // A std::string cannot be made from a null pointer, so null is compared as an empty text.
        EXPECT_EQ(v ? std::string(v) : "", c.verdict ? c.verdict : "") << c.what;
    }
}

TEST_F(Debate, AnEnactmentNeedsTheVerdictThenThePrice) {
    const int id = table(holders[11]->id(), {6});
    const pro& p = *dns::pros.at(id);
    // Only posts 11 and 12 agree and the treasury is empty too, so the answer shows which of the
    // two is checked first.
    figures({0, 0, 3, 3, 3});
    root::setmoney(0);
    EXPECT_STREQ(dns::check_enactment(p), "nopass");  // the verdict is told before the treasury
    figures({0, 0, 0, 0, 0});
    root::setmoney(dns::getpromoney({6}) - 1);
    EXPECT_STREQ(dns::check_enactment(p), "nomoneyforpro");
    root::setmoney(dns::getpromoney({6}));
    EXPECT_EQ(dns::check_enactment(p), nullptr);
}

TEST_F(Debate, ADebateNeedsEveryPostButTheFirstAndRecordsTheProposalOnce) {
    const int id = table(holders[12]->id(), {6});
    pro& p = *dns::pros.at(id);
    holders[11]->job(0);
    // The vacancy is made on both sides, in the person's job and in the index from post to
    // holders, so neither still names the other.
    dns::jobp.obtain(11).clear();
    EXPECT_EQ(dns::check_debate(), nullptr);
    dns::open_debate(p);
    dns::open_debate(p);
    EXPECT_EQ(dns::ints["nowpro"], id);
    EXPECT_EQ(history_of_type(*holders[12], 47), (std::vector<std::vector<int>>{{47, holders[12]->id()}}));

    holders[24]->job(0);
    dns::jobp.obtain(24).clear();
    EXPECT_STREQ(dns::check_debate(), "nogover");
}

TEST_F(Debate, AnEnvoysOfferNeverWritesTheDebatesRecord) {
    person& envoy = w.add(3, 40);
    pro& p = *dns::pros.at(table(envoy.id(), {22, 1}));
    dns::open_debate(p);
    EXPECT_FALSE(p.addf);
    EXPECT_FALSE(has_record_of_type(envoy, 47));
}

TEST_F(Debate, APersuasionCostsFiveActionPointsAndCountsOneTalk) {
    pro& p = *dns::pros.at(table(holders[11]->id(), {6}));
    const int doubter = holders[13]->id();
    root::sethp(4);
    EXPECT_STREQ(dns::check_persuasion(), "nohp");
    // 7 points pass the check once, and two persuasions take 10, which leaves -3: spending has no
    // floor of its own.
    root::sethp(7);
    ASSERT_EQ(dns::check_persuasion(), nullptr);
    dns::persuade_official(p, doubter);
    dns::persuade_official(p, doubter);  // the rule itself does not refuse: the caller asks first
    EXPECT_EQ(root::hp(), -3);
    EXPECT_EQ(p.talk.at(doubter), 2);
}

}  // namespace
