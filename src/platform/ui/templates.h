#pragma once
// Templates and panels as data: assets/views/<name>.json, one tree per file (format in assets/views/README.md).
// The library loads a file the first time its name is asked for and keeps the parsed tree as the prototype that
// instances are copied from. A malformed file is a game_error naming the file and the JSON path of the entry.
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/view.h"

namespace platform::ui {

// assets/views of the game: $VYR_ASSETS/views when set, else the source tree's assets/views.
std::string default_views_folder();

class template_library {
public:
    explicit template_library(std::string folder = default_views_folder());
    const std::string& folder() const { return folder_; }

    // Every template name in the folder and its subfolders ("personedit/feelbt" for personedit/feelbt.json),
    // sorted. An instance is named as the last part of its template name unless the file names it.
    std::vector<std::string> names() const;
    bool has(std::string_view name) const;

    // The parsed tree of a template (loaded on first use). game_error when missing or malformed.
    const view& prototype(std::string_view name);
    // A fresh copy of the template's tree, named as the template.
    std::unique_ptr<view> build(std::string_view name);
    // A copy placed at the end of parent's children, scale 1, at `position` (the template's own position when
    // none is given).
    view& instantiate(std::string_view name, view& parent);
    view& instantiate(std::string_view name, view& parent, vec2 position);

    // Registers a tree from JSON text under a name (tests, generated panels); replaces an earlier one.
    void add(std::string_view name, std::string_view json_text);

    // Loads every file of the folder; one message per malformed file ("<file>: <path>: <what>"), empty when all
    // are well formed.
    std::vector<std::string> check_all();
    // The paths (below the template's top) that do not resolve in it.
    std::vector<std::string> missing_paths(std::string_view name, std::initializer_list<std::string_view> paths);

private:
    std::unique_ptr<view> parse(std::string_view name, std::string_view json_text, const std::string& file);
    std::string folder_;
    std::map<std::string, std::unique_ptr<view>, std::less<>> loaded_;
    std::vector<std::string> loading_;  // names being parsed (nested templates), to refuse cycles
};

}  // namespace platform::ui
