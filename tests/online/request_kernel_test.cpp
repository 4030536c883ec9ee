// The request kernel against the local HTTPS server: the form, every reply class, each time-out on the frame
// clock, transport faults, HTTPS only, and error reports without credentials.
#include <gtest/gtest.h>

#include "fixtures/text_tables.h"
#include "online/waits.h"
#include "online_world.h"

namespace {

using namespace online_test;

std::vector<std::string> names(const test_server::seen_request& r) { return r.names(); }
std::string field(const test_server::seen_request& r, const std::string& key) { return r.field(key); }

// Both requests run one after the other, each pumped to its end, so the log order is fixed: index
// 0 is the waiting request and index 1 the no-wait one.
TEST(RequestKernel, TheFormTheQueryAndTheWaitIcon) {
    kernel_world w;
    w.server.answer("signin.php", canned{"13"});
    w.server.answer("getv1.php", canned{"13"});
    w.run(root::getpost("signin.php", "reply1", "signinpost", "", ""));
    w.run(root::getpostnowait("getv1.php", "reply1", "getv", "", "7"));

    const auto seen = w.server.requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].endpoint, "signin.php");
    // The comparison covers order as well as presence. An empty data argument leaves "data" out of
    // the form altogether; the second request passes "7" and has it as its last field.
    EXPECT_EQ(names(seen[0]), (std::vector<std::string>{"uuid", "username", "pw", "uuidnum", "version", "plan"}));
    EXPECT_EQ(field(seen[0], "uuid"), "6f9619ff-8b86-d011");
    EXPECT_EQ(field(seen[0], "pw"), digest);
    EXPECT_EQ(field(seen[0], "uuidnum"), "1234");
    EXPECT_EQ(field(seen[0], "plan"), "pc");
    // The query holds a fraction that differs between requests, so only its range can be checked;
    // text that is no number makes stod throw, which fails the test as well.
    const double v = std::stod(seen[0].query);
    EXPECT_TRUE(v >= 0.0 && v < 1.0) << seen[0].query;
    // The no-wait form carries "username" and "pw" twice, before and after nothing but "uuidnum",
    // and the repetition is part of what is pinned here.
    EXPECT_EQ(names(seen[1]), (std::vector<std::string>{"uuid", "username", "pw", "uuidnum", "username", "pw",
                                                         "version", "plan", "data"}));
    EXPECT_EQ(field(seen[1], "data"), "7");

    EXPECT_EQ(w.handled, (std::vector<std::string>{"13", "13"}));
    EXPECT_TRUE(root::didnetwork);
    // True again means that the wait icon raised by the first request has been taken down.
    EXPECT_TRUE(root::onloop1);
    EXPECT_EQ(std::count(w.log.lines().begin(), w.log.lines().end(), "showwaiticon: "), 1) << "only with a wait";
}

