/*
 * Turns a proposal into its saved text and back, and picks ids for new ones. The talk map travels
 * as two parallel arrays, which save fills before writing and load turns back into the map after
 * reading.
 */
#include "world/proposal.h"

#include <algorithm>

#include "platform/error.h"
#include "world/dns.h"
#include "world/person_json.h"

void pro::save() {
    // Both arrays start empty again, so a repeated save does not append the pairs twice.
    _talk_key.emplace();
    _talk_value.emplace();
    for (const auto& [k, v] : talk) {
        _talk_key->push_back(k);
        _talk_value->push_back(v);
    }
}

void pro::load() {
    talk.clear();
    if (!_talk_key) return;
    static const std::vector<int> none;
    // A missing values array counts as an empty one, so any key then throws as lacking its value.
    saved_json::fill_pairs(talk, *_talk_key, _talk_value ? *_talk_value : none, "proposal talk");
}

std::string write_projson(const pro& p) {
    nlohmann::ordered_json j;
    j["id"] = p.id;
    j["pid"] = p.pid;
    j["addf"] = p.addf;
    j["content"] = p.content ? nlohmann::json(*p.content) : nlohmann::json::array();
    j["time"] = p.time;
    j["_talk_key"] = p._talk_key ? nlohmann::json(*p._talk_key) : nlohmann::json::array();
    j["_talk_value"] = p._talk_value ? nlohmann::json(*p._talk_value) : nlohmann::json::array();
    return j.dump();
}

pro read_projson(const std::string& text) {
    const nlohmann::json j = saved_json::parse_object(text, "proposal");
    pro p;
    p.id = saved_json::int_field(j, "id", p.id);
    p.pid = saved_json::int_field(j, "pid", p.pid);
    p.addf = saved_json::bool_field(j, "addf", p.addf);
    p.content = saved_json::int_array(j, "content");
    // Months left on the table: 999 and above never lapse, so the clamp keeps every meaning and the count
    // cannot run past the int range.
    p.time = std::clamp(saved_json::int_field(j, "time", p.time), 0, 999);
    p._talk_key = saved_json::int_array(j, "_talk_key");
    p._talk_value = saved_json::int_array(j, "_talk_value");
    return p;
}

int free_pro_id() {
    // Keys 0, 1 and 3 give 2. Nothing is reserved: until the proposal is stored, another call
    // returns the same id.
    int id = 0;
    while (dns::pros.contains(id)) ++id;
    return id;
}
