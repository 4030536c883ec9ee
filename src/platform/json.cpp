#include "platform/json.h"

#include "platform/error.h"

namespace platform {

json parse_json(std::string_view text, std::string_view what) {
    try {
        return json::parse(text);
    } catch (const json::exception& e) {
        throw game_error(std::string(what) + ": " + e.what());
    }
}

std::string dump_json(const json& value) {
    try {
        return value.dump();
    } catch (const json::exception& e) {
        throw game_error(std::string("cannot write JSON: ") + e.what());
    }
}

}  // namespace platform
