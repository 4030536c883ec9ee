#include "online/requests.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <cctype>
#include <sstream>

#include "online/error_log.h"
#include "online/replies.h"
#include "online/request_table.h"
#include "online/waits.h"
#include "platform/app_services.h"
#include "platform/error.h"
#include "platform/log.h"
#include "platform/prefs.h"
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

}  // namespace

// A host name or IPv4 address with an optional port: nothing that could add a user, a path or a query to the
// address the account is sent to.
std::optional<server_address> parse_server(const std::string& setting) {
    if (setting.empty() || setting.size() > 253) return std::nullopt;
    const size_t colon = setting.find(':');
    server_address a{setting.substr(0, colon)};
    if (a.host.empty() || a.host.front() == '.' || a.host.front() == '-') return std::nullopt;
    for (char c : a.host)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return std::nullopt;
    if (colon == std::string::npos) return a;
    const std::string port = setting.substr(colon + 1);
    if (port.empty() || port.size() > 5) return std::nullopt;
    for (char c : port)
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    a.port = std::stoi(port);
    if (a.port < 1 || a.port > 65535) return std::nullopt;
    return a;
}

platform::routine post(std::string url0, std::string func, std::string funcre, std::string funcwrong, std::string data,
                       bool nowait, std::optional<account_fields> as) {
    const double timeout = request_timeout(url0, nowait);
    const std::string url = dns::myurl + url0 + "?v=" + random_fraction();
    if (!root::checknet()) {
        if (!funcwrong.empty()) root::namedcall(funcwrong);
        co_return;
    }
    if (!nowait) root::showwaiticon();
    auto t = http().post(url, account_form(url0, data, nowait, as ? &*as : nullptr), timeout, now());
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
        if (!is_error_log(url0) || root::rejected_account(t->body)) root::getpost1(func, funcre, t->body, nowait);
        co_return;
    }
    const std::string& e = t->error;
    if (is_error_log(url0)) co_return;  // never retried, reported or shown
    if (e.find("timeout") == std::string::npos) root::posterr(url + e);
    // The player reads the game's words and a code; the client's own text (English) goes to the error log above.
    // The sentence ends before the code, which follows its label: "…请稍后再试。错误代码：7".
    root::showtip(dns::af.get_or("helpneterror", "") + dns::af.get_or("neterrorstop", "") +
                      dns::af.get_or("errorcode", "") + dns::af.get_or("errorcodecolon", "") + std::to_string(t->code),
                  "");
}


double request_timeout(const std::string& url0, bool nowait) {
    const request_kind kind = nowait ? request_kind::nowait : request_kind::wait;
    for (const request_row& r : request_rows())
        if (r.endpoint == url0 && r.kind == kind) return r.timeout;
    // Endpoints the game does not send itself: the kernel's own rule (the older receipt check waits as long).
    if (nowait) return 10.0;
    return url0 == "mycheck_ios1.php" ? 20.0 : 6.0;
}

form_fields account_form(const std::string& url0, const std::string& data, bool nowait, const account_fields* as) {
    const bool credentials = !is_error_log(url0);
    const std::string username = !credentials ? "" : as ? as->username : root::_username;
    const std::string pw = !credentials ? "" : as ? as->pw : root::_pw;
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

bool use_server(const std::string& host) {
    const std::optional<server_address> a = parse_server(host);
    if (!a) {
        platform::log("server", host.empty() ? "no server set: the online services stay off"
                                             : "not a host name: the online services stay off");
        dns::myurl0.clear();
        dns::myurl.clear();
        return false;
    }
    dns::myurl0 = "https://" + a->host + ":" + std::to_string(a->port) + "/vyr/";
    dns::myurl = dns::myurl0;
    return true;
}

bool network_reachable() {
    const auto& probe = reachability();
    return probe ? probe() : interfaces_up();
}

std::string configured_host() { return platform::prefs().get(server_setting); }

}  // namespace online

namespace root {

bool checknet() {
    // No server configured (or a setting that is not a host): the online services are off, as without network.
    if (dns::myurl.empty()) {
        platform::log("no server", "");
        diswaiticon();
        return false;
    }
    if (online::network_reachable()) {
        platform::log("network", "");
        return true;
    }
    platform::log("no network", "");
    diswaiticon();
    return false;
}

platform::routine getpost(std::string url0, std::string func, std::string funcre, std::string funcwrong,
                          std::string data) {
    return online::post(std::move(url0), std::move(func), std::move(funcre), std::move(funcwrong), std::move(data),
                        false, std::nullopt);
}

platform::routine getpostnowait(std::string url0, std::string func, std::string funcre, std::string funcwrong,
                                std::string data) {
    return online::post(std::move(url0), std::move(func), std::move(funcre), std::move(funcwrong), std::move(data),
                        true, std::nullopt);
}

}  // namespace root
