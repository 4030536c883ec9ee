/*
 * Sorts a server reply before any handler sees it: a rejected account signs the player out, an
 * empty or HTML reply counts as a network failure, and the rest goes to the handler named with the
 * request.
 */
#include "online/replies.h"

#include "online/balances.h"
#include "online/error_log.h"
#include "platform/prefs.h"
#include "shell/dialogs.h"
#include "shell/namedcall.h"
#include "shell/scene.h"
#include "shell/settings.h"
#include "world/dns.h"

namespace root {
namespace {

// Clears the credentials both in memory and in the stored settings, before the account display is
// refreshed.
void sign_out() {
    _username.clear();
    _pw.clear();
    platform::prefs().set("username", "");
    platform::prefs().set("pw", "");
    showtip(dns::af.at("wrongpw6"), "");
    refreshaccount();
}

}  // namespace

std::string reply_text(const callarg& a) {
    return std::holds_alternative<std::string>(a) ? std::get<std::string>(a) : std::string();
}

// Something must follow the "22": "22" alone is an ordinary reply, "22x" a rejection.
bool rejected_account(const std::string& reply) { return reply.size() > 2 && reply.compare(0, 2, "22") == 0; }

void getpost1(const std::string& func, const std::string&, const std::string& temp, bool nowait) {
    try {
        // Tested first, so a rejection signs out even for a request with nowait or without a
        // handler.
        if (rejected_account(temp)) {
            sign_out();
            return;
        }
        if (temp.empty() || temp.find("html") != std::string::npos) {
            // A time-out is not reported to the error log, though its tip still shows unless
            // nowait is set.
            if (temp.find("timeout") == std::string::npos) posterr("neterror_" + temp);
            if (!nowait) showtip(dns::af.at("helpneterror"), "");
            return;
        }
        if (func.empty()) return;
        if (func == "getv0") {
            // The balances with the web-checkout gate; a reply they cannot take is this dispatcher's to report.
            getv0(temp, true);
            return;
        }
    } catch (const std::exception& e) {
        posterr("post1_" + temp + "_" + e.what());
        return;
    }
    // A failing handler is the name dispatch's to report.
    namedcall(func, temp);
}

}  // namespace root
