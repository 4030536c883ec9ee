#include "shell/web_links.h"

#include "platform/app_services.h"
#include "platform/log.h"
#include "shell/dialogs.h"
#include "world/dns.h"

namespace root {

void open_link(const std::string& key) {
    const std::string& url = dns::af.at(key);
    // Pages may take an e-mail and a password: never over plain HTTP.
    if (url.rfind("https://", 0) == 0 && platform::is_web_address(url)) {
        platform::app().open_url(url);
        return;
    }
    platform::log("link", key + (url.empty() ? ": no address set" : ": not an https address: " + url));
    showtip(dns::af.at("nolink"), "");
}

}  // namespace root
