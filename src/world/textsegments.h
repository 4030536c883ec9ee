#pragma once
// The one format of composed texts: pieces read in order as one running text. A piece "name" + id links to a
// person; any other piece is text. Composers answer std::nullopt where a record has nothing to show.
#include <optional>
#include <string>
#include <vector>

using textsegments = std::vector<std::string>;
using maybe_segments = std::optional<textsegments>;

// The link piece of person id ("name7", "name-1"); always a piece of its own.
inline std::string link_piece(int id) { return "name" + std::to_string(id); }
