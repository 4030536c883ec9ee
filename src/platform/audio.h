#pragma once
// The game's three audio channels, by name: "bgm" (music, looping), "se" (sounds of dialogs and events) and "se1"
// (the button click). Each channel holds one clip at a time; setting a clip replaces the one there. A clip is a
// name under assets/sounds/ ("se/bt"); one that does not exist plays silence. The desktop backend installs the
// real mixer at start-up; until then (and in tests) a recording stand-in keeps what was asked.
#include <array>
#include <string>

namespace platform {

inline constexpr std::array<const char*, 3> audio_channel_names{"bgm", "se", "se1"};

class audio_service {
public:
    virtual ~audio_service() = default;
    // Each throws game_error for a channel name other than the three.
    virtual void set_clip(const std::string& channel, const std::string& clip) = 0;
    virtual std::string clip(const std::string& channel) const = 0;
    // Starts the channel's clip from the beginning (nothing is heard without a clip).
    virtual void play(const std::string& channel) = 0;
    virtual void stop(const std::string& channel) = 0;
    virtual bool playing(const std::string& channel) const = 0;
    virtual void set_volume(const std::string& channel, float volume) = 0;  // 0..1
    virtual float volume(const std::string& channel) const = 0;
};

audio_service& audio();
// Installs an implementation (not owned); nullptr puts the stand-in back.
void install_audio(audio_service* service);

// The index of a channel name in audio_channel_names; throws game_error for any other name.
size_t audio_channel_index(const std::string& channel);

// The stand-in and test double: keeps clip, playing and volume per channel, and counts plays.
class recording_audio : public audio_service {
public:
    void set_clip(const std::string& channel, const std::string& clip) override;
    std::string clip(const std::string& channel) const override;
    void play(const std::string& channel) override;
    void stop(const std::string& channel) override;
    bool playing(const std::string& channel) const override;
    void set_volume(const std::string& channel, float volume) override;
    float volume(const std::string& channel) const override;
    int plays(const std::string& channel) const;

private:
    struct channel_state {
        std::string clip;
        bool playing = false;
        float volume = 1.0f;
        int plays = 0;
    };
    std::array<channel_state, 3> channels_{};
};

}  // namespace platform
