// The online services around the kernel: the dispatcher's balance step, the error log sent once a run and
// without secrets, the server's host from the setting, the request table, the wait icon, the diagnostic and
// status lines and the account row.
#include <gtest/gtest.h>

#include "fixtures/shell_scene.h"
#include "online/balances.h"
#include "online/replies.h"
#include "online/request_table.h"
#include "online/status_lines.h"
#include "online/waits.h"
#include "online_world.h"
#include "platform/error.h"
#include "shell/resources.h"
#include "shell/settings.h"

namespace {

using namespace online_test;

int count_lines(const platform::log_capture& log, const std::string& line) {
    return static_cast<int>(std::count(log.lines().begin(), log.lines().end(), line));
}

// A reply to "getv0" the balances cannot take is the dispatcher's to report, and changes nothing; another
// handler's failure is left to the name dispatch.
TEST(Dispatcher, ABalanceReplyThatFailsIsReportedAsPost1AndChangesNothing) {
    kernel_world w;
    root::setfish(7);
    root::drugs = {1, 2};
    w.server.answer("getv1.php", canned{"{\"fish\":3,\"drug0\":1.5}"});
    w.run(online::send_request("getv0"));
    w.pump();  // the report
    const auto reports = w.reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].field("data").rfind("post1_{\"fish\":3,\"drug0\":1.5}_balancereply", 0), 0u)
        << reports[0].field("data");
    EXPECT_EQ(root::fish(), 7);
    EXPECT_EQ(root::drugs, (std::array<int, 2>{1, 2}));
    EXPECT_EQ(w.tips(), 0);
    EXPECT_EQ(root::_username, "wang@example.com");

    root::register_call("reply2", [](const root::callarg&) { throw game_error("boom"); });
    EXPECT_THROW(root::getpost1("reply2", "", "{}", false), game_error);
    root::unregister_call("reply2");
}

TEST(ErrorLog, ARepeatedTextIsSentOnceAndLoggedEachTime) {
    kernel_world w;
    for (int i = 0; i < 3; ++i) root::posterr("face_7_boom");
    root::posterr("face_8_boom");
    w.pump();
    std::vector<std::string> sent;  // in flight together: in any order
    for (const auto& r : w.reports()) sent.push_back(r.field("data"));
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(sent, (std::vector<std::string>{"face_7_boom", "face_8_boom"}));
    EXPECT_EQ(count_lines(w.log, "posterr: face_7_boom"), 3);
}

// The digest travels only as the field "pw" of the account's own requests: never in a report, a log line or the
// report's account fields, even when a server's reply echoes it.
TEST(ErrorLog, NoReportOrLogLineCarriesTheAccount) {
    kernel_world w;
    w.server.add_account("wang@example.com", digest, {});
    w.server.answer("getv1.php", canned{std::string("<html>") + digest + "</html>"});
    w.run(online::send_request("getv0"));
    root::posterr(std::string("post1_{\"pw\":\"") + digest + "\"}_bad");
    w.pump();
    const auto reports = w.reports();
    ASSERT_EQ(reports.size(), 2u);
    for (const auto& r : reports) {
        EXPECT_EQ(r.field("username"), "");
        EXPECT_EQ(r.field("pw"), "");
        for (const auto& [k, v] : r.form) {
            EXPECT_EQ(v.find(digest), std::string::npos) << k << ": " << v;
            EXPECT_EQ(v.find("wang@example.com"), std::string::npos) << k << ": " << v;
        }
    }
    EXPECT_EQ(reports[0].field("data"), "neterror_<html>***</html>");
    for (const auto& line : w.log.lines()) EXPECT_EQ(line.find(digest), std::string::npos) << line;
    EXPECT_EQ(w.server.requests_to("getv1.php").at(0).field("pw"), digest) << "the account's own request has it";
}

