#pragma once
// Fish packs bought through the device's store. The store reports a purchase with its receipt; the receipt is
// checked by the game's server, which credits the pack and answers with the new balances. A purchase is kept as a
// pending record until that answer is applied, and only then completed at the store: a failed, refused or lost
// check leaves it pending, checked again at the next start.
#include <array>
#include <string>
#include <vector>

#include "platform/store.h"

namespace online {

// The store's side of the shop: registers the packs, opens the shop once the store is ready, starts purchases and
// hands reported purchases to the server's check.
class MyIAPManager final : public platform::store_listener {
public:
    // The products registered at the store, in the store's order.
    static constexpr std::array<const char*, 7> kPs = {
        "com.quorvale.vyr.p10",  "com.quorvale.vyr.p60",  "com.quorvale.vyr.p140", "com.quorvale.vyr.p800",
        "com.quorvale.vyr.p2000", "com.quorvale.vyr.p300", "com.quorvale.vyr.bonus"};
    static bool known(const std::string& product);

    void init();
    // Opens the shop: at once on Android, elsewhere once the store is ready (initialising it first).
    void showitems();
    // Starts the store purchase; on Android before the store is ready, keeps the product and initialises.
    void OnPurchaseClicked(const std::string& productId);

    void OnInitializeFailed(const std::string& reason, const std::string& message) override;
    // A known product's receipt is kept as a pending record and sent for checking; the purchase is completed only
    // after the server's answer (pending here). An unknown product is refused and never completed.
    platform::purchase_result ProcessPurchase(const platform::store_purchase& purchase) override;
    void OnPurchaseFailed(const std::string& product, const std::string& reason) override;
    void OnInitialized(const std::vector<platform::store_product>& products) override;

    bool ready = false;  // the store answered its initialisation
    std::string pnum;    // the product asked for on Android before the store was ready
    std::string re1;     // the receipt of the last recognised purchase
};

// The manager of this run.
MyIAPManager& iap();
// A new run: the store not initialised, nothing kept in memory, no check in flight (the records stay).
void reset_store_run();
// Sends a check for every pending record that has none in flight (Android and the Apple platform only). Called at
// start and when the store is ready.
void verify_pending_purchases();

}  // namespace online

namespace root {

// A pack button of the shop: the chooser on Android, the store at once on the Apple platform, the tip
// "cantbuyfish" elsewhere.
void buyfish(const std::string& num);
// The receipt payload of a reported purchase: kept in tf "temp1" and checked.
void tocheck(const std::string& text);
// Sends the check of the pending record holding tf "temp1".
void tocheck1();
// The server's balances after a check (or an order check): read and checked whole, then applied together and the
// shop filled again and shown. False, with nothing changed, for a reply that is not such balances.
bool tocheck2(const std::string& text);
void failbuy();
void buyposterror();

void register_store_calls();

}  // namespace root
