/*
 * Checks the command line parser on its own, without starting the game. Accepted arguments fill
 * the options, refused ones give an empty result and a message in the error string, and the help
 * text must name the options.
 */
#include "platform/sdl/launch_options.h"

#include <gtest/gtest.h>

namespace {

using platform::sdl::parse_launch_options;

TEST(launch_options, screenshot_frames_data_and_font) {
    std::string error;
    auto o = parse_launch_options({"--screenshot", "out.png", "--frames", "12", "--data", "/tmp/d", "--font", "f.ttf"},
                                  error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->screenshot, "out.png");
    EXPECT_EQ(o->frames, 12);
    EXPECT_EQ(o->data_dir, "/tmp/d");
    EXPECT_EQ(o->font, "f.ttf");
    EXPECT_FALSE(o->help);

    auto plain = parse_launch_options({}, error);
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->screenshot.empty());
    EXPECT_TRUE(parse_launch_options({"--help"}, error)->help);
}

TEST(launch_options, bad_command_lines_say_what_is_wrong) {
    // The last row is well formed by itself but has no --screenshot to go with its frame count;
    // "5x" checks that digits with other text behind them are not taken as 5.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames", "0"}, {"--frames", "ten"}, {"--frames", "5x"}, {"--frames"},
        {"--screenshot"},  {"--data", ""},      {"--bogus"},     {"--frames", "5"},
    };
    for (const auto& args : bad) {
        // Fresh for each row, so a message from an earlier row cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(parse_launch_options(args, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

TEST(launch_options, help_lists_every_option) {
    std::string help = platform::sdl::launch_help("vyr");
    for (const char* option : {"--screenshot FILE", "--frames N", "--data DIR", "--font FILE", "--log", "VYR_LOG", "--help"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

}  // namespace
