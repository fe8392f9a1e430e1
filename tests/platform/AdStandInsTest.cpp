// The stand-ins for the phone's ad networks and services: what a load returns and when, what a
// shown ad sends the app and in which order, one initialisation per run, expiry, the services'
// dependency check, and the record of calls.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdStandIns.h"
#include "platform/ads/AppServices.h"
#include "platform/ads/FirstNetwork.h"
#include "platform/ads/SecondNetwork.h"
#include "platform/core/Engine.h"

using namespace eng;

namespace {

/// Writes down the application notifications it gets.
class AppWatcher : public Component {
    ENGINE_CLASS(AppWatcher)
public:
    // Borrowed, and used without a null check, so it has to be set before the first notification
    // arrives. Rig does so in the same statement that adds the component.
    std::vector<std::string>* out = nullptr;
    void OnApplicationFocus(bool f) override { out->push_back(f ? "focus" : "focus lost"); }
    void OnApplicationPause(bool p) override { out->push_back(p ? "pause" : "resume"); }
};

// Each case builds its own Rig, so scripted answers, loaded ads and recorded calls don't carry
// over. The watcher and the tests' ad callbacks write to the same seen list, which is what makes
// the order between app notifications and ad events visible.
struct Rig {
    Engine e;
    std::vector<std::string> seen;
    Rig() {
        e.makeCurrent();
        e.CreateGameObject("watcher").AddComponent<AppWatcher>().out = &seen;
    }
    AdStandIns& ads() { return e.system<AdStandIns>(); }
    // Turns seconds into whole steps at 60 a second. Adding 0.5 rounds to the nearest, so a
    // product that falls just under a whole number doesn't lose a step: run(0.95) makes 57 steps.
    void run(double s) {
        for (int i = 0; i < int(s * 60 + 0.5); ++i) e.Step();
    }
};

}  // namespace

TEST(AdStandInsTest, ALoadAnswersAfterItsDelayAsItWasScriptedWhenAskedFor) {
    struct Case {
        AdNet net;
        AdStandIns::Fill fill;
        float delay;
        const char* answer;  // "ad", "error", "neither" (first); "loaded", "failed" (second); "" none
    };
    using F = AdStandIns::Fill;
    const Case cases[] = {
        {AdNet::First, F::Fill, 1, "ad"},        {AdNet::First, F::Fail, 1, "error No fill."},
        {AdNet::First, F::None, 1, "neither"},   {AdNet::First, F::Fill, 3, "ad"},
        {AdNet::Second, F::Fill, 1, "loaded"},   {AdNet::Second, F::Fail, 1, "failed No fill"},
        {AdNet::Second, F::None, 1, ""},         {AdNet::Second, F::Fill, 0.5f, "loaded"},
    };
    for (const Case& c : cases) {
        Rig rig;
        // Fill and delay are set before the load because a load keeps the script it was started
        // under.
        rig.ads().setFill(c.net, AdKind::Interstitial, c.fill);
        rig.ads().setLoadDelay(c.net, c.delay);
        std::string answer;
        auto& second = rig.ads().second();
        // The second network answers through events, the first through the callback passed to
        // Load. Both write to answer, so one table serves the two. With no fill scripted for the
        // second network neither event comes and answer stays empty.
        second.interstitial.loaded.subscribe(nullptr, [&](std::string, SecondNetwork::AdInfo) { answer = "loaded"; });
        second.interstitial.loadFailed.subscribe(nullptr, [&](std::string, SecondNetwork::ErrorInfo e) {
            answer = "failed " + e.message;
        });
        if (c.net == AdNet::First) {
            // The first network's callback comes even when there is neither an ad nor an error, so
            // the two have to be tested separately; a null ad alone doesn't mean there is an error
            // to read.
            rig.ads().first().Load(AdKind::Interstitial, "u", {}, [&](std::shared_ptr<FullScreenAd> ad, auto error) {
                answer = ad ? "ad" : error ? "error " + error->message : "neither";
            });
        } else {
            second.LoadInterstitial("u");
        }
        // Scripting the network afterwards changes only later loads.
        rig.ads().setFill(c.net, AdKind::Interstitial, c.fill == F::Fill ? F::Fail : F::Fill);
        // Brackets the delay from both sides. For a delay of 1 the first run makes 57 steps (0.95
        // s) and must see nothing; six more reach 1.05 s, by when the answer must be there.
        rig.run(c.delay - 0.05);
        EXPECT_EQ(answer, "") << int(c.net) << " " << int(c.fill);
        rig.run(0.1);
        EXPECT_EQ(answer, c.answer) << int(c.net) << " " << int(c.fill);
    }
}

