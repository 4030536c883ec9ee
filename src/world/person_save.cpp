#include <algorithm>
#include <array>
#include <climits>
#include <string_view>

#include "platform/error.h"
#include "platform/json.h"
#include "platform/json_text.h"
#include "world/dns.h"
#include "world/person_json.h"
#include "world/person_marks.h"

namespace {

std::vector<int> as_array(const ordered_set<int>& set) { return set.items(); }

void split_map(const ordered_map<int, int>& map, std::optional<std::vector<int>>& keys,
               std::optional<std::vector<int>>& values) {
    // Written through pointers into arrays sized once: the save flattens ~2,000 entries a living person.
    keys.emplace(map.size());
    values.emplace(map.size());
    int* k_out = keys->data();
    int* v_out = values->data();
    map.each([&](const std::pair<const int, int>& e) {
        *k_out++ = e.first;
        *v_out++ = e.second;
    });
}

ordered_set<int> set_of(const std::vector<int>& items) {
    ordered_set<int> set;
    for (int v : items) set.add(v);
    return set;
}

// A save array that must be there; taken out of the record (absent afterwards).
std::vector<int> take_required(std::optional<std::vector<int>>& array, const char* key) {
    if (!array) throw game_error(std::string("person record without \"") + key + "\"");
    std::vector<int> out = std::move(*array);
    array.reset();
    return out;
}

void load_map(ordered_map<int, int>& map, std::optional<std::vector<int>>& keys,
              std::optional<std::vector<int>>& values, const char* key_name, const char* value_name) {
    const std::vector<int> k = take_required(keys, key_name);
    const std::vector<int> v = take_required(values, value_name);
    map.clear();
    saved_json::fill_pairs(map, k, v, key_name);
}

}  // namespace

void person::save() {
    _t = as_array(tags);
    _f = as_array(flags);
    split_map(loyalty, _l1k, _l1v);
    split_map(love, _l2k, _l2v);
    split_map(reloyalty, _r1k, _r1v);
    split_map(relove, _r2k, _r2v);
    _w = as_array(didwife);
    _s = didsave;
    c0 = as_array(cds);
    c1 = as_array(cds0);
    c2 = as_array(apps);
    c3 = as_array(employee);
}

void person::drop_save_arrays() {
    for (auto* a : {&_f, &_t, &_l1k, &_l1v, &_l2k, &_l2v, &_r1k, &_r1v, &_r2k, &_r2v, &_w, &_s, &c0, &c1, &c2, &c3})
        a->reset();
}

void person::load() {
    load_saved();
    dns::presence_of(*this);
}

void person::load_saved() {
    // A record saved with fewer slots takes the defaults for the rest.
    if (ni.size() < tempint.size()) ni.insert(ni.end(), tempint.begin() + ni.size(), tempint.end());
    if (nb.size() < tempbool.size()) nb.insert(nb.end(), tempbool.begin() + nb.size(), tempbool.end());

    flags = set_of(take_required(_f, "_f"));
    tags = set_of(take_required(_t, "_t"));
    if (_w) didwife = set_of(take_required(_w, "_w"));
    if (_s) didsave = take_required(_s, "_s");
    cds = set_of(take_required(c0, "c0"));
    cds0 = set_of(take_required(c1, "c1"));
    apps = set_of(take_required(c2, "c2"));
    if (c3) employee = set_of(take_required(c3, "c3"));
    if (!_l1k) return;
    load_map(loyalty, _l1k, _l1v, "_l1k", "_l1v");
    load_map(reloyalty, _r1k, _r1v, "_r1k", "_r1v");
    load_map(love, _l2k, _l2v, "_l2k", "_l2v");
    load_map(relove, _r2k, _r2v, "_r2k", "_r2v");
}

int person::canlog1() const {
    if (live() || leave() || flags.contains(mark::hidden_snapshot)) return 1;
    return dns::ints["year"] - deadyear() < 3 ? 1 : 2;
}

bool person::canlog() {
    if (_canlog == 0) _canlog = canlog1();
    return _canlog == 1;
}

