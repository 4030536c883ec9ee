// Installs a cast written by the cast editor as the game's preset cast: reads the editor's three files from its
// data folder, checks them as the editor and a new game need them, and writes them into assets/preperson as one
// set. A cast that does not pass is named with its reason and nothing is written.
//
//   install_cast --from DIR [--to DIR]     (default --to: assets/preperson of the source tree)
//   install_cast --check DIR               only the checks
#include <iostream>
#include <string>

#include "editor/cast_files.h"
#include "editor/cast_install.h"
#include "platform/error.h"
#include "platform/files.h"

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
        const addp::cast_texts texts = addp::checked_editor_cast(from);
        if (only_check) {
            std::cout << "install_cast: " << from << " passes\n";
            return 0;
        }
        platform::disk_file_store target(to);
        addp::write_cast_set(target, addp::asset_set, texts);
        std::cout << "install_cast: the cast of " << from << " written to " << to << "\n";
    } catch (const std::exception& e) {
        std::cerr << "install_cast: the cast of " << from << (only_check ? " does not pass: " : " was not installed, nothing was written: ")
                  << e.what() << "\n";
        return 1;
    }
    return 0;
}
