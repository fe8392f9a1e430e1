/*
 * Turns calls on a source into voices of the engine's audio system, which does the playing. The
 * source itself holds only settings; whether it is sounding is asked of the system. It registers
 * in Awake, stops its voices when disabled and unregisters when destroyed.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

namespace eng {

namespace {
AudioSystem& audio(const Component& c) { return c.gameObject().engine().system<AudioSystem>(); }
}  // namespace

// A null clip is reported as an error even on a disabled source, because it is checked first.
void AudioSource::PlayOneShot(const AudioClip* c, float volumeScale) {
    if (!c) {
        Log::Error("PlayOneShot was called with a null AudioClip.");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Info("Can not play a disabled audio source");
        return;
    }
    audio(*this).startVoice(*this, *c, volumeScale, false);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Info("Can not play a disabled audio source");
        return;
    }
    AudioSystem& a = audio(*this);
    // Limited to the main voice, so one-shots play on; Stop() passes false to end them too. This
    // happens before the clip is checked, so Play() without a clip still silences the main voice.
    a.stopVoices(*this, true);
    if (const AudioClip* c = clip.get()) a.startVoice(*this, *c, 1.f, true);
}

void AudioSource::Stop() {
    // Uses findSystem and accepts null, so stopping without an audio system does nothing.
    if (auto* a = gameObject().engine().findSystem<AudioSystem>()) a->stopVoices(*this, false);
}

bool AudioSource::isPlaying() const {
    auto* a = gameObject().engine().findSystem<AudioSystem>();
    return a && a->isPlaying(*this);
}

void AudioSource::Awake() {
    audio(*this).registerSource(*this);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    if (auto* a = gameObject().engine().findSystem<AudioSystem>()) a->unregisterSource(*this);
}

namespace detail {
// Takes the range check's result from the PlayOneShotAt template. A bad index is reported before a
// missing source, so only one error is logged per call; a null clip within range is left to
// PlayOneShot.
void playOneShotChecked(AudioSource* source, const AudioClip* clip, bool inRange, float volumeScale) {
    if (!inRange) {
        Log::Error(
            "ArgumentOutOfRangeException: Index was out of range. Must be non-negative and less than the size of "
            "the collection. Parameter name: index");
        return;
    }
    if (!source || !source->alive()) {
        Log::Error("NullReferenceException: Object reference not set to an instance of an object");
        return;
    }
    source->PlayOneShot(clip, volumeScale);
}
}  // namespace detail

}  // namespace eng
