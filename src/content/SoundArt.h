#pragma once
// The game's sound clips, one per cue, synthesized in code so the build ships no audio files.
// The clip list is in the sound system's cue order, each clip named after the cue that plays it.

#include <string>
#include <string_view>
#include <vector>

#include "hud/SoundSystem.h"

inline constexpr int kSoundSampleRate = 22050;
inline constexpr int kSoundCueCount = SoundSystem::kCueCount;

struct SoundClip {
    /// The cue's name, e.g. "ItemScan".
    std::string name;
    /// Mono samples at kSoundSampleRate, within -0.9..0.9.
    std::vector<float> samples;
};

/// Name of the cue with this index (0..30), "" outside the list.
std::string_view SoundCueName(int index);

/// The clip for cue index (0..30); an empty clip outside the list. Always the same samples.
SoundClip MakeCueClip(int index);
