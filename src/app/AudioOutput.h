#pragma once
// The engine's mixer played through an SDL audio device. The device's thread pulls the mixer
// (which guards its voices itself); without a device the game runs silently.

#include <atomic>
#include <string>

#include <SDL.h>

namespace eng {
class AudioSystem;
}

namespace app {

class AudioOutput {
public:
    AudioOutput() = default;
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    /// Opens the default device and hands it the mixer; false (with note()) when there is none,
    /// and the mixer keeps advancing on its own.
    bool open(eng::AudioSystem& mixer);
    /// Stops the device; the mixer goes back to advancing by itself.
    void close();
    bool isOpen() const { return device_ != 0; }
    /// The one log line of why there is no sound, when there is none.
    const std::string& note() const { return note_; }
    /// The desktop's master volume over the game's own (0..1).
    void setVolume(float v) { volume_.store(v < 0 ? 0 : v > 1 ? 1 : v); }
    /// Stops or resumes the device (the window minimised, the pause menu).
    void setPaused(bool paused);

private:
    static void callback(void* self, Uint8* stream, int len);

    SDL_AudioDeviceID device_ = 0;
    eng::AudioSystem* mixer_ = nullptr;
    std::atomic<float> volume_{1.f};
    std::string note_;
};

}  // namespace app
