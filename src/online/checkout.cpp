/*
 * Handles two ways of paying outside the in-app store. One opens a checkout page in the browser,
 * asks the player about it and then fetches the balances anew; the other posts a stored order
 * reference and lets tocheck2 judge the answer. Both run as routines on the frame loop, and the
 * order post takes its turn through the shared ongetpost flag.
 */
#include "online/checkout.h"

#include "online/balances.h"
#include "online/error_log.h"
#include "online/http.h"
#include "online/requests.h"
#include "online/store.h"
#include "online/waits.h"
#include "platform/app_services.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/random.h"
#include "shell/dialogs.h"
#include "shell/namedcall.h"
#include "world/dns.h"

namespace root {
namespace {

constexpr const char* order_endpoint = "alint3/checkorder.php";
constexpr double order_timeout = 10.0;

double now(platform::frame_loop& loop) { return loop.time(); }

// Takes the address by value because the routine outlives getandroidbuy2, whose local string is
// gone after the first wait.
platform::routine open_checkout(std::string url) {
    if (!platform::app().open_url(url)) platform::log("checkout", "not opened");
    co_await platform::wait_seconds(1.0);
    diswaiticon();
    showask(dns::af.at("ui_androidbuy2check"), "al4", {}, "", {});
}

platform::routine order_check(platform::frame_loop& loop) {
    // Returns nothing, so "co_return failed()" shows the tip and ends the routine in one step.
    const auto failed = [] { showtip(dns::af.at("ui_androidbuy2check2"), ""); };
    if (!checknet()) co_return failed();
    const std::string* reference = dns::tf.find("androidbuy2");
    if (dns::myurl.rfind("https://", 0) != 0 || !reference || reference->empty()) {
        platform::log("checkorder", "no server or no order reference: nothing sent");
        co_return failed();
    }
    // Copied before the first wait: the pointer leads into the text table, which may change while
    // the routine is suspended.
    const std::string data = *reference;
    showwaiticon();
    while (ongetpost) co_await platform::next_frame();
    // No suspension lies between the end of the wait and this line, so two routines waiting on the
    // same loop cannot both take the turn.
    ongetpost = true;
    const std::string url = dns::myurl + order_endpoint + "?v=" + std::to_string(platform::rand01());
    auto t = online::http().post(url, online::account_form(order_endpoint, data, false), order_timeout, now(loop));
    while (!t->done) {
        // Polled before yielding, so a transfer that finishes now is handled in this frame.
        online::http().poll(now(loop));
        if (t->done) break;
        co_await platform::next_frame();
    }
    diswaiticon();
    // Released before the result is looked at, so a failed post frees the turn as well; otherwise
    // later requests would wait forever.
    ongetpost = false;
    if (!t->ok) {
        posterr(url + t->error);
        co_return failed();
    }
    platform::log("checkorder", t->body);
    // An empty body or one containing "html", as a web page would, is refused without asking
    // tocheck2.
    if (t->body.empty() || t->body.find("html") != std::string::npos || !tocheck2(t->body)) failed();
}

}  // namespace

// An empty result means no checkout, and getandroidbuy2 then only logs and takes the wait icon
// down. With mqlid 42 and a known pack "p60" the query is "?uuid=42&prodId=p60".
std::string checkout_address(const std::string& num) {
    // The configured server only (use_server's base), over https, and only a pack's id in the query.
    if (dns::myurl.empty() || dns::myurl != dns::myurl0 || dns::myurl.rfind("https://", 0) != 0) return "";
    if (!online::MyIAPManager::known(num)) return "";
    return dns::myurl + "stripepayserverphp/checkout2.html?uuid=" + std::to_string(mqlid) + "&prodId=" + num;
}

void getandroidbuy2(const std::string& num) {
    const std::string url = checkout_address(num);
    platform::frame_loop* loop = platform::frame_loop::current_or_null();
    if (url.empty() || !loop) {
        platform::log("checkout", "no checkout address for " + num);
        return diswaiticon();
    }
    loop->start(open_checkout(url));
}

// Named as the follow-up of the question in open_checkout. It credits nothing itself: new balances
// come only from the server's reply to getv(5).
void al4() {
    showtip(dns::af.at("ui_androidbuy2check1"), "");
    getv(5);
}

void androidbuy2check() {
    showtip(dns::af.at("ui_androidbuy2check1"), "");
    androidbuy2check1();
}

void androidbuy2check1() {
    if (platform::frame_loop* loop = platform::frame_loop::current_or_null()) loop->start(order_check(*loop));
}

}  // namespace root