TEST(AdStandInsTest, AShownAdTakesTheAppAwayAndBackInTheOrderSet) {
    struct Case {
        const char* name;
        AdKind kind;
        std::function<void(AdStandIns&)> script;
        std::vector<std::string> seen;
    };
    // Leaves the defaults in place: the app pauses, the reward is granted, and the ad's closing
    // events come before the app resumes.
    auto none = [](AdStandIns&) {};
    const Case cases[] = {
        {"closed first", AdKind::Rewarded, none,
         {"focus lost", "pause", "displayed", "reward", "hidden", "resume", "focus"}},
        {"resume first", AdKind::Rewarded, [](AdStandIns& a) { a.setOrder(AdStandIns::CloseOrder::ResumeFirst); },
         {"focus lost", "pause", "displayed", "resume", "focus", "reward", "hidden"}},
        {"withheld", AdKind::Rewarded, [](AdStandIns& a) { a.setGrantReward(false); },
         {"focus lost", "pause", "displayed", "hidden", "resume", "focus"}},
        {"no pause", AdKind::Rewarded, [](AdStandIns& a) { a.setNoPause(AdNet::Second, AdKind::Rewarded, true); },
         {"displayed", "reward", "hidden"}},
        {"fails to open", AdKind::Rewarded, [](AdStandIns& a) { a.setShowFails(AdNet::Second, AdKind::Rewarded, true); },
         {"display failed"}},
        {"an interstitial pays nothing", AdKind::Interstitial, none,
         {"focus lost", "pause", "displayed", "hidden", "resume", "focus"}},
    };
    for (const Case& c : cases) {
        Rig rig;
        // Scripted before the ad is loaded and shown, so the whole run follows the case.
        c.script(rig.ads());
        auto& net = rig.ads().second();
        // The rewarded events are used through their interstitial base, so the three subscriptions
        // below serve both kinds of ad.
        SecondNetwork::InterstitialEvents& ev =
            c.kind == AdKind::Rewarded ? static_cast<SecondNetwork::InterstitialEvents&>(net.rewarded) : net.interstitial;
        ev.displayed.subscribe(nullptr, [&](std::string, SecondNetwork::AdInfo) { rig.seen.push_back("displayed"); });
        ev.displayFailed.subscribe(nullptr, [&](std::string, SecondNetwork::ErrorInfo, SecondNetwork::AdInfo) {
            rig.seen.push_back("display failed");
        });
        ev.hidden.subscribe(nullptr, [&](std::string, SecondNetwork::AdInfo) { rig.seen.push_back("hidden"); });
        // Subscribed for the interstitial case as well, so a reward paid there by mistake would
        // appear in seen and fail the comparison.
        net.rewarded.rewardReceived.subscribe(nullptr, [&](std::string, SecondNetwork::Reward, SecondNetwork::AdInfo) {
            rig.seen.push_back("reward");
        });
        if (c.kind == AdKind::Rewarded) net.LoadRewardedAd("u");
        else net.LoadInterstitial("u");
        // No delay is scripted here, so the default one has to be over within 1.1 s.
        rig.run(1.1);
        ASSERT_TRUE(c.kind == AdKind::Rewarded ? net.IsRewardedAdReady("u") : net.IsInterstitialReady("u")) << c.name;
        if (c.kind == AdKind::Rewarded) net.ShowRewardedAd("u");
        else net.ShowInterstitial("u");
        rig.run(0.5);
        // The right side is true when the case expects the ad to open. Only "fails to open" has a
        // single entry and gives false, so there shown() must be null; in the other cases it must
        // not be null halfway through the ad.
        EXPECT_NE(rig.ads().shown() == nullptr, c.seen.size() > 1 && c.seen[0] != "display failed") << c.name;
        rig.run(0.6);  // up for a second
        EXPECT_EQ(rig.seen, c.seen) << c.name;
        EXPECT_EQ(rig.ads().shown(), nullptr) << c.name;
        // Holds for the ad that failed to open too: the attempt uses it up, and another load is
        // needed.
        EXPECT_FALSE(net.IsRewardedAdReady("u") || net.IsInterstitialReady("u")) << c.name << ": a shown ad is used up";
    }
}

