#pragma once
// The web checkout (Android): the server's checkout page for a pack, opened in the system browser, then the
// question whether to look for the credit; and the order check, which posts an order reference and applies the
// balances the server answers.
#include <string>

namespace root {

inline bool ongetpost = false;  // an order check is in flight

// The checkout page's address for the pack at the configured server; empty when there is no https server base
// or the product is not one of the packs (nothing else may reach the browser).
std::string checkout_address(const std::string& num);
// Opens the page for the pack and asks af "ui_androidbuy2check" a second later (yes = "al4").
void getandroidbuy2(const std::string& num);
// Tip af "ui_androidbuy2check1", then the balances asked and the shop opened with them.
void al4();
// Tip af "ui_androidbuy2check1", then the order check of tf "androidbuy2" (no flow of the game starts it).
void androidbuy2check();
// The order check: one at a time, over HTTPS, nothing sent without an order reference; tip
// af "ui_androidbuy2check2" unless the answer applies as balances.
void androidbuy2check1();

}  // namespace root