TEST(ServerSetting, TheHostComesFromTheSettingAndNothingElseIsAnAddress) {
    kernel_world w;
    EXPECT_FALSE(online::use_server(online::configured_host())) << "no setting: the services stay off";
    EXPECT_TRUE(dns::myurl.empty());
    w.run(online::send_request("getv1"));
    EXPECT_TRUE(w.server.requests_to("getv1.php").empty()) << "nothing leaves the machine";
    EXPECT_TRUE(online::use_server("game.example.org"));
    EXPECT_EQ(dns::myurl, "https://game.example.org:14433/vyr/");

    platform::prefs().set(online::server_setting, w.server.host());
    ASSERT_TRUE(online::use_server(online::configured_host()));
    EXPECT_EQ(dns::myurl, w.server.base());
    w.run(online::send_request("getv1"));
    EXPECT_EQ(w.server.requests_to("getv1.php").size(), 1u);

    for (const char* bad : {"evil.example/x?", "user@127.0.0.1", "127.0.0.1:0", "127.0.0.1:123456", " host",
                            "http://host", "host:", "-host", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(online::use_server(bad));
        EXPECT_EQ(dns::myurl, "");
    }
    // Without a server the online services are off, as without network: nothing is sent; what the player asked
    // for says so, what runs in the background (the balances after a load, a report) stays silent.
    const size_t before = w.server.hits();
    const int tips = w.tips();
    w.run(online::send_request("getv1"));
    root::posterr("x_boom");
    w.pump();
    EXPECT_EQ(w.tips(), tips);
    w.run(online::send_request("signinpost"));
    EXPECT_EQ(w.server.hits(), before);
    EXPECT_EQ(w.tips(), tips + 1);
    EXPECT_TRUE(w.tip_shown(dns::af.at("helpnonet")));
    EXPECT_TRUE(w.log.contains("no server: "));
    EXPECT_FALSE(root::checknet());
}

// Every row's request goes to its endpoint with its data and its kind, and its time-out is the kernel's.
TEST(RequestTable, EachRowIsSentAsItSays) {
    for (const online::request_row& r : online::request_rows()) {
        SCOPED_TRACE(std::string(r.sender));
        kernel_world w;
        w.run(online::send_request(r.sender, "d1"));
        const auto seen = w.server.requests_to(std::string(r.endpoint));
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].field("data"), "d1");
        const bool nowait = r.kind == online::request_kind::nowait;
        EXPECT_EQ(count_lines(w.log, "showwaiticon: "), nowait ? 0 : 1);
        EXPECT_EQ(online::request_timeout(std::string(r.endpoint), nowait), r.timeout);
    }
    EXPECT_EQ(online::request_timeout("mycheck_ios1.php", false), 20.0);
    EXPECT_EQ(online::request_timeout("anything.php", false), 6.0);
    EXPECT_THROW(online::request_of("showshop"), game_error);
}

TEST(Waits, OneIconShownTwiceAndHiddenOnceIsHidden) {
    shell_scene s;
    root::showwaiticon();
    root::showwaiticon();
    EXPECT_TRUE(s.shown("waiticon"));
    EXPECT_FALSE(root::onloop1);
    root::diswaiticon();
    EXPECT_FALSE(s.shown("waiticon"));
    EXPECT_TRUE(root::onloop1);
}

TEST(Waits, TheDiagnosticAndTheStatusLinesAreApart) {
    shell_scene s;
    root::showtip1("连接成功");
    root::showtip1("连接失败11");
    EXPECT_EQ(s.panel("errtext").text_value(), "连接成功连接失败11");
    EXPECT_TRUE(s.shown("errtext"));
    root::HandleNetworkError("timeout");
    root::showerr0("load_noints_key");
    EXPECT_EQ(s.ui.find("Canvas/canvas4/Text").text_value(), "网络错误：timeout");
    EXPECT_EQ(s.ui.find("Canvas/canvas4/text0").text_value(), "load_noints_key");
    EXPECT_EQ(s.panel("errtext").text_value(), "连接成功连接失败11");
}

