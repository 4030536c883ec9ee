/*
 * Sets up and tears down the scene for the shell's screen tests. The constructor empties the world
 * and puts one in-memory store behind both the data folder and the preferences. use_cast writes
 * cast texts to a temporary folder on disk and makes it the assets root; small_cast produces such
 * texts by filling the global world tables and writing them out as a preset cast.
 */
#include "shell_scene.h"

#include <unistd.h>

#include <fstream>

#include "fixtures/world_builder.h"
#include "platform/assets.h"
#include "rules/world/faces.h"
#include "shell/screen_calls.h"
#include "shell/startup.h"
#include "world/dns.h"
#include "world/init.h"

namespace {

std::filesystem::path real_assets() { return std::filesystem::path(VYR_SOURCE_DIR) / "assets"; }

// Replaces an existing file; binary mode keeps the line ends of the text as they are.
void write_file(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

}  // namespace

shell_scene::shell_scene() : files(std::make_shared<platform::memory_file_store>()) {
    world_builder::reset();
    platform::install_data_files(files);
    platform::install_prefs(std::make_unique<platform::json_preferences>(files));
    dns::sf.clear();
    // As after the start routine: the save cipher is keyed by the install's identifier.
    root::_uuid = "0e1f2a3b-0000-4000-8000-00000000abcd";
    root::register_startup_calls();
}

shell_scene::~shell_scene() {
    // The root is reset first, so it does not name a folder that is being deleted. remove_all
    // deletes the links made in use_cast without following them, so the real assets stay.
    platform::set_assets_root({});
    if (!assets_.empty()) std::filesystem::remove_all(assets_);
    world_builder::reset();
}

void shell_scene::use_cast(const root::preset_cast_texts& texts) {
    // The folder is built on the first call only; later calls just swap the cast files in it.
    if (assets_.empty()) {
        // Process id and object address keep the folders of test processes and scenes running side
        // by side apart.
        assets_ = std::filesystem::temp_directory_path() /
                  ("vyr_cast_" + std::to_string(::getpid()) + "_" +
                   std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        // A folder left under the same name would make the symlink calls below throw, since their
        // targets would exist.
        std::filesystem::remove_all(assets_);
        std::filesystem::create_directories(assets_ / "preperson");
        for (const char* folder : {"text", "views", "sprites"})
            std::filesystem::create_directory_symlink(real_assets() / folder, assets_ / folder);
    }
    const std::filesystem::path cast = assets_ / "preperson";
    // Files of an earlier cast go first; otherwise a text that is empty this time would leave the
    // old asset in place.
    for (const char* name : {"fperson.json", "fpersonf.json", "fpersonlog.json"}) std::filesystem::remove(cast / name);
    if (!texts.persons.empty()) write_file(cast / "fperson.json", texts.persons);
    if (!texts.faces.empty()) write_file(cast / "fpersonf.json", texts.faces);
    if (!texts.log.empty()) write_file(cast / "fpersonlog.json", texts.log);
    platform::set_assets_root(assets_);
}

root::preset_cast_texts small_cast() {
    world_builder w;
    person& ruler = w.ruler(4, 30);
    w.official(12, 2);
    auto fam = w.family(1);
    for (auto& entry : dns::persons) {
        person& p = *entry.second;
        dns::personsface.set(p.id(), dns::creatface(p.id(), p.sex(), 0));
    }
    ruler.addhistory({0});
    // The official was made second, so it is reached by id 2.
    dns::person_at(2).addhistory({1, 6});
    fam.father->addhistory({4});
    fam.children[0]->addhistory({2});
    root::preset_cast_texts texts = root::write_preset_cast();
    return texts;
}
