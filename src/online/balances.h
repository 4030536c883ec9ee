#pragma once
// The balances the server holds for the player: the premium currency (root::fish, in the shell), the two pills,
// the bonus, the web-checkout gate and the account number. None is saved with the game; only a balance reply
// from the server changes them (and the deletion of the account).
#include <array>
#include <map>
#include <string>

namespace root {

inline std::array<int, 2> drugs{0, 0};  // pill 0 ("drug0") and pill 1 ("drug1")
inline int bonus = 0;                   // the shop hides the bonus pack while it is 1
inline bool canzfb = false;             // the web checkout is offered
inline int mqlid = 0;                   // the account number ("idnum"); below 1 not yet known

// Asks "getv1.php" for the balances: type 0 and 5 with the wait icon (handlers "getv0", "getv5showshop"), 1
// without (the end of a load), 2 with ("getv0showshop"); any other type sends nothing. Logs "getv".
void getv(int type);
// Applies a balance reply: the whole reply is read and checked first, then applied all together; checkzfb also
// sets the web-checkout gate (v1 / 100 above the version; off for a version that is not a number). game_error,
// with nothing changed, for a reply that is not a JSON object of integers.
void getv0(const std::string& text, bool checkzfb);

}  // namespace root

namespace online {

// A balance reply read and checked: key → value. game_error for anything but a JSON object of integers.
std::map<std::string, int> read_balance_reply(const std::string& text);
// The balances a purchase answers: "fish", "drug0" and "drug1" required, "bonus" 0 when absent; read and checked
// whole, then applied together. game_error naming what (the handler), with nothing changed, for any other reply.
void apply_purchase_balances(const std::string& text, const char* what);
// The version text as a decimal number ("1.52"); false when the whole text is not one.
bool version_number(const std::string& version, double& number);

}  // namespace online
