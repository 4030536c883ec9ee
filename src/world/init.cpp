/*
 * Fills the global tables that come from JSON text assets and from constants in the code. Text
 * flows one way: an asset is parsed into an ordered table of strings, the language setting picks
 * which one becomes af, and the name lists are cut out of af, so those steps must keep their
 * order. The launch fill wraps the same steps and adds the controller flag, the office chart and
 * the switch tables.
 */
#include "world/init.h"

#include <initializer_list>
#include <nlohmann/json.hpp>

#include "platform/assets.h"
#include "world/dns.h"
#include "world/office_chart.h"

namespace dns {
namespace {

// Keys that share one set of switches are grouped in a row; write_rows spreads them, so key 3 of
// hair3h gets {1, 0, 0, 0, 1, 0}.
template <size_t N>
struct switch_row {
    std::array<int, N> switches;
    std::initializer_list<int> keys;
};

// The table is not cleared first, so a key named in no row keeps whatever it held.
template <size_t N>
void write_rows(ordered_map<int, std::array<int, N>>& table, std::initializer_list<switch_row<N>> rows) {
    for (const auto& row : rows)
        for (int key : row.keys) table.set(key, row.switches);
}

// Head-dress switches: layers "acch" + k, "_c", "_u", "_u_c", "_b", "_b_c"; cloth: "cloth" + k, "_c".
void write_face_tables() {
    // Positions follow the layer order above: key 30 has switches 1 and 5 set, which are "_c" and
    // "_b_c".
    write_rows<6>(hair3h, {
        {{1, 0, 0, 0, 1, 0}, {1, 3, 12, 100}},
        {{0, 0, 1, 0, 0, 0}, {4, 5, 6, 80, 83, 91, 92, 110}},
        {{1, 0, 0, 0, 0, 0}, {7, 8, 9, 10, 11, 13, 16, 18, 19, 81, 82, 93, 101, 102, 104}},
        {{1, 1, 0, 0, 0, 0}, {14, 15, 31, 32, 33, 60, 64}},
        {{0, 1, 0, 0, 0, 0}, {20, 21, 22, 23, 24, 61, 63, 66}},
        {{0, 1, 0, 0, 0, 1}, {30, 62, 65}},
        {{0, 0, 1, 0, 1, 0}, {90, 105}},
    });
    write_rows<6>(hair4h, {
        {{0, 0, 1, 0, 1, 0}, {0, 2, 4, 5, 6, 91, 94, 105}},
        {{1, 0, 0, 0, 1, 0}, {12, 100}},
        {{1, 1, 0, 0, 0, 0}, {13, 31, 32, 33, 60, 61, 62}},
        {{0, 1, 0, 0, 0, 0}, {14, 15, 22, 23, 63, 64}},
        {{0, 1, 0, 0, 0, 1}, {20, 21, 30}},
        {{1, 1, 0, 0, 1, 1}, {24}},
        {{1, 0, 0, 0, 0, 0}, {81, 84, 102}},
        {{0, 0, 1, 0, 0, 0}, {101, 104, 110}},
    });
    write_rows<2>(cloth3h, {
        {{1, 0}, {1,  3,  4,  5,  6,  7,  10, 11, 12, 18,  19,  20,  21,  22,  23,  24,  25, 30,
                  31, 32, 33, 80, 81, 82, 83, 90, 91, 92, 93, 100, 101, 102, 103, 104, 105, 110}},
        {{0, 1}, {13, 42, 70, 71, 72}},
        {{1, 1}, {14, 15, 40, 41, 50, 51, 52, 60, 61, 62}},
    });
    write_rows<2>(cloth4h, {
        {{1, 0}, {0,  2,  4,  5,  6,  12, 20, 21, 22, 23, 24,  25,  30,
                  31, 32, 33, 81, 84, 91, 94, 100, 101, 102, 104, 105, 110}},
        {{0, 1}, {13, 42, 50, 52, 60, 70, 71, 72}},
        {{1, 1}, {14, 15, 40, 41, 51, 61, 62}},
    });
}

void load_language_names() { lf = load_string_table("text/lan"); }

void load_text_table() {
    const bool traditional = sf["lan"] == "1";
    // Written back before the load, so the setting is already "0" even if reading the asset then
    // fails.
    if (!traditional) sf.set("lan", "0");
    af = load_string_table(traditional ? "text/chztext/af" : "text/chstext/af");
}

void cut_name_lists() {
    namel = split_names(af.at("allnamel"));
    namef3 = split_names(af.at("allnamef"));
    namef4 = split_names(af.at("allnamef1"));
    soulname = split_names(af.at("soulname"));
}

}  // namespace

ordered_map<std::string, std::string> load_string_table(const std::string& name) {
    const std::string text = platform::read_asset_text(name, ".json");
    // With exceptions off, a syntax error gives a discarded value, so it ends in the same
    // game_error as a root that is no object. The ordered type keeps file order, where plain json
    // would sort the keys.
    const auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) throw game_error("text asset " + name + " is not a JSON object");
    ordered_map<std::string, std::string> table;
    for (const auto& [key, value] : parsed.items()) {
        if (!value.is_string()) throw game_error("text asset " + name + ": \"" + key + "\" is not a string");
        table.set(key, value.get<std::string>());
    }
    return table;
}

std::vector<std::string> split_names(const std::string& text) {
    std::vector<std::string> names;
    size_t start = 0;
    // "a,,b" gives "a", "" and "b".
    for (size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
        names.push_back(text.substr(start, comma - start));
    // Added even when nothing is left, so n commas give n + 1 names and an empty text gives one
    // empty name.
    names.push_back(text.substr(start));
    return names;
}

void load_texts() {
    load_language_names();
    load_text_table();
    cut_name_lists();
}

void init() {
    load_language_names();
    // The game scene carries the controller; every caller of init runs inside it.
    root0 = true;
    load_text_table();
    cut_name_lists();
    setjobstate();
    write_face_tables();
}

}  // namespace dns
