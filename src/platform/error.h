#pragma once
// The one exception type of the game: a failed lookup or bad data. Rules throw it; the step that runs them
// (a save part, a load phase, a month phase, an event, one person's month) catches it and goes on.
#include <stdexcept>
#include <string>

class game_error : public std::runtime_error {
public:
    explicit game_error(const std::string& what) : std::runtime_error(what) {}
};

// Checked index into any sized container: bad data raises game_error instead of reading out of range.
template <typename Container>
auto& checked_at(Container& c, long long index, const char* what = "index") {
    if (index < 0 || static_cast<unsigned long long>(index) >= c.size())
        throw game_error(std::string(what) + " out of range: " + std::to_string(index) + " of " +
                         std::to_string(c.size()));
    return c[static_cast<size_t>(index)];
}
