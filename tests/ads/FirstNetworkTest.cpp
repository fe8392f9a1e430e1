// The first network's controller: the interstitial decision over the switches and both
// networks' readiness, banners over their switches, the app-open ad's re-arm rule, the rewarded
// interstitial's rewards and its test mode.
#include <gtest/gtest.h>

#include "support/AdsRig.h"
#include "support/RewardTargets.h"

using namespace eng;
using adstest::AdsRig;
using adstest::AdsRigOptions;
using adstest::has;

// Each row asks once for an interstitial and compares the network calls, the app-open flag and the
// ad on screen. In the table an ad can show only with StartShowAds 1, HideInit 0 and AdsPriority 0
// or 1.
TEST(FirstNetworkTest, TheInterstitialDecisionFollowsTheSwitchesAndFallsBackEitherWay) {
    enum class Shows { None, First, Second };
    struct Case {
        int startShowAds, hideInit, priority;
        bool firstReady, secondReady;
        Shows shows;
        // True only where the switches let the request through and the first network was tried and
        // found empty. With priority 1 and the second network ready, the first is not tried, so it
        // does not reload even when it is empty.
        bool firstReloads;  // a fresh first-network interstitial is asked for
    };
    const Case cases[] = {
        // Switches that stop every interstitial.
        {0, 0, 0, true, true, Shows::None, false},
        {2, 0, 0, true, true, Shows::None, false},
        {1, 1, 0, true, true, Shows::None, false},
        {1, 5, 1, true, true, Shows::None, false},
        {1, 0, 2, true, true, Shows::None, false},
        {1, 0, -1, true, true, Shows::None, false},
        // The first network first, the second as its fallback; the first reloads either way.
        {1, 0, 0, true, true, Shows::First, false},
        {1, 0, 0, true, false, Shows::First, false},
        {1, 0, 0, false, true, Shows::Second, true},
        {1, 0, 0, false, false, Shows::None, true},
        // The second network first, the first as its fallback.
        {1, 0, 1, true, true, Shows::Second, false},
        {1, 0, 1, false, true, Shows::Second, false},
        {1, 0, 1, true, false, Shows::First, false},
        {1, 0, 1, false, false, Shows::None, true},
    };
    for (const Case& c : cases) {
        const std::string name = "StartShowAds " + std::to_string(c.startShowAds) + " HideInit " +
                                 std::to_string(c.hideInit) + " AdsPriority " + std::to_string(c.priority) +
                                 (c.firstReady ? ", first ready" : "") + (c.secondReady ? ", second ready" : "");
        AdsRig rig({true, true, false, true});
        // The two networks are made unready in different ways: the second gets no fill before the
        // scene loads, while the first loads its ad and has it expired afterwards.
        if (!c.secondReady) rig.ads().setFill(AdNet::Second, AdKind::Interstitial, AdStandIns::Fill::None);
        rig.engine.LoadScene("Hold");
        rig.run(1.5);
        if (!c.firstReady) rig.ads().expire(AdNet::First, AdKind::Interstitial);
        // The switches are set after the loading time, so a row that stops the ad tests the
        // decision made at show time and not whether an ad was loaded.
        rig.setPref("StartShowAds", c.startShowAds);
        rig.setPref("HideInit", c.hideInit);
        rig.setPref("AdsPriority", c.priority);
        rig.admob->canShowAppOpen = true;
        // Drops the calls made while loading. Without this the first load would be taken for the
        // reload checked below.
        rig.calls();
        rig.admob->DisplayInterstitialAd();
        const auto calls = rig.calls();
        EXPECT_EQ(has(calls, "first Show interstitial rig/interstitial"), c.shows == Shows::First) << name;
        EXPECT_EQ(has(calls, "second ShowInterstitial rig/second-interstitial"), c.shows == Shows::Second) << name;
        EXPECT_EQ(has(calls, "first Load interstitial rig/interstitial"), c.firstReloads) << name;
        // The flag was set to true just before the request, so it must be false exactly in the
        // rows where either network showed an ad.
        EXPECT_EQ(rig.admob->canShowAppOpen, c.shows == Shows::None) << name << ": a full-screen ad blocks the app-open ad";
        rig.run(0.1);
        EXPECT_EQ(rig.ads().shown() != nullptr, c.shows != Shows::None) << name;
    }
}

