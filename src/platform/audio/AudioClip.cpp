/*
 * Normalizes PCM input once, at construction, into immutable shared sample data, so readers can
 * rely on whole frames and values in -1..1.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>

namespace eng {

// The frequency is at least 1, since length() divides by it.
AudioClip::AudioClip(std::string n, int frequency, int channels, std::vector<float> samples)
    : name(std::move(n)), frequency_(std::max(1, frequency)), channels_(std::clamp(channels, 1, 2)) {
    // Five samples in stereo are cut to four, which makes two frames.
    samples.resize(samples.size() - samples.size() % std::size_t(channels_));  // whole frames only
    for (float& s : samples) s = (s == s) ? std::clamp(s, -1.f, 1.f) : 0.f;   // NaN reads as silence
    frames_ = int(samples.size() / std::size_t(channels_));
    data_ = std::make_shared<const std::vector<float>>(std::move(samples));
}

std::unique_ptr<AudioClip> AudioClip::FromInt16(std::string name, int frequency, int channels,
                                                const std::vector<std::int16_t>& samples) {
    std::vector<float> f(samples.size());
    // -32768 becomes exactly -1, while 32767 stays just below 1.
    for (std::size_t i = 0; i < samples.size(); ++i) f[i] = float(samples[i]) / 32768.f;
    return std::make_unique<AudioClip>(std::move(name), frequency, channels, std::move(f));
}

}  // namespace eng
