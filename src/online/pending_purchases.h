#pragma once
// Store purchases reported but not yet credited by the server, each its own record, kept in an owner-only file of
// the data folder so that a purchase paid for survives a failed check, a time-out and a restart. A record goes
// only once the server's answer has been applied and the store told the purchase is complete.
#include <string>
#include <vector>

namespace online {

struct pending_purchase {
    std::string transaction;  // the store's id: one record per purchase
    std::string product;
    std::string payload;  // the receipt's "Payload", what the server verifies
    bool operator==(const pending_purchase&) const = default;
};

inline constexpr const char* pending_purchases_file = "/purchases.json";

// The records held (none without the file). game_error for a file that does not read as records.
std::vector<pending_purchase> pending_purchases();
// Adds the record unless its transaction is held already (the store reports an open purchase again).
void keep_purchase(const pending_purchase& purchase);
// Drops the record of the transaction (none held: nothing happens).
void forget_purchase(const std::string& transaction);

}  // namespace online
