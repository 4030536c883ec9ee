/*
 * Keeps the waiting purchases as a JSON list in one file, with no copy in memory. Adding or
 * dropping a record reads the whole list, changes it and writes it back, so the file is the only
 * state between calls. A list that cannot be read throws before anything is written, which leaves
 * the file as it was.
 */
#include "online/pending_purchases.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/json.h"

namespace online {
namespace {

// A receipt is a few kilobytes; this bounds what the reader takes in, not how many purchases wait.
constexpr size_t max_file_bytes = size_t{4} << 20;

// An empty list removes the file instead of writing "[]"; the reader takes a missing file as no
// records.
void write_all(const std::vector<pending_purchase>& held) {
    platform::file_store& files = platform::data_files();
    if (held.empty()) return files.remove(pending_purchases_file);
    platform::json list = platform::json::array();
    for (const pending_purchase& p : held)
        list.push_back({{"transaction", p.transaction}, {"product", p.product}, {"payload", p.payload}});
    files.write_text(pending_purchases_file, platform::dump_json(list), platform::file_access::owner_only);
}

}  // namespace

std::vector<pending_purchase> pending_purchases() {
    platform::file_store& files = platform::data_files();
    if (!files.exists(pending_purchases_file)) return {};
    const platform::json list = platform::parse_json(files.read_text(pending_purchases_file, max_file_bytes),
                                                     pending_purchases_file, 2);
    if (!list.is_array()) throw game_error(std::string(pending_purchases_file) + ": not a list");
    std::vector<pending_purchase> held;
    for (const platform::json& p : list) {
        if (!p.is_object()) throw game_error(std::string(pending_purchases_file) + ": not a record");
        // A missing key throws rather than yielding an empty string, so one bad record fails the
        // whole read and no later write can silently drop it.
        const auto field = [&](const char* key) {
            const auto it = p.find(key);
            if (it == p.end()) throw game_error(std::string(pending_purchases_file) + ": no \"" + key + "\"");
            return platform::json_as<std::string>(*it, pending_purchases_file);
        };
        held.push_back({field("transaction"), field("product"), field("payload")});
    }
    return held;
}

void keep_purchase(const pending_purchase& purchase) {
    std::vector<pending_purchase> held = pending_purchases();
    const auto same = [&](const pending_purchase& p) { return p.transaction == purchase.transaction; };
    // The first record wins: a repeat of the transaction with another payload changes nothing and
    // writes nothing.
    if (std::any_of(held.begin(), held.end(), same)) return;
    held.push_back(purchase);
    write_all(held);
}

void forget_purchase(const std::string& transaction) {
    std::vector<pending_purchase> held = pending_purchases();
    const auto gone = std::remove_if(held.begin(), held.end(),
                                     [&](const pending_purchase& p) { return p.transaction == transaction; });
    // No match means no write, so forgetting the same transaction twice is harmless.
    if (gone == held.end()) return;
    held.erase(gone, held.end());
    write_all(held);
}

}  // namespace online
