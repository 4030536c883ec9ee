// Fish packs bought through the store double and the web checkout, against the local server.
#include <gtest/gtest.h>

#include "fixtures/shell_scene.h"
#include "online/account.h"
#include "online/balances.h"
#include "online/checkout.h"
#include "online/pending_purchases.h"
#include "online/shop.h"
#include "online/store.h"
#include "online/waits.h"
#include "online_world.h"
#include "platform/store.h"
#include "shell/resources.h"

namespace {

using namespace online_test;
using platform::purchase_result;

// The pack most tests buy. It is worth 60 fish, so an account with 5 ends at 65.
constexpr const char* p60 = "com.quorvale.vyr.p60";

// The scene on a platform kind, the store double, the local server (configured as the game does it) and an
// account wang holding what a test gives him.
struct store_world {
    // Comes before w, which is built from the address of its loop.
    shell_scene s;
    kernel_world w{&s.ui.loop};
    // Installed by address in the constructor, so it has to stay alive until the destructor has
    // uninstalled it.
    platform::recording_store store;
    // The platform kind is set and the double installed before the store run is reset. The server
    // can be configured here because w is already built.
    explicit store_world(const char* kind = "android") {
        s.app.kind = kind;
        platform::install_store(&store);
        online::reset_store_run();
        root::register_online_calls();
        online::use_server(w.server.host());
        root::setfish(0);
        root::drugs = {0, 0};
        root::bonus = root::mqlid = 0;
        root::canzfb = false;
        dns::tf.clear();
    }
    // The store run is reset and the double uninstalled in the body, before the members are
    // destroyed, so no pointer to the double is left behind. ongetpost is cleared as well, since
    // an order check may have raised it.
    ~store_world() {
        online::reset_store_run();
        platform::install_store(nullptr);
        root::bonus = root::mqlid = 0;
        root::canzfb = root::ongetpost = false;
        root::setfish(0);
        dns::tf.clear();
        dns::myurl0.clear();
    }
    void holds(test_server::balances held) { w.server.add_account(root::_username, digest, held); }
    std::string text(const std::string& path) { return s.panel(path).text_value(); }
    std::string tip() { return s.shown("helps") ? text("helps/Image/Text") : ""; }
    size_t sent(const char* endpoint) const { return w.server.requests_to(endpoint).size(); }
    // The store reports a purchase (it has been asked to start, so it knows its listener).
    purchase_result report(const platform::store_purchase& p) {
        // Starts the store only if the test has not, so tests that count initializations are not
        // disturbed.
        if (store.initializations == 0) online::iap().init();
        return store.report(p);
    }
    // The store reports a purchase of product whose receipt the server credits (a test receipt).
    purchase_result bought(const std::string& transaction, const std::string& product = p60) {
        // The server reads the product and the transaction from this text, as marker, product, "#"
        // and transaction. Different transactions therefore give different receipts for the same
        // pack.
        const std::string payload = test_server::local_server::receipt_marker + product + "#" + transaction;
        const purchase_result r =
            report({product, "{\"Store\":\"GooglePlay\",\"Payload\":\"" + payload + "\"}", transaction});
        // The store's result was taken before this pump, so r tells what the store was answered
        // before the server had its say.
        w.pump();
        return r;
    }
    // Keeps the order of the stored records; a test with two purchases relies on it.
    std::vector<std::string> pending() {
        std::vector<std::string> t;
        for (const online::pending_purchase& p : online::pending_purchases()) t.push_back(p.transaction);
        return t;
    }
    // The store ready (as on an Android purchase asked for before it was).
    void store_ready() {
        // init() comes first because it hands the double the listener that initialized() then
        // calls.
        online::iap().init();
        store.initialized({});
        w.pump();
    }
};

TEST(StorePurchase, TheChooserOffersTheWebCheckoutOnlyWhenTheServerAllowsIt) {
    // The second button gets its label in both cases, so its visibility, not its text, is what the
    // flag decides.
    for (bool canzfb : {false, true}) {
        SCOPED_TRACE(canzfb);
        store_world a;
        root::canzfb = canzfb;
        root::buyfish(p60);
        ASSERT_TRUE(a.s.shown("shopchoose"));
        EXPECT_EQ(a.text("shopchoose/Image/bt0/Text"), dns::af.at("shopchoose0"));
        EXPECT_EQ(a.text("shopchoose/Image/bt1/Text"), dns::af.at("shopchoose1"));
        EXPECT_TRUE(a.s.shown("shopchoose/Image/bt0"));
        EXPECT_EQ(a.s.shown("shopchoose/Image/bt1"), canzfb);
        a.s.click("shopchoose/Image/closebt");
        EXPECT_FALSE(a.s.shown("shopchoose"));
        // Closing the chooser is not a choice: nothing may reach the store.
        EXPECT_TRUE(a.store.purchases.empty());
    }
}

TEST(StorePurchase, WithoutAnAccountNumberTheWebChoiceAsksForTheBalancesInstead) {
    // The account number starts at 0 here, and the checkout address needs it. The web button is
    // allowed, so the number is the one thing lacking.
    store_world a;
    a.holds({});
    root::canzfb = true;
    root::buyfish(p60);
    a.s.click("shopchoose/Image/bt1");
    a.w.pump();
    EXPECT_FALSE(a.s.shown("shopchoose"));
    EXPECT_EQ(a.sent("getv1.php"), 1u);
    EXPECT_GT(root::mqlid, 0);  // known now for the next choice
    // The choice is not resumed once the number arrives; the player has to choose again.
    EXPECT_TRUE(a.s.app.opened_urls.empty());
}

// The product waits in pnum while the store starts. The start's success shows the shop, buys the
// kept product and empties pnum, so a later start cannot buy it again.
TEST(StorePurchase, TheFirstAndroidPurchaseInitialisesTheStoreThenBuysTheKeptProduct) {
    store_world a;
    root::buyfish("com.quorvale.vyr.p140");
    a.s.click("shopchoose/Image/bt0");
    EXPECT_TRUE(a.s.shown("waiticon"));
    EXPECT_EQ(a.store.initializations, 1);
    // The whole product list is registered, in its own order, and not just the pack being bought.
    EXPECT_EQ(a.store.registered, std::vector<std::string>(online::MyIAPManager::kPs.begin(),
                                                            online::MyIAPManager::kPs.end()));
    EXPECT_TRUE(a.store.purchases.empty());
    EXPECT_EQ(online::iap().pnum, "com.quorvale.vyr.p140");

    a.store.initialized({});
    EXPECT_TRUE(a.s.shown("shop"));
    EXPECT_EQ(a.store.purchases, std::vector<std::string>{"com.quorvale.vyr.p140"});
    EXPECT_EQ(online::iap().pnum, "");
    // Ready now: the next purchase goes straight to the store.
    root::buyfish(p60);
    a.s.click("shopchoose/Image/bt0");
    // Still 1: a store that is ready is not started a second time.
    EXPECT_EQ(a.store.initializations, 1);
    EXPECT_EQ(a.store.purchases.back(), p60);
}

TEST(StorePurchase, AStoreThatCannotStartIsReportedAndTheBalancesAskedAgain) {
    store_world a;
    a.holds({});
    root::buyfish(p60);
    a.s.click("shopchoose/Image/bt0");
    a.store.initialize_failed("PurchasingUnavailable", "no billing");
    a.w.pump();
    EXPECT_FALSE(a.s.shown("waiticon"));
    ASSERT_EQ(a.w.reports().size(), 1u);
    // The report joins a fixed prefix, the reason and the message with nothing between them.
    EXPECT_EQ(a.w.reports()[0].field("data"), "初始化失败PurchasingUnavailableno billing");
    EXPECT_EQ(a.sent("getv1.php"), 1u);
    EXPECT_EQ(a.tip(), "");
    // The product that was waiting for the start must not be bought after the failure.
    EXPECT_TRUE(a.store.purchases.empty());
}

TEST(StorePurchase, StorePricesShowOnTheApplePlatformOnly) {
    for (const char* kind : {"ios", "android"}) {
        SCOPED_TRACE(kind);
        store_world a(kind);
        online::iap().showitems();
        const bool apple = std::string(kind) == "ios";
        EXPECT_EQ(a.store.initializations, apple ? 1 : 0);  // Android opens the shop without the store
        if (apple) {
            // On this platform the shop waits for the store's prices, so it stays closed until the
            // double reports that it is ready.
            EXPECT_FALSE(a.s.shown("shop"));
            // Only one price is delivered. The p10 pack has none, so its label falls back to the
            // built-in text, as checked below.
            a.store.initialized({{p60, "60 fish", "a pack", "US$4.99"}});
        } else {
            // A price is planted by hand to show that the platform decides: Android ignores it and
            // keeps the built-in text.
            dns::tf.set(p60, "US$4.99");
            root::showshop0();
        }
        ASSERT_TRUE(a.s.shown("shop"));
        EXPECT_EQ(a.text("shop/rect/content/p60/text1"), apple ? "US$4.99" : dns::af.at(std::string("p_") + p60));
        EXPECT_EQ(a.text("shop/rect/content/p10/text1"), dns::af.at("p_com.quorvale.vyr.p10"));
    }
}

TEST(StorePurchase, AVerifiedPurchaseIsCreditedAndCompletedOnceAndTheShopShown) {
    for (const char* kind : {"android", "ios"}) {
        SCOPED_TRACE(kind);
        store_world a(kind);
        a.holds({5, 1, 0, 0});
        // Telling the store "complete" at this point would end the purchase before the fish are
        // credited, and a lost reply could then not be made good.
        EXPECT_EQ(a.bought("t1"), purchase_result::pending);  // not complete before the server has answered
        const char* endpoint = std::string(kind) == "ios" ? "mycheck_ios.php" : "mycheck_google.php";
        ASSERT_EQ(a.sent(endpoint), 1u);
        // The payload is taken out of the store's JSON wrapper and sent alone, to the address for
        // that platform.
        EXPECT_EQ(a.w.server.requests_to(endpoint)[0].field("data"),
                  std::string(test_server::local_server::receipt_marker) + p60 + "#t1");
        // The server's 5 plus the pack's 60. The drug count of 1 also comes from the reply, since
        // the device started with 0.
        EXPECT_EQ(root::fish(), 65);
        EXPECT_EQ(root::drugs, (std::array<int, 2>{1, 0}));
        EXPECT_EQ(a.store.completed, std::vector<std::string>{"t1"});
        EXPECT_TRUE(a.pending().empty());
        EXPECT_TRUE(a.s.shown("shop"));
        EXPECT_FALSE(a.s.shown("waiticon"));
    }
}

TEST(StorePurchase, APurchaseIsKeptOwnerOnlyUntilTheServerAnswers) {
    store_world a;
    a.holds({});
    // The last value holds the reply back until release(), which freezes the test between sending
    // the check and its answer.
    a.w.server.answer("mycheck_google.php", canned{"", 200, true});
    // Reported without pumping: the record must already exist when the store is answered, not
    // after the network has been served.
    a.report({p60, std::string("{\"Payload\":\"") + test_server::local_server::receipt_marker + p60 + "\"}",
                    "t1"});
    EXPECT_EQ(a.pending(), std::vector<std::string>{"t1"});
    EXPECT_EQ(a.s.files->access_of(online::pending_purchases_file), platform::file_access::owner_only);
    EXPECT_TRUE(a.s.shown("waiticon"));
}

// Each fault leaves the purchase pending; the next start checks it again and completes it once.
TEST(StorePurchase, ARefusedUnreadableOrLostCheckLeavesThePurchaseForTheNextStart) {
    struct fault {
        const char* name;
        canned reply;
        // Marks the row whose reply is held back, where the frame clock has to run past the limit
        // instead of an answer arriving.
        bool timeout = false;
    };
    for (const fault& f : {fault{"refused", canned{"0"}}, fault{"unreadable", canned{"{\"fish\":\"many\"}"}},
                           fault{"html", canned{"<html>busy</html>"}}, fault{"server error", canned{"x", 500}},
                           fault{"missing drug1", canned{"{\"fish\":9,\"drug0\":0}"}},
                           fault{"timed out", canned{"", 200, true}, true}}) {
        SCOPED_TRACE(f.name);
        store_world a;
        a.holds({5, 0, 0, 0});
        a.w.server.answer("mycheck_google.php", f.reply);
        if (f.timeout) {
            a.report({p60, std::string("{\"Payload\":\"") + test_server::local_server::receipt_marker + p60 +
                                     "\"}", "t1"});
            a.s.ui.loop.step_frames(25, 1.0);  // past the check's 20 s on the frame clock
            a.w.pump();
        } else {
            a.bought("t1");
        }
        // The device still has its starting 0. Not even the reply with fish 9 is used, because a
        // reply is taken whole or not at all.
        EXPECT_EQ(root::fish(), 0);
        EXPECT_TRUE(a.store.completed.empty());
        EXPECT_EQ(a.pending(), std::vector<std::string>{"t1"});
        EXPECT_FALSE(a.s.shown("waiticon"));

        // The order matters: the server answers normally again, the held reply is let go and
        // drained, and only then does the next start begin. Otherwise a leftover from the first
        // check could mix with the second.
        a.w.server.clear_answer("mycheck_google.php");
        a.w.server.release();
        a.w.pump();
        online::reset_store_run();  // the next start
        online::verify_pending_purchases();
        a.w.pump();
        online::verify_pending_purchases();  // nothing left to send
        a.w.pump();
        EXPECT_EQ(a.store.completed, std::vector<std::string>{"t1"});
        EXPECT_TRUE(a.pending().empty());
        EXPECT_EQ(root::fish(), a.w.server.find_account(root::_username)->held.fish);
        // 5 plus 60. A second credit for the same receipt would give 125.
        EXPECT_EQ(root::fish(), 65);  // credited by the server once
    }
}

// Records are told apart by transaction, not by product. With the product as key, the second p60
// would replace the first and one paid pack would be lost.
TEST(StorePurchase, TwoPurchasesInFlightKeepTwoRecordsAndBothAreCompleted) {
    store_world a;
    a.holds({});
    const auto receipt = [](const char* t) {
        return std::string("{\"Payload\":\"") + test_server::local_server::receipt_marker + p60 + "#" + t + "\"}";
    };
    // Offline while the store reports them, so both wait as records.
    online::set_reachability([] { return false; });
    a.report({p60, receipt("t1"), "t1"});
    a.report({p60, receipt("t2"), "t2"});
    a.report({p60, receipt("t1"), "t1"});  // the store reports an open purchase again: still one record
    EXPECT_EQ(a.pending(), (std::vector<std::string>{"t1", "t2"}));
    online::set_reachability([] { return true; });
    online::verify_pending_purchases();
    a.w.pump();
    EXPECT_EQ(a.sent("mycheck_google.php"), 2u);
    // Two packs of 60, each credited once, although t1 was reported twice.
    EXPECT_EQ(a.w.server.find_account(root::_username)->held.fish, 120);
    // Sorted in a copy because the checks may be completed in either order; what matters is that
    // each appears once.
    std::vector<std::string> done = a.store.completed;
    std::sort(done.begin(), done.end());
    EXPECT_EQ(done, (std::vector<std::string>{"t1", "t2"}));
    EXPECT_TRUE(a.pending().empty());
}

TEST(StorePurchase, OnlyTheSevenPacksAreRecognisedAndAnUnknownOneIsNeverCompleted) {
    // Near misses in case, in a trailing space, in the prefix, and the empty name: product names
    // have to match exactly. Such a purchase is neither recorded nor sent, and the store still
    // hears "pending".
    for (const char* product : {"com.quorvale.vyr.P60", "com.quorvale.vyr.p60 ", "vyr.p60", ""}) {
        SCOPED_TRACE(product);
        store_world a;
        a.holds({});
        EXPECT_EQ(a.bought("t9", product), purchase_result::pending);
        EXPECT_EQ(a.tip(), dns::af.at("helpfailbuy"));
        EXPECT_EQ(a.w.server.hits(), 0u);
        EXPECT_TRUE(a.store.completed.empty());
        EXPECT_TRUE(a.pending().empty());
    }
    store_world a;
    a.holds({});
    // The bonus pack is recognised like the fish packs, but its credit is the bonus flag, which
    // also takes the offer out of the shop.
    a.bought("t1", "com.quorvale.vyr.bonus");
    EXPECT_EQ(a.store.completed, std::vector<std::string>{"t1"});
    EXPECT_EQ(root::bonus, 1);
    EXPECT_FALSE(a.s.ui.is_shown(a.s.in_this1("shop/rect/content/bonus")));
}

TEST(StorePurchase, AFailedOrCancelledPurchaseOrAReceiptWithoutPayloadCostsNothing) {
    store_world a;
    a.holds({7, 0, 0, 0});
    root::setfish(7);
    a.store_ready();
    for (const char* reason : {"UserCancelled", "PaymentDeclined"}) {
        // Shown by hand, as it would be during a purchase, so that its removal by the failure can
        // be seen.
        root::showwaiticon();
        a.store.fail(p60, reason);
        EXPECT_EQ(a.tip(), dns::af.at("helpfailbuy"));
        EXPECT_FALSE(a.s.shown("waiticon"));
        // Closes the tip so that the second reason has to bring up its own.
        a.s.click("helps");
    }
    // Text that is not JSON yields no payload. Nothing is sent and the purchase is not completed,
    // so the store keeps it open.
    a.report({p60, "not a receipt", "t3"});
    a.w.pump();
    EXPECT_EQ(a.w.server.hits(), 0u);
    EXPECT_EQ(root::fish(), 7);
    EXPECT_TRUE(a.store.completed.empty());
}

// The record is written even though no check can be sent, so the purchase survives until a later
// start with a network.
TEST(StorePurchase, WithoutNetworkTheCheckIsNotSentAndThePurchaseWaits) {
    store_world a;
    online::set_reachability([] { return false; });
    a.bought("t1");
    EXPECT_EQ(a.tip(), dns::af.at("helpfailbuy"));
    EXPECT_EQ(a.w.server.hits(), 0u);
    EXPECT_EQ(a.pending(), std::vector<std::string>{"t1"});
}

TEST(StorePurchase, TheDesktopCannotBuy) {
    store_world a("pc");
    root::buyfish(p60);
    EXPECT_EQ(a.tip(), dns::af.at("cantbuyfish"));
    EXPECT_FALSE(a.s.shown("shopchoose"));
    // The refusal comes before the chooser and before the store, which is never started.
    EXPECT_EQ(a.store.initializations, 0);
}

TEST(WebCheckout, OpensOnePagePerCheckoutAndAsksASecondLater) {
    store_world a;
    a.holds({3, 0, 0, 0});
    root::mqlid = 1234;
    // The account number becomes uuid and the pack's full name becomes prodId, behind the server's
    // base address.
    EXPECT_EQ(root::checkout_address(p60),
              a.w.server.base() + "stripepayserverphp/checkout2.html?uuid=1234&prodId=com.quorvale.vyr.p60");
    for (int checkout = 1; checkout <= 2; ++checkout) {
        root::canzfb = true;  // the balances of the first round turned it off (this build's version)
        root::buyfish(p60);
        a.s.click("shopchoose/Image/bt1");
        ASSERT_EQ(a.s.app.opened_urls.size(), static_cast<size_t>(checkout));
        EXPECT_EQ(a.s.app.opened_urls.back(), root::checkout_address(p60));
        // 0.9 s is still short of the delay; the next 0.2 s bring it to 1.1 s and the question
        // appears.
        a.s.ui.loop.step_frames(1, 0.9);
        EXPECT_FALSE(a.s.shown("yesorno"));
        EXPECT_TRUE(a.s.shown("waiticon"));
        a.s.ui.loop.step_frames(1, 0.2);
        ASSERT_TRUE(a.s.shown("yesorno"));
        EXPECT_FALSE(a.s.shown("waiticon"));
        EXPECT_EQ(a.text("yesorno/Image/Text"), dns::af.at("ui_androidbuy2check"));
        a.s.click("yesorno/Image/yesbt");
        a.w.pump();
        EXPECT_TRUE(a.s.shown("shop"));
        // One balances request for each round, sent after the answer and not when the page opens.
        EXPECT_EQ(a.sent("getv1.php"), static_cast<size_t>(checkout));
        a.s.click("helps");
    }
}

TEST(WebCheckout, OpensNothingButAPackAtTheConfiguredHttpsServer) {
    store_world a;
    root::mqlid = 1234;
    // The name goes into the query string, so text that merely begins with a pack's name must give
    // no address; otherwise it could add a second prodId.
    EXPECT_EQ(root::checkout_address("com.quorvale.vyr.p60&prodId=x"), "");
    // Changes the address in use but not the configured one, and the two have to agree.
    dns::myurl = "https://elsewhere.example/vyr/";  // not the configured server
    EXPECT_EQ(root::checkout_address(p60), "");
    root::showwaiticon();
    root::getandroidbuy2(p60);
    EXPECT_TRUE(a.s.app.opened_urls.empty());
    // With no address to open there is nothing to wait for, so the icon has to go as well.
    EXPECT_FALSE(a.s.shown("waiticon"));
}

TEST(WebCheckout, OrderChecksRunOneAfterTheOther) {
    store_world a;
    a.holds({});
    dns::tf.set("androidbuy2", std::string(test_server::local_server::order_marker) + p60);
    a.w.server.answer("alint3/checkorder.php", canned{"", 200, true});
    root::androidbuy2check1();
    root::androidbuy2check1();
    // Steps with zero seconds, so no time limit on the frame clock can run out while the real
    // network is given a moment.
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            a.w.loop.step_frames(1, 0.0);
            online::http().wait(5);
        }
    };
    // Runs until the first request has arrived, for at most 400 rounds, so a failure ends the test
    // instead of hanging it.
    for (int i = 0; i < 400 && a.sent("alint3/checkorder.php") == 0; ++i) frames(1);
    // Twenty more rounds in which a second request would show up if the checks did not wait for
    // each other.
    frames(20);
    EXPECT_EQ(a.sent("alint3/checkorder.php"), 1u);  // the second waits for the first's answer
    a.w.server.clear_answer("alint3/checkorder.php");
    a.w.server.release();
    a.w.pump();
    a.w.pump();
    const auto sent = a.w.server.requests_to("alint3/checkorder.php");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].field("data"), std::string(test_server::local_server::order_marker) + p60);
    EXPECT_EQ(sent[1].field("plan"), "android");
    EXPECT_EQ(root::fish(), 60);  // the order credited once
    EXPECT_TRUE(a.s.shown("shop"));
    // The flag has to be down after the last check.
    EXPECT_FALSE(root::ongetpost);
}

TEST(WebCheckout, AnOrderCheckWithoutReferenceOrWithAPageForAnswerFails) {
    store_world a;
    a.holds({});
    // No order reference is stored, so the check fails on the device and the server is not asked.
    root::androidbuy2check();
    a.w.pump();
    EXPECT_EQ(a.w.server.hits(), 0u);
    EXPECT_EQ(a.tip(), dns::af.at("ui_androidbuy2check2"));
    a.s.click("helps");
    dns::tf.set("androidbuy2", "order-1");
    // The three balances are present and readable, but the body contains "html" and is therefore
    // rejected: fish stays 0 instead of becoming 1.
    a.w.server.answer("alint3/checkorder.php", canned{"{\"fish\":1,\"drug0\":0,\"drug1\":0,\"html\":1}"});
    root::androidbuy2check1();
    a.w.pump();
    EXPECT_EQ(a.sent("alint3/checkorder.php"), 1u);
    EXPECT_EQ(a.tip(), dns::af.at("ui_androidbuy2check2"));
    EXPECT_EQ(root::fish(), 0);
}

}  // namespace
