#include "game/preset_cast.h"

#include <climits>
#include <memory>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets.h"
#include "platform/error.h"
#include "rules/world/faces.h"
#include "world/dns.h"
#include "world/person_json.h"

namespace root {
namespace {

constexpr const char* persons_asset = "preperson/fperson";
constexpr const char* faces_asset = "preperson/fpersonf";
constexpr const char* log_asset = "preperson/fpersonlog";
constexpr const char* extension = ".json";

game_error item_error(const char* what, std::size_t i, const std::string& why) {
    return game_error(std::string(what) + " item " + std::to_string(i) + ": " + why);
}

std::vector<std::string> string_list(const std::string& text, const char* what) {
    mylist<std::string> list;
    if (!list.fromjson(text)) throw game_error(std::string(what) + ": not a {\"re\":[texts]} list");
    return std::move(list.re);
}

void read_persons(const std::string& text) {
    const auto texts = string_list(text, persons_asset);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        std::unique_ptr<person> p;
        try {
            p = read_personjson(texts[i]);
            p->load();
        } catch (const game_error& e) {
            throw item_error(persons_asset, i, e.what());
        }
        const int id = p->id();
        if (id < 1) throw item_error(persons_asset, i, "id " + std::to_string(id));
        person& stored = *dns::persons.set(id, std::move(p));
        stored.oc(true);
    }
}

void read_faces(const std::string& text) {
    const auto texts = string_list(text, faces_asset);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        myarray<int> face;
        if (!face.fromjson(texts[i]) || !face.re || face.re->empty())
            throw item_error(faces_asset, i, "not a face {\"re\":[id, ...]}");
        const int id = face.re->front();
        dns::personsface.set(id, std::move(*face.re));
        dns::savenewface(dns::personsface.at(id));
    }
}

// One record of ints, or nothing when the item is anything else.
std::shared_ptr<historyrecord> read_record(const nlohmann::json& item) {
    if (!item.is_array() || item.empty()) return nullptr;
    auto record = std::make_shared<historyrecord>();
    record->reserve(item.size());
    for (const auto& n : item) {
        if (!n.is_number_integer()) return nullptr;
        const auto v = n.get<long long>();
        if (v < INT_MIN || v > INT_MAX) return nullptr;
        record->push_back(static_cast<int>(v));
    }
    return record;
}

void read_histories(const std::string& text) {
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_array()) throw game_error(std::string(log_asset) + ": not a list of records");
    std::vector<std::shared_ptr<historyrecord>> records;
    records.reserve(parsed.size());
    for (std::size_t i = 0; i < parsed.size(); ++i) {
        auto record = read_record(parsed[i]);
        if (!record) throw item_error(log_asset, i, "not a record of ints");
        person* owner = dns::find_person(record->front());
        if (!owner) throw item_error(log_asset, i, "no person " + std::to_string(record->front()) + " in the cast");
        owner->history.push_back(record);
        records.push_back(std::move(record));
    }
    dns::saveinfohistory = std::move(records);
}

}  // namespace

preset_cast_texts read_preset_cast_assets() {
    return {platform::read_asset_text(persons_asset, extension), platform::read_asset_text(faces_asset, extension),
            platform::read_asset_text(log_asset, extension)};
}

void load_preset_cast(const preset_cast_texts& texts) {
    read_persons(texts.persons);
    read_faces(texts.faces);
    read_histories(texts.log);
}

preset_cast_texts write_preset_cast() {
    mylist<std::string> persons;
    persons.re.reserve(dns::persons.size());
    for (auto& entry : dns::persons) {
        person& p = *entry.second;
        p.save();
        p.oc(false);
        persons.re.push_back(write_personjson(p));
    }
    mylist<std::string> faces;
    faces.re.reserve(dns::personsface.size());
    for (const auto& entry : dns::personsface) {
        myarray<int> face;
        face.re = entry.second;
        faces.re.push_back(face.tojson());
    }
    nlohmann::json log = nlohmann::json::array();
    for (const auto& record : dns::saveinfohistory) log.push_back(*record);
    return {persons.tojson(), faces.tojson(), log.dump()};
}

}  // namespace root
