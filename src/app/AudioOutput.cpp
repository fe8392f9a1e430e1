#include "app/AudioOutput.h"

#include <cstdlib>
#include <filesystem>

#include "platform/audio/AudioSystem.h"

namespace app {

namespace {

/// The SDL drivers of the sound servers running for this user, comma separated.
std::string soundServers() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const fs::path dir = runtime && *runtime ? fs::path(runtime) : fs::path();
    std::string list;
    auto add = [&](const char* d) {
        if (!list.empty()) list += ',';
        list += d;
    };
    const char* pulse = std::getenv("PULSE_SERVER");
    if ((pulse && *pulse) || (!dir.empty() && fs::exists(dir / "pulse" / "native", ec))) add("pulseaudio");
    if (!dir.empty() && fs::exists(dir / "pipewire-0", ec)) add("pipewire");
    return list;
}

}  // namespace

AudioOutput::~AudioOutput() { close(); }

bool AudioOutput::open(eng::AudioSystem& mixer) {
    const char* chosen = std::getenv("SDL_AUDIODRIVER");
    if ((!chosen || !*chosen) && !std::filesystem::exists("/dev/snd")) {
        // No sound card: the drivers that talk to one would only fill the terminal with their
        // complaints. A sound server that is running (it may play elsewhere) is still asked.
        const std::string drivers = soundServers();
        if (drivers.empty()) {
            note_ = "No sound device; the game runs silently.";
            return false;
        }
        SDL_SetHint(SDL_HINT_AUDIODRIVER, drivers.c_str());
    }
    if (!(SDL_WasInit(SDL_INIT_AUDIO) & SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        note_ = std::string("No sound device (") + SDL_GetError() + "); the game runs silently.";
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;  // about 23 ms: short enough for taps, long enough for software rendering stalls
    want.callback = &AudioOutput::callback;
    want.userdata = this;
    mixer_ = &mixer;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!device_) {
        note_ = std::string("No sound device (") + SDL_GetError() + "); the game runs silently.";
        mixer_ = nullptr;
        return false;
    }
    mixer.setOutput(eng::AudioSystem::Output::Device, have.freq);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioOutput::close() {
    if (device_) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
        if (mixer_) mixer_->setOutput(eng::AudioSystem::Output::Null);
    }
    mixer_ = nullptr;
}

void AudioOutput::setPaused(bool paused) {
    if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void AudioOutput::callback(void* self, Uint8* stream, int len) {
    auto* me = static_cast<AudioOutput*>(self);
    auto* out = reinterpret_cast<float*>(stream);
    const int frames = len / int(2 * sizeof(float));
    me->mixer_->Mix(out, frames);
    const float v = me->volume_.load();
    if (v != 1.f)
        for (int i = 0; i < frames * 2; ++i) out[i] *= v;
}

}  // namespace app
