#pragma once
// Ordered map and set of the world state. Entries enumerate in insertion order, and an entry inserted after a
// removal takes the slot of the most recently removed entry (a LIFO free list), so "the first holder" and every
// walk over a map or set are stable and repeatable. Lookups are O(1) through a hash index; nothing inserts on read.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/error.h"

namespace detail {

// Slots + free list + hash index shared by the map and the set. Entry is what a slot holds.
template <typename Key, typename Entry, typename KeyOf>
class ordered_slots {
public:
    size_t size() const { return index_.size(); }
    bool empty() const { return index_.empty(); }
    bool contains(const Key& key) const { return index_.count(key) != 0; }

    void clear() {
        slots_.clear();
        free_.clear();
        index_.clear();
    }

    bool erase(const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        const size_t slot = it->second;
        index_.erase(it);
        slots_[slot].reset();
        // Kept even when this was the last entry: the next insert still refills the most recently freed slot.
        // Only clear() starts over.
        free_.push_back(slot);
        return true;
    }

    // Insertion-ordered iteration over the live slots.
    template <typename Value, typename SlotVec>
    class basic_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Value;
        using difference_type = std::ptrdiff_t;
        using pointer = Value*;
        using reference = Value&;
        basic_iterator(SlotVec* slots, size_t pos) : slots_(slots), pos_(pos) { skip(); }
        reference operator*() const { return *(*slots_)[pos_]; }
        pointer operator->() const { return &*(*slots_)[pos_]; }
        basic_iterator& operator++() {
            ++pos_;
            skip();
            return *this;
        }
        basic_iterator operator++(int) {
            auto copy = *this;
            ++*this;
            return copy;
        }
        bool operator==(const basic_iterator& o) const { return pos_ == o.pos_; }
        bool operator!=(const basic_iterator& o) const { return pos_ != o.pos_; }

    private:
        void skip() {
            while (pos_ < slots_->size() && !(*slots_)[pos_]) ++pos_;
        }
        SlotVec* slots_;
        size_t pos_;
    };

    using slot_vector = std::vector<std::optional<Entry>>;
    using iterator = basic_iterator<Entry, slot_vector>;
    using const_iterator = basic_iterator<const Entry, const slot_vector>;

    iterator begin() { return iterator(&slots_, 0); }
    iterator end() { return iterator(&slots_, slots_.size()); }
    const_iterator begin() const { return const_iterator(&slots_, 0); }
    const_iterator end() const { return const_iterator(&slots_, slots_.size()); }

protected:
    Entry* find_entry(const Key& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &*slots_[it->second];
    }
    const Entry* find_entry(const Key& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &*slots_[it->second];
    }
    template <typename... Args>
    Entry& place(const Key& key, Args&&... args) {
        size_t slot;
        if (!free_.empty()) {
            slot = free_.back();
            free_.pop_back();
            slots_[slot].emplace(std::forward<Args>(args)...);
        } else {
            slot = slots_.size();
            slots_.emplace_back(std::in_place, std::forward<Args>(args)...);
        }
        index_.emplace(key, slot);
        return *slots_[slot];
    }

    // The first live entry, or nullptr.
    const Entry* first_entry() const {
        for (const auto& s : slots_)
            if (s) return &*s;
        return nullptr;
    }

private:
    slot_vector slots_;
    std::vector<size_t> free_;
    std::unordered_map<Key, size_t> index_;
};

// The key in a failure message, where it has a text form.
template <typename K>
std::string key_text(const K& key) {
    if constexpr (std::is_arithmetic_v<K>)
        return std::to_string(key);
    else if constexpr (std::is_convertible_v<const K&, std::string>)
        return "\"" + std::string(key) + "\"";
    else
        return "?";
}

template <typename K, typename V>
struct pair_key {
    const K& operator()(const std::pair<const K, V>& p) const { return p.first; }
};
template <typename K>
struct self_key {
    const K& operator()(const K& k) const { return k; }
};

}  // namespace detail

template <typename Key, typename Value>
class ordered_map : public detail::ordered_slots<Key, std::pair<const Key, Value>, detail::pair_key<Key, Value>> {
    using base = detail::ordered_slots<Key, std::pair<const Key, Value>, detail::pair_key<Key, Value>>;

public:
    using key_type = Key;
    using mapped_type = Value;

    // The value under key, or nullptr.
    Value* find(const Key& key) {
        auto* e = this->find_entry(key);
        return e ? &e->second : nullptr;
    }
    const Value* find(const Key& key) const {
        auto* e = this->find_entry(key);
        return e ? &e->second : nullptr;
    }

    // The value under key; a missing key is bad data.
    Value& at(const Key& key) {
        if (auto* v = find(key)) return *v;
        throw game_error("missing key " + detail::key_text(key));
    }
    const Value& at(const Key& key) const {
        if (auto* v = find(key)) return *v;
        throw game_error("missing key " + detail::key_text(key));
    }

    // The value under key, or the neutral value given.
    Value get_or(const Key& key, const Value& neutral) const {
        auto* v = find(key);
        return v ? *v : neutral;
    }

    // Inserts or overwrites; an overwrite keeps the entry's position.
    Value& set(const Key& key, Value value) {
        if (auto* v = find(key)) {
            *v = std::move(value);
            return *v;
        }
        return this->place(key, std::piecewise_construct, std::forward_as_tuple(key),
                           std::forward_as_tuple(std::move(value)))
            .second;
    }

    // Inserts only when the key is new; answers whether it did.
    bool add(const Key& key, Value value) {
        if (this->contains(key)) return false;
        this->place(key, std::piecewise_construct, std::forward_as_tuple(key),
                    std::forward_as_tuple(std::move(value)));
        return true;
    }

    // The value under key, default-constructed and inserted when missing (an explicit write, never a read).
    Value& obtain(const Key& key) {
        if (auto* v = find(key)) return *v;
        return this->place(key, std::piecewise_construct, std::forward_as_tuple(key), std::forward_as_tuple())
            .second;
    }

    std::vector<Key> keys() const {
        std::vector<Key> out;
        out.reserve(this->size());
        for (const auto& e : *this) out.push_back(e.first);
        return out;
    }
};

template <typename Key>
class ordered_set : public detail::ordered_slots<Key, Key, detail::self_key<Key>> {
public:
    using key_type = Key;

    // Adds key when new; answers whether it did.
    bool add(const Key& key) {
        if (this->contains(key)) return false;
        this->place(key, key);
        return true;
    }

    // The first element in enumeration order, or the neutral value given.
    Key first_or(const Key& neutral) const {
        auto* e = this->first_entry();
        return e ? *e : neutral;
    }

    std::vector<Key> items() const { return std::vector<Key>(this->begin(), this->end()); }
};