// A rejected account switches the settings' row to signed out as the settings build it.
TEST(AccountRow, ARejectedAccountShowsTheSignedOutRow) {
    shell_scene s;
    root::_uuidnum = "4321";
    root::_username = "wang@example.com";
    root::_pw = digest;
    s.prefs().set("username", "wang@example.com");
    root::preconfig();
    EXPECT_EQ(s.panel("config/content/bg10/text10/text0").text_value(), "wang@example.com");
    EXPECT_FALSE(s.panel("config/content/bg10/bt0").active());
    EXPECT_TRUE(s.panel("config/content/bg10/bt2").active());

    root::getpost1("reply1", "", "22x", true);
    EXPECT_EQ(s.panel("config/content/bg10/text10/text0").text_value(), "4321");
    EXPECT_TRUE(s.panel("config/content/bg10/bt0").active());
    EXPECT_TRUE(s.panel("config/content/bg10/bt1").active());
    EXPECT_FALSE(s.panel("config/content/bg10/bt2").active());
    EXPECT_EQ(s.prefs().get("username", "?"), "");
    EXPECT_TRUE(s.shown("helps"));
    EXPECT_EQ(s.panel("helps/Image/Text").text_value(), dns::af.at("wrongpw6"));
}

// The local server answers as the game's server does, so the account and shop tests can lean on it.
TEST(LocalServer, AccountsBalancesAndPurchasesAsTheGameExpects) {
    kernel_world w;
    using test_server::local_server;
    root::_username = "li@example.com";
    struct step { const char* sender; const char* data; const char* reply; };
    w.server.set_v1(152);
    const std::string marked = std::string(local_server::receipt_marker) + "com.quorvale.vyr.p10";
    const step steps[] = {
        {"signinpost", "", "13"},  // no such account yet
        {"signuppost", "", "13"},
        {"signuppost", "", "14"},  // taken
        {"signinpost", "", "{\"fish\":0,\"drug0\":0,\"drug1\":0,\"bonus\":0,\"v1\":152,\"idnum\":1001}"},
        {"tocheck1_google", marked.c_str(), "{\"fish\":10,\"drug0\":0,\"drug1\":0,\"bonus\":0}"},
        {"tocheck1_google", marked.c_str(), "{\"fish\":10,\"drug0\":0,\"drug1\":0,\"bonus\":0}"},  // once only
        {"buydrug", "1", "{\"fish\":7,\"drug0\":0,\"drug1\":1,\"bonus\":0}"},
        {"usedan0", "1", "{\"c0\":1,\"c1\":0}"},
        {"usedan0", "1", "{\"c0\":0,\"c1\":0}"},
        {"addhp", "", "{\"c0\":1,\"c1\":6}"},
        {"changepw", "li@example.com", "13"},
        {"deleteaccount", "", "1"},
        {"getv1", "", "221"},  // the account is gone: the install's fields are refused
    };
    std::vector<std::string> replies;
    root::register_call("signuppost1", [&](const root::callarg& a) { replies.push_back(std::get<std::string>(a)); });
    for (const char* name : {"signinpost1", "tocheck2", "buydrug0", "usedan1", "addhp0", "changepw1", "deleteaccount1"})
        root::register_call(name, [&](const root::callarg& a) { replies.push_back(std::get<std::string>(a)); });
    for (const step& st : steps) {
        root::_username = "li@example.com";
        root::_pw = digest;
        w.run(online::send_request(st.sender, st.data));
        SCOPED_TRACE(st.sender);
        if (std::string(st.reply) == "221") {
            EXPECT_TRUE(root::_username.empty()) << "signed out";
        } else {
            ASSERT_FALSE(replies.empty());
            EXPECT_EQ(replies.back(), st.reply);
        }
    }
    for (const char* name : {"signuppost1", "signinpost1", "tocheck2", "buydrug0", "usedan1", "addhp0", "changepw1",
                             "deleteaccount1"})
        root::unregister_call(name);
    EXPECT_FALSE(w.server.find_account("li@example.com"));
}

}  // namespace
