// The check of a cast an editor saved, before it becomes the game's preset cast: failures name the file by its
// path in the folder given.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "editor/cast_install.h"
#include "editor_stage.h"
#include "platform/error.h"

namespace {

namespace fs = std::filesystem;

// Gives the message of the check's failure, or an empty string when the cast passes, so a row
// whose cast wrongly passes fails on the text search below. An exception of another type is not
// caught here and fails the test by itself.
std::string failure_of(const std::string& folder) {
    try {
        addp::checked_editor_cast(folder);
    } catch (const game_error& e) {
        return e.what();
    }
    return "";
}

TEST(cast_install, a_cast_that_does_not_pass_is_named_by_its_path_in_the_folder) {
    editor_stage s;
    s.cast(2);
    const fs::path dir = fs::temp_directory_path() / ("vyr-install-cast-" + std::to_string(::getpid()));
    const std::string folder = dir.string();
    const auto fill = [&](const std::string& persons, const std::string& log) {
        // The folder is wiped before each fill so that no file of the previous row survives; an
        // empty persons text then really means that /fperson.txt is absent.
        fs::remove_all(dir);
        platform::disk_file_store disk(folder);
        if (!persons.empty()) disk.write_text("/fperson.txt", persons);
        disk.write_text("/fpersonf.txt", s.file("/fpersonf.txt"));
        disk.write_text("/fpersonlog.txt", log);
    };
    const std::string persons = s.file("/fperson.txt"), log = s.file("/fpersonlog.txt");

    fill(persons, log);
    // Called with a trailing slash here and without one in the rows below.
    const addp::cast_texts texts = addp::checked_editor_cast(folder + "/");
    EXPECT_EQ(texts.persons, persons);
    EXPECT_EQ(texts.log, log);

    struct row {
        const char* what;
        std::string persons, log, said;
    };
    // Entries are counted from 1. The stage's cast holds persons 1 and 2 only, so in the fourth
    // row the second record, owned by 7, is reported as entry 2.
    const row rows[] = {
        {"no person file", "", log, folder + "/fperson.txt does not exist"},
        {"persons that do not read", "{\"re\":[\"{\"]}", log, folder + "/fperson.txt, entry 1:"},
        {"nobody", "{\"re\":[]}", "[]", folder + "/fperson.txt holds nobody"},
        {"a record of nobody", persons, "[[1,1,1,0],[7,1,1,0]]",
         folder + "/fpersonlog.txt, entry 2: belongs to person 7, who is not in the cast"},
        {"a history record of one int", persons, "[[1]]",
         folder + "/fpersonlog.txt, entry 1: history record without owner, year, month and type"},
        {"a history record without its type", persons, "[[1,1,1,0],[1,1,3]]",
         folder + "/fpersonlog.txt, entry 2: history record without owner, year, month and type"},
    };
    for (const row& r : rows) {
        fill(r.persons, r.log);
        const std::string said = failure_of(folder);
        EXPECT_NE(said.find(r.said), std::string::npos) << r.what << ": " << said;
    }

    // Below the folder the last row filled, so only the last part of the path is absent.
    const fs::path absent = dir / "not-there";
    EXPECT_NE(failure_of(absent.string()).find(absent.string() + " is not a folder"), std::string::npos);
    EXPECT_FALSE(fs::exists(absent)) << "a check makes no folder";
    fs::remove_all(dir);
}

}  // namespace
