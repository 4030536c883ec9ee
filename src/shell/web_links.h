#pragma once
// The buttons that open a web page in the player's browser (feedback, the credits, the web sign-up): the address
// is a text of the table, and a build without one says so instead of opening anything.
#include <string>

namespace root {

// Opens the https address held in the text af[key]; an empty text (no address set for this build) or one that
// is not an https address shows the tip "nolink" and opens nothing.
void open_link(const std::string& key);

}  // namespace root
