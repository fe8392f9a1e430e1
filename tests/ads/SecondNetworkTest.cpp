// The second network's controller: its start-up, the shared load back-off, one instance for the
// run, and the ad-is-loading overlay before each interstitial moment.
#include <gtest/gtest.h>

#include <functional>

#include "support/AdsRig.h"
#include "support/RewardTargets.h"

using namespace eng;
using adstest::AdsRig;
using adstest::AdsRigOptions;
using adstest::has;

namespace {

// The flags stand, in order, for the first network's controller, the second's, the phone and being
// online; the named options in the splash tests use the same order. Here the second network runs
// alone, online and off the phone.
const AdsRigOptions kSecondOnly{false, true, false, true};

// Unscaled times of the calls to one stand-in operation, while the rig runs for seconds,
// with a hook that runs once at a given time.
std::vector<double> callTimes(AdsRig& rig, const std::string& call, double seconds, double hookAt,
                              const std::function<void(AdsRig&)>& hook) {
    // hookAt is an absolute time on the rig's clock, not an offset, so callers add rig.now()
    // themselves. The hook runs before the step of the first frame at or past that time. The call
    // log is emptied every frame, so calls of other networks or operations made meanwhile are
    // dropped and cannot be looked up afterwards.
    std::vector<double> at;
    bool hooked = false;
    for (int i = 0; i < int(seconds * 60); ++i) {
        if (!hooked && rig.now() >= hookAt) {
            hooked = true;
            hook(rig);
        }
        rig.engine.Step();
        for (const auto& c : rig.ads().takeCalls())
            if (c.net == "second" && c.call == call) at.push_back(c.time);
    }
    return at;
}

}  // namespace

TEST(SecondNetworkTest, StartsTheNetworkOnceAndMovesOnAtOnce) {
    AdsRig rig(kSecondOnly);
    rig.engine.LoadScene("Hold");
    // No frame has been stepped yet, so these calls come from loading the scene itself. The whole
    // list is compared: an extra, missing or reordered call fails.
    EXPECT_EQ(rig.calls(), (std::vector<std::string>{"second SetSdkKey", "second SetUserId USER_ID",
                                                     "second SetCreativeDebuggerEnabled 0", "second InitializeSdk"}));
    EXPECT_TRUE(rig.engine.application().keepScreenAwake());
    rig.engine.Step();
    EXPECT_EQ(rig.engine.activeSceneName(), "Splash") << "the first scene moves on after its first frame";
    EXPECT_EQ(rig.ads().analytics().starts(), 1);
    rig.run(0.1);
    const auto calls = rig.calls();
    EXPECT_TRUE(has(calls, "second LoadInterstitial rig/second-interstitial"));
    EXPECT_TRUE(has(calls, "second LoadRewardedAd rig/second-rewarded"));
}

TEST(SecondNetworkTest, FailedLoadsBackOffTogetherAndASuccessOfEitherKindResetsThem) {
    struct Case {
        const char* name;
        std::function<void(AdsRig&)> before;  // the rewarded side, before the interstitial loads
        double hookAt;
        std::function<void(AdsRig&)> hook;  // the rewarded side, hookAt seconds into the loads
        std::vector<double> waits;          // between interstitial loads, after each failure's answer
    };
    // The cases differ only in what the rewarded side does. A do-nothing function fills the unused
    // slots, so that the loop can call both without a check.
    auto nothing = [](AdsRig&) {};
    auto rewardedLoads = [](AdsRig& r) {
        r.ads().setFill(AdNet::Second, AdKind::Rewarded, AdStandIns::Fill::Fill);
        r.applovin->LoadRewardedAd();
    };
    // The waits double up to 64 s and stay there. A success puts the next wait at 2 s, while a
    // controller that has had no success yet begins at 4 s. In the last case the third failure
    // would have waited 16 s, but the rewarded load brings it back to 2 s.
    const Case cases[] = {
        {"before any success", nothing, 0, nothing, {4, 8, 16, 32, 64, 64, 64}},
        {"after a rewarded ad loaded", rewardedLoads, 0, nothing, {2, 4, 8, 16, 32, 64, 64}},
        // Loads at 0, 5 and 14 s fail 1 s later; the rewarded ad asked for at 13.8 s loads first.
        {"a rewarded ad loads between the second and third failure", nothing, 13.8, rewardedLoads, {4, 8, 2, 4, 8, 16}},
    };
    for (const Case& c : cases) {
        AdsRig rig(kSecondOnly);
        // Without an initialisation time the test chooses when loading begins, by calling
        // InitializeRewardedAds and InitializeInterstitialAds itself. The rewarded side goes
        // first, so that a success can be in place before the first interstitial load.
        rig.ads().setInitTime(AdNet::Second, std::nullopt);
        rig.ads().setFill(AdNet::Second, AdKind::Interstitial, AdStandIns::Fill::Fail);
        // None rather than Fail: the two kinds share one back-off, so a failing rewarded load
        // would lengthen the interstitial waits measured here.
        rig.ads().setFill(AdNet::Second, AdKind::Rewarded, AdStandIns::Fill::None);
        rig.engine.LoadScene("Hold");
        rig.engine.Step();
        rig.applovin->InitializeRewardedAds();
        c.before(rig);
        // An answer takes 1 s, so a rewarded ad asked for in c.before has loaded by the time the
        // interstitials start.
        rig.run(1.5);
        rig.applovin->InitializeInterstitialAds();
        // The longest case needs 252 s of waits and seven answers of 1 s, 259 s in all, so 340 s
        // leaves room for its eighth load.
        const auto at = callTimes(rig, "LoadInterstitial", 340, rig.now() + c.hookAt, c.hook);
        ASSERT_GE(at.size(), c.waits.size() + 1) << c.name;
        // Two loads are one answer plus one wait apart: a wait of 4 s shows as 5 s between calls.
        // The tolerance of 0.05 s is three frames.
        for (std::size_t i = 0; i < c.waits.size(); ++i)
            EXPECT_NEAR(at[i + 1] - at[i], 1 + c.waits[i], 0.05) << c.name << ", wait " << i;  // each answer takes 1 s
    }
}