TEST(AdStandInsTest, TheSecondNetworkInitialisesOncePerRunOrNever) {
    // The empty optional stands for an initialisation that never completes. Zero is a different
    // case: it does complete and fires the event.
    for (std::optional<float> t : {std::optional<float>(0.f), std::optional<float>(2.f), std::optional<float>()}) {
        Rig rig;
        rig.ads().setInitTime(AdNet::Second, t);
        int fired = 0;
        auto& net = rig.ads().second();
        net.sdkInitialized.subscribe(nullptr, [&] { ++fired; });
        // The second call comes while the first is still pending, and must not queue another
        // event.
        net.InitializeSdk();
        net.InitializeSdk();
        // Runs just past the scripted time, or 5 s when no event is expected at all.
        rig.run(t ? *t + 0.1 : 5);
        EXPECT_EQ(fired, t ? 1 : 0);
        EXPECT_EQ(net.IsInitialized(), bool(t));
        // Now the network has either finished or is never going to. Three seconds exceed the
        // longest scripted time of 2, so a restarted initialisation would have fired by the check.
        net.InitializeSdk();
        rig.run(3);
        EXPECT_EQ(fired, t ? 1 : 0) << "once per run";
    }
}

TEST(AdStandInsTest, AnExpiredAdCannotBeShownAndALaterOneCan) {
    Rig rig;
    // Shared ownership keeps the ad alive after the load callback returns. Each later load
    // replaces it.
    std::shared_ptr<FullScreenAd> held;
    auto load = [&] {
        rig.ads().first().Load(AdKind::AppOpen, "u", {}, [&](std::shared_ptr<FullScreenAd> ad, auto) { held = ad; });
        rig.run(1.1);
    };
    load();
    ASSERT_TRUE(held && held->CanShowAd());
    // Expiry reaches the ad that is already loaded: the object in held changes its answer without
    // a new load.
    rig.ads().expire(AdNet::First, AdKind::AppOpen);
    EXPECT_FALSE(held->CanShowAd());
    std::string failed;
    // Belongs to this one ad object, so the ad loaded later doesn't report here.
    held->failedToOpen.subscribe(nullptr, [&](FullScreenAd::AdError e) { failed = e.message; });
    held->Show();
    rig.run(0.1);
    EXPECT_FALSE(failed.empty());
    EXPECT_TRUE(rig.seen.empty()) << "an ad that cannot open never takes the app away";
    // Expiring the first ad doesn't script the network: the next load brings an ad that can be
    // shown.
    load();
    EXPECT_TRUE(held->CanShowAd());
    // The pointer in held stays valid after this; only the ad's readiness ends.
    held->Destroy();
    EXPECT_FALSE(held->CanShowAd());
}

TEST(AdStandInsTest, TheServicesCheckAnswersOnTheNextUpdateWithTheStatusSet) {
    for (int status : {0, 3}) {
        Rig rig;
        rig.ads().setDepsStatus(status);
        // An optional tells "not called yet" from a call with status 0, which a plain int could
        // not.
        std::optional<int> got;
        rig.ads().services().CheckAndFixDependencies([&](int s) { got = s; });
        EXPECT_FALSE(got) << "it continues later, on the main thread";
        rig.e.Step();
        EXPECT_EQ(got, status);
    }
    // A known status has a word; an unknown one falls back to its number instead of an empty text.
    EXPECT_EQ(AppServices::StatusName(0), "available");
    EXPECT_EQ(AppServices::StatusName(42), "status 42");
}

TEST(AdStandInsTest, EveryCallIsRecordedWithItsTime) {
    Rig rig;
    // Moves the clock off zero, so the recorded times show that they are read from it.
    rig.run(0.5);
    auto& second = rig.ads().second();
    second.SetSdkKey("k");
    second.LoadRewardedAd("r");
    rig.run(1.5);
    second.IsRewardedAdReady("r");
    auto banner = rig.ads().first().CreateBanner("b", BannerView::Size::Standard, BannerView::Position::TopLeft);
    banner->LoadAd({});
    // Hands over the record and empties it, as the second takeCalls below confirms. The five calls
    // are the key, the rewarded load, the readiness query, the banner's creation and its load.
    const auto calls = rig.ads().takeCalls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].call, "SetSdkKey");
    EXPECT_NEAR(calls[0].time, 0.5, 1e-6);
    // Queries are recorded with their result. It is 1 because the rewarded ad, asked for at 0.5 s,
    // has been loaded by 2.0 s.
    EXPECT_EQ(calls[2].call + " " + calls[2].args, "IsRewardedAdReady r = 1");
    EXPECT_NEAR(calls[2].time, 2.0, 1e-6);
    EXPECT_EQ(calls[3].net + " " + calls[3].call + " " + calls[3].args, "first CreateBanner b topleft");
    EXPECT_TRUE(rig.ads().takeCalls().empty());
    // The banner appears once its load is done, with no separate call to show it.
    rig.run(1.1);
    EXPECT_TRUE(banner->visible());
    banner->Hide();
    EXPECT_FALSE(banner->visible());
}