namespace {

// The record's keys with what precedes each, as plain JSON and as the inside of a JSON string (a living
// person's text is an element of the living list's wrapper, so its quotes come escaped).
constexpr const char* plain_keys[] = {"{\"ni\":",  ",\"nb\":",   ",\"didsave\":", ",\"_f\":",   ",\"_t\":",
                                      ",\"_l1k\":", ",\"_l1v\":", ",\"_l2k\":",    ",\"_l2v\":", ",\"_r1k\":",
                                      ",\"_r1v\":", ",\"_r2k\":", ",\"_r2v\":",    ",\"_w\":",   ",\"_s\":",
                                      ",\"c0\":",   ",\"c1\":",   ",\"c2\":",      ",\"c3\":"};
constexpr const char* quoted_keys[] = {
    "\"{\\\"ni\\\":",   ",\\\"nb\\\":",   ",\\\"didsave\\\":", ",\\\"_f\\\":",   ",\\\"_t\\\":",
    ",\\\"_l1k\\\":", ",\\\"_l1v\\\":", ",\\\"_l2k\\\":",    ",\\\"_l2v\\\":", ",\\\"_r1k\\\":",
    ",\\\"_r1v\\\":", ",\\\"_r2k\\\":", ",\\\"_r2v\\\":",    ",\\\"_w\\\":",   ",\\\"_s\\\":",
    ",\\\"c0\\\":",   ",\\\"c1\\\":",   ",\\\"c2\\\":",      ",\\\"c3\\\":"};

template <typename Record>
void append_record(std::string& out, const Record& p, const char* const (&keys)[19], const char* end) {
    namespace jt = platform::json_text;
    out += keys[0];
    jt::append_list(out, p.ni);
    out += keys[1];
    jt::append_list(out, p.nb);
    out += keys[2];
    jt::append_list(out, p.didsave);
    const std::optional<std::vector<int>>* arrays[] = {&p._f,   &p._t,   &p._l1k, &p._l1v, &p._l2k, &p._l2v,
                                                       &p._r1k, &p._r1v, &p._r2k, &p._r2v, &p._w,   &p._s,
                                                       &p.c0,   &p.c1,   &p.c2,   &p.c3};
    for (size_t k = 0; k < std::size(arrays); ++k) {
        out += keys[k + 3];
        if (*arrays[k])
            jt::append_list(out, **arrays[k]);
        else
            out += "[]";
    }
    out += end;
}

}  // namespace

person_fields take_personfields(person& p) {
    person_fields f;
    f.ni = p.ni;
    f.nb = p.nb;
    f.didsave = p.didsave;
    auto take = [](std::optional<std::vector<int>>& from, std::optional<std::vector<int>>& to) {
        to = std::move(from);
        from.reset();
    };
    take(p._f, f._f);
    take(p._t, f._t);
    take(p._l1k, f._l1k);
    take(p._l1v, f._l1v);
    take(p._l2k, f._l2k);
    take(p._l2v, f._l2v);
    take(p._r1k, f._r1k);
    take(p._r1v, f._r1v);
    take(p._r2k, f._r2k);
    take(p._r2v, f._r2v);
    take(p._w, f._w);
    take(p._s, f._s);
    take(p.c0, f.c0);
    take(p.c1, f.c1);
    take(p.c2, f.c2);
    take(p.c3, f.c3);
    return f;
}

void append_personjson(std::string& out, const person_fields& f) { append_record(out, f, plain_keys, "}"); }

void append_personjson_string(std::string& out, const person_fields& f) {
    append_record(out, f, quoted_keys, "}\"");
}

std::string write_personjson(const person& p) {
    std::string out;
    append_record(out, p, plain_keys, "}");
    return out;
}

namespace {

// The range a saved int slot is held to, as far as the game can make it: every slot stays far from the int
// limits, so the rules' sums and small multiples cannot overflow; the setters that clamp give their own range.
struct slot_range {
    int low, high;
};
constexpr int slot_bound = 1 << 24;  // above any id, count or date a long game reaches
slot_range range_of(int k) {
    switch (k) {
    case person::slot::skill0:
    case person::slot::skill1: return {-slot_bound, 10000};  // capped at 100.00
    case person::slot::pre: return {-10000, 10000};          // -100.00 to 100.00
    case person::slot::isgen: return {-100, 100};            // a small kind, scaled by 1000 in rank codes
    default: return {-slot_bound, slot_bound};
    }
}

// A slot beyond the bound was never written by the game: the record is refused. Within it, the setters' own
// ranges hold, as the setters would.
void hold_to_ranges(std::vector<int>& ni) {
    for (size_t k = 0; k < ni.size(); ++k) {
        if (ni[k] < -slot_bound || ni[k] > slot_bound)
            throw game_error("person record: slot " + std::to_string(k) + " holds " + std::to_string(ni[k]) +
                             ", beyond what the game makes");
        const slot_range r = range_of(static_cast<int>(k));
        ni[k] = std::clamp(ni[k], r.low, r.high);
    }
}

[[noreturn]] void too_long(const char* key) {
    throw game_error(std::string("person record: \"") + key + "\" longer than the game writes");
}

}  // namespace

