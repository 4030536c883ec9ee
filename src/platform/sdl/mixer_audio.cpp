/*
 * Plays the recorded channel state through SDL_mixer. Each setter first updates recording_audio,
 * then passes the change to the mixer if a device is open, so the record stays right when running
 * silent. set_clip loads and play starts what was loaded, so a clip must be set before it can be
 * heard. Music is held for one clip at a time, while sound chunks are cached by clip name until
 * destruction.
 */
#include "platform/sdl/mixer_audio.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"

namespace platform::sdl {

namespace {
constexpr size_t music_channel = 0;  // "bgm"; "se" and "se1" are mixer channels 0 and 1
// Channel index 1 becomes mixer channel 0, and 2 becomes 1. Index 0 would give -1, which SDL_mixer
// takes as all channels, so the callers handle the music first.
int mixer_channel(size_t channel) { return static_cast<int>(channel) - 1; }
int mixer_volume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

mixer_audio::mixer_audio(std::filesystem::path sounds_root, bool open_device) : root_(std::move(sounds_root)) {
    if (open_device) {
        Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC);
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
            device_ = true;
            Mix_AllocateChannels(2);
        } else {
            log("audio", std::string("cannot open the audio device, running silent: ") + Mix_GetError());
        }
    }
    // Hands the volumes held by the base class to the mixer, so both start from the same values.
    for (const char* name : audio_channel_names) set_volume(name, volume(name));
}

// Playback stops before the music and chunks are freed, and they are freed before the device
// closes.
mixer_audio::~mixer_audio() {
    if (device_) {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
    }
    music_.reset();
    chunks_.clear();
    if (device_) Mix_CloseAudio();
    Mix_Quit();
}

std::filesystem::path mixer_audio::clip_file(const std::string& clip) const {
    // Refuses names that could lead out of root_: absolute paths and any name containing "..".
    if (clip.empty() || clip.find("..") != std::string::npos || std::filesystem::path(clip).is_absolute()) return {};
    // The order matters when a clip exists in several formats: the first match wins, .ogg before
    // .wav.
    for (const char* ext : {".ogg", ".wav", ".mp3", ".flac"}) {
        auto file = root_ / (clip + ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return {};
}

// Stops the channel and drops its old clip first, so an empty, missing or unreadable new clip
// leaves it silent instead of keeping the old sound.
void mixer_audio::load(size_t channel, const std::string& clip) {
    if (channel == music_channel) {
        if (device_) Mix_HaltMusic();
        music_.reset();
    } else {
        if (device_) Mix_HaltChannel(mixer_channel(channel));
        loaded_[channel] = nullptr;
    }
    auto file = clip_file(clip);
    if (file.empty()) {
        // insert succeeds only the first time, so each missing name is logged once. This comes
        // before the device test, so silent runs report missing clips too.
        if (!clip.empty() && reported_missing_.insert(clip).second)
            log("audio", "no clip \"" + clip + "\", playing silence");
        return;
    }
    if (!device_) return;
    if (channel == music_channel) {
        music_.reset(Mix_LoadMUS(file.string().c_str()));
        if (!music_) log("audio", file.string() + ": " + Mix_GetError());
        return;
    }
    auto it = chunks_.find(clip);
    if (it == chunks_.end()) {
        std::unique_ptr<Mix_Chunk, chunk_deleter> chunk(Mix_LoadWAV(file.string().c_str()));
        if (!chunk) log("audio", file.string() + ": " + Mix_GetError());
        // A failed load is stored as a null entry, so the file is not tried or logged again on
        // later calls.
        it = chunks_.emplace(clip, std::move(chunk)).first;
    }
    // A borrowed pointer: chunks_ owns the chunk and drops no entry before the destructor.
    loaded_[channel] = it->second.get();
}

void mixer_audio::set_clip(const std::string& channel, const std::string& clip) {
    size_t index = audio_channel_index(channel);
    recording_audio::set_clip(channel, clip);
    load(index, clip);
}

void mixer_audio::play(const std::string& channel) {
    size_t index = audio_channel_index(channel);
    recording_audio::play(channel);
    if (!device_) return;
    if (index == music_channel) {
        // -1 loops the music without end; the 0 for a sound below means no repeats, so it plays
        // once.
        if (music_) Mix_PlayMusic(music_.get(), -1);
    } else if (loaded_[index]) {
        Mix_PlayChannel(mixer_channel(index), loaded_[index], 0);
    }
}

void mixer_audio::stop(const std::string& channel) {
    size_t index = audio_channel_index(channel);
    recording_audio::stop(channel);
    if (!device_) return;
    if (index == music_channel)
        Mix_HaltMusic();
    else
        Mix_HaltChannel(mixer_channel(index));
}

bool mixer_audio::playing(const std::string& channel) const {
    size_t index = audio_channel_index(channel);
    // Without a device the record answers, but a clip with no file still counts as not playing.
    if (!device_) return recording_audio::playing(channel) && !clip_file(clip(channel)).empty();
    if (index == music_channel) return music_ && Mix_PlayingMusic() != 0;
    return loaded_[index] && Mix_Playing(mixer_channel(index)) != 0;
}

void mixer_audio::set_volume(const std::string& channel, float v) {
    size_t index = audio_channel_index(channel);
    recording_audio::set_volume(channel, v);
    if (!device_) return;
    if (index == music_channel)
        Mix_VolumeMusic(mixer_volume(v));
    else
        Mix_Volume(mixer_channel(index), mixer_volume(v));
}

}  // namespace platform::sdl
