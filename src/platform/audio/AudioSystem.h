#pragma once
// The software mixer: keeps the playing voices and sums them into stereo float buffers.
//
// With a device output the desktop front end's audio callback pulls Mix() on its own thread;
// the voice list is guarded by one mutex, held only while voices are started, stopped or
// mixed. With the null output (headless runs, the default) nothing is heard, but every frame
// advances the voices by the frame's real time, so voices end when they would have been heard
// to the end. A host that reads them (tests, the simulator's `sounds`) asks for the names of
// the clips started to be recorded, the last so many of them; the game never keeps them. A
// front end closes its device before the engine goes.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace eng {

class AudioClip;
class AudioSource;

class AudioSystem : public Subsystem {
public:
    enum class Output { Null, Device };
    static constexpr std::size_t kMaxVoices = 128;  // past this a new sound is dropped, never a playing one
    static constexpr std::size_t kStartedClipsKept = 10000;

    explicit AudioSystem(Engine& engine) : engine_(engine) {}
    /// Voices follow their sources' volume and mute; voices of sources gone stop.
    void afterUpdate() override;
    /// Null output: plays the voices on by the frame's real time.
    void endOfFrame() override;

    /// Chooses who advances the voices, and the output's sample rate.
    void setOutput(Output output, int sampleRate = 44100);
    Output output() const;
    int sampleRate() const;
    void setMasterVolume(float v);
    float masterVolume() const;

    /// Fills out with frames stereo frames (left, right) of the playing voices, then advances
    /// them by as much; voices that reach their end leave. Safe from the audio thread.
    void Mix(float* out, int frames);
    /// Advances the voices by frames without producing sound.
    void Advance(long frames);
    /// Records the names of the clips started from now on, keeping the last `limit` of them
    /// (0 stops recording and drops the record). Off until a host asks.
    void recordStartedClips(std::size_t limit = kStartedClipsKept);
    /// Names of the clips started since the last take, in order (empty when not recording).
    std::vector<std::string> takeStartedClips();
    std::size_t voiceCount() const;

    // Used by AudioSource.
    void registerSource(AudioSource& s);
    void unregisterSource(AudioSource& s);
    bool startVoice(AudioSource& source, const AudioClip& clip, float volumeScale, bool main);
    void stopVoices(const AudioSource& source, bool mainOnly);
    bool isPlaying(const AudioSource& source) const;

private:
    struct Voice {
        std::shared_ptr<const std::vector<float>> data;
        int channels = 1;
        int frames = 0;
        double position = 0;  // in clip frames
        double step = 1;      // clip frames per output frame
        float volumeScale = 1;
        float gain = 1;
        bool loop = false;
        bool main = false;
        std::uint64_t source = 0;
    };
    static float gainOf(const AudioSource& s, float scale);

    Engine& engine_;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::deque<std::string> started_;
    std::size_t startedLimit_ = 0;  // 0: not recording
    Output output_ = Output::Null;
    int sampleRate_ = 44100;
    float master_ = 1.f;
    double owedFrames_ = 0;  // null output: fractions of a frame carried between frames
    std::map<std::uint64_t, Ref<AudioSource>> sources_;  // game thread only
};

}  // namespace eng
