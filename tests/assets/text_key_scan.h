#pragma once
// Finds the text keys the code reads, for the text-key check (text_keys_test.cpp).
//
// What counts as a lookup: the name `af` (alone, as `dns::af`, never as a member `x.af` / `x->af`) followed by
//   .at(KEY)   .find(KEY)   .get_or(KEY, ...)   .contains(KEY)   [KEY]   (KEY)
// KEY is the lookup's first argument. In it, string literals at the argument's own level are read as:
//   - a full key when they stand alone or as a branch of ?: ... af.at("job0"), af.at(male ? "srela6" : "srela7")
//   - a key prefix when a `+` follows ... af.at("province" + std::to_string(p)); the check asks that the table has
//     at least one key starting with it
// and anything else (a literal after `+`, a literal inside a nested call such as std::string("x")) is not a key.
// Comments, string and character literals and raw strings are skipped, so text in them is never a lookup.
//
// Wrappers: a function of the same file whose body looks up one of its own parameters,
//   std::string text(const std::string& key) { return dns::af.at(key); }
//   std::string text(const std::string& stem, int n) { return dns::af.at(stem + std::to_string(n)); }
// makes its calls lookups too: text("pblank1") reads the key "pblank1", text("gov", 4) the prefix "gov" (calls
// are told apart by their number of arguments). Only direct calls in the defining file count, and only a body
// that passes the parameter itself (or parameter + ...) to the lookup.
// Write keys the check should see as plain literals at the lookup; keys built from numbers are checked only by
// their prefix, and their texts must be added to the table by whoever builds them.
#include <filesystem>
#include <string>
#include <vector>

struct text_key_use {
    std::string key;
    bool prefix = false;  // only the start of a key built at run time
    std::string where;    // file:line
};

// The keys read in one source text; name is used for `where`.
std::vector<text_key_use> scan_text_keys(const std::string& source, const std::string& name);
// The keys read in every .h and .cpp file below folder.
std::vector<text_key_use> scan_text_keys_in(const std::filesystem::path& folder);
