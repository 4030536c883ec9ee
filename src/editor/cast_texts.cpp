#include "editor/cast_texts.h"

#include <climits>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/error.h"
#include "rules/world/faces.h"
#include "world/dns.h"
#include "world/person_json.h"
#include "world/stores.h"

namespace addp {
namespace {

// Entries counted from 1, as a reader counts them.
game_error item_error(const char* what, std::size_t i, const std::string& why) {
    return game_error(std::string(what) + ", entry " + std::to_string(i + 1) + ": " + why);
}

std::vector<std::string> string_list(const std::string& text, const char* what) {
    mylist<std::string> list;
    if (!list.fromjson(text)) throw game_error(std::string(what) + " does not read as a cast file (a list of texts)");
    return std::move(list.re);
}

// One record of ints, or nothing when the item is anything else.
std::optional<historyrecord> read_record(const nlohmann::json& item) {
    if (!item.is_array() || item.empty()) return std::nullopt;
    historyrecord record;
    record.reserve(item.size());
    for (const auto& n : item) {
        if (!n.is_number_integer()) return std::nullopt;
        const auto v = n.get<long long>();
        if (v < INT_MIN || v > INT_MAX) return std::nullopt;
        record.push_back(static_cast<int>(v));
    }
    return record;
}

// Why the game could not draw this face, "" when it can: every slot up to the last clothing tint is read, and an
// old face's marks look up the eye and mouth indexes in the tables of its sex code (the editor's preview always
// looks the eye up among the men's too).
std::string undrawable(const facerecord& face) {
    if (face.size() < static_cast<std::size_t>(dns::facerecord_size))
        return "has " + std::to_string(face.size()) + " of " + std::to_string(dns::facerecord_size) + " elements";
    const bool male = face[1] == 3;
    const auto within = [](std::span<const int> table, int i) {
        return i >= 0 && static_cast<std::size_t>(i) < table.size();
    };
    const std::span<const int> eyes = male ? std::span<const int>(dns::olde3) : std::span<const int>(dns::olde4);
    const std::span<const int> mouths = male ? std::span<const int>(dns::oldm3) : std::span<const int>(dns::oldm4);
    if (!within(dns::olde3, face[5]) || !within(eyes, face[5]))
        return "has eye " + std::to_string(face[5]) + " beyond the old-age marks";
    if (!within(mouths, face[6]))
        return "has mouth " + std::to_string(face[6]) + " beyond the old-age marks";
    return "";
}

}  // namespace

parsed_cast parse_persons_and_faces(const cast_texts& texts, const cast_names& names) {
    parsed_cast cast;
    const auto persons = string_list(texts.persons, names.persons);
    cast.persons.reserve(persons.size());
    for (std::size_t i = 0; i < persons.size(); ++i) {
        std::unique_ptr<person> p;
        try {
            p = read_personjson(persons[i]);
            p->load();
        } catch (const game_error& e) {
            throw item_error(names.persons, i, e.what());
        }
        if (p->id() < 1) throw item_error(names.persons, i, "id " + std::to_string(p->id()));
        cast.persons.push_back(std::move(p));
    }
    const auto faces = string_list(texts.faces, names.faces);
    cast.faces.reserve(faces.size());
    for (std::size_t i = 0; i < faces.size(); ++i) {
        myarray<int> face;
        if (!face.fromjson(faces[i]) || !face.re || face.re->empty())
            throw item_error(names.faces, i, "does not read as a face");
        // The save's face part holds no longer face.
        if (face.re->size() > max_record_ints)
            throw item_error(names.faces, i, "a face of " + std::to_string(face.re->size()) + " elements, longer than the game writes");
        cast.faces.push_back(std::move(*face.re));
    }
    return cast;
}

void parse_log(parsed_cast& cast, const std::string& text, const char* name) {
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_array()) throw game_error(std::string(name) + " does not read as a list of history records");
    std::set<int> ids;
    for (const auto& p : cast.persons) ids.insert(p->id());
    history_log records;
    for (std::size_t i = 0; i < parsed.size(); ++i) {
        auto record = read_record(parsed[i]);
        if (!record) throw item_error(name, i, "does not read as a history record");
        // A new game saves the record: one the save's reader would refuse loses the reign at the next load.
        if (const std::string_view why = history_record_fault(record->size()); !why.empty())
            throw item_error(name, i, std::string(why));
        if (!ids.contains(record->front()))
            throw item_error(name, i, "belongs to person " + std::to_string(record->front()) + ", who is not in the cast");
        records.push_back(*record);
    }
    cast.log = std::move(records);
}

parsed_cast parse_cast(const cast_texts& texts, const cast_names& names) {
    parsed_cast cast = parse_persons_and_faces(texts, names);
    parse_log(cast, texts.log, names.log);
    return cast;
}

std::string cast_fault(const parsed_cast& cast) {
    std::set<int> ids;
    std::map<int, const facerecord*> faced;  // the face each id ends with: a later one replaces an earlier
    for (const auto& p : cast.persons) ids.insert(p->id());
    for (const facerecord& f : cast.faces) faced[f.front()] = &f;
    if (!ids.empty() && !ids.contains(1)) return "no person 1 in the cast";
    for (int id : ids) {
        const auto face = faced.find(id);
        if (face == faced.end()) return "no face for person " + std::to_string(id);
        if (const std::string why = undrawable(*face->second); !why.empty())
            return "the face of person " + std::to_string(id) + " " + why;
    }
    return "";
}

void store_persons_and_faces(parsed_cast& cast) {
    for (auto& p : cast.persons) {
        const int id = p->id();
        dns::persons.set(id, std::move(p));
    }
    for (facerecord& f : cast.faces) {
        const int id = f.front();
        dns::personsface.set(id, std::move(f));
    }
    cast.persons.clear();
    cast.faces.clear();
}

cast_texts write_cast_texts() {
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
    for (std::size_t i = 0; i < dns::saveinfohistory.size(); ++i) {
        const historyview record = dns::saveinfohistory[i];
        // Held to the rule the cast's readers hold it to: a cast written is a cast that reads.
        if (const std::string_view why = history_record_fault(record.size()); !why.empty())
            throw item_error("the history log", i, std::string(why));
        log.push_back(to_record(record));
    }
    return {persons.tojson(), faces.tojson(), log.dump()};
}

}  // namespace addp
