#pragma once
// Talk as data: a cascade of rows, each a test, perhaps a chance, and the talk numbers it picks from (by the
// speaker's character where it says so), read by one small interpreter; the first row that holds gives the line.
// A number n is the text "ptalk" + n. Tests walk the rows to check every key they can read.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "screens/character/audience_lines.h"

namespace talk {

using root::audience_lines::by_character;
using root::audience_lines::numbers;

// The same numbers for every character.
inline by_character<numbers> any(const numbers& list) { return {list, list, list, list}; }
// One number per character.
inline by_character<numbers> each(int c0, int c1, int c2, int c3) { return {{{c0}, {c1}, {c2}, {c3}}}; }

template <typename Context>
struct row {
    const char* what;                        // names the row in test messages
    bool (*when)(const Context&);            // nullptr: always
    by_character<numbers> lines;             // for characters 0, 1, 2 and any other
    float chance = 0.0f;                     // 0: no draw
    // A chance drawn when the row is reached, before its test; consecutive rows of one group share that draw.
    int drawn_first_group = 0;
    // The line of number n when it is more than "ptalk" + n, and the further keys it can read.
    std::string (*say)(int n, const Context&) = nullptr;
    std::vector<std::string> also_reads = {};
};

// The character's index into a row's lines: 0, 1, 2, and 3 for any other.
inline int character_index(int cha) { return cha >= 0 && cha <= 2 ? cha : 3; }

// The line of the first row that holds, nullopt when none does. A chance is drawn only when its row is reached
// (after the row's test unless drawn first); a list of more than one number is one draw, a single number none.
template <typename Context>
std::optional<std::string> first_line(std::span<const row<Context>> rows, const Context& c, int cha) {
    int group = 0;
    bool group_passed = false;
    for (const row<Context>& r : rows) {
        bool holds;
        if (r.chance > 0.0f && r.drawn_first_group != 0) {
            if (r.drawn_first_group != group) {
                group = r.drawn_first_group;
                group_passed = root::audience_lines::chance(r.chance);
            }
            holds = group_passed && (!r.when || r.when(c));
        } else {
            holds = (!r.when || r.when(c)) && (r.chance <= 0.0f || root::audience_lines::chance(r.chance));
        }
        if (!holds) continue;
        const numbers& list = r.lines[static_cast<std::size_t>(character_index(cha))];
        const int n = list.size() == 1 ? list.front() : root::audience_lines::draw(list);
        return r.say ? r.say(n, c) : root::audience_lines::ptalk(n);
    }
    return std::nullopt;
}

// Every key the rows can read ("ptalk" + each number, and what their sayings add), for the key check.
template <typename Context>
std::vector<std::string> keys_of(std::span<const row<Context>> rows) {
    std::vector<std::string> keys;
    for (const row<Context>& r : rows) {
        for (const numbers& list : r.lines)
            for (int n : list) keys.push_back("ptalk" + std::to_string(n));
        keys.insert(keys.end(), r.also_reads.begin(), r.also_reads.end());
    }
    return keys;
}

}  // namespace talk
