#pragma once
// Strict reads of the text table for the composers: a missing key is bad data, and the failure names the key.
#include <string>

#include "platform/error.h"
#include "world/dns.h"

inline const std::string& text_of(const std::string& key) {
    if (const std::string* text = dns::af.find(key)) return *text;
    throw game_error("text key \"" + key + "\" is not in the text table");
}
