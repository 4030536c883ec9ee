#include "online/error_log.h"

#include "online/requests.h"
#include "platform/log.h"
#include "world/dns.h"

namespace root {

void posterr(const std::string& text) {
    try {
        platform::log("posterr", text);
        // The server copy needs a configured server and a frame loop to carry the request.
        platform::frame_loop* loop = platform::frame_loop::current_or_null();
        if (loop && !dns::myurl.empty()) loop->start(getpostnowait("geterr.php", "", "", "", text));
    } catch (...) {
        // Reporting a failure must never become one.
    }
}

}  // namespace root