// Both priorities must end at the first network: with 0 it is the first choice, with 1 it is the
// fallback for a second network that is not there.
TEST(FirstNetworkTest, WithoutTheSecondNetworkTheFirstServesAlone) {
    for (int priority : {0, 1}) {
        AdsRig rig({true, false, false, true});
        rig.adsOn();
        rig.setPref("AdsPriority", priority);
        rig.engine.LoadScene("Hold");
        rig.run(1.5);
        rig.calls();
        rig.admob->DisplayInterstitialAd();
        EXPECT_TRUE(has(rig.calls(), "first Show interstitial rig/interstitial")) << priority;
    }
}

// Bars, banners and log must agree for each set of switches: DualBanner 1 gives the left and right
// bars with two banners, DualBanner 0 the centre bar with one. A switch that is off leaves no line
// in the log, while a network that is not up leaves its own message.
TEST(FirstNetworkTest, BannersFollowTheirSwitchesOnceTheNetworkIsUp) {
    struct Case {
        int startShowAds, dualBanner, canShowBanner;
        bool initialised;
        bool tl, tr, tc;  // bars on
        const char* line;  // what the log says, or nullptr
    };
    const Case cases[] = {
        {1, 1, 1, true, true, true, false, "Showing Dual Banner"},
        {1, 0, 1, true, false, false, true, "Showing Single Banner"},
        {1, 1, 0, true, false, false, false, nullptr},
        {0, 1, 1, true, false, false, false, nullptr},
        {1, 1, 1, false, false, false, false, "Admob IS NOT Initialized !!"},
        {1, 0, 1, false, false, false, false, "Admob IS NOT Initialized !!"},
    };
    for (const Case& c : cases) {
        const std::string name = "StartShowAds " + std::to_string(c.startShowAds) + " DualBanner " +
                                 std::to_string(c.dualBanner) + " CanShowBanner " + std::to_string(c.canShowBanner) +
                                 (c.initialised ? "" : ", not initialised");
        AdsRig rig({true, false, false, true});
        // Without an init time the network stays down, which the last two rows need. It has to be
        // set before the scene loads.
        if (!c.initialised) rig.ads().setInitTime(AdNet::First, std::nullopt);
        rig.setPref("StartShowAds", c.startShowAds);
        rig.setPref("DualBanner", c.dualBanner);
        rig.setPref("CanShowBanner", c.canShowBanner);
        rig.engine.LoadScene("Hold");
        rig.run(0.5);
        rig.calls();
        rig.admob->DisplayBannerAd();
        rig.run(1.5);
        EXPECT_EQ(rig.admob->bannerBarTl->activeSelf(), c.tl) << name;
        EXPECT_EQ(rig.admob->bannerBarTr->activeSelf(), c.tr) << name;
        EXPECT_EQ(rig.admob->bannerBarTc->activeSelf(), c.tc) << name;
        const auto banners = rig.ads().first().banners();
        // Each bool counts as 0 or 1, so the dual row expects 1 + 1 + 0 = 2 banners and a row with
        // no bars expects none.
        EXPECT_EQ(banners.size(), std::size_t(c.tl + c.tr + c.tc)) << name;
        for (const auto& b : banners) EXPECT_TRUE(b->visible()) << name;
        if (c.line) {
            EXPECT_TRUE(rig.logged(c.line)) << name;
        }
        for (const char* line : {"Showing Dual Banner", "Showing Single Banner", "Admob IS NOT Initialized !!"}) {
            // The conversion to std::string makes this compare the text; two const char pointers
            // would be compared by address. Lines other than the expected one must be missing from
            // the log.
            if (!c.line || std::string(line) != c.line) {
                EXPECT_FALSE(rig.logged(line)) << name << ": " << line;
            }
        }
        // A banner asked for too early is not asked for again.
        rig.run(3);
        EXPECT_EQ(rig.ads().first().banners().size(), std::size_t(c.tl + c.tr + c.tc)) << name;
    }
}

