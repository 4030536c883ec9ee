#pragma once
// Finds the literal names the code hands to the name dispatch, for the called-name check (call_names_test.cpp).
//
// What takes a name: a parameter whose name holds "func" (func, func0, yesfunc, nofunc, dfunc, funcwrong, ...),
// the house name for a parameter that carries a called name, and the first parameter of root::namedcall. The
// scanner learns these from every function whose parameter list (or a call's argument) at that place is such an
// identifier, told apart by name and number of arguments, over all files: showask(text, "yes", {}, "", {}) and a
// call of a file's own helper question(form, text, yesfunc, nofunc) are found alike. At such a place a literal
// standing alone or as a branch of ?: is a called name; "" (no call) is none. A function that hands one of its
// own parameters on to such a place takes a name there too, whatever the parameter is called
// (call_if_bound(name) { namedcall(name); }). A name kept in a variable or a record field on its way is not
// followed: name such parameters by the rule and the check sees every literal handed on.
#include <filesystem>
#include <string>
#include <vector>

struct call_name_use {
    std::string name;
    std::string where;  // file:line
};

// The names called in one source text; file is used for `where`.
std::vector<call_name_use> scan_call_names(const std::string& source, const std::string& file);
// The names called in every .h and .cpp file below folder.
std::vector<call_name_use> scan_call_names_in(const std::filesystem::path& folder);