// Runs one canned body per row through a waiting or a no-wait request and checks every outcome,
// including those that must not happen.
TEST(RequestKernel, EveryReplyClass) {
    struct row {
        const char* body;
        bool nowait;
        bool handled;    // reached the reply handler
        bool signs_out;  // "wrongpw6"
        bool tip;        // "helpneterror"
        bool reported;   // "neterror_" to the error log
    };
    // Neighbouring rows mark the borders between classes. "22" alone is an ordinary reply while
    // "221" signs the player out; "<html>" is a failure but "<HTML>" is handled, so the match is
    // case-sensitive; "html timeout" shows the tip without a report; an empty body is reported
    // either way but shows the tip only when the player was waiting.
    const row rows[] = {
        {"22", false, true, false, false, false},          {"221", false, false, true, false, false},
        {"221", true, false, true, false, false},          {"", false, false, false, true, true},
        {"", true, false, false, false, true},             {"<html>500</html>", false, false, false, true, true},
        {"html timeout", false, false, false, true, false}, {"<HTML>", false, true, false, false, false},
        {"{\"fish\":3}", true, true, false, false, false},
    };
    for (const row& r : rows) {
        // A fresh world for each row restores the account that a "221" row signs out and forgets
        // the errors already sent. Without the latter the second empty body would repeat the text
        // "neterror_" and not be reported.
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
        // The world starts with empty preferences and sets the account in memory only, so a "pw"
        // key can exist here only because signing out wrote one.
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
    // The no-wait row expects the tip too: a time-out is shown even where an empty no-wait reply
    // stays silent.
    for (const row r : {row{"signin.php", false, 6.0, "网络不通。错误代码：28"},
                        row{"mycheck_ios.php", false, 20.0, "网络不通。错误代码：28"},
                        row{"mycheck_google.php", false, 20.0, "网络不通。错误代码：28"},
                        row{"getv1.php", true, 10.0, "网络不通。错误代码：28"}}) {
        kernel_world w;
        w.server.answer(r.endpoint, canned{"13", 200, true});
        // Started without run(), whose pump would use up all its tries on a reply that is held
        // while the frame clock stands still.
        w.loop.start(r.nowait ? root::getpostnowait(r.endpoint, "reply1", "", "", "")
                              : root::getpost(r.endpoint, "reply1", "", "", ""));
        // Frames of no length keep the time-out from running down while the request travels. The
        // loop is bounded, so a request that never arrives fails the assertion below instead of
        // hanging.
        for (int i = 0; i < 200 && w.server.hits() == 0; ++i) {  // until the request is at the server, held
            online::http().wait(50);
            w.loop.step_frames(1, 0.0);
        }
        ASSERT_EQ(w.server.hits(), 1u) << r.endpoint;
        // For the 6-second row this stops at 5.9 seconds, still in flight; the next step reaches
        // 6.1, past the limit.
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
    // One byte over the limit, the smallest body that must be refused.
    w.server.answer("buydrug.php", canned{std::string(online::max_reply_bytes + 1, 'x')});
    w.run(root::getpost("buydrug.php", "reply1", "buydrug", "", "3"));
    w.pump();
    EXPECT_TRUE(w.handled.empty());
    EXPECT_TRUE(w.tip_shown("网络不通。错误代码：23"));
    // The same filler within the bound reaches the handler, so it was the size that failed above,
    // and the client still works after the failure.
    w.server.answer("buydrug.php", canned{std::string(1000, 'x')});
    w.run(root::getpost("buydrug.php", "reply1", "buydrug", "", "3"));
    ASSERT_EQ(w.handled.size(), 1u);
}

TEST(RequestKernel, TheFailureTipIsInThePlayersLanguage) {
    kernel_world w;
    // The text table is global, so a copy is kept and put back before the checks. The world has to
    // exist first, because its constructor writes simplified texts that would overwrite the loaded
    // ones.
    ordered_map<std::string, std::string> kept(dns::af);
    load_text_tables(text_script::traditional);
    w.server.answer("buydrug.php", canned{"oops", 500});
    w.run(root::getpost("buydrug.php", "reply1", "buydrug", "", "3"));
    w.run(root::getpostnowait("buydrug.php", "reply1", "buydrug", "", "3"));
    const std::string words = dns::af.at("helpneterror"), code = dns::af.at("errorcode");
    const std::string told = words + dns::af.at("neterrorstop") + code + dns::af.at("errorcodecolon") + "500";
    dns::af = std::move(kept);
    // Proves that the other table was really loaded; otherwise the tips would match in the default
    // language and the test would show nothing.
    EXPECT_NE(code, "错误代码");
    int shown = 0;
    for (const std::string& line : w.log.lines()) shown += line.find("\"helps\": " + told) != std::string::npos;
    EXPECT_EQ(shown, 2) << "a wait and a no-wait request";
}

// The tip is the game's words and a code only; the client's own English words go to the error log.
std::string only_tip(const kernel_world& w) {
    // Returns the text of the last tip, or an empty string when there was none. Comparing it whole
    // catches words added after the code, which the substring search of tip_shown() would let
    // through.
    std::string tip;
    for (const std::string& line : w.log.lines())
        if (const size_t at = line.find("\"helps\": "); at != std::string::npos)
            tip = line.substr(at + std::string("\"helps\": ").size());
    return tip;
}

TEST(RequestKernel, AServerThatIsDownShowsTheGamesWordsAndTheCode) {
    kernel_world w;
    {
        // Takes a real port and gives it up at the end of the block, while the world's own server
        // keeps running on another.
        local_server gone;
        dns::myurl = gone.base();
    }  // nothing listens there any more
    w.run(root::getpost("signin.php", "reply1", "signinpost", "", ""));
    EXPECT_EQ(only_tip(w), "网络不通。错误代码：7");
    EXPECT_TRUE(w.log.contains("Couldn't connect")) << "the client's words are logged";
    EXPECT_TRUE(w.handled.empty());
}

TEST(RequestKernel, AServerErrorStatusIsReportedWithTheAddressAndShown) {
    kernel_world w;
    w.server.answer("buydrug.php", canned{"oops", 500});
    w.run(root::getpost("buydrug.php", "reply1", "buydrug", "", "3"));
    w.pump();  // the report
    EXPECT_TRUE(w.handled.empty());
    EXPECT_EQ(only_tip(w), "网络不通。错误代码：500");
    const auto reports = w.reports();
    ASSERT_EQ(reports.size(), 1u);
    const std::string data = field(reports[0], "data");
    // A prefix test: the value after "v=" changes with each request, so only the part before it
    // can be compared.
    EXPECT_EQ(data.rfind(w.server.base() + "buydrug.php?v=", 0), 0u) << data;
    EXPECT_NE(data.find("500"), std::string::npos) << data;
}

// No plain-HTTP fall-back: a certificate the game does not trust fails like any other transport fault and the
// address in use stays the HTTPS one; a plain-HTTP address is refused before anything is sent.
TEST(RequestKernel, HttpsOnlyWithTheCertificateVerified) {
    using test_server::mode;
    struct row { mode m; const char* named; };
    for (const row r : {row{mode::other_authority, "certificate"}, row{mode::other_name, "certificate"},
                        row{mode::tls_failure, "SSL"}}) {
        kernel_world w;
        local_server stranger(r.m);
        dns::myurl = stranger.base();
        w.run(root::getpost("signin.php", "reply1", "", "", ""));
        SCOPED_TRACE(static_cast<int>(r.m));
        EXPECT_EQ(dns::myurl, stranger.base());
        // Counts requests that were read, so a connection that breaks off in the handshake adds
        // nothing.
        EXPECT_EQ(stranger.hits(), 0u) << "no request reached a server the game does not trust";
        EXPECT_EQ(w.tips(), 1) << "shown once: no second try elsewhere";
        EXPECT_TRUE(w.log.contains(r.named) || w.log.contains("SSL")) << "the fault is named";
        EXPECT_TRUE(w.handled.empty());
    }
    {
        kernel_world w;
        local_server plain(mode::plain_http);
        dns::myurl = plain.base();
        w.run(root::getpost("signin.php", "reply1", "", "", ""));
        // The error log is a second way out to the same address, so the zero hits below must hold
        // for it as well.
        root::posterr("after the refusal");
        w.pump();
        EXPECT_EQ(plain.hits(), 0u);
        EXPECT_TRUE(w.tip_shown("网络不通。错误代码：1"));
    }
}

TEST(RequestKernel, NoNetworkSendsNothingAndCallsTheOfflineHandler) {
    kernel_world w;
    // Must follow the world's construction, which installs a check that says the network is there;
    // its destructor removes this one.
    online::set_reachability([] { return false; });
    w.run(root::getpost("mycheck_ios.php", "reply1", "tocheck1", "offline1", ""));
    w.run(root::getpost("signin.php", "reply1", "signinpost", "", ""));
    EXPECT_EQ(w.server.hits(), 0u);
    // Only the first request names an offline handler; the second has none and ends quietly, with
    // no tip.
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
    // An empty value means the field is sent but blank, since field() gives "<absent>" for a
    // missing one.
    EXPECT_EQ(field(reports[0], "username"), "");
    EXPECT_EQ(field(reports[0], "pw"), "");
    for (const auto& [k, v] : reports[0].form) EXPECT_EQ(v.find(digest), std::string::npos) << k;
    EXPECT_EQ(field(reports[0], "uuid"), "6f9619ff-8b86-d011");
    for (const auto& line : w.log.lines()) EXPECT_EQ(line.find(digest), std::string::npos) << line;

    for (canned failing : {canned{"x", 500}, canned{""}, canned{"<html>"}}) {
        // Each inner world forgets the sent errors, so the same text "second" goes out in all
        // three rounds. Its destructor also clears the shared address, handlers and preferences,
        // so the outer world cannot send anything after this loop.
        kernel_world again;
        again.server.answer("geterr.php", failing);
        root::posterr("second");
        again.pump();
        // A further pump gives a report about the failed report time to show up; one hit proves
        // that none was sent.
        again.pump();
        EXPECT_EQ(again.server.hits(), 1u) << failing.body;
        EXPECT_EQ(again.tips(), 0) << failing.body;
    }
}

}  // namespace
