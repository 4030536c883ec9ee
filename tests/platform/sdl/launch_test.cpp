#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "sdl_test_support.h"

namespace {

// Runs the game binary and answers its exit code and what it printed.
int run_game(const std::string& args, std::string& output) {
    std::string command = std::string("\"") + VYR_GAME_BINARY + "\" " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(game_binary, help_lists_the_options) {
    std::string out;
    EXPECT_EQ(run_game("--help", out), 0);
    EXPECT_NE(out.find("--screenshot FILE"), std::string::npos);
    EXPECT_NE(out.find("--frames N"), std::string::npos);
    EXPECT_NE(out.find("--data DIR"), std::string::npos);
}

TEST(game_binary, a_missing_font_stops_the_start_with_a_clear_message) {
    sdl_test::scratch_dir dir("nofont");
    std::string out;
    EXPECT_EQ(run_game("--font /nonexistent/font.ttc --screenshot " + (dir.path() / "x.png").string(), out), 1);
    EXPECT_NE(out.find("font not found: /nonexistent/font.ttc"), std::string::npos) << out;
    EXPECT_NE(out.find("fonts-wqy-microhei"), std::string::npos) << out;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "x.png"));
}

TEST(game_binary, a_bad_command_line_is_refused) {
    std::string out;
    EXPECT_EQ(run_game("--frames zero", out), 2);
    EXPECT_NE(out.find("--frames"), std::string::npos);
}

}  // namespace
