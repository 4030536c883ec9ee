#pragma once
// The device's store for in-app purchases: consumable products registered by id, an initialisation answered
// later through a listener, purchases started by id and reported back with their receipt, and the completion
// that tells the store a purchase has been delivered. A purchase the game has not completed stays with the store
// (it is reported again), so the game completes one only once the server has credited it.
#include <string>
#include <vector>

namespace platform {

struct store_product {
    std::string id;
    std::string title;
    std::string description;
    std::string price;  // localised, as the store shows it
};

struct store_purchase {
    std::string product;
    std::string receipt;      // the store's receipt text (a JSON object of strings)
    std::string transaction;  // the store's own id of this purchase
};

enum class purchase_result { complete, pending };

// Called by the store on the game's one thread, between frames.
class store_listener {
public:
    virtual ~store_listener() = default;
    virtual void OnInitializeFailed(const std::string& reason, const std::string& message) = 0;
    virtual purchase_result ProcessPurchase(const store_purchase& purchase) = 0;
    virtual void OnPurchaseFailed(const std::string& product, const std::string& reason) = 0;
    virtual void OnInitialized(const std::vector<store_product>& products) = 0;
};

class purchasing_service {
public:
    virtual ~purchasing_service() = default;
    // Registers the consumable products (the same id for every store) and starts the initialisation; the answer
    // comes through the listener.
    virtual void initialize(const std::vector<std::string>& products, store_listener& listener) = 0;
    virtual void purchase(const std::string& product) = 0;
    // The purchase is delivered: the store may consume it.
    virtual void complete(const std::string& transaction) = 0;
};

// The desktop's local store: it sells nothing. It initialises at once with no products (so the shop opens with
// the game's own price labels) and answers every purchase "PurchasingUnavailable".
class local_store final : public purchasing_service {
public:
    void initialize(const std::vector<std::string>& products, store_listener& listener) override;
    void purchase(const std::string& product) override;
    void complete(const std::string&) override {}

private:
    store_listener* listener_ = nullptr;
};

// The store in force: the installed one, or the local store.
purchasing_service& store();
// Installs a store (not owned); nullptr puts the local store back.
void install_store(purchasing_service* service);

// The test double: records what was asked and lets a test give the store's answers.
class recording_store final : public purchasing_service {
public:
    void initialize(const std::vector<std::string>& products, store_listener& listener) override;
    void purchase(const std::string& product) override { purchases.push_back(product); }
    void complete(const std::string& transaction) override { completed.push_back(transaction); }

    // The store's answers (game_error before an initialisation was asked for).
    void initialized(std::vector<store_product> products);
    void initialize_failed(const std::string& reason, const std::string& message = "");
    purchase_result report(const store_purchase& purchase);
    void fail(const std::string& product, const std::string& reason);

    int initializations = 0;
    std::vector<std::string> registered;
    std::vector<std::string> purchases;
    std::vector<std::string> completed;

private:
    store_listener& listener() const;
    store_listener* listener_ = nullptr;
};

}  // namespace platform
