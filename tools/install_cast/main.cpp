// Installs a cast written by the cast editor as the game's preset cast: reads the editor's three files from its
// data folder, checks them as the editor and a new game need them, and writes them into assets/preperson as one
// set. A cast that does not pass is named with its reason and nothing is written.
//
//   install_cast --from DIR [--to DIR]     (default --to: assets/preperson of the source tree)
//   install_cast --check DIR               only the checks
#include <iostream>
#include <string>

#include "editor/cast_files.h"
#include "editor/cast_texts.h"
#include "platform/error.h"
#include "platform/files.h"
#include "world/dns.h"

namespace {

// The editor's files, all three required: a new game reads every one.
addp::cast_texts read_editor_files(const platform::file_store& files) {
    const addp::cast_names& n = addp::file_names;
    for (const char* name : {n.persons, n.faces, n.log})
        if (!files.exists(name)) throw game_error(std::string(name) + ": missing");
    return {files.read_text(n.persons), files.read_text(n.faces), files.read_text(n.log)};
}

void check(const addp::cast_texts& texts) {
    const addp::parsed_cast cast = addp::parse_cast(texts, addp::file_names);
    if (cast.persons.empty()) throw game_error("the cast holds nobody");
    if (const std::string fault = addp::cast_fault(cast); !fault.empty()) throw game_error(fault);
}

}  // namespace

int main(int argc, char** argv) {
    std::string from, to = std::string(VYR_SOURCE_DIR) + "/assets/preperson";
    bool only_check = false;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--from") {
            from = argv[i + 1];
        } else if (arg == "--check") {
            from = argv[i + 1];
            only_check = true;
        } else if (arg == "--to") {
            to = argv[i + 1];
        } else {
            std::cerr << "install_cast: unknown option " << arg << "\n";
            return 2;
        }
    }
    if (from.empty() || argc % 2 == 0) {
        std::cerr << "usage: install_cast --from DIR [--to DIR] | --check DIR\n";
        return 2;
    }
    try {
        const addp::cast_texts texts = read_editor_files(platform::disk_file_store(from));
        check(texts);
        if (only_check) {
            std::cout << "install_cast: " << from << " passes\n";
            return 0;
        }
        platform::disk_file_store target(to);
        addp::write_cast_set(target, addp::asset_set, texts);
        std::cout << "install_cast: the cast of " << from << " written to " << to << "\n";
    } catch (const std::exception& e) {
        std::cerr << "install_cast: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
