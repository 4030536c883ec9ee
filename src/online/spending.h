#pragma once
// One fish spent from the top bar: 100,000 into the treasury or 10 action points. The server spends it and says
// whether it did.
#include <string>

namespace root {

// With at least one fish, asks "usefish.php" (reply "addmoney0" / "addhp0"); below one the tip "nofish".
void addmoney();
void addhp();
// The reply, a JSON object of ints read and checked whole first: the fish from "c1"; "c0" 1 gives the gain, else
// the tip "helpuseitemverror"; then the game is saved. A reply that does not read changes nothing, is reported
// "usefish_" + reply + "_" + the failure, and nothing is saved.
void addmoney0(const std::string& text);
void addhp0(const std::string& text);

void register_spending_calls();

}  // namespace root