TEST(SecondNetworkTest, ACloseOrAFailedShowReloadsAtOnceAndLeavesTheCountAlone) {
    AdsRig rig(kSecondOnly);
    rig.adsOn();
    rig.engine.LoadScene("Hold");
    rig.run(1.5);
    ASSERT_TRUE(rig.logged("Interstitial Loaded"));
    EXPECT_EQ(rig.applovin->retryAttempt, 0);
    // Reading the log empties it. Without this the start-up's own load would satisfy the check
    // below, even if nothing reloaded after the close.
    rig.calls();
    rig.applovin->ShowMaxInterstitial();
    rig.run(1.1);  // shown, closed after a second
    auto calls = rig.calls();
    EXPECT_TRUE(has(calls, "second LoadInterstitial rig/second-interstitial"));
    EXPECT_TRUE(rig.logged("Interstitial Displayed"));
    rig.run(1);
    rig.ads().setShowFails(AdNet::Second, AdKind::Rewarded, true);
    rig.applovin->ShowRewardedAd(2);
    // The shortest back-off wait is 2 s, so a load found within 0.1 s cannot have gone through the
    // back-off.
    rig.run(0.1);
    EXPECT_TRUE(rig.logged("Failed to Display RV"));
    calls = rig.calls();
    EXPECT_TRUE(has(calls, "second LoadRewardedAd rig/second-rewarded"));
    EXPECT_EQ(rig.applovin->retryAttempt, 0);
}

TEST(SecondNetworkTest, ARewardedAdAskedForWithAdsOffIsNotRememberedAndWithoutOneIsRememberedAnyway) {
    AdsRig rig(kSecondOnly);
    rig.ads().setFill(AdNet::Second, AdKind::Rewarded, AdStandIns::Fill::None);
    rig.engine.LoadScene("Hold");
    rig.run(0.5);
    // The same request is made twice with only the advertising switch changed between them. The
    // type is stored once advertising is on, before it matters whether an ad is ready, so 3 is
    // kept though nothing can be shown.
    rig.applovin->ShowRewardedAd(3);
    EXPECT_EQ(rig.applovin->rewardType, 0) << "advertising off";
    rig.setPref("StartShowAds", 1);
    rig.applovin->ShowRewardedAd(3);
    EXPECT_EQ(rig.applovin->rewardType, 3) << "no ad ready";
    EXPECT_EQ(rig.ads().shown(), nullptr);
}

