#pragma once
// The platform store's side of the shop (packs of fish bought through the store). Until the store purchases are
// built these are stand-ins that record with screen_calls.
#include <string>

namespace online {

// Lists the store's goods, then fills the shop. Stand-in: records "showitems" and fills the shop at once, as a
// platform whose store needs no start-up does.
void showitems();
// Starts the store purchase of the product. Stand-in: records "buyfish" with the product id; nothing is bought.
void buyfish(const std::string& product);

}  // namespace online
