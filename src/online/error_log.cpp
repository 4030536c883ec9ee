#include "online/error_log.h"

#include "platform/log.h"

namespace root {

void posterr(const std::string& text) {
    try {
        platform::log("posterr", text);
    } catch (...) {
        // Reporting a failure must never become one.
    }
}

}  // namespace root
