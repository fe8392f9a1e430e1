/*
 * Plays the named sound cues. The header's cue macro is expanded here twice, into a table and into
 * one method per cue; each method hands its table row to Play, which finds the clip and the
 * source. PlayCue is the static way in and calls the given method on the live instance.
 */
#include "hud/SoundSystem.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

#include <iterator>
#include <string>

using namespace eng;

void SoundSystem::Awake() {
    if (instance && instance.get() != this) {
        // The first one keeps serving; a later duplicate removes its own object.
        Engine::current().Destroy(&gameObject());
        return;
    }
    instance = this;
}

namespace {

constexpr SoundSystem::Cue kCues[] = {
#define SOUND_SYSTEM_CUE_ROW(name, clip, source) {#name, clip, &SoundSystem::source, &SoundSystem::name},
    SOUND_SYSTEM_CUES(SOUND_SYSTEM_CUE_ROW)
#undef SOUND_SYSTEM_CUE_ROW
};

// The clips are authored in cue order: row i plays clip i.
constexpr bool clipsInRowOrder() {
    for (int i = 0; i < int(std::size(kCues)); ++i)
        if (kCues[i].clip != i) return false;
    return true;
}
// The cue methods below use the clip number as the row index, so a row out of order would make a
// method play another cue; this stops the build instead.
static_assert(clipsInRowOrder());

}  // namespace

#define SOUND_SYSTEM_DEFINE_CUE(name, clip, source) \
    void SoundSystem::name() { Play(kCues[clip]); }
SOUND_SYSTEM_CUES(SOUND_SYSTEM_DEFINE_CUE)
#undef SOUND_SYSTEM_DEFINE_CUE

std::span<const SoundSystem::Cue> SoundSystem::Cues() { return kCues; }

const SoundSystem::Cue* SoundSystem::FindCue(CueOperation cue) {
    for (const Cue& c : kCues)
        if (c.play == cue) return &c;
    return nullptr;
}

void SoundSystem::Play(const Cue& cue) {
    // A negative clip number turns into a very large index here, so the one size test covers both
    // ends.
    const auto index = std::size_t(cue.clip);
    if (index >= clips.size() || !clips[index]) {
        Log::Error("SoundSystem: no clip at index " + std::to_string(cue.clip) + " for cue " + cue.name);
        return;
    }
    // The row holds a pointer to a member, so the constant table can name a source before there is
    // an instance.
    const Ref<AudioSource>& source = this->*cue.source;
    if (!source) {
        Log::Error(std::string("SoundSystem: no audio source for cue ") + cue.name);
        return;
    }
    source->PlayOneShot(clips[index]);
}

void SoundSystem::PlayCue(CueOperation cue) {
    if (instance) {
        (instance.get()->*cue)();
    } else {
        const Cue* c = FindCue(cue);
        Log::Error(std::string("No SoundSystem: ") + (c ? c->name : "a cue") + " not played");
    }
}

void SoundSystem::Reflect(MethodTable& m) {
    for (const Cue& c : kCues) m.add(c.name, c.play);
}

void menuuimanager::Reflect(MethodTable& m) {
    m.add("onplayclicked", &menuuimanager::onplayclicked);
    m.add("onrateclicked", &menuuimanager::onrateclicked);
}
