#include "online/error_log.h"

#include <functional>
#include <unordered_set>

#include "online/request_table.h"
#include "platform/log.h"
#include "shell/scene.h"
#include "world/dns.h"

namespace online {
namespace {

// Hashes of the texts sent in this run: a few bytes each, however long the texts.
std::unordered_set<size_t>& sent() {
    static std::unordered_set<size_t> texts;
    return texts;
}

}  // namespace

void forget_sent_errors() { sent().clear(); }

std::string without_secrets(std::string text) {
    const std::string& digest = root::_pw;
    if (digest.empty()) return text;
    for (size_t at = text.find(digest); at != std::string::npos; at = text.find(digest, at + 3))
        text.replace(at, digest.size(), "***");
    return text;
}

}  // namespace online

namespace root {

void posterr(const std::string& text) {
    try {
        const std::string masked = online::without_secrets(text);
        platform::log("posterr", masked);
        // The server copy needs a configured server and a frame loop to carry the request.
        platform::frame_loop* loop = platform::frame_loop::current_or_null();
        if (!loop || dns::myurl.empty()) return;
        if (!online::sent().insert(std::hash<std::string>{}(masked)).second) return;
        loop->start(online::send_request("posterr", masked));
    } catch (...) {
        // Reporting a failure must never become one.
    }
}

}  // namespace root
