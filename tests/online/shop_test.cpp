// The shop, the spends and the pills clicked by path against the local server.
#include <gtest/gtest.h>

#include <climits>

#include "fixtures/records.h"
#include "fixtures/shell_scene.h"
#include "fixtures/steady_random.h"
#include "fixtures/world_builder.h"
#include "online/account.h"
#include "online/balances.h"
#include "online/pills.h"
#include "online/shop.h"
#include "online/spending.h"
#include "online_world.h"
#include "shell/resources.h"
#include "shell/screen_calls.h"
#include "shell/topbar.h"
#include "world/holders.h"

namespace {

using namespace online_test;

// The scene, the local server and an account wang holding what a test gives him; a ruler and a courtier.
struct shop_world {
    // Declared before w because w is built from the address of this scene's loop. Members are
    // destroyed in reverse order, so the loop outlives the world that was given it.
    shell_scene s;
    kernel_world w{&s.ui.loop};
    world_builder b;
    // Bound to the person that b returns, so b has to be declared above it.
    person& ruler = b.ruler();
    // The balances are process-wide globals, not members. They start at zero here so that a number
    // seen later in a test comes from a reply or from the test itself, not from the test before.
    shop_world() {
        root::register_online_calls();
        root::setfish(0);
        root::drugs = {0, 0};
        root::bonus = 0;
        dns::tf.clear();
    }
    // Also clears mqlid and canzfb, which the constructor leaves alone: a balances reply can set
    // them, and the next test would inherit them.
    ~shop_world() {
        root::drugs = {0, 0};
        root::bonus = root::mqlid = 0;
        root::canzfb = false;
        root::setfish(0);
        dns::tf.clear();
    }
    // Fills the server's side only, in the order fish, drug0, drug1, bonus. The device keeps its
    // zeros until a reply arrives or the test calls setfish, which lets a test make the two sides
    // disagree.
    void holds(test_server::balances held) { w.server.add_account(root::_username, digest, held); }
    std::string text(const std::string& path) { return s.panel(path).text_value(); }
    std::string goods(const std::string& path) { return text("shop/rect/content/" + path); }
    // The text is read only while the panel is shown, so an old tip behind a hidden panel counts
    // as no tip.
    std::string tip() { return s.shown("helps") ? text("helps/Image/Text") : ""; }
    // Answers the open question and pumps, so the request and its reply are done when this
    // returns.
    void yes() {
        s.click("yesorno/Image/yesbt");
        w.pump();
    }
    // Opened as the player does: the top bar's fish button, the balances asked, the shop filled.
    void open_shop() {
        root::showtop();
        s.ui.click("Canvas/top/Image/text4/addbt");
        w.pump();
    }
    // Counts what reached the local server. Zero therefore means that the device itself stopped
    // the call.
    size_t sent(const char* endpoint) const { return w.server.requests_to(endpoint).size(); }
    // The save's banner: a save started (it stays up while the frame clock stands still).
    bool saved() { return s.shown("helps1"); }
};

TEST(Shop, OpensFromTheFishButtonWithTheServersBalancesAndHidesTheBonusPackOnlyAtOne) {
    // Each value gets a fresh world. The 2 shows that the pack is hidden for exactly 1, not for
    // every value above zero.
    for (int bonus : {0, 1, 2}) {
        SCOPED_TRACE(bonus);
        shop_world a;
        a.holds({7, 1, 2, bonus});
        a.open_shop();
        ASSERT_TRUE(a.s.shown("shop"));
        // One opening asks for the balances once; the labels below are filled from that single
        // reply.
        EXPECT_EQ(a.sent("getv1.php"), 1u);
        EXPECT_EQ(a.text("shop/line/title"), dns::af.at("shop"));
        EXPECT_EQ(a.text("shop/line/text0"), dns::af.at("fish") + "7" + dns::af.at("mei"));
        EXPECT_EQ(a.text("shop/enterbt/Text"), dns::af.at("closebt"));
        // The count in brackets is the number of pills held: with {7, 1, 2, bonus} the first label
        // ends in 1 and the second in 2. The price stands apart, in text1.
        EXPECT_EQ(a.goods("bt0/text0"), dns::af.at("drug0") + "(" + dns::af.at("shopbt1") + "1)");
        EXPECT_EQ(a.goods("bt1/text0"), dns::af.at("drug1") + "(" + dns::af.at("shopbt1") + "2)");
        EXPECT_EQ(a.goods("bt1/text1"), "3" + dns::af.at("shopbt0"));
        EXPECT_EQ(a.goods("p60/text0"), dns::af.at("com.quorvale.vyr.p60"));
        EXPECT_EQ(a.goods("p60/text1"), dns::af.at("p_com.quorvale.vyr.p60"));
        EXPECT_EQ(a.s.ui.is_shown(a.s.in_this1("shop/rect/content/bonus")), bonus != 1);
        // The desktop cannot buy packs; the close button hides the panel.
        a.s.click("shop/rect/content/p2000");
        EXPECT_EQ(a.tip(), dns::af.at("cantbuyfish"));
        a.s.click("helps");
        a.s.click("shop/enterbt");
        EXPECT_FALSE(a.s.shown("shop"));
    }
}

// No network and no server set (the shipped game) alike, from the fish button and from the question after the
// pills ran out.
TEST(Shop, WithoutNetworkOrServerOnlyATipShows) {
    for (bool server : {true, false}) {
        SCOPED_TRACE(server ? "no network" : "no server");
        shop_world a;
        if (server)
            online::set_reachability([] { return false; });
        else
            dns::myurl.clear();
        a.open_shop();
        EXPECT_EQ(a.tip(), dns::af.at("helpnonet"));
        a.s.click("helps");
        // The same request by its registered name, the way a continuation reaches the shop without
        // the top bar.
        root::namedcall("showshop");
        a.w.pump();
        EXPECT_EQ(a.tip(), dns::af.at("helpnonet"));
        EXPECT_FALSE(a.s.shown("shop"));
        EXPECT_EQ(a.w.server.hits(), 0u);
    }
}

// Both sides of the price are tried: 3 fish pay for the pill priced 3 and leave 0, while 2 fish
// are too few for the other pill.
TEST(Shop, APillIsBoughtWithJustEnoughFishAndNotWithLess) {
    shop_world a;
    a.holds({3, 0, 0, 1});
    a.open_shop();
    a.s.click("shop/rect/content/bt1");
    EXPECT_EQ(a.text("yesorno/Image/Text"), dns::af.at("askbuy0") + dns::af.at("drug1") + dns::af.at("askbuy1"));
    a.yes();
    ASSERT_EQ(a.sent("buydrug.php"), 1u);
    // The pill travels as its index in text form, so bt1 sends "1".
    EXPECT_EQ(a.w.server.requests_to("buydrug.php")[0].field("data"), "1");
    EXPECT_EQ(root::fish(), 0);
    EXPECT_EQ(root::drugs, (std::array<int, 2>{0, 1}));
    // The account's bonus of 1 has to survive a purchase that has nothing to do with it.
    EXPECT_EQ(root::bonus, 1);
    EXPECT_EQ(a.goods("bt1/text0"), dns::af.at("drug1") + "(" + dns::af.at("shopbt1") + "1)");
    EXPECT_EQ(a.text("shop/line/text0"), dns::af.at("fish") + "0" + dns::af.at("mei"));

    // Changes the device's count alone. The refusal below is decided from that count before a
    // request is made, so the number of requests stays at 1.
    root::setfish(2);
    a.s.click("shop/rect/content/bt0");
    a.yes();
    EXPECT_EQ(a.tip(), dns::af.at("nofish"));
    EXPECT_EQ(a.sent("buydrug.php"), 1u);
}

TEST(Shop, APurchaseReplyIsAppliedWholeOrNotAtAll) {
    struct reply_case {
        const char* body;
        std::array<int, 3> after;  // fish, drug0, drug1
        int bonus;
        bool reported;
    };
    const reply_case cases[] = {
        {R"({"fish":4,"drug0":2,"drug1":3})", {4, 2, 3}, 0, false},  // no "bonus": 0
        {R"({"fish":4,"drug0":2,"drug1":3,"bonus":1})", {4, 2, 3}, 1, false},
        {R"({"fish":4,"drug0":2})", {9, 0, 0}, 1, true},  // "drug1" missing: nothing changes
        {R"({"fish":"4","drug0":2,"drug1":3})", {9, 0, 0}, 1, true},
    };
    for (const reply_case& c : cases) {
        SCOPED_TRACE(c.body);
        shop_world a;
        // The starting values differ from those in the replies, so a half-applied reply would
        // show. A bonus of 1 also makes the fall to 0 visible when the reply leaves that field
        // out.
        a.holds({9, 0, 0, 1});
        a.open_shop();
        // Set after the shop is open, so the device already holds 9, 0, 0 and 1 from the real
        // balances when the canned reply comes.
        a.w.server.answer("buydrug.php", canned{c.body});
        a.s.click("shop/rect/content/bt0");
        a.yes();
        EXPECT_EQ(root::fish(), c.after[0]);
        EXPECT_EQ(root::drugs, (std::array<int, 2>{c.after[1], c.after[2]}));
        EXPECT_EQ(root::bonus, c.bonus);
        // Compared in both directions: a rejected body is logged in full behind its prefix, and an
        // accepted one must not be logged.
        EXPECT_EQ(a.w.log.contains(std::string("posterr: buydrug_") + c.body), c.reported);
        // The open shop has to show the outcome too: 2 after an accepted reply, still 0 after a
        // rejected one.
        EXPECT_EQ(a.goods("bt0/text0"), dns::af.at("drug0") + "(" + dns::af.at("shopbt1") +
                                            std::to_string(c.after[1]) + ")");
    }
}

TEST(Spending, OneFishIsEnoughAndNoneSendsNothing) {
    for (const char* spend : {"addmoney", "addhp"}) {
        SCOPED_TRACE(spend);
        shop_world a;
        // The server has a fish but the device still shows none. The first call is refused on the
        // device's count, without asking the server.
        a.holds({1, 0, 0, 0});
        root::namedcall(spend);
        a.w.pump();
        EXPECT_EQ(a.tip(), dns::af.at("nofish"));
        EXPECT_EQ(a.sent("usefish.php"), 0u);
        // Now both sides agree on one fish, the smallest amount that can be spent.
        root::setfish(1);
        root::namedcall(spend);
        a.w.pump();
        EXPECT_EQ(a.sent("usefish.php"), 1u);
        EXPECT_EQ(root::fish(), 0);
        EXPECT_TRUE(a.saved());
    }
}

TEST(Spending, TheTreasuryIsCappedAndActionPointsAreNot) {
    struct money_case {
        long long before, after;
    };
    // One fish adds 100,000. 1,950,000 becomes 2,050,000 in full, while 1,999,950,000 would become
    // 2,000,050,000 and is cut to 2,000,000,000.
    for (const money_case c : {money_case{1'950'000, 2'050'000}, money_case{1'999'950'000, 2'000'000'000}}) {
        shop_world a;
        a.holds({5, 0, 0, 0});
        root::setfish(5);
        root::setmoney(c.before);
        root::showtop();
        a.s.ui.click("Canvas/top/Image/text3/addbt");
        // The top bar's button asks first, so the spend needs this answer; the direct addhp() call
        // below does not.
        a.yes();
        EXPECT_EQ(root::money(), c.after);
        EXPECT_EQ(root::fish(), 4);
    }
    shop_world a;
    a.holds({5, 0, 0, 0});
    root::setfish(5);
    root::sethp(1000);
    root::addhp();
    a.w.pump();
    // One fish gives 10 points, and 1000 plus 10 is not cut.
    EXPECT_EQ(root::hp(), 1010);
}

// The device's own check passes with 1 fish, so the request goes out and the server's refusal
// decides. Its balance of 0 replaces the 1, the money stays at 500, and the save keeps the
// corrected balance.
TEST(Spending, ARefusedSpendTakesTheBalanceAndSavesWithoutGain) {
    shop_world a;
    a.holds({0, 0, 0, 0});  // the server has none, the device still shows one
    root::setfish(1);
    root::setmoney(500);
    root::addmoney();
    a.w.pump();
    EXPECT_EQ(root::fish(), 0);
    EXPECT_EQ(root::money(), 500);
    EXPECT_EQ(a.tip(), dns::af.at("helpuseitemverror"));
    EXPECT_TRUE(a.saved());
}

TEST(Spending, AnUnreadableReplyChangesNothingAndIsNotSaved) {
    // The reply needs both fields: c0 alone, c1 alone and a list are each rejected. Here c1 alone
    // does not move the balance, so fish stays 5 instead of becoming 3; a pill reply with c1 alone
    // does.
    for (const char* body : {R"({"c0":1})", R"({"c1":3})", "[1,2]"}) {
        SCOPED_TRACE(body);
        shop_world a;
        a.holds({5, 0, 0, 0});
        a.w.server.answer("usefish.php", canned{body});
        root::setfish(5);
        root::sethp(2);
        root::addhp();
        a.w.pump();
        EXPECT_EQ(root::fish(), 5);
        EXPECT_EQ(root::hp(), 2);
        EXPECT_TRUE(a.w.log.contains(std::string("posterr: usefish_") + body));
        EXPECT_FALSE(a.saved());
    }
}

// Pills, handed over as the pill question does, with a continuation that counts its calls.
struct pill_world : shop_world {
    int called = 0;
    pill_world() {
        // The call captures this world, so it must not stay registered after the world is gone.
        root::register_call("done1", [this](const root::callarg&) { ++called; });
        dns::personsface.set(ruler.id(), {ruler.id(), 4, 5, 6});
    }
    // Runs before the base and the members are destroyed, while the captured pointer is still
    // valid.
    ~pill_world() { root::unregister_call("done1"); }
    // The first value of a face record is the person's own id. Returns the same person so that it
    // can wrap the call that adds one.
    person& with_face(person& p) {
        dns::personsface.set(p.id(), {p.id(), 11, 12, 13, 14});
        return p;
    }
    // Pumps before returning, so a continuation that was due has already been counted.
    void use(const person& p, int type, const char* then = "done1") {
        online::use_pill({p.id(), type, then});
        w.pump();
    }
};

// The server's 5 pills go to 4 and then 3, one for each use. The ruler's own cure leaves record
// 133 and no record 99; another person's cure leaves record 99 in both histories.
TEST(Pills, TheCureRecordsOnlyTheRulersOwnUseAndThanksForAnyoneElses) {
    pill_world a;
    a.holds({0, 5, 0, 0});
    a.ruler.tags.add(13);
    a.use(a.ruler, 0);
    EXPECT_FALSE(a.ruler.tags.contains(13));
    EXPECT_EQ(last_record(a.ruler), (std::vector<int>{133, a.ruler.id()}));
    EXPECT_EQ(count_records_of_type(a.ruler, 99), 0);
    EXPECT_EQ(root::drugs[0], 4);
    EXPECT_EQ(a.called, 1);

    person& p = a.b.add(3, 30);  // no defect at all
    // Read before the use, because the expectation is a gain of 100 on whatever the person starts
    // with.
    const int loyalty = p.getloyalty(a.ruler.id());
    a.use(p, 0);
    const std::vector<int> thanks{99, p.rejobint(false), p.id(), a.ruler.id()};
    EXPECT_EQ(joined_records_of_type(p, 99), thanks);
    EXPECT_EQ(joined_records_of_type(a.ruler, 99), thanks);
    EXPECT_EQ(p.getloyalty(a.ruler.id()), loyalty + 100);
    EXPECT_EQ(root::drugs[0], 3);
    EXPECT_EQ(a.called, 2);
    EXPECT_TRUE(a.saved());
}

TEST(Pills, ANextLifeIsBornToTheFirstMotherNearTermWithThePersonsFaceAndTags) {
    pill_world a;
    a.holds({0, 0, 1, 0});
    person& p = a.with_face(a.b.add(3, 60));
    // The tags 1, 4 and 12 lie in the compared range 1 to 12 and must be passed on. 14 lies
    // outside it, and the loop below makes no claim about it.
    for (int tag : {1, 4, 12, 14}) p.tags.add(tag);
    person& first = a.b.add(4, 25);
    person& second = a.b.add(4, 26);
    person& father = a.b.add(3, 28);
    first.par(father.id());
    father.par(first.id());
    first.addflag(18);  // the ninth month counts as the tenth
    second.addflag(19);
    steady_random draws({});
    a.use(p, 1);
    ASSERT_NE(p.nextlife(), -1);
    const person& n = dns::person_at(p.nextlife());
    EXPECT_EQ(n.mo(), first.id());
    EXPECT_EQ(n.pastlife(), p.id());
    EXPECT_EQ(n.sex(), 3);
    // The child's record starts with its own id and goes on with the parent life's 11 to 14. A
    // plain copy would still carry the old id.
    EXPECT_EQ(*dns::personsface.find(n.id()), (facerecord{n.id(), 11, 12, 13, 14}));
    for (int tag = 1; tag <= 12; ++tag) EXPECT_EQ(n.tags.contains(tag), p.tags.contains(tag)) << tag;
    EXPECT_EQ(last_record(n), std::vector<int>{431});
    // The second woman is just as near her term, but keeps her flag because the first one found
    // has already taken the birth.
    EXPECT_TRUE(second.flags.contains(19));
    EXPECT_EQ(a.called, 1);
}

TEST(Pills, WithoutAMotherTheNextLifeIsANewPersonInAPlaceOfTheRealm) {
    pill_world a;
    a.holds({0, 0, 1, 0});
    person& p = a.with_face(a.b.add(4, 50));
    // Set by hand so that the same value in the new person can be recognised as carried over.
    p.cha(2);
    a.use(p, 1);
    ASSERT_NE(p.nextlife(), -1);
    const person& n = dns::person_at(p.nextlife());
    EXPECT_EQ(n.sex(), 4);
    EXPECT_EQ(n.age(), 0);
    EXPECT_EQ(n.cha(), 2);
    // The place is drawn, so the test checks the range 0 to 9 and then that record 236 names the
    // same place.
    EXPECT_GE(n.pos(), 0);
    EXPECT_LE(n.pos(), 9);
    EXPECT_EQ(joined_records_of_type(n, 236), (std::vector<int>{236, n.pos()}));
    EXPECT_EQ((*dns::personsface.find(n.id()))[1], 11);
}

TEST(Pills, ARefusedOrUnappliablePillSendsNoContinuation) {
    pill_world a;
    a.holds({0, 0, 0, 0});
    person& p = a.with_face(a.b.add(3, 30));
    p.tags.add(15);
    a.use(p, 0);  // the server has none
    EXPECT_EQ(a.tip(), dns::af.at("helpuseitemverror"));
    EXPECT_TRUE(p.tags.contains(15));
    EXPECT_EQ(a.called, 0);
    EXPECT_TRUE(a.saved());

    // Counted, but the person has no face: nothing of the next life is made.
    a.w.server.answer("useitemv.php", canned{R"({"c0":1,"c1":2})"});
    dns::personsface.erase(p.id());
    // Counted before the use, so that a person created but never linked to p would also be
    // noticed.
    const int people = static_cast<int>(dns::persons.size());
    a.use(p, 1);
    // The count from c1 is taken although the pill could not be applied: the balance follows the
    // server whether or not the use succeeds.
    EXPECT_EQ(root::drugs[1], 2);
    EXPECT_EQ(p.nextlife(), -1);
    EXPECT_EQ(static_cast<int>(dns::persons.size()), people);
    EXPECT_TRUE(a.w.log.contains(R"(posterr: usedan_{"c0":1,"c1":2}_)"));
    EXPECT_EQ(a.called, 0);

    // A reply without "c0" still brings the server's count; nothing is applied.
    a.w.server.answer("useitemv.php", canned{R"({"c1":5})"});
    a.use(p, 0);
    EXPECT_EQ(root::drugs[0], 5);
    EXPECT_TRUE(p.tags.contains(15));
    EXPECT_TRUE(a.w.log.contains(R"(posterr: usedan_{"c1":5}_)"));
    EXPECT_EQ(a.called, 0);
}

TEST(Pills, EachReplyIsAppliedToItsOwnUse) {
    pill_world a;
    a.holds({0, 2, 0, 0});
    person& first = a.b.add(3, 30);
    person& second = a.b.add(3, 31);
    first.tags.add(13);
    second.tags.add(14);
    // Both uses are started before a reply is handled. If the pending use were kept in one shared
    // place, the second would overwrite the first and tag 13 would stay.
    online::use_pill({first.id(), 0, "done1"});
    // Another question before the reply: asked and answered, then sent.
    online::use_pill({second.id(), 0, ""});
    a.w.pump();
    EXPECT_FALSE(first.tags.contains(13));
    EXPECT_FALSE(second.tags.contains(14));
    // The second use names no continuation, so the count is 1 although both cures were applied.
    EXPECT_EQ(a.called, 1);
}

}  // namespace
