// The game binary on a data folder another running game holds: it says so and leaves every file as it is; once
// the other game has let the folder go, the same folder starts as usual.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/folder_lock.h"
#include "platform/sdl/sdl_test_support.h"

namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> folder_contents(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

TEST(folder_in_use, a_second_game_on_a_held_folder_reads_and_writes_nothing_there) {
    const sdl_test::scratch_dir dir("folder_in_use");
    const fs::path data = dir.path() / "data";
    fs::create_directories(data);
    std::ofstream(data / "prefs.json") << "{\"uuid0\":\"0e1f2a3b-0000-4000-8000-000000000001\",\"uuid1\":\"7\"}";
    std::ofstream(data / "ints_key.sa") << "the other game's set";
    // The other game: a lock on the folder's lock file, as a running game holds it.
    const int other = ::open((data / platform::folder_lock_file).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    const auto before = folder_contents(data);
    const std::string args = "--log --screenshot \"" + (dir.path() / "shot.png").string() + "\" --frames 30 --data \"" +
                             data.string() + "\"";
    std::string out;
    ASSERT_EQ(sdl_test::run_game(args, out), 0) << out;
    EXPECT_NE(out.find("in use by another running game"), std::string::npos) << out;
    EXPECT_NE(out.find("fatal: folder_in_use"), std::string::npos) << out;
    EXPECT_EQ(out.find("loadbreak"), std::string::npos) << out;
    EXPECT_EQ(folder_contents(data), before) << "nothing read into a save, nothing written";

    ::close(other);  // the other game ends: the folder is free again
    std::string later;
    ASSERT_EQ(sdl_test::run_game(args, later), 0) << later;
    EXPECT_EQ(later.find("in use by another running game"), std::string::npos) << later;
    EXPECT_NE(later.find("loadbreak"), std::string::npos) << "the load ran:\n" << later;
}

}  // namespace
