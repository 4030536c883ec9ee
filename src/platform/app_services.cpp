#include "platform/app_services.h"

#include "platform/log.h"
#include "platform/service_slot.h"

namespace platform {

namespace {
service_slot<app_services, recording_app_services>& slot() {
    static service_slot<app_services, recording_app_services> services;
    return services;
}
}  // namespace

app_services& app() { return slot().get(); }

void install_app_services(app_services* services) { slot().install(services); }

std::string build_version() { return VYR_VERSION; }

bool is_web_address(const std::string& url) {
    std::string rest;
    if (url.rfind("https://", 0) == 0)
        rest = url.substr(8);
    else if (url.rfind("http://", 0) == 0)
        rest = url.substr(7);
    else
        return false;
    if (rest.empty() || rest[0] == '/') return false;
    // The bytes are read unsigned, so UTF-8 bytes from 0x80 up are not negative and pass the 0x20
    // test.
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f || c == ' ') return false;
    return true;
}

bool recording_app_services::open_url(const std::string& url) {
    if (!is_web_address(url)) {
        log("openurl", "refused: " + url);
        return false;
    }
    opened_urls.push_back(url);
    return true;
}

}  // namespace platform
