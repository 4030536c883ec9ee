#pragma once
// The player's online account: the sign-up and sign-in panels, the password reset request and the deletion.
// The typed account travels with its own sign-up or sign-in request and becomes the account (root::_username,
// root::_pw and the preferences "username"/"pw") only when the server accepts it; until then every other request
// goes out under the account that was there before.
#include <string>

namespace root {

inline std::string ousername;  // the account when a panel opened
inline std::string opw;
inline std::string username;  // the e-mail typed in the open panel
inline std::string pw1;       // the typed password's digest (the password itself is never kept)

void showsignup();
// Checks the typed account (tips "wrongpw1" to "wrongpw4"), then sends it to "signup.php".
void entersignup();
void signuppost();
// "13": the typed account is the account now (stored), tip "signup5", the panel closes; else tip "wrongpw5".
void signuppost1(const std::string& reply);
void dissignup();

void showsignin();
void entersignin();
void signinpost();
// A balance reply: signed in (stored), tip "signin5", the panel closes, the balances applied without the gate.
// "13" or anything that is not a balance reply: refused, tip "wrongpw6", the account as it was.
void signinpost1(const std::string& reply);
void dissignin();

// The reset request for the e-mail typed in the sign-in panel, else the account's; without either, "wrongpw2".
void changepw();
void changepw1(const std::string& reply);

// The second question of the deletion, then the request; any answer that passes the dispatcher deletes the
// account on this device (the server's protocol has no success code): fish and pills 0, signed out, "signup6".
void deleteaccount0();
void deleteaccount();
void deleteaccount1();

// Binds the account's and the balances' names: "showsignup", "showsignin", "deleteaccount0", "deleteaccount",
// "signuppost1", "signinpost1", "changepw1", "deleteaccount1", "getv", and those of the shop, the spends and the
// timed waits.
void register_online_calls();

}  // namespace root
