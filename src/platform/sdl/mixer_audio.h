#pragma once
// The three channels on SDL_mixer: "bgm" is the music stream (looping), "se" and "se1" are two mixer channels, so
// a click never cuts a dialog sound. Without an audio device everything is kept as asked and nothing is heard.
#include <SDL_mixer.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "platform/audio.h"

namespace platform::sdl {

class mixer_audio : public recording_audio {
public:
    // Clips are files under sounds_root: "se/bt" is se/bt.ogg, .wav, .mp3 or .flac. open_device false: silent.
    mixer_audio(std::filesystem::path sounds_root, bool open_device);
    ~mixer_audio() override;
    mixer_audio(const mixer_audio&) = delete;
    mixer_audio& operator=(const mixer_audio&) = delete;

    void set_clip(const std::string& channel, const std::string& clip) override;
    void play(const std::string& channel) override;
    void stop(const std::string& channel) override;
    bool playing(const std::string& channel) const override;
    void set_volume(const std::string& channel, float volume) override;

    bool has_device() const { return device_; }
    // The file a clip name stands for; empty when there is none (the clip is silent).
    std::filesystem::path clip_file(const std::string& clip) const;

private:
    struct music_deleter {
        void operator()(Mix_Music* m) const { Mix_FreeMusic(m); }
    };
    struct chunk_deleter {
        void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
    };
    void load(size_t channel, const std::string& clip);

    std::filesystem::path root_;
    bool device_ = false;
    std::unique_ptr<Mix_Music, music_deleter> music_;
    std::map<std::string, std::unique_ptr<Mix_Chunk, chunk_deleter>> chunks_;
    Mix_Chunk* loaded_[3] = {nullptr, nullptr, nullptr};
    std::set<std::string> reported_missing_;
};

}  // namespace platform::sdl
