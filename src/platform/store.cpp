/*
 * Holds the slot that decides which store answers and implements the two stores defined here.
 * Callers go through store() each time, so a newly installed store takes effect at their next
 * call. Both implementations remember the listener passed to initialize and send later answers to
 * it, so initialisation has to come first.
 */
#include "platform/store.h"

#include "platform/error.h"
#include "platform/service_slot.h"

namespace platform {

namespace {
service_slot<purchasing_service, local_store>& slot() {
    static service_slot<purchasing_service, local_store> services;
    return services;
}
}  // namespace

purchasing_service& store() { return slot().get(); }
void install_store(purchasing_service* service) { slot().install(service); }

void local_store::initialize(const std::vector<std::string>&, store_listener& listener) {
    // Kept by address, so the listener must outlive its use here. It is stored before the answer
    // so that a purchase started inside OnInitialized is answered too.
    listener_ = &listener;
    listener.OnInitialized({});
}

void local_store::purchase(const std::string& product) {
    // Before initialize there is nobody to answer, so the request is dropped silently.
    if (listener_) listener_->OnPurchaseFailed(product, "PurchasingUnavailable");
}

void recording_store::initialize(const std::vector<std::string>& products, store_listener& listener) {
    ++initializations;
    registered = products;
    listener_ = &listener;
}

store_listener& recording_store::listener() const {
    if (!listener_) throw game_error("store: no initialisation was asked for");
    return *listener_;
}

void recording_store::initialized(std::vector<store_product> products) { listener().OnInitialized(products); }
void recording_store::initialize_failed(const std::string& reason, const std::string& message) {
    listener().OnInitializeFailed(reason, message);
}
purchase_result recording_store::report(const store_purchase& purchase) { return listener().ProcessPurchase(purchase); }
void recording_store::fail(const std::string& product, const std::string& reason) {
    listener().OnPurchaseFailed(product, reason);
}

}  // namespace platform
