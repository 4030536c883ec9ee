#pragma once
// The shop: the fish balance and the two pills held on the server, pills bought with fish, and the fish packs of
// the store. Every balance is the server's: the client asks and shows the answer.
#include <string>

namespace root {

// The fish button of the top bar and the no-pill question: the balances are asked (type 5) and then the shop
// opens; without network the tip "helpnonet".
void showshop();
// The reply of that request: applied with the web-checkout check, then the store lists the goods (online) or the
// tip "helpnonet".
void getv5showshop(const std::string& text);
// Fills every text and button of the panel "shop" and shows it.
void showshop0();
void refreshshop();
// The reply of a balance request of type 2 (not read): the shop filled anew.
void getv0showshop();
// The balance line and the pill counts.
void refreshdrug();
// Buys the pill named by tf "temp" when the fish suffice ("nofish" otherwise, nothing sent).
void buydrug();
// The server's balances after a purchase: read and checked whole, then applied together ("bonus" 0 when absent);
// a reply that does not read changes nothing and is reported "buydrug_" + reply + "_" + the failure. The shop's
// texts are rewritten in both cases.
void buydrug0(const std::string& text);

void register_shop_calls();

}  // namespace root
