#pragma once
// The small keyed stores of the world (named counters, switches and texts) and the {"re":[...]} list wrappers
// they save through. A missing key reads as the neutral value and is never added by the read; entries are never
// removed one by one, so a store enumerates (and saves) in the order its keys were first written.
#include <climits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "world/ordered.h"

// Parsing and writing of the {"re":[...]} form; each answers std::nullopt for text that is not a list of T.
namespace re_json {
std::string write(const std::vector<int>& list);
std::string write(const std::vector<float>& list);
std::string write(const std::vector<bool>& list);
std::string write(const std::vector<std::string>& list);
std::optional<std::vector<int>> read_ints(const std::string& text);
std::optional<std::vector<float>> read_floats(const std::string& text);
std::optional<std::vector<bool>> read_bools(const std::string& text);
std::optional<std::vector<std::string>> read_strings(const std::string& text);

template <typename T>
std::optional<std::vector<T>> read(const std::string& text) {
    if constexpr (std::is_same_v<T, int>)
        return read_ints(text);
    else if constexpr (std::is_same_v<T, float>)
        return read_floats(text);
    else if constexpr (std::is_same_v<T, bool>)
        return read_bools(text);
    else
        return read_strings(text);
}
}  // namespace re_json

// A list saved as {"re":[...]}.
template <typename T>
class mylist {
public:
    std::vector<T> re;

    void clear() { re.clear(); }
    std::string tojson() const { return re_json::write(re); }
    // Replaces the list from its saved text; false (list unchanged) when the text is not a list of T.
    bool fromjson(const std::string& text) {
        auto parsed = re_json::read<T>(text);
        if (!parsed) return false;
        re = std::move(*parsed);
        return true;
    }
};

// An array saved as {"re":[...]}; absent until set (an absent array is written as an empty one).
template <typename T>
class myarray {
public:
    std::optional<std::vector<T>> re;

    void clear() { re.reset(); }
    std::string tojson() const { return re ? re_json::write(*re) : re_json::write(std::vector<T>{}); }
    bool fromjson(const std::string& text) {
        auto parsed = re_json::read<T>(text);
        if (!parsed) return false;
        re = std::move(*parsed);
        return true;
    }
};

// A map with a neutral read: the shared core of every keyed store.
template <typename Key, typename T>
class keyed_store {
public:
    ordered_map<Key, T> re;

    // The stored value, or the neutral value; never adds the key.
    T operator[](const Key& key) const {
        const T* v = re.find(key);
        return v ? *v : T{};
    }
    // Adds the key or replaces its value in place.
    void set(const Key& key, T value) { re.set(key, std::move(value)); }
    bool contains(const Key& key) const { return re.contains(key); }
    size_t size() const { return re.size(); }
    void clear() { re.clear(); }
};

// A keyed store with its saved form: a key list and a value list, both {"re":[...]}, in map order.
template <typename Key, typename T>
class saved_store : public keyed_store<Key, T> {
public:
    std::string keytojson() const {
        std::vector<Key> keys;
        keys.reserve(this->re.size());
        for (const auto& e : this->re) keys.push_back(e.first);
        return re_json::write(keys);
    }
    std::string valuetojson() const {
        std::vector<T> values;
        values.reserve(this->re.size());
        for (const auto& e : this->re) values.push_back(e.second);
        return re_json::write(values);
    }
    // Replaces the content from a saved pair. Unparsable text: false, store unchanged. A repeated key or a key
    // without a value: false, with the pairs before it kept. Values beyond the keys are ignored.
    bool setre(const std::string& keys_text, const std::string& values_text) {
        auto keys = re_json::read<Key>(keys_text);
        auto values = re_json::read<T>(values_text);
        if (!keys || !values) return false;
        this->re.clear();
        for (size_t i = 0; i < keys->size(); ++i) {
            if (i >= values->size()) return false;
            if (!this->re.add((*keys)[i], (*values)[i])) return false;
        }
        return true;
    }
};

// Counters and the treasury, by name ("year", "month", "money", "provpopu" + province, ...).
class mydicint : public saved_store<std::string, int> {
public:
    // Adds delta to the counter (a missing counter counts from 0), held within the int range.
    void add(const std::string& key, int delta) {
        const long long sum = static_cast<long long>((*this)[key]) + delta;
        set(key, static_cast<int>(sum < INT_MIN ? INT_MIN : (sum > INT_MAX ? INT_MAX : sum)));
    }
};
using mydicfloat = saved_store<std::string, float>;
using mydicbool = saved_store<std::string, bool>;
using mydicstring = saved_store<std::string, std::string>;
// Int-keyed flags without a saved form.
using mydicbool0 = keyed_store<int, bool>;
// Int-keyed texts saved like the stores.
using savestring = saved_store<int, std::string>;
