#pragma once
// The saved text of a person (`personjson`): one JSON object, no whitespace, the public fields in declaration
// order, absent arrays written as []. Used by the save set, the preset cast and the cast editor.
// The reader builds a fresh record and overwrites only the keys present; it does not call person::load.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "world/person.h"

// Call person::save first: the save arrays are what is written. The text is formed directly (no JSON tree), the
// same bytes the library's compact dump gives.
std::string write_personjson(const person& p);

// What a person's text is formed from, taken out of the record so another thread can write it (the save's
// worker): copies of the slots, and the save arrays themselves (the record is left without them).
struct person_fields {
    std::vector<int> ni;
    std::vector<bool> nb;
    std::vector<int> didsave;
    std::optional<std::vector<int>> _f, _t, _l1k, _l1v, _l2k, _l2v, _r1k, _r1v, _r2k, _r2v, _w, _s, c0, c1, c2, c3;
};
// Call person::save first.
person_fields take_personfields(person& p);
// The text of the fields added to out: as the record's JSON, or as a JSON string holding it (quoted, its quotes
// escaped: what the living list's wrapper holds).
void append_personjson(std::string& out, const person_fields& f);
void append_personjson_string(std::string& out, const person_fields& f);
// Malformed text (not an object, a field of the wrong type, a number that is no int) raises game_error, and so
// does a record the game never writes: an int slot beyond what any id, count or date reaches, an array longer
// than there can be persons.
std::unique_ptr<person> read_personjson(const std::string& text);
// The same record read touching nothing of the world, so a loader may read records on worker threads; whoever
// takes it in marks the world's next-life ids stale, as read_personjson does.
std::unique_ptr<person> parse_personjson(const std::string& text);
inline constexpr size_t max_saved_array = 150000;

// Checked reads of saved JSON fields, shared by the saved records of the world.
namespace saved_json {
// The int array under key, std::nullopt when the key is missing or null; anything but an array of ints throws.
std::optional<std::vector<int>> int_array(const nlohmann::json& object, const char* key);
// The int under key, or fallback when missing; anything but an int throws.
int int_field(const nlohmann::json& object, const char* key, int fallback);
// The bool under key, or fallback when missing; anything but a bool throws.
bool bool_field(const nlohmann::json& object, const char* key, bool fallback);
// Parses text that must be one JSON object; anything else throws.
nlohmann::json parse_object(const std::string& text, const char* what);
// Appends the pairs keys[k], values[k] to map; a short values array or a repeated key throws.
void fill_pairs(ordered_map<int, int>& map, const std::vector<int>& keys, const std::vector<int>& values,
                const char* what);
}  // namespace saved_json
