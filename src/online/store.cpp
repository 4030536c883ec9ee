/*
 * Carries a fish pack from the click to the server's confirmation. buyfish starts the platform's
 * purchase, ProcessPurchase records what the store reports, and verify sends the receipt payload
 * to the server under a reply handler made for that transaction. Only when tocheck2 has applied
 * the returned balances is the purchase completed in the store and its record dropped; until then
 * it stays open and can be checked again. The manager, the set of running checks and the last
 * reported purchase are shared by these steps.
 */
#include "online/store.h"

#include <algorithm>
#include <map>
#include <set>

#include "online/balances.h"
#include "online/checkout.h"
#include "online/error_log.h"
#include "online/pending_purchases.h"
#include "online/replies.h"
#include "online/request_table.h"
#include "online/requests.h"
#include "online/shop.h"
#include "online/waits.h"
#include "platform/app_services.h"
#include "platform/clock.h"
#include "platform/error.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/ui/view.h"
#include "shell/dialogs.h"
#include "shell/namedcall.h"
#include "shell/panel_kit.h"
#include "shell/resources.h"
#include "shell/scene.h"
#include "world/dns.h"

namespace online {
namespace {

MyIAPManager manager;
std::set<std::string> checking;  // transactions whose check is in flight
// Numbers the handler names ("tocheck2_1", "tocheck2_2"). reset_store_run leaves it running, so a
// later check cannot take the name of an earlier one still registered.
std::uint64_t tickets = 0;
pending_purchase last_reported;  // checked even when its record could not be written

std::string kind() { return platform::app().platform_kind(); }

// The check's reply handler is a name of its own, forgotten once the request has ended (answered or not), so each
// answer completes its own purchase and a check that never answers can be sent again.
platform::routine forget_check(platform::frame_loop& loop, platform::frame_loop::task_id request,
                               std::string handler, std::string transaction) {
    while (loop.is_pending(request)) co_await platform::next_frame();
    root::unregister_call(handler);
    checking.erase(transaction);
}

// Starts the server check of one purchase. It does nothing without a frame loop, on a platform
// without a store, or while the same transaction is already being checked, so repeated calls do
// not send a second request.
void verify(const pending_purchase& p) {
    platform::frame_loop* loop = platform::frame_loop::current_or_null();
    const std::string k = kind();
    if (!loop || (k != "android" && k != "ios") || checking.count(p.transaction)) return;
    const request_row& row = request_of(k == "android" ? "tocheck1_google" : "tocheck1_ios");
    const std::string handler = std::string(row.handler) + "_" + std::to_string(++tickets);
    // The store's completion comes before the record is forgotten: if completing throws, the
    // record remains for another check. A reply that tocheck2 refuses leaves both untouched.
    root::register_call(handler, [transaction = p.transaction](const root::callarg& a) {
        if (!root::tocheck2(root::reply_text(a))) return;
        platform::store().complete(transaction);
        forget_purchase(transaction);
    });
    // Marked before forget_check is started, because that routine's erase must find the mark; a
    // mark set after the erase would block this transaction's checks for the rest of the run.
    checking.insert(p.transaction);
    // Uses post directly instead of send_request, which would pass the table's shared handler name
    // and not this purchase's own.
    const auto request = loop->start(post(std::string(row.endpoint), handler, std::string(row.sender),
                                          std::string(row.offline), p.payload, false, std::nullopt));
    loop->start(forget_check(*loop, request, handler, p.transaction));
}

// The receipt's "Payload"; empty when the receipt is not a JSON object of strings with one.
std::string payload_of(const std::string& receipt) {
    try {
        const platform::json j = platform::parse_json(receipt, "receipt", 1);
        // A receipt that is not an object yields end(), the same as a missing key, so both fall
        // through to the empty text.
        const auto it = j.is_object() ? j.find("Payload") : j.end();
        if (it != j.end() && it->is_string()) return it->get<std::string>();
    } catch (const game_error&) {
    }
    return "";
}

}  // namespace

bool MyIAPManager::known(const std::string& product) {
    return std::find(kPs.begin(), kPs.end(), product) != kPs.end();
}

void MyIAPManager::init() {
    platform::log("iap", "init");
    platform::store().initialize(std::vector<std::string>(kPs.begin(), kPs.end()), *this);
}

// Android shows the shop without initializing the store, which waits for the first purchase.
// Elsewhere the panel opens at once when the store is ready, or from OnInitialized after the wait
// icon.
void MyIAPManager::showitems() {
    platform::log("iap", "showitems");
    if (kind() == "android") return root::showshop0();
    try {
        if (ready) return root::showshop0();
        root::showwaiticon();
        init();
    } catch (const std::exception& e) {
        root::posterr(std::string("iap初始化失败") + e.what());
        root::diswaiticon();
        root::showtip(dns::af.at("iapinitfail") + platform::prefs().get("support") + e.what(), "");
    }
}

void MyIAPManager::OnPurchaseClicked(const std::string& productId) {
    platform::log("iap", "OnPurchaseClicked" + productId);
    if (kind() != "android" || ready) return platform::store().purchase(productId);
    // Remembers the product while the store initializes; OnInitialized then repeats the click,
    // which goes straight to the purchase because ready is set.
    pnum = productId;
    init();
}

void MyIAPManager::OnInitializeFailed(const std::string& reason, const std::string& message) {
    platform::log("iap", "OnInitializeFailed " + reason);
    root::diswaiticon();
    root::posterr("初始化失败" + reason + message);
    root::getv(0);
}

void MyIAPManager::OnInitialized(const std::vector<platform::store_product>& products) {
    platform::log("iap", "OnInitialized");
    root::diswaiticon();
    // Set before the remembered click is repeated below; otherwise OnPurchaseClicked would store
    // the product and initialize again.
    ready = true;
    try {
        for (const platform::store_product& p : products) {
            dns::tf.set(p.id, p.price);
            platform::log("iap", p.title + " " + p.description + " " + p.price);
        }
        root::showshop0();
        if (!pnum.empty()) {
            // Copied and cleared before the call, so a later initialization does not buy the same
            // product again.
            const std::string product = pnum;
            pnum.clear();
            OnPurchaseClicked(product);
        }
    } catch (const std::exception& e) {
        root::posterr(std::string("开初始化301_") + e.what());
    }
    // Outside the try, so purchases left from earlier are checked even when showing the shop
    // failed.
    verify_pending_purchases();
}

// Answers pending on every path: the purchase is completed later, by the handler in verify, once
// the server has accepted it.
platform::purchase_result MyIAPManager::ProcessPurchase(const platform::store_purchase& purchase) {
    platform::log("iap", "ProcessPurchase");
    if (!known(purchase.product)) {
        platform::log("iap", "ProcessPurchase: FAIL. Unrecognized product: '" + purchase.product + "'");
        root::failbuy();
        return platform::purchase_result::pending;
    }
    re1 = purchase.receipt;
    const std::string payload = payload_of(purchase.receipt);
    if (payload.empty()) {
        platform::log("iap", "ProcessPurchase: no payload in the receipt of " + purchase.product);
        root::diswaiticon();
        return platform::purchase_result::pending;
    }
    // Set before the record is written, so tocheck1 still finds the transaction if keep_purchase
    // throws.
    last_reported = {purchase.transaction, purchase.product, payload};
    try {
        keep_purchase(last_reported);
    } catch (const std::exception& e) {
        // Not kept on disk: the store still holds it open and reports it again.
        root::posterr(std::string("ProcessPurchase_keep_") + e.what());
    }
    root::tocheck(payload);
    return platform::purchase_result::pending;
}

void MyIAPManager::OnPurchaseFailed(const std::string& product, const std::string& reason) {
    platform::log("iap", "OnPurchaseFailed " + product + " " + reason);
    root::failbuy();
}

MyIAPManager& iap() { return manager; }

void reset_store_run() {
    manager = MyIAPManager{};
    checking.clear();
    last_reported = {};
}

void verify_pending_purchases() {
    const std::string k = kind();
    if (k != "android" && k != "ios") return;  // no store here, so nothing was bought
    try {
        // Transactions already in flight are skipped by verify, so this can run while checks are
        // under way.
        for (const pending_purchase& p : pending_purchases()) verify(p);
    } catch (const std::exception& e) {
        root::posterr(std::string("pending_purchases_") + e.what());
    }
}

}  // namespace online

