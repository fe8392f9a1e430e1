#include "hud/SoundSystem.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

using namespace eng;

void SoundSystem::Awake() {
    if (instance && instance.get() != this) {
        // The first one keeps serving; a later duplicate removes its own object.
        Engine::current().Destroy(&gameObject());
        return;
    }
    instance = this;
}

void SoundSystem::Play(int index, const Ref<AudioSource>& source) {
    if (index < 0 || index >= int(clips.size()) || !clips[std::size_t(index)]) {
        Log::Error("SoundSystem: no clip at index " + std::to_string(index) + " for cue " + CueNames()[std::size_t(index)]);
        return;
    }
    if (!source) {
        Log::Error(std::string("SoundSystem: no audio source for cue ") + CueNames()[std::size_t(index)]);
        return;
    }
    source->PlayOneShot(clips[std::size_t(index)]);
}

void SoundSystem::PlayerJump() { Play(0, player); }
void SoundSystem::OrderArrival() { Play(1, fx); }
void SoundSystem::BoxThrow() { Play(2, fx); }
void SoundSystem::BoxPick() { Play(3, fx); }
void SoundSystem::BoxOpening() { Play(4, fx); }
void SoundSystem::ItemPlacement() { Play(5, fx); }
void SoundSystem::ItemScan() { Play(6, fx); }
void SoundSystem::PosButtonTap() { Play(7, fx); }
void SoundSystem::CashTrayOpen() { Play(8, fx); }
void SoundSystem::CurrencyNoteTap() { Play(9, fx); }
void SoundSystem::CurrencyCoinTap() { Play(10, fx); }
void SoundSystem::ShopOpenClose() { Play(11, fx); }
void SoundSystem::DayEnd() { Play(12, fx); }
void SoundSystem::TrashThrow() { Play(13, fx); }
void SoundSystem::CheckOutAlert() { Play(14, fx); }
void SoundSystem::PriceSliderAdjustment() { Play(15, fx); }
void SoundSystem::customerShopEnter() { Play(16, fx); }
void SoundSystem::ReactionMaleGood() { Play(17, fx); }
void SoundSystem::ReactionMaleNormal() { Play(18, fx); }
void SoundSystem::ReactionMaleBad() { Play(19, fx); }
void SoundSystem::ReactionFeMaleGood() { Play(20, fx); }
void SoundSystem::ReactionFeMaleNormal() { Play(21, fx); }
void SoundSystem::ReactionFeMaleBad() { Play(22, fx); }
void SoundSystem::LevelUp() { Play(23, fx); }
void SoundSystem::PromptNegative() { Play(24, fx); }
void SoundSystem::AlertCompleted() { Play(25, fx); }
void SoundSystem::BoxDrop() { Play(26, fx); }
void SoundSystem::StorySound() { Play(27, fx); }
void SoundSystem::OvarinSound() { Play(28, fx); }
void SoundSystem::BirdsChirping() { Play(29, ambient); }
void SoundSystem::PlayerWalk() { Play(30, player); }

void SoundSystem::PlayCue(void (SoundSystem::*cue)(), const char* name) {
    if (instance) {
        (instance.get()->*cue)();
    } else {
        Log::Error(std::string("No SoundSystem: ") + name + " not played");
    }
}

const std::vector<const char*>& SoundSystem::CueNames() {
    static const std::vector<const char*> names = {
        "PlayerJump",         "OrderArrival",       "BoxThrow",          "BoxPick",
        "BoxOpening",         "ItemPlacement",      "ItemScan",          "PosButtonTap",
        "CashTrayOpen",       "CurrencyNoteTap",    "CurrencyCoinTap",   "ShopOpenClose",
        "DayEnd",             "TrashThrow",         "CheckOutAlert",     "PriceSliderAdjustment",
        "customerShopEnter",  "ReactionMaleGood",   "ReactionMaleNormal", "ReactionMaleBad",
        "ReactionFeMaleGood", "ReactionFeMaleNormal", "ReactionFeMaleBad", "LevelUp",
        "PromptNegative",     "AlertCompleted",     "BoxDrop",           "StorySound",
        "OvarinSound",        "BirdsChirping",      "PlayerWalk",
    };
    return names;
}

void SoundSystem::Reflect(MethodTable& m) {
    void (SoundSystem::*cues[])() = {
        &SoundSystem::PlayerJump,         &SoundSystem::OrderArrival,       &SoundSystem::BoxThrow,
        &SoundSystem::BoxPick,            &SoundSystem::BoxOpening,         &SoundSystem::ItemPlacement,
        &SoundSystem::ItemScan,           &SoundSystem::PosButtonTap,       &SoundSystem::CashTrayOpen,
        &SoundSystem::CurrencyNoteTap,    &SoundSystem::CurrencyCoinTap,    &SoundSystem::ShopOpenClose,
        &SoundSystem::DayEnd,             &SoundSystem::TrashThrow,         &SoundSystem::CheckOutAlert,
        &SoundSystem::PriceSliderAdjustment, &SoundSystem::customerShopEnter, &SoundSystem::ReactionMaleGood,
        &SoundSystem::ReactionMaleNormal, &SoundSystem::ReactionMaleBad,    &SoundSystem::ReactionFeMaleGood,
        &SoundSystem::ReactionFeMaleNormal, &SoundSystem::ReactionFeMaleBad, &SoundSystem::LevelUp,
        &SoundSystem::PromptNegative,     &SoundSystem::AlertCompleted,     &SoundSystem::BoxDrop,
        &SoundSystem::StorySound,         &SoundSystem::OvarinSound,        &SoundSystem::BirdsChirping,
        &SoundSystem::PlayerWalk,
    };
    for (std::size_t i = 0; i < CueNames().size(); ++i) m.add(CueNames()[i], cues[i]);
}

void menuuimanager::Reflect(MethodTable& m) {
    m.add("onplayclicked", &menuuimanager::onplayclicked);
    m.add("onrateclicked", &menuuimanager::onrateclicked);
}
