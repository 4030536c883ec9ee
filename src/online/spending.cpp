/*
 * Trades one fish for money or action points through a server request and its reply. spend checks
 * the balance and starts the request; the table's handler name then leads to spent, which applies
 * the answer and saves.
 */
#include "online/spending.h"

#include <algorithm>
#include <climits>
#include <map>

#include "online/balances.h"
#include "online/error_log.h"
#include "online/replies.h"
#include "online/request_table.h"
#include "persistence/save.h"
#include "platform/clock.h"
#include "platform/error.h"
#include "shell/dialogs.h"
#include "shell/namedcall.h"
#include "shell/resources.h"
#include "world/dns.h"

namespace root {
namespace {

// Chosen by the reply handler's name, since spent reads the same two fields for both gains.
enum class gain { treasury, action_points };

void spend(const char* sender) {
    if (fish() < 1) return showtip(dns::af.at("nofish"), "");
    if (platform::frame_loop* loop = platform::frame_loop::current_or_null())
        loop->start(online::send_request(sender));
}

void spent(const std::string& text, gain g) {
    // Filled inside the try and used only after it, so a reply that fails halfway leaves the
    // balances untouched.
    int left = 0, used = 0;
    try {
        const std::map<std::string, int> reply = online::read_balance_reply(text);
        const auto c1 = reply.find("c1"), c0 = reply.find("c0");
        if (c1 == reply.end() || c0 == reply.end()) throw game_error("usefish: no \"c0\" or \"c1\"");
        left = c1->second;
        used = c0->second;
    } catch (const std::exception& e) {
        posterr("usefish_" + text + "_" + e.what());
        return;
    }
    // The server's fish count is taken over even when "c0" refuses the gain.
    setfish(left);
    if (used != 1)
        showtip(dns::af.at("helpuseitemverror"), "");
    else if (g == gain::treasury)
        setmoney(money() + 100000);
    else
        sethp(static_cast<int>(std::min<long long>(static_cast<long long>(hp()) + 10, INT_MAX)));
    savegame("", "");
}

}  // namespace

void addmoney() { spend("addmoney"); }
void addhp() { spend("addhp"); }
void addmoney0(const std::string& text) { spent(text, gain::treasury); }
void addhp0(const std::string& text) { spent(text, gain::action_points); }

void register_spending_calls() {
    register_call("addmoney", [](const callarg&) { addmoney(); });
    register_call("addhp", [](const callarg&) { addhp(); });
    register_call("addmoney0", [](const callarg& a) { addmoney0(reply_text(a)); });
    register_call("addhp0", [](const callarg& a) { addhp0(reply_text(a)); });
}

}  // namespace root