namespace root {
namespace {
using platform::ui::view;

using panel_kit::on_click;

// Lets the Android player choose between the store and the second way to pay, whose button appears
// only when canzfb is set. The product is captured by value for the later click.
void show_chooser(const std::string& num) {
    view* panel = this1 ? this1->find("shopchoose") : nullptr;
    if (!panel) return platform::log("shopchoose", "no panel \"shopchoose\"");
    view& bt0 = panel->at("Image/bt0");
    view& bt1 = panel->at("Image/bt1");
    bt0.at("Text").set_text(dns::af.at("shopchoose0"));
    bt1.at("Text").set_text(dns::af.at("shopchoose1"));
    bt0.set_active(true);
    bt1.set_active(canzfb);
    const auto p = panel->ref();
    on_click(bt0, [p, num] {
        showwaiticon();
        if (p) p->hide();
        online::iap().OnPurchaseClicked(num);
    });
    on_click(bt1, [p, num] {
        showwaiticon();
        if (p) p->hide();
        // With mqlid below 1 the click only asks for the balances, and getandroidbuy2 is not
        // called.
        if (mqlid < 1) return getv(0);
        getandroidbuy2(num);
    });
    view& close = panel->at("Image/closebt");
    close.at("Text").set_text(dns::af.at("closebt"));
    on_click(close, [p] {
        if (p) p->hide();
    });
    panel->show();
    raise_panel(*panel);
}

}  // namespace

void buyfish(const std::string& num) {
    const std::string kind = online::kind();
    if (kind == "android") return show_chooser(num);
    if (kind == "ios") {
        showwaiticon();
        return online::iap().OnPurchaseClicked(num);
    }
    showtip(dns::af.at("cantbuyfish"), "");
}

void tocheck(const std::string& text) {
    dns::tf.set("temp1", text);
    tocheck1();
}

// Looks up the purchase by its payload, because verify also needs the transaction to prevent
// double checks and to complete the right purchase.
void tocheck1() {
    const std::string* payload = dns::tf.find("temp1");
    if (!payload) return;
    try {
        for (const online::pending_purchase& p : online::pending_purchases())
            if (p.payload == *payload) return online::verify(p);
    } catch (const std::exception& e) {
        posterr(std::string("pending_purchases_") + e.what());
    }
    // Not kept (the file could not be written): checked all the same; the store reports it again later.
    if (online::last_reported.payload == *payload) online::verify(online::last_reported);
}

// The result decides the purchase's fate in verify: true only after the balances were applied,
// false when reading or applying them failed.
bool tocheck2(const std::string& text) {
    platform::log("iap", "tocheck2");
    diswaiticon();
    try {
        online::apply_purchase_balances(text, "tocheck2");
    } catch (const std::exception& e) {
        posterr("tocheck2_" + text + "_" + e.what());
        showtip(dns::af.at("helpfailbuy"), "");
        return false;
    }
    showshop0();
    return true;
}

void failbuy() {
    showtip(dns::af.at("helpfailbuy"), "");
    diswaiticon();
}

// Named as the offline handler in both receipt check rows, so it runs when the network is missing
// and the check was never sent.
void buyposterror() {
    diswaiticon();
    showtip(dns::af.at("helpfailbuy"), "");
}

void register_store_calls() {
    register_call("buyfish", [](const callarg& a) { buyfish(reply_text(a)); });
    register_call("tocheck2", [](const callarg& a) { tocheck2(reply_text(a)); });
    register_call("failbuy", [](const callarg&) { failbuy(); });
    register_call("buyposterror", [](const callarg&) { buyposterror(); });
}

}  // namespace root