namespace {

// Reads the record in the one form the game writes (append_record): an object of the known keys, each once,
// each an array of ints (of bools for "nb") or null, no whitespace, ints written plainly within the int range.
// Whatever else a text holds is left to the JSON library (the answer is then false and p is to be dropped), so
// every valid form still loads and every fault still gets the library's message.
class written_form {
public:
    explicit written_form(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

    // The array that was longer than the game writes, when that stopped the read.
    const char* too_long = nullptr;

    bool read(person& p) {
        if (!take('{')) return false;
        unsigned seen = 0;
        if (take('}')) return at_ == end_;
        do {
            const int k = key();
            if (k < 0 || (seen >> k & 1u)) return false;
            seen |= 1u << k;
            if (!take(':')) return false;
            if (take_word("null")) continue;
            if (k == 1) {
                if (!bools(p.nb)) return false;
            } else {
                std::vector<int>& into = k == 0 ? p.ni : k == 2 ? p.didsave : arrays(p)[k - 3]->emplace();
                if (!ints(into)) {
                    if (into.size() == max_saved_array) too_long = keys[k].data();
                    return false;
                }
            }
        } while (take(','));
        return take('}') && at_ == end_;
    }

private:
    static constexpr std::string_view keys[] = {"ni",   "nb",   "didsave", "_f",   "_t",   "_l1k", "_l1v",
                                                "_l2k", "_l2v", "_r1k",    "_r1v", "_r2k", "_r2v", "_w",
                                                "_s",   "c0",   "c1",      "c2",   "c3"};
    static std::array<std::optional<std::vector<int>>*, 16> arrays(person& p) {
        return {&p._f, &p._t, &p._l1k, &p._l1v, &p._l2k, &p._l2v, &p._r1k, &p._r1v,
                &p._r2k, &p._r2v, &p._w, &p._s, &p.c0, &p.c1, &p.c2, &p.c3};
    }

    bool take(char c) {
        if (at_ == end_ || *at_ != c) return false;
        ++at_;
        return true;
    }
    bool take_word(std::string_view w) {
        if (static_cast<size_t>(end_ - at_) < w.size() || std::string_view(at_, w.size()) != w) return false;
        at_ += w.size();
        return true;
    }
    int key() {
        if (!take('"')) return -1;
        const char* start = at_;
        while (at_ != end_ && *at_ != '"' && *at_ != '\\') ++at_;
        if (at_ == end_ || *at_ != '"') return -1;
        const std::string_view name(start, static_cast<size_t>(at_ - start));
        ++at_;
        for (size_t k = 0; k < std::size(keys); ++k)
            if (keys[k] == name) return static_cast<int>(k);
        return -1;
    }
    bool ints(std::vector<int>& out) {
        out.clear();
        if (!take('[')) return false;
        if (take(']')) return true;
        do {
            if (out.size() == max_saved_array) return false;
            const bool negative = take('-');
            const char* digits = at_;
            long long v = 0;
            while (at_ != end_ && *at_ >= '0' && *at_ <= '9' && at_ - digits < 11) v = v * 10 + (*at_++ - '0');
            const long long n = negative ? -v : v;
            const auto length = at_ - digits;
            if (length == 0 || length > 10 || (*digits == '0' && length > 1) || n < INT_MIN || n > INT_MAX)
                return false;
            out.push_back(static_cast<int>(n));
        } while (take(','));
        return take(']');
    }
    bool bools(std::vector<bool>& out) {
        out.clear();
        if (!take('[')) return false;
        if (take(']')) return true;
        do {
            if (out.size() == max_saved_array) return false;
            if (take_word("true"))
                out.push_back(true);
            else if (take_word("false"))
                out.push_back(false);
            else
                return false;
        } while (take(','));
        return take(']');
    }

    const char* at_;
    const char* end_;
};

}  // namespace

std::unique_ptr<person> read_personjson(const std::string& text) {
    dns::nextlife_ids_stale = true;
    return parse_personjson(text);
}

std::unique_ptr<person> parse_personjson(const std::string& text) {
    written_form form(text);
    if (auto p = std::make_unique<person>(); form.read(*p)) {
        hold_to_ranges(p->ni);
        return p;
    }
    if (form.too_long) too_long(form.too_long);
    const nlohmann::json j = saved_json::parse_object(text, "person record");
    auto p = std::make_unique<person>();
    if (auto ni = saved_json::int_array(j, "ni")) p->ni = std::move(*ni);
    hold_to_ranges(p->ni);
    if (auto it = j.find("nb"); it != j.end() && !it->is_null()) {
        if (!it->is_array()) throw game_error("person record: \"nb\" is not an array");
        p->nb.clear();
        if (it->size() > max_saved_array) too_long("nb");
        for (const auto& b : *it) {
            if (!b.is_boolean()) throw game_error("person record: \"nb\" holds a non-bool");
            p->nb.push_back(b.get<bool>());
        }
    }
    if (auto didsave = saved_json::int_array(j, "didsave")) p->didsave = std::move(*didsave);
    const std::pair<const char*, std::optional<std::vector<int>>*> arrays[] = {
        {"_f", &p->_f},     {"_t", &p->_t},     {"_l1k", &p->_l1k}, {"_l1v", &p->_l1v}, {"_l2k", &p->_l2k},
        {"_l2v", &p->_l2v}, {"_r1k", &p->_r1k}, {"_r1v", &p->_r1v}, {"_r2k", &p->_r2k}, {"_r2v", &p->_r2v},
        {"_w", &p->_w},     {"_s", &p->_s},     {"c0", &p->c0},     {"c1", &p->c1},     {"c2", &p->c2},
        {"c3", &p->c3}};
    for (const auto& [key, array] : arrays) *array = saved_json::int_array(j, key);
    return p;
}

namespace saved_json {

nlohmann::json parse_object(const std::string& text, const char* what) {
    // A saved record is an object of flat arrays; anything nested deeper was not written by the game.
    if (platform::json_nesting(text) > 2) throw game_error(std::string(what) + ": nested too deep");
    nlohmann::json j;
    try {
        j = platform::parse_json(text, what, 2);  // held to what a tree may hold while it is read
    } catch (const game_error&) {
        throw game_error(std::string(what) + ": not a JSON object");
    }
    if (!j.is_object()) throw game_error(std::string(what) + ": not a JSON object");
    return j;
}

namespace {
int checked_int(const nlohmann::json& v, const char* key) {
    // An unsigned value is read as such: above the int range it is refused, not wrapped.
    if (v.is_number_unsigned()) {
        if (v.get<unsigned long long>() <= static_cast<unsigned long long>(INT_MAX)) return v.get<int>();
    } else if (v.is_number_integer()) {
        const long long n = v.get<long long>();
        if (n >= INT_MIN && n <= INT_MAX) return static_cast<int>(n);
    }
    throw game_error(std::string("saved field \"") + key + "\" holds a value that is not an int");
}
}  // namespace

std::optional<std::vector<int>> int_array(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return std::nullopt;
    if (!it->is_array()) throw game_error(std::string("saved field \"") + key + "\" is not an array");
    if (it->size() > max_saved_array) throw game_error(std::string("saved field \"") + key + "\" longer than the game writes");
    std::vector<int> out;
    out.reserve(it->size());
    for (const auto& v : *it) out.push_back(checked_int(v, key));
    return out;
}

int int_field(const nlohmann::json& object, const char* key, int fallback) {
    auto it = object.find(key);
    return it == object.end() ? fallback : checked_int(*it, key);
}

bool bool_field(const nlohmann::json& object, const char* key, bool fallback) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_boolean()) throw game_error(std::string("saved field \"") + key + "\" is not a bool");
    return it->get<bool>();
}

void fill_pairs(ordered_map<int, int>& map, const std::vector<int>& keys, const std::vector<int>& values,
                const char* what) {
    if (values.size() < keys.size())
        throw game_error(std::string(what) + ": " + std::to_string(keys.size()) + " keys but " +
                         std::to_string(values.size()) + " values");
    map.reserve(map.size() + keys.size());
    for (size_t k = 0; k < keys.size(); ++k)
        if (!map.add(keys[k], values[k]))
            throw game_error(std::string(what) + ": repeated key " + std::to_string(keys[k]));
}

}  // namespace saved_json
