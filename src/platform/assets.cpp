/*
 * Turns asset names into files below one root folder and reads them. Existence tests and reads
 * both go through asset_path, which checks the name before it asks for the root, so a bad name
 * throws from either.
 */
#include "platform/assets.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/error.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

fs::path& root_override() {
    static fs::path folder;
    return folder;
}

fs::path executable_folder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

fs::path search_root() {
    if (const char* env = std::getenv("VYR_ASSETS"); env && *env) return fs::path(env);
    std::error_code ec;
    // Empty when the link cannot be read; the two folders tried next are then relative to the
    // working directory.
    const fs::path exe = executable_folder();
    if (const fs::path beside = exe / "assets"; fs::is_directory(beside, ec)) return beside;
    // An installed binary: <prefix>/bin/vyr with the assets in <prefix>/share/vyr.
    if (const fs::path installed = exe.parent_path() / "share" / "vyr"; fs::is_directory(installed / "text", ec))
        return installed;
#ifdef VYR_SOURCE_DIR
    return fs::path(VYR_SOURCE_DIR) / "assets";
#else
    return fs::path("assets");
#endif
}

}  // namespace

fs::path assets_root() {
    // Tested before the cached search result, so an override can be set or cleared at any time.
    if (!root_override().empty()) return root_override();
    // The environment and the folders do not change while the game runs: look once.
    static const fs::path found = search_root();
    return found;
}

void set_assets_root(const fs::path& folder) { root_override() = folder; }

fs::path asset_path(std::string_view name, std::string_view extension) {
    // Normalising first leaves any climb at the front: "a/../../b" becomes "../b" and is refused,
    // while "a/../b" becomes "b" and passes.
    const fs::path relative = fs::path(std::string(name)).lexically_normal();
    const bool climbs = !relative.empty() && *relative.begin() == "..";
    if (name.empty() || relative.is_absolute() || relative.has_root_name() || climbs)
        throw game_error("bad asset name: " + std::string(name));
    // The extension is appended as text, so a dot in the name survives: "v1.2" with ".png" gives
    // "v1.2.png".
    return assets_root() / (relative.string() + std::string(extension));
}

bool asset_exists(std::string_view name, std::string_view extension) {
    std::error_code ec;
    return fs::is_regular_file(asset_path(name, extension), ec);
}

std::string read_asset_text(std::string_view name, std::string_view extension) {
    const fs::path file = asset_path(name, extension);
    std::ifstream in(file, std::ios::binary);
    if (!in) throw game_error("missing asset: " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace platform
