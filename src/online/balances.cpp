/*
 * Turns the server's balance replies into the player's currency, pills, bonus, checkout gate and
 * account number. Both appliers, getv0 and apply_purchase_balances, first pass the text through
 * read_balance_reply, which throws on bad input, and assign only once nothing more can be refused.
 * They differ in strictness: a purchase must name its three balances, while getv0 accepts gaps.
 */
#include "online/balances.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "online/request_table.h"
#include "platform/app_services.h"
#include "platform/error.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/ui/view.h"
#include "shell/resources.h"
#include "shell/scene.h"
#include "world/dns.h"

namespace online {

std::map<std::string, int> read_balance_reply(const std::string& text) {
    // A balance reply is one flat object.
    const platform::json j = platform::parse_json(text, "balancereply", 1);
    if (!j.is_object()) throw game_error("balancereply: not an object but " + platform::json_brief(j));
    std::map<std::string, int> out;
    for (const auto& [key, value] : j.items()) {
        constexpr long long lowest = std::numeric_limits<int>::min(), highest = std::numeric_limits<int>::max();
        // Unsigned values are compared as unsigned, since a huge one such as 18446744073709551615
        // would turn into -1 if read as signed and seem to fit. 2147483647 passes; 2147483648,
        // 1.5, "5" and true are refused.
        const bool fits = value.is_number_unsigned() ? value.get<unsigned long long>() <= highest
                          : value.is_number_integer()
                              ? value.get<long long>() >= lowest && value.get<long long>() <= highest
                              : false;
        if (!fits)
            throw game_error("balancereply: \"" + key + "\" is not a whole number: " + platform::json_brief(value));
        out[key] = static_cast<int>(value.get<long long>());
    }
    return out;
}

// The whole text must be consumed: "1.52" passes, but "1.5.2" stops at the second point and fails.
// The fixed format leaves the exponent of "1e3" unread, and isfinite refuses "inf" and "nan". On
// false, number may already hold a partial value such as 1.5, so callers must go by the result.
bool version_number(const std::string& version, double& number) {
    const char* end = version.data() + version.size();
    const auto [ptr, ec] = std::from_chars(version.data(), end, number, std::chars_format::fixed);
    return ec == std::errc{} && ptr == end && !version.empty() && std::isfinite(number);
}

void apply_purchase_balances(const std::string& text, const char* what) {
    const std::map<std::string, int> reply = read_balance_reply(text);
    // Throws for an absent key, which is why all three are fetched before the first assignment
    // below.
    const auto required = [&](const char* key) {
        const auto it = reply.find(key);
        if (it == reply.end()) throw game_error(std::string(what) + ": no \"" + key + "\"");
        return it->second;
    };
    const int f = required("fish"), d0 = required("drug0"), d1 = required("drug1");
    const auto b = reply.find("bonus");
    // Everything read: now applied together.
    root::setfish(f);
    root::drugs = {d0, d1};
    root::bonus = b == reply.end() ? 0 : b->second;
}

}  // namespace online

namespace root {
namespace {

// Each name serves twice in getv0: as the end of a price key in dns::tf and as the name of the
// pack's row in the shop.
constexpr const char* packs[] = {"bonus", "p10", "p60", "p140", "p300", "p800", "p2000"};

}  // namespace

void getv(int type) {
    platform::log("getv", std::to_string(type));
    // Types other than 0, 1, 2 and 5 give a null sender, so the call ends after the log line.
    const char* sender = type == 0 ? "getv0" : type == 1 ? "getv1" : type == 2 ? "getv2" : type == 5 ? "getv5" : nullptr;
    platform::frame_loop* loop = platform::frame_loop::current_or_null();
    if (sender && loop) loop->start(online::send_request(sender));
}

void getv0(const std::string& text, bool checkzfb) {
    const std::map<std::string, int> reply = online::read_balance_reply(text);
    // Null tells an absent key from a value of 0. Absent "fish" or "bonus" counts as 0, while
    // absent pills or "idnum" keep their present value.
    const auto value = [&](const char* key) -> const int* {
        const auto it = reply.find(key);
        return it == reply.end() ? nullptr : &it->second;
    };
    // Starts from the present gate, so a call without checkzfb writes back what was there.
    bool gate = canzfb;
    if (checkzfb) {
        double version = 0.0;
        const int* v1 = value("v1");
        if (!online::version_number(platform::app().version(), version)) {
            platform::log("getv0", "the version is not a number: no web checkout");
            gate = false;
        } else {
            // v1 counts hundredths: with version "1.52", 153 gives 1.53 and opens the gate, while
            // 152 is equal and keeps it shut. So does a reply without v1.
            gate = v1 && *v1 / 100.0 > version;
        }
    }
    // Everything read: now applied together.
    const int* fish = value("fish");
    setfish(fish ? *fish : 0);
    if (const int* d = value("drug0")) drugs[0] = *d;
    if (const int* d = value("drug1")) drugs[1] = *d;
    const int* b = value("bonus");
    bonus = b ? *b : 0;
    canzfb = gate;
    if (const int* id = value("idnum")) mqlid = *id;
    // Prices are filled in only where both the text and the shop row exist; other labels keep what
    // they show.
    if (platform::app().platform_kind() == "ios" && this1) {
        for (const char* pack : packs) {
            const std::string* price = dns::tf.find(std::string("com.quorvale.vyr.") + pack);
            platform::ui::view* label = this1->find(std::string("shop/rect/content/") + pack + "/text1");
            if (price && label) label->set_text(*price);
        }
    }
    refreshfish();
}

}  // namespace root
