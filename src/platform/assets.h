#pragma once
// Assets by name. A name such as "chstext/af" or "body/c1" is a path below the assets folder without its
// extension; the caller gives the extension (".json", ".png", ...). The folder is, in this order: the
// environment variable VYR_ASSETS (set by CTest), the folder "assets" next to the executable, the install
// prefix's "share/vyr" (for <prefix>/bin/vyr), the source tree's "assets". Names are relative and never climb out of the folder ("..", absolute names are refused).
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// The assets folder in use.
std::filesystem::path assets_root();
// Makes every later lookup use folder (a test double); an empty path restores the search above.
void set_assets_root(const std::filesystem::path& folder);

// The file of an asset; throws game_error for a name that is empty, absolute or climbs out of the folder.
std::filesystem::path asset_path(std::string_view name, std::string_view extension);
bool asset_exists(std::string_view name, std::string_view extension);
// The whole file as text (bytes as stored, UTF-8 for the text assets); throws game_error when it is missing.
std::string read_asset_text(std::string_view name, std::string_view extension);

}  // namespace platform
