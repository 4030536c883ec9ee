/*
 * Tests the sound channels on SDL_mixer, with SDL's dummy driver unless the environment names
 * another. The fixture writes silent clips into a scratch sound folder; the tests build their own
 * mixer_audio on it, set clips on named channels, play them and ask for the state. The
 * constructor's flag chooses between running with a device and without.
 */
#include "platform/sdl/mixer_audio.h"

#include <gtest/gtest.h>

#include "platform/error.h"
#include "platform/log.h"
#include "sdl_test_support.h"

namespace {

class mixer_audio_test : public ::testing::Test {
protected:
    mixer_audio_test() : dir("sounds") {
        // Has to come before SDL_InitSubSystem, which picks the audio driver from the environment.
        sdl_test::use_dummy_drivers();
        SDL_InitSubSystem(SDL_INIT_AUDIO);
        dir.write("se/ask.wav", sdl_test::silent_wav());
        dir.write("se/bt.wav", sdl_test::silent_wav());
        dir.write("se/bgm0.wav", sdl_test::silent_wav());
    }
    // The mixer_audio objects are locals of the test bodies, so they are gone before the audio
    // subsystem is shut down here.
    ~mixer_audio_test() override { SDL_QuitSubSystem(SDL_INIT_AUDIO); }
    sdl_test::scratch_dir dir;
};

TEST_F(mixer_audio_test, three_channels_play_their_own_clips) {
    platform::sdl::mixer_audio audio(dir.path(), true);
    ASSERT_TRUE(audio.has_device());
    audio.set_clip("se", "se/ask");
    audio.play("se");
    audio.set_clip("se1", "se/bt");
    audio.play("se1");
    // A clip holds 8000 samples at 8000 a second, so it lasts one second and is still running when
    // asked.
    EXPECT_TRUE(audio.playing("se"));  // the click does not cut the dialog sound
    EXPECT_TRUE(audio.playing("se1"));
    audio.set_clip("bgm", "se/bgm0");
    audio.play("bgm");
    EXPECT_TRUE(audio.playing("bgm"));
    audio.stop("bgm");
    EXPECT_FALSE(audio.playing("bgm"));
    EXPECT_EQ(audio.clip("bgm"), "se/bgm0");  // stopped music keeps its clip for playing again
    audio.play("bgm");
    EXPECT_TRUE(audio.playing("bgm"));
}

TEST_F(mixer_audio_test, a_missing_clip_plays_silence) {
    platform::sdl::mixer_audio audio(dir.path(), true);
    platform::log_capture capture;
    audio.set_clip("se", "se/win");
    audio.play("se");
    EXPECT_FALSE(audio.playing("se"));
    EXPECT_TRUE(capture.contains("se/win"));
    audio.set_clip("se", "../sounds/se/ask");  // names stay inside the sound folder
    audio.play("se");
    EXPECT_FALSE(audio.playing("se"));
}

TEST_F(mixer_audio_test, volume_is_kept_while_muted_clips_still_change) {
    platform::sdl::mixer_audio audio(dir.path(), true);
    audio.set_volume("bgm", 0.0f);
    audio.set_clip("bgm", "se/bgm0");
    audio.play("bgm");
    EXPECT_FLOAT_EQ(audio.volume("bgm"), 0.0f);
    EXPECT_EQ(audio.clip("bgm"), "se/bgm0");
    audio.set_volume("bgm", 0.5f);
    // Half of MIX_MAX_VOLUME (128) is 64; the argument -1 reads the music volume without changing
    // it.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    audio.set_volume("se", 2.0f);
    EXPECT_FLOAT_EQ(audio.volume("se"), 1.0f);
}

TEST_F(mixer_audio_test, unknown_channels_are_errors) {
    platform::sdl::mixer_audio audio(dir.path(), true);
    EXPECT_THROW(audio.play("se2"), game_error);
    EXPECT_THROW(audio.set_clip("music", "se/bgm0"), game_error);
}

TEST_F(mixer_audio_test, without_a_device_calls_are_kept_and_nothing_fails) {
    platform::sdl::mixer_audio audio(dir.path(), false);
    audio.set_clip("se", "se/ask");
    audio.play("se");
    // With no device, the answer depends on the clip's file: se/ask was written by the fixture,
    // se/none was not.
    EXPECT_TRUE(audio.playing("se"));
    audio.set_clip("se", "se/none");
    audio.play("se");
    EXPECT_FALSE(audio.playing("se"));
}

}  // namespace
