// The request kernel against the local HTTPS server: the form, every reply class, each time-out on the frame
// clock, transport faults, HTTPS only, and error reports without credentials.
#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>

#include "local_server.h"
#include "online/error_log.h"
#include "online/http.h"
#include "online/requests.h"
#include "online/waits.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "shell/namedcall.h"
#include "shell/scene.h"
#include "world/dns.h"

namespace {

using test_server::canned;
using test_server::local_server;

const char* const digest = "5f4dcc3b5aa765d61d8327deb882cf99";

struct scratch {
    std::filesystem::path path = std::filesystem::temp_directory_path() / ("vyr_online_" + std::to_string(::getpid()));
    scratch() { std::filesystem::create_directories(path); }
    ~scratch() { std::filesystem::remove_all(path); }
};

// One certificate authority for the run: the kernel trusts it, and a second, untrusted one makes the TLS fault.
struct certificates {
    scratch dir;
    test_server::certificate trusted = test_server::make_certificate(dir.path, "trusted");
    test_server::certificate stranger = test_server::make_certificate(dir.path, "stranger");
};
certificates& certs() {
    static certificates c;
    return c;
}

struct kernel_world {
    local_server server{&certs().trusted};
    platform::frame_loop loop;
    platform::log_capture log;
    std::vector<std::string> handled;  // replies the handler "reply1" received

    kernel_world() {
        online::http().set_ca_file(certs().trusted.cert.string());
        online::set_reachability([] { return true; });
        dns::myurl = server.base();
        root::_uuid = "6f9619ff-8b86-d011";
        root::_uuidnum = "1234";
        root::_username = "wang@example.com";
        root::_pw = digest;
        root::this1 = nullptr;
        root::didnetwork = false;
        dns::af.set("helpneterror", "网络不通");
        dns::af.set("wrongpw6", "账号或密码不对");
        platform::install_prefs(
            std::make_unique<platform::json_preferences>(std::make_shared<platform::memory_file_store>()));
        root::register_call("reply1", [this](const root::callarg& a) { handled.push_back(std::get<std::string>(a)); });
        root::register_call("offline1", [this](const root::callarg&) { handled.push_back("offline"); });
    }
    ~kernel_world() {
        // Nothing outlives the world: a held reply is let go, the transfers end.
        server.release();
        pump();
        root::unregister_call("reply1");
        root::unregister_call("offline1");
        online::set_reachability({});
        online::http().set_ca_file("");
        dns::myurl.clear();
        platform::install_prefs(nullptr);
    }

    // Frames of no length until no transfer is in flight: the frame clock stands still, so only a reply or a
    // transport fault can end a transfer here.
    void pump() {
        for (int i = 0; i < 400 && online::http().in_flight() > 0; ++i) {
            online::http().wait(50);
            loop.step_frames(1, 0.0);
        }
        loop.step_frames(2, 0.0);  // the routines resume and finish
    }
    void run(platform::routine r) {
        loop.start(std::move(r));
        pump();
    }
    bool tip_shown(const std::string& text) const { return log.contains("\"helps\": " + text); }
    int tips() const {
        return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(),
                                              [](const std::string& l) { return l.find("\"helps\"") != l.npos; }));
    }
    std::vector<test_server::seen_request> reports() const {
        std::vector<test_server::seen_request> out;
        for (const auto& r : server.requests())
            if (r.endpoint == "geterr.php") out.push_back(r);
        return out;
    }
};

std::vector<std::string> names(const test_server::seen_request& r) {
    std::vector<std::string> out;
    for (const auto& [k, v] : r.form) out.push_back(k);
    return out;
}
std::string field(const test_server::seen_request& r, const std::string& key) {
    for (const auto& [k, v] : r.form)
        if (k == key) return v;
    return "<absent>";
}

