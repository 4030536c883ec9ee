#include "online/store.h"

#include "online/shop.h"
#include "shell/screen_calls.h"

namespace online {

void showitems() {
    screen_calls::record("showitems", {}, {});
    root::showshop0();
}

void buyfish(const std::string& product) { screen_calls::record("buyfish", {}, {product}); }

}  // namespace online
