/*
 * Runs the account panels and their exchanges with the server. A confirm click reads the fields,
 * typed_account checks them and stages the pair in username and pw1, and a routine on the frame
 * loop sends the request. The answer comes back through the names bound in register_online_calls,
 * to the function whose name ends in 1. Until an answer accepts the staged pair it stays apart
 * from _username and _pw, which change here only in keep_account.
 */
#include "online/account.h"

#include "online/balances.h"
#include "online/email_pattern.h"
#include "online/replies.h"
#include "online/request_table.h"
#include "online/shop.h"
#include "online/spending.h"
#include "online/waits.h"
#include "persistence/cipher.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/ui/view.h"
#include "shell/dialogs.h"
#include "shell/namedcall.h"
#include "shell/panel_kit.h"
#include "shell/resources.h"
#include "shell/scene.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "shell/web_links.h"
#include "world/dns.h"

namespace root {
namespace {
using platform::ui::view;

// Null both before the scene exists and for a path that is not there; the helpers below test for
// it, so a layout lacking one part loses that part and not the whole panel.
view* part(const std::string& path) { return this1 ? this1->find(path) : nullptr; }

void label(const std::string& path, const char* key) {
    if (view* v = part(path)) v->set_text(dns::af.at(key));
}

// A view without a button is passed over, like a missing one.
void on_click(const std::string& path, std::function<void()> action) {
    view* bt = part(path);
    if (bt && bt->button()) panel_kit::on_click(*bt, std::move(action));
}

// A row's input sits at, for example, "signup/Image/text1/InputField". A missing input reads as
// empty text, which typed_account then refuses.
std::string field(const std::string& panel, const char* row) {
    view* v = part(panel + "/Image/" + row + "/InputField");
    return v && v->input_field() ? v->input_field()->text() : "";
}

void clear_field(const std::string& panel, const char* row) {
    if (view* v = part(panel + "/Image/" + row + "/InputField"); v && v->input_field()) v->input_field()->set_text("");
}

// Opening a panel keeps what was typed; it remembers the account and binds the buttons anew.
view* open_panel(const std::string& name) {
    ousername = _username;
    opw = _pw;
    view* panel = part(name);
    if (!panel) {
        platform::log("account", "no panel \"" + name + "\"");
        return nullptr;
    }
    // From here on the wording both panels share is set; the caller adds its own title, extra
    // labels and click actions after a non-null return.
    panel->show();
    label(name + "/Image/text1", "signup1");
    label(name + "/Image/text2", "signup2");
    label(name + "/Image/yesbt/Text", "enterbt");
    label(name + "/Image/nobt/Text", "backbt");
    return panel;
}

// The typed e-mail and password, checked in the order of the tips; the password's digest once they pass.
bool typed_account(const std::string& email, const std::string& password) {
    if (email.empty()) {
        showtip(dns::af.at("wrongpw2"), "");
        return false;
    }
    if (password.empty()) {
        showtip(dns::af.at("wrongpw3"), "");
        return false;
    }
    if (!online::email_matches(email)) {
        showtip(dns::af.at("wrongpw4"), "");
        return false;
    }
    // Reached only when each check has passed, so refused input leaves the pair staged earlier as
    // it was.
    username = email;
    pw1 = dns::Md5Sum(password);
    return true;
}

// Sets the running account and the stored one together, so that the start of the next run reads
// back the same pair. Two empty strings sign the player out.
void keep_account(const std::string& email, const std::string& digest) {
    _username = email;
    _pw = digest;
    platform::preferences& prefs = platform::prefs();
    prefs.set("username", _username);
    prefs.set("pw", _pw);
    prefs.flush();
    refreshaccount();
}

// Without a current frame loop the routine is dropped unstarted and nothing is sent.
void start(platform::routine r) {
    if (platform::frame_loop* loop = platform::frame_loop::current_or_null()) loop->start(std::move(r));
}

}  // namespace

void showsignup() {
    if (!open_panel("signup")) return;
    label("signup/Image/text0", "signup0");
    label("signup/Image/text3", "signup3");
    label("signup/Image/bt0/Text", "signup4");
    on_click("signup/Image/yesbt", entersignup);
    on_click("signup/Image/nobt", dissignup);
    on_click("signup/Image/bt0", [] { open_link("signupurl"); });
}

void entersignup() {
    const std::string email = field("signup", "text1");
    const std::string password = field("signup", "text2");
    // Compared before the empty checks: "abc" with an empty repeat gets "wrongpw1", while two
    // empty fields are equal, pass here and are refused by typed_account. The e-mail stays in its
    // field; only the two password fields are cleared.
    if (password != field("signup", "text3")) {
        showtip(dns::af.at("wrongpw1"), "");
        clear_field("signup", "text2");
        clear_field("signup", "text3");
        return;
    }
    if (typed_account(email, password)) signuppost();
}

void signuppost() { start(online::send_request("signuppost", "", online::account_fields{username, pw1})); }

void signuppost1(const std::string& reply) {
    // Success is the exact text "13". A refusal leaves the panel open with its fields filled,
    // ready for another try.
    if (reply != "13") {
        showtip(dns::af.at("wrongpw5"), "");
        return;
    }
    keep_account(username, pw1);
    showtip(dns::af.at("signup5"), "");
    dissignup();
}

void dissignup() {
    if (view* panel = part("signup")) panel->hide();
}

void showsignin() {
    if (!open_panel("signin")) return;
    label("signin/Image/text0", "signin0");
    label("signin/Image/bt0/Text", "signin4");
    on_click("signin/Image/yesbt", entersignin);
    on_click("signin/Image/nobt", dissignin);
    // The same extra button that opens a web link in the sign-up panel asks for a password reset
    // here.
    on_click("signin/Image/bt0", changepw);
}

void entersignin() {
    if (typed_account(field("signin", "text1"), field("signin", "text2"))) signinpost();
}

void signinpost() { start(online::send_request("signinpost", "", online::account_fields{username, pw1})); }

void signinpost1(const std::string& reply) {
    // Only a balance reply signs in: an error text must not.
    bool accepted = reply != "13";
    if (accepted) {
        try {
            // Called only for its checks: the map is discarded, and a throw counts as a refusal.
            online::read_balance_reply(reply);
        } catch (const std::exception& e) {
            platform::log("signin", std::string("refused: ") + e.what());
            accepted = false;
        }
    }
    if (!accepted) {
        showtip(dns::af.at("wrongpw6"), "");
        return;
    }
    // The reply has already parsed once, so getv0 below will not reject it after the account has
    // been stored. The false leaves the web-checkout gate as it stands.
    keep_account(username, pw1);
    showtip(dns::af.at("signin5"), "");
    dissignin();
    getv0(reply, false);
}

void dissignin() {
    if (view* panel = part("signin")) panel->hide();
}

void changepw() {
    std::string email = field("signin", "text1");
    if (email.empty()) email = _username;
    if (email.empty()) {
        showtip(dns::af.at("wrongpw2"), "");
        return;
    }
    start(online::send_request("changepw", email));
}

void changepw1(const std::string& reply) { showtip(dns::af.at(reply == "13" ? "changepw1" : "changepw"), ""); }

// The follow-up is given as a name, not a function, so the text must match the "deleteaccount"
// bound in register_online_calls.
void deleteaccount0() { showask(dns::af.at("deleteaccount0"), "deleteaccount", {}, "", {}); }

void deleteaccount() { start(online::send_request("deleteaccount")); }

// Takes no reply text, since its content makes no difference. The emptied account is written to
// the preferences too, so the player is still signed out after a restart.
void deleteaccount1() {
    setfish(0);
    drugs = {0, 0};
    keep_account("", "");
    showtip(dns::af.at("signup6"), "");
}

// Dialogs and server answers reach these functions by text, so renaming one side alone breaks the
// link without a compile error.
void register_online_calls() {
    register_call("showsignup", [](const callarg&) { showsignup(); });
    register_call("showsignin", [](const callarg&) { showsignin(); });
    register_call("deleteaccount0", [](const callarg&) { deleteaccount0(); });
    register_call("deleteaccount", [](const callarg&) { deleteaccount(); });
    register_call("signuppost1", [](const callarg& a) { signuppost1(reply_text(a)); });
    register_call("signinpost1", [](const callarg& a) { signinpost1(reply_text(a)); });
    register_call("changepw1", [](const callarg& a) { changepw1(reply_text(a)); });
    register_call("deleteaccount1", [](const callarg&) { deleteaccount1(); });
    // An argument that is not an int becomes -1, a type for which getv logs but sends nothing.
    register_call("getv", [](const callarg& a) { getv(std::holds_alternative<int>(a) ? std::get<int>(a) : -1); });
    register_shop_calls();
    register_spending_calls();
    register_wait_calls();
}

}  // namespace root
