#pragma once
// A sound emitter on a scene object. PlayOneShot starts the clip as a new voice that overlaps
// whatever this source is already playing (a new one never cuts one that is playing); Play
// (re)starts the source's own clip on its main voice. Voices follow the source's volume and
// mute, and stop when the source is disabled or destroyed. Sounds are not positioned in space.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Log.h"

namespace eng {

class AudioClip;

class AudioSource : public Component {
    ENGINE_CLASS(AudioSource)
public:
    Ref<const AudioClip> clip;  // the clip of Play()
    float volume = 1.f;
    bool mute = false;
    bool loop = false;          // for Play()
    bool playOnAwake = true;    // plays `clip` each time the source is enabled

    /// Plays clip once, overlapping this source's other voices, at volume x volumeScale.
    void PlayOneShot(const AudioClip* clip, float volumeScale = 1.f);
    /// Starts `clip` from its beginning on the main voice (the one-shots play on).
    void Play();
    /// Stops the main voice and every one-shot of this source.
    void Stop();
    /// Whether any voice of this source is sounding.
    bool isPlaying() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

namespace detail {
void playOneShotChecked(AudioSource* source, const AudioClip* clip, bool inRange, float volumeScale);
}

/// Plays clips[index] once on source; an index past the end of the list (or a missing source)
/// is an authoring error that is logged, never a crash.
template <class List>
void PlayOneShotAt(AudioSource* source, const List& clips, int index, float volumeScale = 1.f) {
    const bool inRange = index >= 0 && std::size_t(index) < clips.size();
    const AudioClip* clip = nullptr;
    if (inRange) {
        const auto& c = clips[std::size_t(index)];
        if constexpr (requires { c.get(); }) {
            clip = c.get();
        } else {
            clip = c;
        }
    }
    detail::playOneShotChecked(source, clip, inRange, volumeScale);
}

}  // namespace eng
