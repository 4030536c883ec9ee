/*
 * Starts the real game binary through a shell and judges it by its exit code, its printed output
 * and the files it leaves. run_game appends standard output and standard error to the string it is
 * given, so each run gets a fresh one. Here 0 means the run succeeded, 1 that the start failed and
 * 2 that the command line was refused.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "sdl_test_support.h"

namespace {

using sdl_test::run_game;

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

TEST(game_binary, a_font_without_the_chinese_glyphs_is_refused_like_a_missing_one) {
    sdl_test::scratch_dir dir("latinfont");
    std::string out;
    EXPECT_EQ(run_game("--font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf --screenshot " +
                           (dir.path() / "x.png").string() + " --data " + (dir.path() / "data").string(),
                       out),
              1);
    // The message has to speak of glyphs, which tells this refusal from that of a font file that
    // is not there.
    EXPECT_NE(out.find("Chinese glyphs"), std::string::npos) << out;
    EXPECT_NE(out.find("fonts-wqy-microhei"), std::string::npos) << out;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "x.png"));
}

// A screenshot without --data leaves the user's data folder alone, and the debug log stays quiet unless asked.
TEST(game_binary, a_screenshot_keeps_the_players_folder_and_the_console_quiet) {
    sdl_test::scratch_dir dir("quiet");
    // Both variables point into the scratch folder, so a data folder made by default would appear
    // under share, where the test can see it, and not among the user's own files.
    const std::string home = "HOME=\"" + dir.path().string() + "\" XDG_DATA_HOME=\"" + (dir.path() / "share").string() + "\" ";
    const std::string shot = "--screenshot " + (dir.path() / "x.png").string() + " --frames 3";
    std::string quiet, loud, by_environment;
    // The assignment replaces a VYR_LOG inherited from the shell running the tests, which could
    // otherwise make this run print its log.
    EXPECT_EQ(run_game(shot, quiet, home + "VYR_LOG= "), 0) << quiet;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "x.png"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "share")) << "the screenshot made a data folder";
    EXPECT_EQ(quiet.find("assets: "), std::string::npos) << quiet;
    EXPECT_EQ(run_game(shot + " --log", loud, home + "VYR_LOG= "), 0);
    EXPECT_NE(loud.find("assets: "), std::string::npos) << loud;
    EXPECT_EQ(run_game(shot, by_environment, home + "VYR_LOG=1 "), 0);
    EXPECT_NE(by_environment.find("assets: "), std::string::npos) << by_environment;
}

TEST(game_binary, a_bad_command_line_is_refused) {
    struct row { const char* args; const char* says; };
    for (const row r : {row{"--frames zero", "--frames needs a whole number"},
                        row{"--frames 5", "give --screenshot FILE too"}}) {
        std::string out;
        EXPECT_EQ(run_game(r.args, out), 2) << r.args;
        EXPECT_NE(out.find(r.says), std::string::npos) << out;
    }
}

TEST(game_binary, a_screenshot_that_cannot_be_written_stops_before_any_frame) {
    sdl_test::scratch_dir dir("badshot");
    // Two ways to fail: a file in a folder that does not exist, and a path that is itself a
    // folder.
    for (const std::string& target : {(dir.path() / "missing" / "x.png").string(), dir.path().string()}) {
        std::string out;
        // The log is switched on so that the missing "assets:" line below proves an early stop; in
        // a quiet run it would be missing anyway.
        EXPECT_EQ(run_game("--screenshot " + target + " --data " + (dir.path() / "data").string(), out, "VYR_LOG=1 "), 1);
        EXPECT_NE(out.find("cannot write the screenshot " + target), std::string::npos) << out;
        EXPECT_EQ(out.find("assets:"), std::string::npos) << "stopped before the window and the art";
    }
}

TEST(game_binary, without_a_display_the_window_is_not_opened_invisibly) {
    sdl_test::scratch_dir dir("nodisplay");
    std::string out;
    // Without --screenshot the game needs a window somebody can see, and the dummy driver shows
    // none. A game that ran on regardless would keep run_game waiting for its end.
    EXPECT_EQ(run_game("--data " + (dir.path() / "data").string() + " < /dev/null", out, "SDL_VIDEODRIVER=dummy "), 1);
    EXPECT_NE(out.find("no display"), std::string::npos) << out;
}

// A damaged prefs file never stops the game: it starts, draws and keeps the damaged copy aside.
TEST(game_binary, a_damaged_prefs_file_does_not_stop_the_start) {
    sdl_test::scratch_dir dir("badprefs");
    // The JSON breaks off inside an array, so it cannot be parsed.
    dir.write("data/prefs.json", "{\"uuid0\": [");
    std::string out;
    EXPECT_EQ(run_game("--screenshot " + (dir.path() / "x.png").string() + " --data " + (dir.path() / "data").string(),
                       out),
              0)
        << out;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "x.png"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "data" / "prefs.json.bad"));
}

}  // namespace
