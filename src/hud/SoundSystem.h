#pragma once
// The one component game code plays its sound effects through: one named cue per game event,
// each a fixed clip played once as an overlapping one-shot on one of four sources.

#include <span>
#include <vector>

#include "platform/core/Component.h"

namespace eng {
class AudioSource;
class AudioClip;
}  // namespace eng

// Every cue once: its operation's name (frozen: scripts and calls by name use it), the index
// of the clip it plays (the clip list is authored in this order) and the source it plays on.
#define SOUND_SYSTEM_CUES(CUE)              \
    CUE(PlayerJump, 0, player)              \
    CUE(OrderArrival, 1, fx)                \
    CUE(BoxThrow, 2, fx)                    \
    CUE(BoxPick, 3, fx)                     \
    CUE(BoxOpening, 4, fx)                  \
    CUE(ItemPlacement, 5, fx)               \
    CUE(ItemScan, 6, fx)                    \
    CUE(PosButtonTap, 7, fx)                \
    CUE(CashTrayOpen, 8, fx)                \
    CUE(CurrencyNoteTap, 9, fx)             \
    CUE(CurrencyCoinTap, 10, fx)            \
    CUE(ShopOpenClose, 11, fx)              \
    CUE(DayEnd, 12, fx)                     \
    CUE(TrashThrow, 13, fx)                 \
    CUE(CheckOutAlert, 14, fx)              \
    CUE(PriceSliderAdjustment, 15, fx)      \
    CUE(customerShopEnter, 16, fx)          \
    CUE(ReactionMaleGood, 17, fx)           \
    CUE(ReactionMaleNormal, 18, fx)         \
    CUE(ReactionMaleBad, 19, fx)            \
    CUE(ReactionFeMaleGood, 20, fx)         \
    CUE(ReactionFeMaleNormal, 21, fx)       \
    CUE(ReactionFeMaleBad, 22, fx)          \
    CUE(LevelUp, 23, fx)                    \
    CUE(PromptNegative, 24, fx)             \
    CUE(AlertCompleted, 25, fx)             \
    CUE(BoxDrop, 26, fx)                    \
    CUE(StorySound, 27, fx)                 \
    CUE(OvarinSound, 28, fx)                \
    CUE(BirdsChirping, 29, ambient)         \
    CUE(PlayerWalk, 30, player)

class SoundSystem : public eng::Component {
    ENGINE_CLASS(SoundSystem)
public:
    static inline eng::Ref<SoundSystem> instance;

    eng::Ref<eng::AudioSource> player;
    eng::Ref<eng::AudioSource> fx;
    eng::Ref<eng::AudioSource> music;
    eng::Ref<eng::AudioSource> ambient;
    /// The cue clips by index, in the cue list's order.
    std::vector<const eng::AudioClip*> clips;

    void Awake() override;

    // One operation per cue: it plays the cue's clip once on the cue's source.
#define SOUND_SYSTEM_DECLARE_CUE(name, clip, source) void name();
    SOUND_SYSTEM_CUES(SOUND_SYSTEM_DECLARE_CUE)
#undef SOUND_SYSTEM_DECLARE_CUE

    using CueOperation = void (SoundSystem::*)();
    /// A row of the cue list.
    struct Cue {
        const char* name;
        int clip;
        eng::Ref<eng::AudioSource> SoundSystem::*source;
        CueOperation play;
    };
    /// How many cues there are.
#define SOUND_SYSTEM_COUNT_CUE(name, clip, source) +1
    static constexpr int kCueCount = 0 SOUND_SYSTEM_CUES(SOUND_SYSTEM_COUNT_CUE);
#undef SOUND_SYSTEM_COUNT_CUE
    /// The cue list, in clip order.
    static std::span<const Cue> Cues();
    /// The cue of an operation, or nullptr for one that is not a cue.
    static const Cue* FindCue(CueOperation cue);

    /// Plays a cue through the live sound system; without one, an error line and no sound.
    static void PlayCue(CueOperation cue);
    static void Reflect(eng::MethodTable& m);

private:
    void Play(const Cue& cue);
};

/// The menu's component: its start-up step and both buttons do nothing.
class menuuimanager : public eng::Component {
    ENGINE_CLASS(menuuimanager)
public:
    void Start() override {}
    void onplayclicked() {}
    void onrateclicked() {}
    static void Reflect(eng::MethodTable& m);
};
