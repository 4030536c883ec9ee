#include "online/requests.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <sstream>

#include "online/error_log.h"
#include "online/replies.h"
#include "online/waits.h"
#include "platform/app_services.h"
#include "platform/error.h"
#include "platform/log.h"
#include "platform/random.h"
#include "shell/dialogs.h"
#include "shell/namedcall.h"
#include "shell/scene.h"
#include "world/dns.h"

namespace online {
namespace {

// Any interface up besides the loopback one.
bool interfaces_up() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* a = list; a && !up; a = a->ifa_next)
        up = a->ifa_addr && (a->ifa_flags & IFF_UP) && !(a->ifa_flags & IFF_LOOPBACK);
    freeifaddrs(list);
    return up;
}

std::function<bool()>& reachability() {
    static std::function<bool()> probe;
    return probe;
}

std::string plan() {
    try {
        const std::string kind = platform::app().platform_kind();
        if (kind == "android" || kind == "ios") return kind;
    } catch (const std::exception&) {
    }
    return "pc";
}

std::string random_fraction() {
    std::ostringstream out;
    out << platform::rand01();
    return out.str();
}

double now() {
    platform::frame_loop* loop = platform::frame_loop::current_or_null();
    return loop ? loop->time() : 0.0;
}

bool is_error_log(const std::string& url0) { return url0 == "geterr.php"; }

platform::routine request(std::string url0, std::string func, std::string funcre, std::string funcwrong,
                          std::string data, bool nowait) {
    const double timeout = request_timeout(url0, nowait);
    const std::string url = dns::myurl + url0 + "?v=" + random_fraction();
    if (!root::checknet()) {
        if (!funcwrong.empty()) root::namedcall(funcwrong);
        co_return;
    }
    if (!nowait) root::showwaiticon();
    auto t = http().post(url, account_form(url0, data, nowait), timeout, now());
    while (!t->done) {
        http().poll(now());
        if (t->done) break;
        co_await platform::next_frame();
    }
    if (!nowait) root::diswaiticon();
    root::didnetwork = true;

    if (t->ok) {
        // A reply to the error log is only screened for a rejected account: a server error there is not
        // reported again, so reporting cannot repeat itself.
        const bool rejected = t->body.size() > 2 && t->body.compare(0, 2, "22") == 0;
        if (!is_error_log(url0) || rejected) root::getpost1(func, funcre, t->body, nowait);
        co_return;
    }
    const std::string& e = t->error;
    if (is_error_log(url0)) co_return;  // never retried, reported or shown
    if (e.find("timeout") == std::string::npos) root::posterr(url + e);
    root::showtip(dns::af.get_or("helpneterror", "") + (nowait ? "错误代码" : ".错误代码") + e, "");
}

}  // namespace

double request_timeout(const std::string& url0, bool nowait) {
    if (nowait) return 10.0;
    if (url0 == "mycheck_ios.php" || url0 == "mycheck_ios1.php" || url0 == "mycheck_google.php") return 20.0;
    return 6.0;
}

form_fields account_form(const std::string& url0, const std::string& data, bool nowait) {
    const bool credentials = !is_error_log(url0);
    const std::string username = credentials ? root::_username : "";
    const std::string pw = credentials ? root::_pw : "";
    form_fields f{{"uuid", root::_uuid}, {"username", username}, {"pw", pw},
                  {"uuidnum", root::_uuidnum.value_or("")}};
    if (nowait) {
        f.emplace_back("username", username);
        f.emplace_back("pw", pw);
    }
    f.emplace_back("version", platform::build_version());
    f.emplace_back("plan", plan());
    if (!data.empty()) f.emplace_back("data", data);
    return f;
}

void set_reachability(std::function<bool()> probe) { reachability() = std::move(probe); }

void use_server(const std::string& host) {
    dns::myurl0 = "https://" + host + ":14433/vyr/";
    dns::myurl1 = "http://" + host + ":14430/vyr/";  // kept for the record: never used, there is no fall-back
    dns::myurl = dns::myurl0;
}

}  // namespace online

namespace root {

bool checknet() {
    const auto& probe = online::reachability();
    const bool up = probe ? probe() : online::interfaces_up();
    if (up) {
        platform::log("network", "");
        return true;
    }
    platform::log("no network", "");
    diswaiticon();
    return false;
}

platform::routine getpost(std::string url0, std::string func, std::string funcre, std::string funcwrong,
                          std::string data) {
    return online::request(std::move(url0), std::move(func), std::move(funcre), std::move(funcwrong),
                           std::move(data), false);
}

platform::routine getpostnowait(std::string url0, std::string func, std::string funcre, std::string funcwrong,
                                std::string data) {
    return online::request(std::move(url0), std::move(func), std::move(funcre), std::move(funcwrong),
                           std::move(data), true);
}

}  // namespace root
