// The account panels clicked by path against the local server, the e-mail pattern, and the balances.
#include <gtest/gtest.h>

#include "fixtures/save_world.h"
#include "fixtures/shell_scene.h"
#include "fixtures/world_builder.h"
#include "online/account.h"
#include "online/balances.h"
#include "online/email_pattern.h"
#include "online/request_table.h"
#include "online_world.h"
#include "persistence/save.h"
#include "platform/error.h"
#include "shell/resources.h"
#include "shell/settings.h"

namespace {

using namespace online_test;

const char* const other_digest = "0cc175b9c0f1b6a831c399e269772661";  // of "a"

// The settings and both panels on the scene, the local server behind them, an install signed in as wang.
struct account_world {
    // The scene has to come before the kernel world, which is given the address of its loop;
    // members are destroyed in reverse, so the loop also outlives its user.
    shell_scene s;
    kernel_world w{&s.ui.loop};
    // Nothing here assigns root::_username or root::_pw: they are taken as they stand once the
    // kernel world is built, and copied into the preferences so that both places name the same
    // account. The local fish and pills equal what the server holds for it, so a later difference
    // comes from the test itself.
    account_world() {
        w.server.add_account("wang@example.com", digest, {5, 1, 1, 0});
        s.prefs().set("username", root::_username);
        s.prefs().set("pw", root::_pw);
        root::setfish(5);
        root::drugs = {1, 1};
        root::canzfb = false;
        root::preconfig();
        root::showconfig();
    }
    // The balances and the gate are process-wide globals, so they are put back to zero for the
    // tests that follow.
    ~account_world() {
        root::drugs = {0, 0};
        root::bonus = root::mqlid = 0;
        root::canzfb = false;
        root::setfish(0);
    }
    void type(const std::string& panel, const char* row, const std::string& text) {
        s.panel(panel + "/Image/" + row + "/InputField").input_field()->set_text(text);
    }
    std::string typed(const std::string& panel, const char* row) {
        return s.panel(panel + "/Image/" + row + "/InputField").input_field()->text();
    }
    // Signed out, as only then the row offers the sign-up.
    void sign_out() {
        // Only the globals are cleared. The preferences keep the stored account, which lets a test
        // see afterwards whether a refused request touched them.
        root::_username.clear();
        root::_pw.clear();
        root::refreshaccount();
    }
    // Needs a signed-out world, since bt0 offers the sign-up only then. The pump after the
    // confirmation lets a started request finish, so the caller can check the outcome at once.
    void sign_up(const std::string& email, const std::string& pw, const std::string& again) {
        s.click("config/content/bg10/bt0");
        type("signup", "text1", email);
        type("signup", "text2", pw);
        type("signup", "text3", again);
        s.click("signup/Image/yesbt");
        w.pump();
    }
    void sign_in(const std::string& email, const std::string& pw) {
        s.click("config/content/bg10/bt1");
        type("signin", "text1", email);
        type("signin", "text2", pw);
        s.click("signin/Image/yesbt");
        w.pump();
    }
    // Gives the empty string when no tip is shown, so a comparison with "" means that nothing was
    // said.
    std::string tip() { return s.shown("helps") ? s.panel("helps/Image/Text").text_value() : ""; }
    void close_tip() {
        if (s.shown("helps")) s.click("helps");
    }
    std::string row_text() { return s.panel("config/content/bg10/text10/text0").text_value(); }
};

TEST(AccountPanels, BadInputIsAnsweredByTipsInOrderAndSendsNothing) {
    struct row {
        bool signup;
        const char* email;
        const char* pw;
        const char* again;
        const char* tip;
    };
    // A row may break several rules at once, and the expected tip shows which check comes first.
    // The first row has unequal passwords and no e-mail and gets wrongpw1, the second has equal
    // passwords and gets wrongpw2. The pattern's wrongpw4 comes up only with both fields filled.
    // The sign-in has no repeated password, so its rows start at wrongpw2.
    const row rows[] = {
        {true, "", "a", "b", "wrongpw1"},  // different passwords first, even without an e-mail
        {true, "", "", "", "wrongpw2"},
        {true, "li@example.com", "", "", "wrongpw3"},
        {true, "li@example", "x", "x", "wrongpw4"},
        {false, "", "x", "", "wrongpw2"},
        {false, "li@example.com", "", "", "wrongpw3"},
        {false, "li.example.com", "x", "", "wrongpw4"},
    };
    account_world a;
    a.sign_out();
    for (const row& r : rows) {
        SCOPED_TRACE(std::string(r.email) + " / " + r.tip);
        if (r.signup)
            a.sign_up(r.email, r.pw, r.again);
        else
            a.sign_in(r.email, r.pw);
        EXPECT_EQ(a.tip(), dns::af.at(r.tip));
        a.close_tip();
        // The mismatch empties both password fields, so neither can be confirmed again by
        // accident. The e-mail was typed empty in this row and is expected empty either way.
        if (r.signup && std::string(r.tip) == "wrongpw1") {
            EXPECT_EQ(a.typed("signup", "text2"), "");
            EXPECT_EQ(a.typed("signup", "text3"), "");
            EXPECT_EQ(a.typed("signup", "text1"), "");
        }
    }
    // The count covers the whole loop: the checks run before a request is made.
    EXPECT_EQ(a.w.server.hits(), 0u);
    EXPECT_EQ(root::_username, "");
}

TEST(AccountPanels, TheWebSignUpOpensOnlyAnHttpsAddress) {
    account_world a;
    a.sign_out();
    a.s.click("config/content/bg10/bt0");
    for (const char* url : {"", "http://vyr.test/signup", "https://vyr.test/signup"}) {
        SCOPED_TRACE(url);
        dns::af.set("signupurl", url);
        a.s.click("signup/Image/bt0");
        // The character at index 4 is 's' in "https" and ':' in "http:". Testing *url first keeps
        // the empty address from being read past its end. The empty and the plain address both
        // expect the nolink tip.
        EXPECT_EQ(a.tip(), *url && url[4] == 's' ? "" : dns::af.at("nolink"));
        a.close_tip();
    }
    // The list gathers over the three rounds, so one entry shows that the two refused addresses
    // were not opened either.
    EXPECT_EQ(a.s.app.opened_urls, std::vector<std::string>{"https://vyr.test/signup"});
}

TEST(EmailPattern, MatchesOnCharacters) {
    struct row { const char* email; bool matches; };
    // The rows fix the shape of the last label: two to four Latin letters (cn and info pass, c and
    // abcde fail) or one to three digits (123 passes, 1234 fails), but no mix such as c1. Chinese
    // characters pass before the @ and in the middle labels, not in the last one. A bracket may
    // stand on one side alone, and a number of four digits inside it fails.
    for (const row r : {row{"wang@example.com", true}, row{"张三@example.com", true}, row{"张三@例子.网站.cn", true},
                        row{"li-si.wu_1@mail.example.info", true}, row{"a@b.c1", false}, row{"a@host.123", true},
                        row{"a@[10.0.0.1]", true}, row{"a@[10.0.0.1", true}, row{"a@b.com]", true},
                        row{"a@[1000.0.0.1]", false}, row{"a@b.abcde", false}, row{"a@b.c", false},
                        row{"a@localhost", false}, row{"a@.com", false}, row{"a@b..com", false}, row{"@b.com", false},
                        row{"a@b@c.com", false}, row{"a b@c.com", false}, row{"é\u0301@c.com", true},
                        row{"a@b.中国", false}, row{"a@b.1234", false}}) {
        EXPECT_EQ(online::email_matches(r.email), r.matches) << r.email;
    }
}

// The server keeps the digest of the UTF-8 text; the clear password never leaves or stays.
TEST(AccountPanels, ASignUpSendsTheDigestAndBecomesTheAccountOnlyWhenCreated) {
    account_world a;
    a.sign_out();
    // A password outside ASCII makes the encoding count: the same characters in another encoding
    // would give a different digest.
    a.sign_up("li@example.com", "密码ü", "密码ü");
    const char* expected = "103e8bf2ee9a01b3f9729988828c3867";
    // An assertion rather than an expectation, because the next line dereferences the optional.
    ASSERT_TRUE(a.w.server.find_account("li@example.com"));
    EXPECT_EQ(a.w.server.find_account("li@example.com")->digest, expected);
    EXPECT_EQ(root::_username, "li@example.com");
    EXPECT_EQ(a.s.prefs().get("pw"), expected);
    EXPECT_EQ(a.tip(), dns::af.at("signup5"));
    EXPECT_FALSE(a.s.shown("signup"));
    EXPECT_EQ(a.row_text(), "li@example.com");
    // The sign-up reply is a bare code without balances, so the 5 fish of the earlier account stay
    // on display although the new account starts with none on the server.
    EXPECT_EQ(root::fish(), 5) << "the balances wait for the next balance reply";
    for (const auto& line : a.w.log.lines()) EXPECT_EQ(line.find("密码ü"), std::string::npos) << line;

    // Taken: refused, the account as before (signed out here), the preferences untouched, the panel open.
    a.close_tip();
    // Signing out leaves the preferences alone, so the digest expected there below is still the
    // one stored by the first, accepted sign-up.
    a.sign_out();
    a.sign_up("li@example.com", "b", "b");
    EXPECT_EQ(a.tip(), dns::af.at("wrongpw5"));
    EXPECT_EQ(root::_username, "");
    EXPECT_EQ(root::_pw, "");
    EXPECT_EQ(a.s.prefs().get("pw"), expected);
    EXPECT_TRUE(a.s.shown("signup"));
}

TEST(AccountPanels, ARefusedOrUnreadableSignInKeepsTheEarlierAccount) {
    // The empty entry lets the server judge a wrong password itself. The other two send the right
    // password, "a", and replace the reply with text that cannot be read as balances, so there the
    // refusal comes from the reply alone.
    for (const char* reply : {"", "ok", "{\"fish\":\"many\"}"}) {
        SCOPED_TRACE(reply);
        // Built anew in each round, so the account, the panels and the canned reply of one round
        // do not reach the next.
        account_world a;
        a.w.server.add_account("li@example.com", other_digest, {9, 0, 0, 0});
        if (*reply) a.w.server.answer("signin.php", canned{reply});
        a.sign_in("li@example.com", *reply ? "a" : "wrong");  // "" : a wrong password, answered "13"
        EXPECT_EQ(a.tip(), dns::af.at("wrongpw6"));
        EXPECT_EQ(root::_username, "wang@example.com");
        EXPECT_EQ(root::_pw, digest);
        EXPECT_EQ(a.s.prefs().get("username"), "wang@example.com");
        EXPECT_TRUE(a.s.shown("signin"));
        EXPECT_EQ(root::fish(), 5);
    }
}

TEST(AccountPanels, AnAcceptedSignInStoresTheAccountAndTakesTheBalancesButNotTheGate) {
    account_world a;
    a.s.app.version_text = "1.5";
    a.w.server.add_account("li@example.com", other_digest, {9, 2, 3, 1});
    // The server adds v1 to the balances in its replies to both signin.php and getv1.php. 152 lies
    // above version 1.5, taken as 150, so the gate would open if the sign-in looked at it.
    a.w.server.set_v1(152);
    a.sign_in("li@example.com", "a");
    EXPECT_EQ(a.tip(), dns::af.at("signin5"));
    EXPECT_FALSE(a.s.shown("signin"));
    EXPECT_EQ(root::_username, "li@example.com");
    EXPECT_EQ(a.s.prefs().get("pw"), other_digest);
    EXPECT_EQ(a.row_text(), "li@example.com");
    EXPECT_EQ(root::fish(), 9);
    EXPECT_EQ(root::drugs, (std::array<int, 2>{2, 3}));
    EXPECT_EQ(root::bonus, 1);
    EXPECT_GT(root::mqlid, 0);
    EXPECT_FALSE(root::canzfb) << "the sign-in reply leaves the gate";
    a.w.run(online::send_request("getv0"));
    EXPECT_TRUE(root::canzfb) << "the same reply through getv1.php sets it";
}

// The typed account is only the sign-in's: while it is under way and after its transport fails, every request
// speaks for the stored account.
TEST(AccountPanels, AFailedSignInLeavesTheStoredAccountForEveryLaterRequest) {
    account_world a;
    a.w.server.add_account("li@example.com", other_digest, {});
    // The third value holds the reply back: the server records the request but does not answer,
    // which keeps the sign-in in flight while other requests run.
    a.w.server.answer("signin.php", canned{"", 200, true});
    a.s.click("config/content/bg10/bt1");
    a.type("signin", "text1", "li@example.com");
    a.type("signin", "text2", "a");
    a.s.click("signin/Image/yesbt");
    // The click only starts the request, so transport and frames take turns until the server has
    // seen it. The frames advance by zero seconds so that the sign-in's time limit does not run
    // down meanwhile, and the bound of 200 rounds ends the loop if the request does not arrive.
    for (int i = 0; i < 200 && a.w.server.requests_to("signin.php").empty(); ++i) {
        online::http().wait(20);
        a.w.loop.step_frames(1, 0.0);
    }
    a.w.loop.start(online::send_request("getv1"));  // meanwhile, until only the sign-in is in flight
    for (int i = 0; i < 200 && online::http().in_flight() > 1; ++i) {
        online::http().wait(20);
        a.w.loop.step_frames(1, 0.0);
    }
    // Moves the loop's time past the sign-in's limit in one go, without really waiting, and the
    // pump then lets the failure reach the panel.
    a.w.loop.advance_seconds(6.2);
    a.w.pump();
    // A search from position 0 that finds its text at 0 is a prefix test: the tip may go on with
    // details after the fixed words.
    EXPECT_TRUE(a.tip().rfind(dns::af.at("helpneterror"), 0) == 0) << a.tip();
    a.close_tip();
    a.w.run(online::send_request("getv0"));
    const auto signin = a.w.server.requests_to("signin.php");
    ASSERT_EQ(signin.size(), 1u);
    EXPECT_EQ(signin[0].field("username"), "li@example.com");
    EXPECT_EQ(signin[0].field("pw"), other_digest);
    const auto later = a.w.server.requests_to("getv1.php");
    // One request was sent while the sign-in was pending and one after it failed; both must carry
    // the stored name and digest, not the typed ones.
    ASSERT_EQ(later.size(), 2u);
    for (const auto& r : later) {
        EXPECT_EQ(r.field("username"), "wang@example.com");
        EXPECT_EQ(r.field("pw"), digest);
    }
    EXPECT_EQ(root::_username, "wang@example.com");
    EXPECT_EQ(a.s.prefs().get("username"), "wang@example.com");
    EXPECT_EQ(a.row_text(), "wang@example.com");
}

TEST(AccountPanels, TheResetRequestTakesTheFieldOrTheAccount) {
    struct row {
        const char* signed_in_as;
        const char* typed;
        const char* sent;  // nullptr: nothing sent
        const char* tip;
    };
    // A typed address wins over the signed-in one, which only fills in for an empty field. The tip
    // follows the server's answer: it knows the first address and not the second. With both empty
    // there is nobody to ask for, so nothing is sent.
    const row rows[] = {
        {"wang@example.com", "", "wang@example.com", "changepw1"},
        {"wang@example.com", "nobody@example.com", "nobody@example.com", "changepw"},  // no such account
        {"", "", nullptr, "wrongpw2"},
    };
    account_world a;
    a.s.click("config/content/bg10/bt1");
    for (const row& r : rows) {
        SCOPED_TRACE(r.tip);
        // The server's list grows over the rows, so each row is measured against the count before
        // its click.
        const size_t before = a.w.server.requests_to("changepw.php").size();
        root::_username = r.signed_in_as;
        a.type("signin", "text1", r.typed);
        a.s.click("signin/Image/bt0");
        a.w.pump();
        const auto sent = a.w.server.requests_to("changepw.php");
        // Has to stop the test on a mismatch, since sent.back() below needs at least one entry.
        ASSERT_EQ(sent.size(), before + (r.sent ? 1 : 0));
        if (r.sent) {
            EXPECT_EQ(sent.back().field("data"), r.sent);
        }
        EXPECT_EQ(a.tip(), dns::af.at(r.tip));
        a.close_tip();
    }
}

TEST(AccountPanels, DeletionAsksTwiceThenZeroesTheBalancesAndSignsOut) {
    account_world a;
    // A recognisable number, because the account row falls back to it once nobody is signed in.
    root::_uuidnum = "4321";
    // Set to one so that a bonus kept by the deletion can be told from one zeroed along with the
    // fish and pills.
    root::bonus = 1;
    a.s.click("config/content/bg10/bt2");
    EXPECT_EQ(a.s.panel("yesorno/Image/Text").text_value(), dns::af.at("deleteaccount"));
    a.s.click("yesorno/Image/yesbt");
    // The first yes only swaps the question in the same panel; the request waits for the second
    // yes, as the hit count below shows.
    EXPECT_EQ(a.s.panel("yesorno/Image/Text").text_value(), dns::af.at("deleteaccount0"));
    EXPECT_EQ(a.w.server.hits(), 0u);
    a.s.click("yesorno/Image/yesbt");
    a.w.pump();
    EXPECT_FALSE(a.w.server.find_account("wang@example.com"));
    EXPECT_EQ(root::fish(), 0);
    EXPECT_EQ(root::drugs, (std::array<int, 2>{0, 0}));
    EXPECT_EQ(root::bonus, 1) << "kept";
    EXPECT_EQ(root::_username, "");
    // The default "?" tells a missing entry from one stored as empty; the deletion must leave the
    // empty one.
    EXPECT_EQ(a.s.prefs().get("pw", "?"), "");
    EXPECT_EQ(a.row_text(), "4321");
    EXPECT_EQ(a.tip(), dns::af.at("signup6"));
}

// The shipped game has no server: every confirmation answers as the shop does offline, sends nothing and leaves
// the account and its panel as they were.
TEST(AccountPanels, WithoutAServerEachConfirmationSaysSoAndSendsNothing) {
    account_world a;
    // Clearing the address is what takes the server away from the game. The local server itself
    // keeps running, so its zero hits at the end show that no request slipped through.
    dns::myurl.clear();
    const auto offline = [&a](const char* what) {
        SCOPED_TRACE(what);
        a.w.pump();
        EXPECT_EQ(a.tip(), dns::af.at("helpnonet"));
        a.close_tip();
    };
    // The deletion goes first because it needs the signed-in account, which must survive it. The
    // sign-up goes last because its button needs the signed-out state.
    a.s.click("config/content/bg10/bt2");
    a.s.click("yesorno/Image/yesbt");
    a.s.click("yesorno/Image/yesbt");
    offline("delete");
    EXPECT_EQ(root::_username, "wang@example.com");
    a.sign_in("li@example.com", "x");
    offline("sign-in");
    EXPECT_TRUE(a.s.shown("signin"));
    a.s.click("signin/Image/bt0");
    offline("reset");
    a.s.click("signin/Image/nobt");
    a.sign_out();
    a.sign_up("li@example.com", "x", "x");
    offline("sign-up");
    EXPECT_TRUE(a.s.shown("signup"));
    EXPECT_EQ(a.w.server.hits(), 0u);
    EXPECT_EQ(a.s.prefs().get("username", "?"), "wang@example.com");
}

TEST(Balances, ARepliesKeysAndTheGate) {
    struct row {
        const char* reply;
        const char* version;
        int fish, drug0, drug1, bonus, mqlid;
        bool gate;
    };
    // Each row starts from 9 fish, pills 4 and 6, bonus 1, mqlid 77 and an open gate. A reply
    // without fish or bonus zeroes them, while absent pills and idnum keep their values. The gate
    // closes unless v1 is above the version in hundredths: 152 opens it for 1.5 (150) and 1.51
    // (151), but not for 1.52 (152) or 1.6 (160).
    const row rows[] = {
        {"{}", "1.5", 0, 4, 6, 0, 77, false},
        {"{\"drug1\":2}", "1.5", 0, 4, 2, 0, 77, false},
        {"{\"fish\":3,\"bonus\":1,\"idnum\":12,\"extra\":-1}", "1.5", 3, 4, 6, 1, 12, false},
        {"{\"v1\":152}", "1.5", 0, 4, 6, 0, 77, true},
        {"{\"v1\":152}", "1.51", 0, 4, 6, 0, 77, true},
        {"{\"v1\":152}", "1.52", 0, 4, 6, 0, 77, false},
        {"{\"v1\":152}", "1.6", 0, 4, 6, 0, 77, false},
        {"{\"v1\":152,\"fish\":8}", "0.1.0", 8, 4, 6, 0, 77, false},  // not a number: no checkout, the rest taken
    };
    shell_scene s;
    for (const row& r : rows) {
        SCOPED_TRACE(std::string(r.reply) + " at " + r.version);
        root::setfish(9);
        root::drugs = {4, 6};
        root::bonus = 1;
        root::mqlid = 77;
        root::canzfb = true;
        s.app.version_text = r.version;
        root::getv0(r.reply, true);
        EXPECT_EQ(root::fish(), r.fish);
        EXPECT_EQ(root::drugs, (std::array<int, 2>{r.drug0, r.drug1}));
        EXPECT_EQ(root::bonus, r.bonus);
        EXPECT_EQ(root::mqlid, r.mqlid);
        EXPECT_EQ(root::canzfb, r.gate);
    }
    // Unreadable: nothing at all changes.
    for (const char* bad : {"[1]", "{\"fish\":1,\"drug0\":true}", "{\"fish\":2,\"drug1\":3000000000}", "{\"a\":{}}",
                            "fish=3"}) {
        SCOPED_TRACE(bad);
        root::setfish(9);
        root::drugs = {4, 6};
        root::canzfb = true;
        EXPECT_THROW(root::getv0(bad, true), game_error);
        EXPECT_EQ(root::fish(), 9);
        EXPECT_EQ(root::drugs, (std::array<int, 2>{4, 6}));
        EXPECT_TRUE(root::canzfb);
    }
    // This test has only a scene, without the cleanup of account_world, so it resets the globals
    // itself.
    root::setfish(0);
    root::drugs = {0, 0};
    root::bonus = root::mqlid = 0;
    root::canzfb = false;
}

TEST(Balances, OnlyTheFourTypesAskAndTheLoadAsksWithoutAWait) {
    scene_stage stage;
    kernel_world w(&stage.ui.loop);
    root::register_online_calls();
    // These types must send nothing, and the zero hits also give a clean count for the load below.
    for (int type : {3, 4, -1}) root::getv(type);
    w.pump();
    EXPECT_EQ(w.server.hits(), 0u);

    save_fixture f;
    world_builder builder;
    save_world::populate(builder, 3, 1);
    root::savegame1("", "");
    // The save has to be complete before it is loaded back, and it may still be being written when
    // savegame1 returns.
    root::wait_for_save();
    ASSERT_TRUE(save_world::load_to_the_end(stage));
    w.pump();
    const auto asked = w.server.requests_to("getv1.php");
    ASSERT_EQ(asked.size(), 1u);
    // The server keeps the form's order and repeated keys, so the comparison also fixes that
    // username and pw come twice.
    EXPECT_EQ(asked[0].names(), (std::vector<std::string>{"uuid", "username", "pw", "uuidnum", "username", "pw",
                                                          "version", "plan"}));
    EXPECT_TRUE(w.log.contains("getv: 1"));
}

}  // namespace
