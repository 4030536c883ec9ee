#pragma once
// Ordered map and set of the world state. Entries enumerate in insertion order, and an entry inserted after a
// removal takes the slot of the most recently removed entry (a LIFO free list), so "the first holder" and every
// walk over a map or set are stable and repeatable. Nothing inserts on read.
//
// The entries sit in one array of slots. A small container finds a key by scanning them; from `scan_limit` slots
// on, an open-addressed table of slot numbers (4 bytes a bucket, at most half full) finds it in O(1). Neither
// allocates per entry: a reign's persons hold hundreds of loyalty entries each, and a node per entry was most of
// the month's lookups and of the world's memory. A container of ids asked with `dense_ids` also keeps the slot of
// every small non-negative key in an array by key: the registry of persons, read many times per feeling entry.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/error.h"

namespace detail {

// The bucket of a key: integers mixed (ids are dense and would cluster), anything else by its std::hash.
template <typename Key>
std::size_t key_hash(const Key& key) {
    std::uint64_t h;
    if constexpr (std::is_integral_v<Key>)
        h = static_cast<std::uint64_t>(key);
    else
        h = static_cast<std::uint64_t>(std::hash<Key>{}(key));
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return static_cast<std::size_t>(h);
}

// Slots + free list + index shared by the map and the set. Entry is what a slot holds, KeyOf its key; up to
// scan_limit slots (removed ones included) a lookup scans them. With dense, keys 0 to dense_limit are found
// through the array by key instead (the other keys as before).
template <typename Key, typename Entry, typename KeyOf, std::size_t scan_limit, bool dense = false>
class ordered_slots {
    static_assert(!dense || std::is_integral_v<Key>, "only integer keys can be dense");

public:

    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    bool contains(const Key& key) const { return locate(key) != npos; }

    void clear() {
        slots_.clear();
        free_.clear();
        index_.clear();
        by_key_.clear();
        count_ = 0;
    }

    // Room for n entries in all: the slots and the index sized once, for a fill of known size (a load). The
    // slots get a quarter more: a feeling map goes on growing after its load, and an exact array would be copied
    // whole at its first new entry.
    void reserve(size_t n) {
        slots_.reserve(n + n / 4);
        if (n <= scan_limit) return;
        std::size_t buckets = std::max<std::size_t>(16, index_.size());
        while (buckets < (n + 1) * 2) buckets *= 2;
        if (buckets != index_.size()) rebuild(buckets);
    }

    bool erase(const Key& key) {
        const std::uint32_t slot = locate(key);
        if (slot == npos) return false;
        if (!index_.empty()) unindex(slot);
        if constexpr (dense)
            if (in_dense_range(key)) by_key_[static_cast<std::size_t>(key)] = 0;
        slots_[slot].reset();
        --count_;
        // Kept even when this was the last entry: the next insert still refills the most recently freed slot.
        // Only clear() starts over.
        free_.push_back(slot);
        return true;
    }

    // Insertion-ordered iteration over the live slots. The iterator holds a position, not a pointer into the
    // array, so an insert while walking does not invalidate it.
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

    // Every entry in order, for a walk that neither adds nor removes entries while it runs: one plain pass
    // over the slots, which the iterator (safe under inserts) cannot be.
    template <typename F>
    void each(F&& visit) const {
        for (const auto& s : slots_)
            if (s) visit(*s);
    }

    iterator begin() { return iterator(&slots_, 0); }
    iterator end() { return iterator(&slots_, slots_.size()); }
    const_iterator begin() const { return const_iterator(&slots_, 0); }
    const_iterator end() const { return const_iterator(&slots_, slots_.size()); }

protected:
    Entry* find_entry(const Key& key) {
        const std::uint32_t slot = locate(key);
        return slot == npos ? nullptr : &*slots_[slot];
    }
    const Entry* find_entry(const Key& key) const {
        const std::uint32_t slot = locate(key);
        return slot == npos ? nullptr : &*slots_[slot];
    }
    // Places a new entry; the key must not be held yet.
    template <typename... Args>
    Entry& place(const Key& key, Args&&... args) {
        std::uint32_t slot;
        if (!free_.empty()) {
            slot = free_.back();
            free_.pop_back();
            slots_[slot].emplace(std::forward<Args>(args)...);
        } else {
            slot = static_cast<std::uint32_t>(slots_.size());
            slots_.emplace_back(std::in_place, std::forward<Args>(args)...);
        }
        ++count_;
        if constexpr (dense)
            if (in_dense_range(key)) {
                const auto k = static_cast<std::size_t>(key);
                if (k >= by_key_.size()) by_key_.resize(std::max(k + 1, by_key_.size() * 2), 0);
                by_key_[k] = slot + 1;
            }
        if (!index_.empty()) {
            if ((count_ + 1) * 2 > index_.size())
                rebuild(index_.size() * 2);
            else
                index_put(key, slot);
        } else if (slots_.size() > scan_limit) {
            rebuild(16);
        }
        return *slots_[slot];
    }

