// Every sound the game names has a file among the assets: the clicks, the question chime and the background, as
// tools/make-sounds writes them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The clip names the code plays: playse("x") and playbgm("x") play "se/x"; the click is "se/bt".
std::set<std::string> played_clips() {
    std::set<std::string> clips{"se/bt"};
    const std::regex call(R"re(play(?:se|bgm)\("([A-Za-z0-9_]+)"\))re");
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(VYR_SOURCE_DIR) / "src")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".cpp") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        for (std::sregex_iterator it(s.begin(), s.end(), call), end; it != end; ++it) clips.insert("se/" + (*it)[1].str());
    }
    return clips;
}

TEST(sounds, every_played_clip_has_a_file) {
    const std::set<std::string> clips = played_clips();
    EXPECT_TRUE(clips.count("se/ask") && clips.count("se/bgm0")) << "the scan found the game's calls";
    const fs::path root = fs::path(VYR_SOURCE_DIR) / "assets" / "sounds";
    for (const std::string& clip : clips) {
        const fs::path file = root / (clip + ".wav");
        ASSERT_TRUE(fs::is_regular_file(file)) << clip;
        EXPECT_GT(fs::file_size(file), 1000u) << clip;
        EXPECT_LT(fs::file_size(file), 512u * 1024u) << clip << " is meant to stay small";
    }
}

}  // namespace
