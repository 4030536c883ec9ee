// The game binary opens on the start routine: a first launch writes the install's identifiers and shows the
// language chooser; a second launch on the same data folder keeps them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(first_launch, the_binary_stores_the_identifiers_once_and_keeps_them) {
    const auto dir = std::filesystem::temp_directory_path() / ("vyr_first_launch_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const std::string run = std::string("\"") + VYR_GAME_BINARY + "\" --screenshot \"" + (dir / "shot.png").string() +
                            "\" --frames 2 --data \"" + (dir / "data").string() + "\" > /dev/null 2>&1";
    ASSERT_EQ(std::system(run.c_str()), 0) << run;
    const auto first = nlohmann::json::parse(read_file(dir / "data" / "prefs.json"));
    const std::string uuid = first.value("uuid0", "");
    EXPECT_TRUE(std::regex_match(uuid, std::regex("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$")))
        << uuid;
    const std::string number = first.value("uuid1", "");
    ASSERT_FALSE(number.empty());
    EXPECT_LT(std::stoll(number), 10000000);
    EXPECT_TRUE(std::filesystem::exists(dir / "shot.png"));

    ASSERT_EQ(std::system(run.c_str()), 0) << run;
    const auto second = nlohmann::json::parse(read_file(dir / "data" / "prefs.json"));
    EXPECT_EQ(second.value("uuid0", ""), uuid);
    EXPECT_EQ(second.value("uuid1", ""), number);
    std::filesystem::remove_all(dir);
}

// Each install draws its own number (the account shown and sent to the server): the game's draws start from the
// system's entropy, never from one seed shared by every copy.
TEST(first_launch, two_installs_draw_their_own_install_numbers) {
    const auto dir = std::filesystem::temp_directory_path() / ("vyr_two_installs_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::string numbers[2];
    for (int k = 0; k < 2; ++k) {
        const auto data = dir / ("data" + std::to_string(k));
        const std::string run = std::string("\"") + VYR_GAME_BINARY + "\" --screenshot \"" +
                                (dir / "shot.png").string() + "\" --frames 2 --data \"" + data.string() +
                                "\" > /dev/null 2>&1";
        ASSERT_EQ(std::system(run.c_str()), 0) << run;
        numbers[k] = nlohmann::json::parse(read_file(data / "prefs.json")).value("uuid1", "");
        ASSERT_FALSE(numbers[k].empty());
    }
    // One chance in ten million that two honest draws agree.
    EXPECT_NE(numbers[0], numbers[1]);
    std::filesystem::remove_all(dir);
}

}  // namespace