    // The first live entry, or nullptr.
    const Entry* first_entry() const {
        for (const auto& s : slots_)
            if (s) return &*s;
        return nullptr;
    }

private:
    static constexpr std::uint32_t npos = 0xffffffffu;
    static const Key& key_of(const Entry& e) { return KeyOf{}(e); }
    std::size_t mask() const { return index_.size() - 1; }

    static constexpr long long dense_limit = 1 << 22;
    static bool in_dense_range(const Key& key) {
        if constexpr (dense)
            return key >= 0 && static_cast<long long>(key) < dense_limit;
        else
            return false;
    }

    std::uint32_t locate(const Key& key) const {
        if constexpr (dense)
            if (in_dense_range(key)) {
                const auto k = static_cast<std::size_t>(key);
                return k < by_key_.size() ? by_key_[k] - 1 : npos;  // 0 - 1 wraps to npos
            }
        if (index_.empty()) {
            for (std::uint32_t k = 0, n = static_cast<std::uint32_t>(slots_.size()); k < n; ++k)
                if (slots_[k] && key_of(*slots_[k]) == key) return k;
            return npos;
        }
        const std::size_t h = key_hash(key);
        const std::uint32_t tag = tag_of(h);
        for (std::size_t b = h & mask();; b = (b + 1) & mask()) {
            const std::uint32_t held = index_[b];
            if (held == 0) return npos;
            if ((held & ~slot_bits) == tag && key_of(*slots_[(held & slot_bits) - 1]) == key)
                return (held & slot_bits) - 1;
        }
    }
    // A bucket holds slot + 1 in its low bits and a few bits of the key's hash above them, so a probe passes
    // other keys' buckets without reading their slots: each slot read is a cold line in a large map.
    static constexpr std::uint32_t slot_bits = (1u << 24) - 1;
    static std::uint32_t tag_of(std::size_t h) { return static_cast<std::uint32_t>(std::uint64_t{h} >> 56) << 24; }
    void index_put(const Key& key, std::uint32_t slot) {
        if (slot + 1 > slot_bits) throw game_error("container holds too many entries");
        const std::size_t h = key_hash(key);
        std::size_t b = h & mask();
        while (index_[b] != 0) b = (b + 1) & mask();
        index_[b] = (slot + 1) | tag_of(h);
    }
    // Every live slot into a table of at least `buckets` buckets (a power of two).
    void rebuild(std::size_t buckets) {
        while (buckets < (count_ + 1) * 2) buckets *= 2;
        index_.assign(buckets, 0);
        for (std::uint32_t k = 0, n = static_cast<std::uint32_t>(slots_.size()); k < n; ++k)
            if (slots_[k]) index_put(key_of(*slots_[k]), k);
    }
    // Takes the slot out of the table, moving back the entries of its probe run so none is cut off.
    void unindex(std::uint32_t slot) {
        std::size_t hole = key_hash(key_of(*slots_[slot])) & mask();
        while ((index_[hole] & slot_bits) != slot + 1) hole = (hole + 1) & mask();
        for (std::size_t b = (hole + 1) & mask(); index_[b] != 0; b = (b + 1) & mask()) {
            const std::size_t home = key_hash(key_of(*slots_[(index_[b] & slot_bits) - 1])) & mask();
            // The entry at b may fill the hole when its home is not within (hole, b] on the ring.
            const bool between = hole <= b ? (hole < home && home <= b) : (hole < home || home <= b);
            if (!between) {
                index_[hole] = index_[b];
                hole = b;
            }
        }
        index_[hole] = 0;
    }

    slot_vector slots_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> index_;  // slot + 1 and hash tag by bucket, 0 empty; none while the slots are few
    struct no_keys {
        void clear() {}
    };
    // dense only: slot + 1 by key, 0 absent; nothing in the other containers (most records hold a dozen)
    [[no_unique_address]] std::conditional_t<dense, std::vector<std::uint32_t>, no_keys> by_key_;
    std::size_t count_ = 0;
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

// Where a container stops scanning and starts to index, measured in bench/ordered_bench.cpp.
inline constexpr std::size_t ordered_scan_limit = 4;

template <typename Key, typename Value, std::size_t scan_limit = ordered_scan_limit, bool dense_ids = false>
class ordered_map : public detail::ordered_slots<Key, std::pair<const Key, Value>, detail::pair_key<Key, Value>,
                                                 scan_limit, dense_ids> {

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

template <typename Key, std::size_t scan_limit = ordered_scan_limit>
class ordered_set : public detail::ordered_slots<Key, Key, detail::self_key<Key>, scan_limit> {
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
