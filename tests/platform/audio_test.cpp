/*
 * Drives a recording audio object through clip, play and volume calls, then checks which channel
 * names are accepted. Each channel keeps its own clip, playing state and play count, so work on
 * one leaves the others alone.
 */
#include "platform/audio.h"

#include <gtest/gtest.h>

#include "platform/error.h"

namespace {

TEST(audio_stand_in, keeps_one_clip_per_channel_and_plays_nothing_without_one) {
    platform::recording_audio audio;
    audio.play("bgm");
    EXPECT_FALSE(audio.playing("bgm"));  // no clip yet: silence
    audio.set_clip("se", "se/ask");
    audio.play("se");
    audio.set_clip("se1", "se/bt");
    audio.play("se1");
    EXPECT_TRUE(audio.playing("se"));
    EXPECT_EQ(audio.clip("se"), "se/ask");
    audio.set_clip("se", "se/win");  // a new clip replaces the one there and waits for play
    EXPECT_FALSE(audio.playing("se"));
    EXPECT_TRUE(audio.playing("se1"));
    // Replacing the clip stops the channel but keeps its count of plays.
    EXPECT_EQ(audio.plays("se"), 1);
    // A volume below the range is raised to 0, while a channel never set stays at 1.
    audio.set_volume("se", -1.0f);
    EXPECT_FLOAT_EQ(audio.volume("se"), 0.0f);
    EXPECT_FLOAT_EQ(audio.volume("bgm"), 1.0f);
}

TEST(audio_stand_in, only_the_three_channels_exist) {
    EXPECT_EQ(platform::audio_channel_index("bgm"), 0u);
    EXPECT_EQ(platform::audio_channel_index("se1"), 2u);
    EXPECT_THROW(platform::audio_channel_index("se2"), game_error);
    EXPECT_THROW(platform::audio().play(""), game_error);
}

}  // namespace
