#pragma once
// A sound as PCM samples in memory: float samples in -1..1, interleaved when there are two
// channels. The samples never change after creation and are shared with the voices playing
// them, so a clip may go away while the mixer still finishes it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/MethodTable.h"
#include "platform/core/Object.h"

namespace eng {

class AudioClip : public Object {
    ENGINE_CLASS(AudioClip)
public:
    std::string name;

    /// A clip of frequency samples per second per channel (1 or 2 channels).
    AudioClip(std::string name, int frequency, int channels, std::vector<float> samples);
    /// From 16-bit PCM, scaled to -1..1.
    static std::unique_ptr<AudioClip> FromInt16(std::string name, int frequency, int channels,
                                                const std::vector<std::int16_t>& samples);

    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    /// Sample frames (samples per channel).
    int samples() const { return frames_; }
    /// Length in seconds.
    float length() const { return float(double(frames_) / double(frequency_)); }
    const std::vector<float>& data() const { return *data_; }
    const std::shared_ptr<const std::vector<float>>& sharedData() const { return data_; }

private:
    int frequency_, channels_, frames_;
    std::shared_ptr<const std::vector<float>> data_;
};

}  // namespace eng
