// The game binary on a data folder whose preferences file was damaged while a reign was saved there: the start
// takes the key back from what can still be read and loads the reign, keeping the damaged file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "fixtures/autoplay.h"
#include "persistence/save.h"
#include "platform/files.h"
#include "platform/sdl/sdl_test_support.h"

namespace {

namespace fs = std::filesystem;

// A reign of one month, saved, written out to a folder on disk as the game would have left it.
void write_saved_reign(const fs::path& data) {
    autoplay game(7);
    game.new_game();
    game.play_month();
    root::wait_for_save();
    auto& files = dynamic_cast<platform::memory_file_store&>(platform::data_files());
    fs::create_directories(data);
    for (const std::string& name : files.names()) {
        const platform::byte_buffer bytes = files.read_bytes(name);
        std::ofstream(data / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                            static_cast<std::streamsize>(bytes.size()));
    }
}

TEST(damaged_prefs, a_two_gigabyte_preferences_file_keeps_the_key_and_the_reign_loads) {
    const sdl_test::scratch_dir dir("damaged_prefs");
    const fs::path data = dir.path() / "data";
    write_saved_reign(data);
    const std::string sound = [&] {
        std::ifstream in(data / "prefs.json");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    const std::string key = nlohmann::json::parse(sound).at("uuid0");
    ASSERT_FALSE(key.empty());
    // The file cut after its last pair and grown to 2 GB of zeros (sparse: the test takes no disk for them).
    std::ofstream(data / "prefs.json", std::ios::trunc) << sound.substr(0, sound.size() - 1) << ",\"";
    const std::uintmax_t huge = std::uintmax_t{2} << 30;
    fs::resize_file(data / "prefs.json", huge);

    std::string out;
    const std::string args = "--log --screenshot \"" + (dir.path() / "shot.png").string() +
                             "\" --frames 120 --data \"" + data.string() + "\"";
    ASSERT_EQ(sdl_test::run_game(args, out), 0) << out;
    EXPECT_NE(out.find("loadsceen"), std::string::npos) << "the reign did not load:\n" << out;
    EXPECT_EQ(out.find("loadbreak"), std::string::npos) << out;
    std::ifstream in(data / "prefs.json");
    EXPECT_EQ(nlohmann::json::parse(in).at("uuid0"), key);
    EXPECT_EQ(fs::file_size(data / "prefs.json.bad"), huge) << "the damaged file is kept whole";
    for (const auto& entry : fs::directory_iterator(data))
        EXPECT_EQ(entry.path().filename().string().find("_lost"), std::string::npos) << entry.path();
}

}  // namespace
