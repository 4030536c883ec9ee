#pragma once
// A list of history records kept back to back in one array of ints: a person's history and the world's logs
// hold them so. A record costs no allocation of its own, and a cleared log keeps its room for the next month.
//
//   log.push_back(record);            // copies the ints
//   for (historyview r : log) r[3];   // a record read in place, as a short array
//
// A view stays valid until the log it came from changes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "platform/error.h"
#include "world/records.h"

// One record read in place: [owner, year, month, type, params...]. A historyrecord converts to it.
struct historyview : std::span<const int> {
    using std::span<const int>::span;
    historyview(std::span<const int> s) : std::span<const int>(s) {}
    // Checked: an element the record does not have is bad data.
    int at(std::size_t i) const {
        if (i >= size())
            throw game_error("history element out of range: " + std::to_string(i) + " of " + std::to_string(size()));
        return (*this)[i];
    }
    friend bool operator==(historyview a, historyview b) { return std::ranges::equal(a, b); }
};

// A record of its own, out of its log.
inline historyrecord to_record(historyview r) { return historyrecord(r.begin(), r.end()); }

class history_log {
public:
    class iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using iterator_concept = std::random_access_iterator_tag;
        using value_type = historyview;
        using difference_type = std::ptrdiff_t;
        using reference = historyview;

        iterator() = default;
        iterator(const history_log* log, std::size_t i) : log_(log), i_(i) {}
        historyview operator*() const { return (*log_)[i_]; }
        historyview operator[](difference_type n) const { return (*log_)[i_ + n]; }
        iterator& operator++() { ++i_; return *this; }
        iterator operator++(int) { iterator was = *this; ++i_; return was; }
        iterator& operator--() { --i_; return *this; }
        iterator operator--(int) { iterator was = *this; --i_; return was; }
        iterator& operator+=(difference_type n) { i_ += n; return *this; }
        iterator& operator-=(difference_type n) { i_ -= n; return *this; }
        friend iterator operator+(iterator it, difference_type n) { return it += n; }
        friend iterator operator+(difference_type n, iterator it) { return it += n; }
        friend iterator operator-(iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const iterator& a, const iterator& b) {
            return static_cast<difference_type>(a.i_) - static_cast<difference_type>(b.i_);
        }
        friend bool operator==(const iterator& a, const iterator& b) { return a.i_ == b.i_; }
        friend auto operator<=>(const iterator& a, const iterator& b) { return a.i_ <=> b.i_; }

    private:
        const history_log* log_ = nullptr;
        std::size_t i_ = 0;
    };

    history_log() = default;
    history_log(std::initializer_list<historyrecord> records) {
        for (const historyrecord& r : records) push_back(r);
    }

    std::size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.empty(); }

    historyview operator[](std::size_t i) const {
        const std::uint32_t from = i == 0 ? 0 : ends_[i - 1];
        return historyview(ints_.data() + from, ends_[i] - from);
    }
    // Checked: a record that is not there is bad data.
    historyview at(std::size_t i) const {
        if (i >= size())
            throw game_error("history record out of range: " + std::to_string(i) + " of " + std::to_string(size()));
        return (*this)[i];
    }
    historyview front() const { return at(0); }
    historyview back() const { return at(size() - 1); }
    iterator begin() const { return iterator(this, 0); }
    iterator end() const { return iterator(this, size()); }

    void push_back(historyview record) { push_back({}, record); }
    // Appends head and then body as one record.
    void push_back(historyview head, historyview body) {
        if (holds(head) || holds(body)) {  // a record of this log itself: the growth would move it
            const historyrecord h = to_record(head), b = to_record(body);
            push_back(h, b);
            return;
        }
        ints_.insert(ints_.end(), head.begin(), head.end());
        ints_.insert(ints_.end(), body.begin(), body.end());
        ends_.push_back(static_cast<std::uint32_t>(ints_.size()));
    }
    void pop_back() {
        if (ends_.empty()) throw game_error("history record out of range: none to remove");
        ends_.pop_back();
        ints_.resize(ends_.empty() ? 0 : ends_.back());
    }
    // Empties the log; its room stays for the next records.
    void clear() {
        ints_.clear();
        ends_.clear();
    }

    friend bool operator==(const history_log& a, const history_log& b) {
        return a.ints_ == b.ints_ && a.ends_ == b.ends_;
    }

private:
    bool holds(historyview r) const {
        const std::less<const int*> before;
        return !r.empty() && !ints_.empty() && !before(r.data(), ints_.data()) &&
               before(r.data(), ints_.data() + ints_.size());
    }

    std::vector<int> ints_;
    std::vector<std::uint32_t> ends_;  // one past each record's last int
};
