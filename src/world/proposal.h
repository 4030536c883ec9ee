#pragma once
// A court proposal (a decree put before the ruler), held in dns::pros by its id until it is decided or lapses.
#include <optional>
#include <string>
#include <vector>

#include "world/ordered.h"

class pro {
public:
    int id = 0;
    int pid = -1;        // proposer, -1 nobody
    bool addf = false;   // the proposer's history entry for opening the debate is written
    std::optional<std::vector<int>> content;  // [prokind, parameters...]
    int time = 999;      // months on the table; 999 never lapses
    ordered_map<int, int> talk;  // person id -> times the player talked it over with them
    std::optional<std::vector<int>> _talk_key;
    std::optional<std::vector<int>> _talk_value;

    // Fills _talk_key and _talk_value from talk, in its order.
    void save();
    // Rebuilds talk from the saved pairs (the arrays stay); a short values array or a repeated key throws.
    void load();
};

// The saved text: {"id":..,"pid":..,"addf":..,"content":[..],"time":..,"_talk_key":[..],"_talk_value":[..]}.
// Call pro::save first.
std::string write_projson(const pro& p);
// A constructed record overlaid with the keys present; call pro::load afterwards. Malformed text throws.
pro read_projson(const std::string& text);

// The id for a new proposal: the smallest int of 0 or more that is not a key of dns::pros.
int free_pro_id();