TEST(SecondNetworkTest, ADuplicateGoesAndTheOneInstancePaysAndRetriesOnce) {
    AdsRig rig(kSecondOnly);
    rig.adsOn();
    // The duplicate appears at 0.5 s, while the network is still initialising. Anything it hooked
    // up by then would show later as doubled loads or doubled awards.
    rig.ads().setInitTime(AdNet::Second, 2.f);
    rig.ads().setFill(AdNet::Second, AdKind::Interstitial, AdStandIns::Fill::Fail);
    rig.engine.LoadScene("Hold");
    // The rig points at the controller of the scene loaded last, so the surviving one has to be
    // kept here before the scene is loaded again.
    ApplovinInitializer* first = rig.applovin;
    rig.run(0.5);
    rig.engine.LoadScene("Hold");  // entering the first scene again
    ApplovinInitializer* duplicate = rig.applovin;
    // The duplicate is gone after this step; from here on its pointer is only compared, not
    // followed.
    rig.engine.Step();
    EXPECT_EQ(ApplovinInitializer::instance.get(), first);
    EXPECT_NE(duplicate, first);
    EXPECT_EQ(rig.engine.FindObjectsOfType<ApplovinInitializer>(true).size(), 1u);
    EXPECT_EQ(rig.engine.activeSceneName(), "Splash") << "the duplicate still moves the app on";
    EXPECT_EQ(rig.ads().analytics().starts(), 1);
    const adstest::RewardTargets targets(rig.engine);
    rig.calls();
    // This window ends about 4 s after the start. It holds the load at 2 s, which fails at 3 s,
    // but not the retry due at 7 s.
    rig.run(3.5);  // initialised at 2 s; the failing interstitial retried once 4 s after its answer
    int loads = 0;
    // rfind with position 0 is a prefix test, and the true or false result adds 1 or 0 to the
    // count.
    for (const auto& c : rig.calls()) loads += c.rfind("second LoadInterstitial", 0) == 0;
    EXPECT_EQ(loads, 1);
    // The second window runs to about 8.2 s and holds the retry at 7 s. That one fails at 8 s and
    // the next wait is 8 s, so no further load falls inside.
    rig.run(4.2);
    loads = 0;
    for (const auto& c : rig.calls()) loads += c.rfind("second LoadInterstitial", 0) == 0;
    EXPECT_EQ(loads, 1) << "one retry, not two";
    first->ShowRewardedAd(0);
    // The second award below needs a fresh ad: one second on screen and one to load fit into these
    // 2.5 s.
    rig.run(2.5);  // shown for a second, then the next one loads
    EXPECT_EQ(adstest::RewardTargets::experience(), "3.75") << "one speed-up's award, not two";
    first->ShowRewardedAd(9);
    rig.run(1.5);
    EXPECT_EQ(targets.marketPopUp->text, "10$");
}

TEST(SecondNetworkTest, TheLoadingOverlayShowsForOneAndAHalfRealSecondsEvenWithAdsOff) {
    for (bool adsOn : {false, true}) {
        // Both controllers are needed: the overlay belongs to the second one, while the
        // interstitial that follows comes from the first.
        AdsRig rig({true, true, false, true});
        if (adsOn) rig.adsOn();
        rig.engine.LoadScene("Hold");
        rig.run(1.5);
        rig.engine.clock().timeScale = 0;  // real time runs on under a paused game
        rig.calls();
        rig.applovin->ShowAdIsLoading();
        EXPECT_TRUE(rig.applovin->adIsLoadingScreen->activeSelf());
        // 1.45 s and 1.55 s stand on either side of the 1.5 s the overlay stays up. With the time
        // scale at 0, a scaled timer would leave it up for good.
        rig.run(1.45);
        EXPECT_TRUE(rig.applovin->adIsLoadingScreen->activeSelf()) << adsOn;
        rig.run(0.1);
        EXPECT_FALSE(rig.applovin->adIsLoadingScreen->activeSelf()) << adsOn;
        const auto calls = rig.calls();
        const bool shown = has(calls, "first Show interstitial rig/interstitial");
        EXPECT_EQ(shown, adsOn) << "the decision follows the overlay";
    }
}

TEST(SecondNetworkTest, TheAdBreakCountsDownInRealSeconds) {
    AdsRig rig({false, true, false, true});
    rig.engine.LoadScene("Hold");
    rig.run(0.2);
    rig.applovin->ShowNotificationAd();
    EXPECT_TRUE(rig.applovin->notification->activeSelf());
    // The checks at 2.9 s and 3.1 s enclose a break of 3 s.
    rig.run(2.9);
    EXPECT_TRUE(rig.applovin->notification->activeSelf());
    rig.run(0.2);
    EXPECT_FALSE(rig.applovin->notification->activeSelf());
}

TEST(SecondNetworkTest, ConsentGoesToTheNetworkAndIsWrittenDown) {
    AdsRig rig(kSecondOnly);
    rig.engine.LoadScene("Hold");
    rig.engine.Step();
    // Emptied so that the comparison below can demand the consent call and nothing else.
    rig.calls();
    // The test supplies its own canvas and switches it on, so that seeing it inactive afterwards
    // is the work of Consent.
    rig.applovin->consentCanvas = AdsRig::part(rig.engine, "consent", rig.applovin->gameObject());
    rig.applovin->consentCanvas->SetActive(true);
    rig.applovin->Consent(true);
    EXPECT_FALSE(rig.applovin->consentCanvas->activeSelf());
    EXPECT_EQ(rig.engine.prefs().GetInt("ConsentTaken"), 1);
    EXPECT_EQ(rig.calls(), (std::vector<std::string>{"second SetHasUserConsent 1"}));
    // Consent also moves the app on to the next scene, which becomes active with the following
    // step.
    rig.engine.Step();
    EXPECT_EQ(rig.engine.activeSceneName(), "Next");
    rig.applovin->privacyPolicy = "https://example.com/privacy";
    rig.applovin->ShowPrivacyPolicy();
    EXPECT_EQ(rig.engine.application().openedUrls(), (std::vector<std::string>{"https://example.com/privacy"}));
}
