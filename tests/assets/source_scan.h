#pragma once
// C++ tokens of a source text and the literals of a call's arguments, for the checks that read the game's own
// sources (text keys, called names). Precise enough for those; not a compiler.
#include <filesystem>
#include <string>
#include <vector>

namespace source_scan {

struct token {
    enum kind_t { identifier, literal, punct } kind;
    std::string text;  // identifier name, literal content (escapes kept as written), or punctuation
    int line;
};

// The tokens of s, comments dropped; numbers and character literals become plain punctuation.
std::vector<token> tokenize(const std::string& s);
// Whether token k exists, is no literal and reads text.
bool is(const std::vector<token>& t, size_t k, const char* text);

struct literal_use {
    std::string key;
    bool prefix;  // a '+' follows: only the start of a text built at run time
    int line;
};

// One argument starting at token a: the literals at its own level that stand alone or as a branch of ?: (or start
// a '+'), and where it ends (the ',' or closing bracket after it). A leading identifier is kept in `name` with
// whether `+` follows it, for wrappers.
struct argument {
    std::vector<literal_use> literals;
    size_t end = 0;
    std::string name;  // the argument is exactly this identifier (or starts with it and a '+' follows)
    bool name_prefix = false;
};
argument read_argument(const std::vector<token>& t, size_t a);
// The arguments of the call whose opening bracket is token open - 1 (none for an empty list).
std::vector<argument> read_arguments(const std::vector<token>& t, size_t open);

// A parameter of a function: its name, the argument counts a call may have, and its place.
struct parameter_of {
    std::string function;
    size_t required, total;
    size_t index;
};
// The function (or named lambda, auto f = [](...) {...}) whose body holds token k, when name is one of its
// parameters (a parameter's name is its last identifier before any default).
bool enclosing_parameter(const std::vector<token>& t, size_t k, const std::string& name, parameter_of& out);

// The .h and .cpp files below folder, sorted.
std::vector<std::filesystem::path> source_files(const std::filesystem::path& folder);
// The text of a file.
std::string read_file(const std::string& path);

}  // namespace source_scan
