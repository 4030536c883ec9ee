#include "platform/audio.h"

#include <algorithm>

#include "platform/error.h"
#include "platform/service_slot.h"

namespace platform {

namespace {
service_slot<audio_service, recording_audio>& slot() {
    // Built on the first call, so the slot is ready even for a caller that runs during static
    // initialisation.
    static service_slot<audio_service, recording_audio> service;
    return service;
}
}  // namespace

audio_service& audio() { return slot().get(); }

void install_audio(audio_service* service) { slot().install(service); }

size_t audio_channel_index(const std::string& channel) {
    for (size_t i = 0; i < audio_channel_names.size(); ++i)
        if (channel == audio_channel_names[i]) return i;
    throw game_error("no audio channel \"" + channel + "\"");
}

void recording_audio::set_clip(const std::string& channel, const std::string& clip) {
    auto& c = channels_[audio_channel_index(channel)];
    c.clip = clip;
    // A new clip does not start by itself: playing stays false until the next play.
    c.playing = false;
}

std::string recording_audio::clip(const std::string& channel) const {
    return channels_[audio_channel_index(channel)].clip;
}

void recording_audio::play(const std::string& channel) {
    auto& c = channels_[audio_channel_index(channel)];
    // Without a clip the channel stays silent, yet the request still counts in plays.
    c.playing = !c.clip.empty();
    ++c.plays;
}

void recording_audio::stop(const std::string& channel) { channels_[audio_channel_index(channel)].playing = false; }

bool recording_audio::playing(const std::string& channel) const {
    return channels_[audio_channel_index(channel)].playing;
}

void recording_audio::set_volume(const std::string& channel, float volume) {
    // Out-of-range volumes are pulled to the nearest end: 1.5 is kept as 1.
    channels_[audio_channel_index(channel)].volume = std::clamp(volume, 0.0f, 1.0f);
}

float recording_audio::volume(const std::string& channel) const {
    return channels_[audio_channel_index(channel)].volume;
}

int recording_audio::plays(const std::string& channel) const { return channels_[audio_channel_index(channel)].plays; }

}  // namespace platform