TEST(RequestKernel, TheFormTheQueryAndTheWaitIcon) {
    kernel_world w;
    w.run(root::getpost("signin.php", "reply1", "signinpost", "", ""));
    w.run(root::getpostnowait("getv1.php", "reply1", "getv", "", "7"));

    const auto seen = w.server.requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].endpoint, "signin.php");
    EXPECT_EQ(names(seen[0]), (std::vector<std::string>{"uuid", "username", "pw", "uuidnum", "version", "plan"}));
    EXPECT_EQ(field(seen[0], "uuid"), "6f9619ff-8b86-d011");
    EXPECT_EQ(field(seen[0], "pw"), digest);
    EXPECT_EQ(field(seen[0], "uuidnum"), "1234");
    EXPECT_EQ(field(seen[0], "plan"), "pc");
    const double v = std::stod(seen[0].query);
    EXPECT_TRUE(v >= 0.0 && v < 1.0) << seen[0].query;
    EXPECT_EQ(names(seen[1]), (std::vector<std::string>{"uuid", "username", "pw", "uuidnum", "username", "pw",
                                                         "version", "plan", "data"}));
    EXPECT_EQ(field(seen[1], "data"), "7");

    EXPECT_EQ(w.handled, (std::vector<std::string>{"13", "13"}));
    EXPECT_TRUE(root::didnetwork);
    EXPECT_TRUE(root::onloop1);
    EXPECT_EQ(std::count(w.log.lines().begin(), w.log.lines().end(), "showwaiticon: "), 1) << "only with a wait";
}

TEST(RequestKernel, EveryReplyClass) {
    struct row {
        const char* body;
        bool nowait;
        bool handled;    // reached the reply handler
        bool signs_out;  // "wrongpw6"
        bool tip;        // "helpneterror"
        bool reported;   // "neterror_" to the error log
    };
    const row rows[] = {
        {"22", false, true, false, false, false},          {"221", false, false, true, false, false},
        {"221", true, false, true, false, false},          {"", false, false, false, true, true},
        {"", true, false, false, false, true},             {"<html>500</html>", false, false, false, true, true},
        {"html timeout", false, false, false, true, false}, {"<HTML>", false, true, false, false, false},
        {"{\"fish\":3}", true, true, false, false, false},
    };
    for (const row& r : rows) {
        kernel_world w;
        w.server.answer("getv1.php", canned{r.body});
        w.run(r.nowait ? root::getpostnowait("getv1.php", "reply1", "getv", "", "")
                       : root::getpost("getv1.php", "reply1", "getv", "", ""));
        SCOPED_TRACE(std::string(r.body) + (r.nowait ? " no-wait" : " wait"));
        EXPECT_EQ(!w.handled.empty(), r.handled);
        if (r.handled) {
            EXPECT_EQ(w.handled[0], r.body);
        }
        EXPECT_EQ(w.tip_shown("账号或密码不对"), r.signs_out);
        EXPECT_EQ(root::_username.empty(), r.signs_out);
        EXPECT_EQ(platform::prefs().has("pw"), r.signs_out);
        EXPECT_EQ(w.tip_shown("网络不通"), r.tip);
        const auto reports = w.reports();
        EXPECT_EQ(reports.size(), r.reported ? 1u : 0u);
        if (r.reported && !reports.empty()) {
            EXPECT_EQ(field(reports[0], "data"), "neterror_" + std::string(r.body));
        }
    }
}

// Each time-out runs on the frame clock: a held reply is still awaited a tenth of a second before it and has
// failed a tenth after. A time-out shows the tip but is not reported.
TEST(RequestKernel, EachTimeOut) {
    struct row { const char* endpoint; bool nowait; double seconds; const char* tip; };
    for (const row r : {row{"signin.php", false, 6.0, "网络不通.错误代码timeout"},
                        row{"mycheck_ios.php", false, 20.0, "网络不通.错误代码timeout"},
                        row{"mycheck_google.php", false, 20.0, "网络不通.错误代码timeout"},
                        row{"getv1.php", true, 10.0, "网络不通错误代码timeout"}}) {
        kernel_world w;
        w.server.answer(r.endpoint, canned{"13", 200, true});
        w.loop.start(r.nowait ? root::getpostnowait(r.endpoint, "reply1", "", "", "")
                              : root::getpost(r.endpoint, "reply1", "", "", ""));
        for (int i = 0; i < 200 && w.server.hits() == 0; ++i) {  // until the request is at the server, held
            online::http().wait(50);
            w.loop.step_frames(1, 0.0);
        }
        ASSERT_EQ(w.server.hits(), 1u) << r.endpoint;
        w.loop.advance_seconds(r.seconds - 0.1);
        EXPECT_EQ(online::http().in_flight(), 1u) << r.endpoint;
        w.loop.advance_seconds(0.2);
        w.loop.step_frames(1, 0.0);
        EXPECT_EQ(online::http().in_flight(), 0u) << r.endpoint;
        EXPECT_TRUE(w.tip_shown(r.tip)) << r.endpoint;
        EXPECT_TRUE(w.handled.empty());
        EXPECT_TRUE(w.reports().empty()) << "a time-out is not reported";
    }
}

