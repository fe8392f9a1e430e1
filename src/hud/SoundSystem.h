#pragma once
// The one component game code plays its sound effects through: one named cue per game event,
// each a fixed clip played once as an overlapping one-shot on one of four sources.

#include <vector>

#include "platform/core/Component.h"

namespace eng {
class AudioSource;
class AudioClip;
}  // namespace eng

class SoundSystem : public eng::Component {
    ENGINE_CLASS(SoundSystem)
public:
    static inline eng::Ref<SoundSystem> instance;

    eng::Ref<eng::AudioSource> player;
    eng::Ref<eng::AudioSource> fx;
    eng::Ref<eng::AudioSource> music;
    eng::Ref<eng::AudioSource> ambient;
    /// The cue clips by index, 0 to 30.
    std::vector<const eng::AudioClip*> clips;

    void Awake() override;

    void PlayerJump();
    void OrderArrival();
    void BoxThrow();
    void BoxPick();
    void BoxOpening();
    void ItemPlacement();
    void ItemScan();
    void PosButtonTap();
    void CashTrayOpen();
    void CurrencyNoteTap();
    void CurrencyCoinTap();
    void ShopOpenClose();
    void DayEnd();
    void TrashThrow();
    void CheckOutAlert();
    void PriceSliderAdjustment();
    void customerShopEnter();
    void ReactionMaleGood();
    void ReactionMaleNormal();
    void ReactionMaleBad();
    void ReactionFeMaleGood();
    void ReactionFeMaleNormal();
    void ReactionFeMaleBad();
    void LevelUp();
    void PromptNegative();
    void AlertCompleted();
    void BoxDrop();
    void StorySound();
    void OvarinSound();
    void BirdsChirping();
    void PlayerWalk();

    /// Plays a cue through the live sound system; without one, an error line and no sound.
    static void PlayCue(void (SoundSystem::*cue)(), const char* name);
    /// Cue names in index order (the clip list is authored in this order).
    static const std::vector<const char*>& CueNames();
    static void Reflect(eng::MethodTable& m);

private:
    void Play(int index, const eng::Ref<eng::AudioSource>& source);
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
