/*
 * Mixes playing clips in software. startVoice turns a clip into a voice: a read position, a step
 * per output frame and a gain. From then on afterUpdate refreshes the gain from the source, and
 * either Mix or Advance moves the position until the voice runs out. The mutex is not recursive,
 * so a method that holds it must not call another that locks.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

namespace eng {

// The tests are written as !(x > 0) so that NaN also gives silence. Only the source's volume is
// capped at 1: volume 1.5 with scale 2 gives a gain of 2.
float AudioSystem::gainOf(const AudioSource& s, float scale) {
    if (s.mute || !(s.volume > 0.f) || !(scale > 0.f)) return 0.f;
    return std::min(s.volume, 1.f) * scale;
}

void AudioSystem::registerSource(AudioSource& s) { sources_[s.order()] = Ref<AudioSource>(s); }

void AudioSystem::unregisterSource(AudioSource& s) {
    sources_.erase(s.order());
    stopVoices(s, false);
}

bool AudioSystem::startVoice(AudioSource& source, const AudioClip& clip, float volumeScale, bool main) {
    registerSource(source);  // a source can play before its own creation hooks ran (same template)
    std::lock_guard lock(mutex_);
    if (voices_.size() >= kMaxVoices) {
        engine_.log().write(LogLevel::Info, "Audio: too many voices, " + clip.name + " not played");
        return false;
    }
    Voice v;
    // Shared ownership keeps the samples alive for as long as the voice plays.
    v.data = clip.sharedData();
    v.channels = clip.channels();
    v.frames = clip.samples();
    // Converts between rates: a 22050 Hz clip on a 44100 Hz output moves half a clip frame per
    // output frame.
    v.step = double(clip.frequency()) / double(sampleRate_);
    v.volumeScale = volumeScale;
    v.gain = gainOf(source, volumeScale);
    v.loop = main && source.loop;
    v.main = main;
    v.source = source.order();
    // A clip without frames makes no voice, yet its name is still recorded and the call returns
    // true.
    if (v.frames > 0) voices_.push_back(std::move(v));
    if (startedLimit_ > 0) {
        if (started_.size() >= startedLimit_) started_.pop_front();
        started_.push_back(clip.name);
    }
    return true;
}

void AudioSystem::stopVoices(const AudioSource& source, bool mainOnly) {
    std::lock_guard lock(mutex_);
    const std::uint64_t id = source.order();
    // With mainOnly set, voices started with main false play on.
    std::erase_if(voices_, [&](const Voice& v) { return v.source == id && (v.main || !mainOnly); });
}

bool AudioSystem::isPlaying(const AudioSource& source) const {
    std::lock_guard lock(mutex_);
    const std::uint64_t id = source.order();
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source == id; });
}

void AudioSystem::afterUpdate() {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [&](Voice& v) {
        auto it = sources_.find(v.source);
        const AudioSource* s = it == sources_.end() ? nullptr : it->second.get();
        if (!s) return true;
        v.gain = gainOf(*s, v.volumeScale);
        return false;
    });
}

void AudioSystem::endOfFrame() {
    if (output() != Output::Null) return;
    owedFrames_ += double(engine_.clock().unscaledDeltaTime) * double(sampleRate());
    // Only whole frames can be advanced, so the fraction is carried. At 44100 Hz a frame of 1/144
    // s owes 306.25: 306 are played and 0.25 waits, which makes about every fourth frame play 307.
    const double whole = std::floor(owedFrames_);
    owedFrames_ -= whole;
    Advance(long(whole));
}

void AudioSystem::setOutput(Output o, int rate) {
    std::lock_guard lock(mutex_);
    output_ = o;
    rate = std::clamp(rate, 8000, 192000);
    // Keeps the pitch of playing voices: going from 44100 to 48000 turns a step of 1 into 0.91875.
    // This needs the old sampleRate_, which is therefore replaced only afterwards.
    for (auto& v : voices_) v.step = v.step * double(sampleRate_) / double(rate);
    sampleRate_ = rate;
    owedFrames_ = 0;
}

AudioSystem::Output AudioSystem::output() const {
    std::lock_guard lock(mutex_);
    return output_;
}

int AudioSystem::sampleRate() const {
    std::lock_guard lock(mutex_);
    return sampleRate_;
}

void AudioSystem::setMasterVolume(float v) {
    std::lock_guard lock(mutex_);
    master_ = (v > 0.f) ? std::min(v, 1.f) : 0.f;
}

float AudioSystem::masterVolume() const {
    std::lock_guard lock(mutex_);
    return master_;
}

void AudioSystem::Mix(float* out, int frames) {
    if (!out || frames <= 0) return;
    std::fill(out, out + std::size_t(frames) * 2, 0.f);
    std::lock_guard lock(mutex_);
    for (auto& v : voices_) {
        const float* d = v.data->data();
        const int last = v.frames - 1;
        double pos = v.position;
        for (int i = 0; i < frames; ++i) {
            // A voice can pass its end in the middle of a buffer. A loop wraps and keeps its
            // fraction; any other voice adds nothing to the rest.
            if (pos >= double(v.frames)) {
                if (!v.loop) break;
                pos = std::fmod(pos, double(v.frames));
            }
            const int k = int(pos);
            const float t = float(pos - double(k));
            // Second sample of the interpolation: on the last frame a loop blends towards frame 0,
            // while other voices hold the last sample.
            const int k1 = k < last ? k + 1 : (v.loop ? 0 : last);
            if (v.channels == 1) {
                const float s = (d[k] + (d[k1] - d[k]) * t) * v.gain;
                out[2 * i] += s;
                out[2 * i + 1] += s;
            } else {
                const float* a = d + 2 * k;
                const float* b = d + 2 * k1;
                out[2 * i] += (a[0] + (b[0] - a[0]) * t) * v.gain;
                out[2 * i + 1] += (a[1] + (b[1] - a[1]) * t) * v.gain;
            }
            pos += v.step;
        }
        v.position = pos;
    }
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position >= double(v.frames); });
    const float m = master_;
    // Clamped after summing, since several loud voices together can exceed the range of -1 to 1.
    for (std::size_t i = 0, n = std::size_t(frames) * 2; i < n; ++i) out[i] = std::clamp(out[i] * m, -1.f, 1.f);
}

void AudioSystem::Advance(long frames) {
    if (frames <= 0) return;
    std::lock_guard lock(mutex_);
    for (auto& v : voices_) {
        v.position += v.step * double(frames);
        if (v.loop && v.position >= double(v.frames)) v.position = std::fmod(v.position, double(v.frames));
    }
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position >= double(v.frames); });
}

void AudioSystem::recordStartedClips(std::size_t limit) {
    std::lock_guard lock(mutex_);
    startedLimit_ = limit;
    while (started_.size() > limit) started_.pop_front();
}

std::vector<std::string> AudioSystem::takeStartedClips() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out(std::make_move_iterator(started_.begin()), std::make_move_iterator(started_.end()));
    started_.clear();
    return out;
}

std::size_t AudioSystem::voiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

}  // namespace eng
