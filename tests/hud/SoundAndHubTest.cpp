// Sound cues on their sources, the duplicate sound system, and hub start-up mends.
#include <gtest/gtest.h>

#include "support/StoreFixture.h"
#include "core/GameManager.h"
#include "hud/SoundSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/player/FirstPersonController.h"

using namespace eng;

// Reading "sounds" gives a count and then one name per line for the cues since the previous
// reading. The reading before the loop therefore discards the start-up cues, and each pass expects
// exactly one.
TEST(SoundSystemTest, EveryCuePlaysItsOwnClip) {
    StoreSim s;
    s.run("frames 1");
    s.run("sounds");
    // The loop can only check cues that are in the table. The fixed count makes the test fail when
    // one is dropped from it or added.
    ASSERT_EQ(SoundSystem::Cues().size(), 31u);
    for (const SoundSystem::Cue& cue : SoundSystem::Cues()) {
        s.run(std::string("call SoundSystem.") + cue.name);
        EXPECT_EQ(s.run("sounds"), std::string("1\n") + cue.name) << cue.name;
    }
}

TEST(SoundSystemTest, TwoCuesInOneFrameBothPlayToTheEnd) {
    StoreSim s;
    s.run("frames 1");
    auto& audio = s.sim.engine().system<AudioSystem>();
    s.advance(3);  // the store board's closing cue at start-up plays out first
    // The voice counts below are absolute, so they mean something only if nothing is playing at
    // this point.
    ASSERT_EQ(audio.voiceCount(), 0u);
    s.run("call SoundSystem.ItemScan");
    s.run("call SoundSystem.ItemScan");
    EXPECT_EQ(audio.voiceCount(), 2u) << "a new one-shot never cuts one that plays";
    // A short step lets the audio run with both voices active; the second start must not have
    // ended the first by then. The three seconds after it are enough for both to finish and give
    // up their voices.
    s.advance(0.05);
    EXPECT_EQ(audio.voiceCount(), 2u);
    s.advance(3);
    EXPECT_EQ(audio.voiceCount(), 0u);
}

// After one frame the first instance must still be the registered one and the whole second object
// gone, not just its component. The single BoxPick at the end shows that a cue is not played
// twice.
TEST(SoundSystemTest, ASecondSoundSystemRemovesItself) {
    StoreSim s;
    s.run("frames 1");
    SoundSystem* first = SoundSystem::instance.get();
    auto& dup = s.sim.engine().CreateGameObject("SoundSystem2");
    dup.AddComponent<SoundSystem>();
    s.run("frames 1");
    EXPECT_EQ(SoundSystem::instance.get(), first);
    EXPECT_EQ(s.sim.engine().Find("SoundSystem2"), nullptr);
    s.run("sounds");
    s.run("call SoundSystem.BoxPick");
    EXPECT_EQ(s.run("sounds"), "1\nBoxPick");
}

TEST(SoundSystemTest, MissingClipOrSourceLogsAndPlaysNothing) {
    StoreSim s;
    s.run("frames 1");
    // The clip of ShopOpenClose lies beyond the first ten, so shortening the list takes it away
    // while the sound system itself stays.
    SoundSystem::instance->clips.resize(10);
    s.run("sounds");
    s.run("log");
    s.run("call SoundSystem.ShopOpenClose");
    EXPECT_EQ(s.run("sounds"), "0");
    EXPECT_NE(s.run("log").find("ShopOpenClose"), std::string::npos);
    SoundSystem::instance->fx = nullptr;
    s.run("call SoundSystem.ItemScan");
    EXPECT_EQ(s.run("sounds"), "0");
    // The frame after Destroy lets the removal take effect before the store is opened without any
    // sound system.
    s.sim.engine().Destroy(&SoundSystem::instance->gameObject());
    s.run("frames 1");
    s.run("log");
    s.run("call GameManager.ManuallOpenStore");
    EXPECT_EQ(s.text("storeStatusText"), "STORE OPEN") << "the store still opens without its sound";
    EXPECT_NE(s.run("log").find("No SoundSystem"), std::string::npos);
}

TEST(HubStartTest, DuplicateProductTemplateKeepsTheFirstAndStartsUp) {
    StoreSim s;
    // The instance exists before the first frame, so the saved price and the repeated template can
    // be put in place before start-up reads them.
    auto* gm = GameManager::instance.get();
    ASSERT_GE(gm->product.size(), 2u);
    s.run("setpref float " + gm->product[0]->name + " 7.5");
    gm->product.push_back(gm->product[0]);
    s.run("frames 1");
    EXPECT_EQ(gm->productPrices.at(gm->product[0]->name), 7.5f);
    EXPECT_EQ(gm->productPrices.at(gm->product[1]->name), 5.f) << "absent prices read 5";
    EXPECT_NE(s.run("log").find("Duplicate product template"), std::string::npos);
    EXPECT_EQ(s.text("clock"), "07:00") << "the rest of the start-up still ran";
    // A scheduled CheckStoreState shows that start-up went on to set its timers after meeting the
    // duplicate.
    EXPECT_TRUE(gm->IsInvoking("CheckStoreState"));
}

// EnableControl leaves IsIdle true, which gives the summary something to clear. Confirming must
// not set it again, and the look at the end proves by the changed yaw that the view really turns,
// which the flag alone would not.
TEST(HubStartTest, ConfirmingTheSummaryLetsTheViewTurnAgain) {
    StoreSim s;
    s.run("frames 1");
    auto* fps = GameManager::instance->fps.get();
    ASSERT_NE(fps, nullptr);
    s.run("call GameManager.EnableControl");
    EXPECT_TRUE(fps->IsIdle);
    s.run("call GameManager.CheckTodaySummary");
    EXPECT_FALSE(fps->IsIdle);
    s.run("call GameManager.OnSummaryClickOkay");
    EXPECT_FALSE(fps->IsIdle);
    const float yaw = fps->yaw();
    s.run("look 30 0");
    EXPECT_NE(fps->yaw(), yaw);
}