// A return raises the cover only if the flag is already armed, and otherwise arms it. In the
// second row the first return arms it, the interstitial disarms it, coming back from that ad arms
// it again, and the next return raises the cover.
TEST(FirstNetworkTest, TheAppOpenAdWaitsOneReturnAfterAnyFullScreenAd) {
    struct Step {
        const char* what;  // "return", "interstitial", "rewarded", "expire"
        bool coverAfter;   // the cover is up right after it
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"the first return only arms it", {{"return", false}, {"return", true}}},
        {"an interstitial's own return only re-arms", {{"return", false}, {"interstitial", false}, {"return", true}}},
        {"a rewarded ad's own return only re-arms", {{"return", false}, {"rewarded", false}, {"return", true}}},
        {"no ad held: nothing", {{"expire", false}, {"return", false}, {"return", false}}},
    };
    for (const Case& c : cases) {
        AdsRig rig({true, true, false, true});
        rig.adsOn();
        rig.engine.LoadScene("Hold");
        rig.run(2.5);  // the splash left at once (not the phone); every ad loaded
        for (const Step& s : c.steps) {
            const std::string what = s.what;
            if (what == "return") {
                // A return is a pause and a resume sent back to back, with no frame between them.
                rig.engine.SendPause(true);
                rig.engine.SendPause(false);
            } else if (what == "interstitial") {
                rig.admob->DisplayInterstitialAd();
                rig.run(1.2);  // shown and closed: away and back
            } else if (what == "rewarded") {
                // This ad belongs to the other controller, so the row shows that the rule spans
                // both networks.
                rig.applovin->ShowRewardedAd(9);
                rig.run(1.2);
            } else if (what == "expire") {
                // With the held ad dropped, neither of the two returns that follow may raise the
                // cover, even though the first would normally arm it.
                rig.admob->appOpenAd = nullptr;
            }
            EXPECT_EQ(rig.admob->pauseScreen->activeSelf(), s.coverAfter) << c.name << ", after " << what;
            if (s.coverAfter) {
                // Raising the cover uses up the flag, so the app-open ad's own return cannot raise
                // it again at once.
                EXPECT_FALSE(rig.admob->canShowAppOpen);
                rig.run(2.1);  // the ad shows 2 s after the cover went up
                EXPECT_NE(rig.ads().shown(), nullptr) << c.name;
                break;
            }
        }
    }
}

// With the game's time stopped, the whole sequence must still finish: 2 s of cover, 1 s of ad and
// 2 s until the cover drops make 5 s, and the two runs below add up to 5.1 s.
TEST(FirstNetworkTest, TheCoverHoldsOnRealTimeAndTheBannersComeBack) {
    AdsRig rig({true, false, false, true});
    rig.adsOn();
    rig.setPref("DualBanner", 0);
    rig.engine.LoadScene("Hold");
    rig.run(1.5);
    rig.admob->DisplayBannerAd();
    rig.run(1.1);
    // The banner has to be up first, or the checks that it hides and comes back would prove
    // nothing.
    ASSERT_TRUE(rig.admob->bannerBarTc->activeSelf());
    rig.engine.clock().timeScale = 0;  // a screen that holds the game's time
    rig.admob->AppOpenMethod();
    // No frame has run since the call, so the cover must go up and the banner go down within the
    // call itself.
    EXPECT_TRUE(rig.admob->pauseScreen->activeSelf());
    EXPECT_FALSE(rig.admob->bannerBarTc->activeSelf());
    EXPECT_TRUE(rig.logged("Hiding bannerTC view."));
    rig.run(2.05);
    EXPECT_TRUE(rig.logged("Showing app open ad."));
    rig.run(1.0 + 2.05);  // closed after 1 s, the cover down 2 s later
    EXPECT_TRUE(rig.logged("App open ad full screen content closed."));
    EXPECT_FALSE(rig.admob->pauseScreen->activeSelf());
    EXPECT_TRUE(rig.admob->bannerBarTc->activeSelf());
}

