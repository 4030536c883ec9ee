/*
 * Shows and hides the wait icon and runs the timed steps that end a wait. The icon and the
 * diagnostic line are looked up through this1 on each call, so without a scene only the flag and
 * the log change. The steps are coroutines on the frame loop sharing onloop1 and the one icon.
 */
#include "online/waits.h"

#include "online/net_check.h"
#include "online/requests.h"
#include "platform/log.h"
#include "platform/ui/view.h"
#include "shell/dialogs.h"
#include "shell/namedcall.h"
#include "shell/scene.h"

namespace root {
namespace {
platform::ui::view* wait_icon() { return this1 ? this1->find("waiticon") : nullptr; }

void start(platform::routine r) { platform::frame_loop::current().start(std::move(r)); }
}  // namespace

void showwaiticon() {
    platform::log("showwaiticon", "");
    onloop1 = false;
    if (auto* icon = wait_icon()) icon->show();
}

void diswaiticon() {
    onloop1 = true;
    platform::log("diswaiticon", "");
    if (auto* icon = wait_icon()) icon->hide();
}

void showtip1(const std::string& text) {
    platform::log("showtip1", text);
    platform::ui::view* line = this1 ? this1->find("errtext") : nullptr;
    if (!line) return;
    line->set_text(line->text_value() + text);
    line->show();
}

platform::routine waitdiswaiticon() {
    co_await platform::wait_seconds{20.0};
    diswaiticon();
}

platform::routine test2() {
    co_await platform::wait_seconds{15.0};
    diswaiticon();
}

platform::routine forcetimeout(std::shared_ptr<online::transfer> transfer) {
    co_await platform::wait_seconds{15.0};
    diswaiticon();
    // The icon is already hidden here, so the named call, which passes no transfer, still clears
    // it but leaves didnetwork alone.
    if (!transfer) co_return;
    online::http().abort(*transfer);
    transfer.reset();
    // A fixed text: the tip of a give-up is not one of the text table's.
    if (!didnetwork) showtip("联网失败", "");
    // Set by a give-up too, so a later one shows no second tip while it holds.
    didnetwork = true;
}

// func is taken by value because the coroutine outlives its caller's string.
platform::routine waittime0(double time, std::string func, platform::ui::view_ref clone) {
    co_await platform::wait_seconds{time};
    if (func.empty()) co_return;
    // Tested after the wait, as the view may vanish meanwhile.
    if (clone)
        namedcall(func, clone);
    else
        namedcall(func);
}

void register_wait_calls() {
    register_call("waitdiswaiticon", [](const callarg&) { start(waitdiswaiticon()); });
    register_call("test2", [](const callarg&) { start(test2()); });
    register_call("forcetimeout", [](const callarg&) { start(forcetimeout(nullptr)); });
    register_call("InternetChecker", [](const callarg&) { InternetChecker(); });
}

}  // namespace root
