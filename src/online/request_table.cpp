#include "online/request_table.h"

#include "platform/error.h"
#include "shell/dialogs.h"
#include "world/dns.h"

namespace online {
namespace {

using enum request_kind;

constexpr request_row rows[] = {
    {"signuppost", "signup.php", "", "signuppost1", "", wait, 6.0},
    {"signinpost", "signin.php", "", "signinpost1", "", wait, 6.0},
    {"changepw", "changepw.php", "the account e-mail", "changepw1", "", wait, 6.0},
    {"deleteaccount", "deleteaccount.php", "", "deleteaccount1", "", wait, 6.0},
    {"getv0", "getv1.php", "", "getv0", "", wait, 6.0},
    {"getv1", "getv1.php", "", "getv0", "", nowait, 10.0},
    {"getv2", "getv1.php", "", "getv0showshop", "", wait, 6.0},
    {"getv5", "getv1.php", "", "getv5showshop", "", wait, 6.0},
    {"addmoney", "usefish.php", "", "addmoney0", "", wait, 6.0},
    {"addhp", "usefish.php", "", "addhp0", "", wait, 6.0},
    {"buydrug", "buydrug.php", "the pill index", "buydrug0", "", wait, 6.0},
    {"usedan0", "useitemv.php", "the pill type", "usedan1", "", wait, 6.0},
    {"tocheck1_google", "mycheck_google.php", "the store receipt payload", "tocheck2", "buyposterror", wait, 20.0},
    {"tocheck1_ios", "mycheck_ios.php", "the store receipt payload", "tocheck2", "buyposterror", wait, 20.0},
    {"posterr", "geterr.php", "the error text", "", "", nowait, 10.0},
};

// What a control the player pressed answers when its request cannot leave: the shop's offline tip.
platform::routine tell_offline() {
    root::showtip(dns::af.at("helpnonet"), "");
    co_return;
}

}  // namespace

std::span<const request_row> request_rows() { return rows; }

const request_row& request_of(std::string_view sender) {
    for (const request_row& r : rows)
        if (r.sender == sender) return r;
    throw game_error("no request sent by \"" + std::string(sender) + "\"");
}

platform::routine send_request(std::string_view sender, const std::string& data, std::optional<account_fields> as) {
    const request_row& r = request_of(sender);
    // The kernel shows nothing without a network and leaves the answer to the sender: a request the player asked
    // for (with the wait icon and no offline handler of its own) says so, one made in the background stays silent.
    if (r.kind == wait && r.offline.empty() && !root::checknet()) return tell_offline();
    return post(std::string(r.endpoint), std::string(r.handler), std::string(r.sender), std::string(r.offline), data,
                r.kind == nowait, std::move(as));
}

}  // namespace online