// In the table only reward 1 with a HUD leaves experience, 3.75. The other rows check that nothing
// is awarded while the ad itself still shows, closes and is replaced.
TEST(FirstNetworkTest, TheRewardedInterstitialSpeedsUpOnlyWithTheHudAndEmptiesTheTrashOnlyWithTheHub) {
    struct Case {
        int no;
        bool hud;
        const char* experience;  // the speed-up's award, or "absent"
    };
    // Outside the store there is no hub, so reward 0 has no trash to empty.
    const Case cases[] = {
        {0, false, "absent"}, {1, false, "absent"}, {2, false, "absent"},
        {0, true, "absent"},  {1, true, "3.75"},    {2, true, "absent"},
    };
    for (const Case& c : cases) {
        AdsRig rig({true, false, false, true});
        rig.adsOn();
        rig.engine.LoadScene("Hold");
        const adstest::RewardTargets targets(rig.engine, c.hud, false);
        rig.run(1.5);
        // Stops the test here if no load was started, since there would be no ad to show below.
        ASSERT_TRUE(rig.logged("Loading the rewarded interstitial ad.")) << "posted to the main thread";
        rig.calls();
        rig.admob->ShowRewardedInterstitialAd(c.no);
        EXPECT_TRUE(has(rig.calls(), "first Show rewardedinter rig/rewardedinter")) << c.no;
        // Long enough for the ad to run its second and close; the reward is checked only after
        // that. The equal wait further down gives the replacement time to load.
        rig.run(1.2);
        EXPECT_EQ(adstest::RewardTargets::experience(), c.experience) << c.no << " " << c.hud;
        EXPECT_TRUE(rig.logged("Rewarded interstitial ad full screen content closed.")) << c.no;
        rig.run(1.2);
        EXPECT_TRUE(rig.admob->HasRewardedInterstitialAd()) << c.no << ": a new one loaded after the close";
    }
}

TEST(FirstNetworkTest, TestModeUsesTheNetworksTestIds) {
    AdsRig rig({true, false, false, true});
    // The scene is built by hand because the IDs and the test flag must be in place before the
    // controller starts up.
    rig.engine.RegisterScene("Test", [](Engine& e) {
        auto& a = e.CreateGameObject("admob").AddComponent<AdmobAdsContrtoller_Script>();
        a.isTestMode = true;
        // Only four of the six IDs are filled in. The top-centre and top-right banner IDs keep
        // their defaults and are still expected to hold the test ID, so test mode must set an ID
        // whether or not one was given.
        a.AppOpenId = a.InterstitialId = a.RewardedinterstitialId = a.BannerIdTL = "real";
    });
    rig.engine.LoadScene("Test");
    auto* a = AdmobAdsContrtoller_Script::instance.get();
    // The checks below go through this pointer, so a missing controller must end the test here.
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->AppOpenId, FirstNetwork::kTestAppOpenId);
    EXPECT_EQ(a->InterstitialId, FirstNetwork::kTestInterstitialId);
    EXPECT_EQ(a->RewardedinterstitialId, FirstNetwork::kTestRewardedInterstitialId);
    EXPECT_EQ(a->BannerIdTL, FirstNetwork::kTestBannerId);
    EXPECT_EQ(a->BannerIdTC, FirstNetwork::kTestBannerId);
    EXPECT_EQ(a->BannerIdTR, FirstNetwork::kTestBannerId);
}