TEST(RequestKernel, AReplyBodyBeyondItsBoundFailsLikeATransportFault) {
    kernel_world w;
    w.server.answer("buydrug.php", canned{std::string(online::max_reply_bytes + 1, 'x')});
    w.run(root::getpost("buydrug.php", "reply1", "buydrug", "", "3"));
    w.pump();
    EXPECT_TRUE(w.handled.empty());
    EXPECT_TRUE(w.tip_shown("网络不通.错误代码"));
    w.server.answer("buydrug.php", canned{std::string(1000, 'x')});
    w.run(root::getpost("buydrug.php", "reply1", "buydrug", "", "3"));
    ASSERT_EQ(w.handled.size(), 1u);
}

TEST(RequestKernel, AServerErrorStatusIsReportedWithTheAddressAndShown) {
    kernel_world w;
    w.server.answer("buydrug.php", canned{"oops", 500});
    w.run(root::getpost("buydrug.php", "reply1", "buydrug", "", "3"));
    w.pump();  // the report
    EXPECT_TRUE(w.handled.empty());
    EXPECT_TRUE(w.tip_shown("网络不通.错误代码"));
    const auto reports = w.reports();
    ASSERT_EQ(reports.size(), 1u);
    const std::string data = field(reports[0], "data");
    EXPECT_EQ(data.rfind(w.server.base() + "buydrug.php?v=", 0), 0u) << data;
    EXPECT_NE(data.find("500"), std::string::npos) << data;
}

// No plain-HTTP fall-back: a certificate the game does not trust fails like any other transport fault and the
// address in use stays the HTTPS one; a plain-HTTP address is refused before anything is sent.
TEST(RequestKernel, HttpsOnlyWithTheCertificateVerified) {
    {
        kernel_world w;
        local_server stranger(&certs().stranger);
        dns::myurl = stranger.base();
        w.run(root::getpost("signin.php", "reply1", "", "", ""));
        EXPECT_EQ(dns::myurl, stranger.base());
        EXPECT_EQ(stranger.hits(), 0u);
        EXPECT_EQ(w.tips(), 1) << "shown once: no second try elsewhere";
        EXPECT_TRUE(w.log.contains("SSL") || w.log.contains("certificate")) << "the fault is named";
        EXPECT_TRUE(w.handled.empty());
    }
    {
        kernel_world w;
        local_server plain(nullptr);
        dns::myurl = plain.base();
        w.run(root::getpost("signin.php", "reply1", "", "", ""));
        root::posterr("after the refusal");
        w.pump();
        EXPECT_EQ(plain.hits(), 0u);
        EXPECT_TRUE(w.tip_shown("网络不通.错误代码refused: not an https address"));
    }
}

TEST(RequestKernel, NoNetworkSendsNothingAndCallsTheOfflineHandler) {
    kernel_world w;
    online::set_reachability([] { return false; });
    w.run(root::getpost("mycheck_ios.php", "reply1", "tocheck1", "offline1", ""));
    w.run(root::getpost("signin.php", "reply1", "signinpost", "", ""));
    EXPECT_EQ(w.server.hits(), 0u);
    EXPECT_EQ(w.handled, std::vector<std::string>{"offline"});
    EXPECT_EQ(w.tips(), 0);
    EXPECT_TRUE(w.log.contains("no network"));
}

// The error log gets the text and never the account's credentials; its own failure shows and sends nothing more.
TEST(RequestKernel, ErrorReportsCarryNoCredentialsAndFailSilently) {
    kernel_world w;
    root::posterr("shownext2_boom");
    w.pump();
    auto reports = w.reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(field(reports[0], "data"), "shownext2_boom");
    EXPECT_EQ(field(reports[0], "username"), "");
    EXPECT_EQ(field(reports[0], "pw"), "");
    for (const auto& [k, v] : reports[0].form) EXPECT_EQ(v.find(digest), std::string::npos) << k;
    EXPECT_EQ(field(reports[0], "uuid"), "6f9619ff-8b86-d011");
    for (const auto& line : w.log.lines()) EXPECT_EQ(line.find(digest), std::string::npos) << line;

    for (canned failing : {canned{"x", 500}, canned{""}, canned{"<html>"}}) {
        kernel_world again;
        again.server.answer("geterr.php", failing);
        root::posterr("second");
        again.pump();
        again.pump();
        EXPECT_EQ(again.server.hits(), 1u) << failing.body;
        EXPECT_EQ(again.tips(), 0) << failing.body;
    }
}

}  // namespace
