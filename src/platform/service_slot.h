#pragma once
// One platform service that a backend installs at start-up, with a stand-in that answers until then (and in
// tests), so core code can always ask for it.
namespace platform {

template <typename Service, typename StandIn>
class service_slot {
public:
    Service& get() { return installed_ ? *installed_ : stand_in_; }
    // Not owned; nullptr puts the stand-in back.
    void install(Service* service) { installed_ = service; }

private:
    StandIn stand_in_;
    Service* installed_ = nullptr;
};

}  // namespace platform
