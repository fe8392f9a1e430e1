// The splash's way to the next scene: when it leaves, by platform, switches, network and what
// the app-open ad does, and when the cover the ad raises comes down.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "support/AdsRig.h"

using namespace eng;
using adstest::AdsRig;
using adstest::AdsRigOptions;

namespace {

constexpr double kFrame = 1.0 / 60.0;
// Times are counted from the splash's load and cannot be negative, so -1 cannot be mistaken for
// one.
constexpr double kNever = -1;

// Each field keeps the first time its event was seen, or kNever if it did not come within the 20 s
// followed.
struct Timeline {
    double nextScene = kNever;  // unscaled seconds from the splash's load
    double coverUp = kNever;
    double coverDown = kNever;
};

// Loads the splash once the first network's ad has had time to load, and follows it for 20 s.
Timeline followSplash(AdsRig& rig, double beforeSplash, const std::function<void(AdsRig&)>& atSplash) {
    // The controllers start in this scene, so beforeSplash is the head start an ad gets to load
    // before the splash asks for it.
    rig.engine.LoadScene("Hold");
    rig.run(beforeSplash);
    atSplash(rig);
    rig.engine.LoadScene("Splash");
    const double t0 = rig.now();
    Timeline t;
    for (int i = 0; i < 20 * 60; ++i) {
        rig.engine.Step();
        const double at = rig.now() - t0;
        // Rigs without the first network have no such controller, and without it there is no cover
        // to look at.
        const bool cover = rig.admob && rig.admob->pauseScreen->activeSelf();
        if (cover && t.coverUp == kNever) t.coverUp = at;
        // The cover counts as down only after it has been up; otherwise the very first frame
        // without one would be taken for its end.
        if (!cover && t.coverUp != kNever && t.coverDown == kNever) t.coverDown = at;
        if (rig.engine.activeSceneName() == "Next" && t.nextScene == kNever) t.nextScene = at;
    }
    return t;
}

}  // namespace

TEST(SplashTest, TheNextSceneComesWhenTheAppOpenAdIsDoneOrCannotCome) {
    struct Case {
        const char* name;
        AdsRigOptions rig;
        bool adsOn;
        std::function<void(AdsRig&)> script;  // before the controller starts
        double beforeSplash;                  // seconds the ad may load before the splash
        std::function<void(AdsRig&)> atSplash;
        double nextScene;
        double coverDown;  // kNever: no cover at all
    };
    const AdsRigOptions phone{true, false, true, true};
    const AdsRigOptions desktop{true, false, false, true};
    const AdsRigOptions offline{true, false, true, false};
    const AdsRigOptions noController{false, false, true, true};
    auto none = [](AdsRig&) {};
    auto expire = [](AdsRig& r) { r.ads().expire(AdNet::First, AdKind::AppOpen); };
    // An ad shown at 2 s and held for 3 s closes at 5 s; the next scene follows 1 s after the
    // return, at 6 s, and the cover falls 2 s after the close, at 7 s. With a 7 s load the ad
    // shows at 12 s for one second, which gives 14 s and 15 s.
    const Case cases[] = {
        {"not on the phone", desktop, true, none, 1.5, none, 0.2, kNever},
        {"advertising off", phone, false, none, 1.5, none, 2.0, kNever},
        {"offline", offline, true, none, 1.5, none, 2.0, kNever},
        {"never loaded", phone, true, [](AdsRig& r) { r.ads().setFill(AdNet::First, AdKind::AppOpen, AdStandIns::Fill::None); },
         1.5, none, 10.1, kNever},
        {"every load fails", phone, true,
         [](AdsRig& r) { r.ads().setFill(AdNet::First, AdKind::AppOpen, AdStandIns::Fill::Fail); }, 1.5, none, 10.1,
         kNever},
        {"no first network controller", noController, true, none, 1.5, none, 10.1, kNever},
        {"loaded, shown at 2 s for 3 s", phone, true, [](AdsRig& r) { r.ads().setHold(3); }, 1.5, none, 6.0, 7.0},
        {"loaded, expired before it shows", phone, true, none, 1.5, expire, 8.0, 4.0},
        {"fails to open", phone, true,
         [](AdsRig& r) { r.ads().setShowFails(AdNet::First, AdKind::AppOpen, true); }, 1.5, none, 8.0, 4.0},
        {"opens without sending the app away", phone, true,
         [](AdsRig& r) {
             // The cover still falls 2 s after the ad closes, at 7 s. No return to the app is
             // reported, though, so the scene changes at 8 s, as it does when the ad fails to
             // open.
             r.ads().setNoPause(AdNet::First, AdKind::AppOpen, true);
             r.ads().setHold(3);
         },
         1.5, none, 8.0, 7.0},
        {"loaded only for the third check", phone, true, [](AdsRig& r) { r.ads().setLoadDelay(AdNet::First, 7); }, 0,
         none, 14.0, 15.0},
    };
    for (const Case& c : cases) {
        AdsRig rig(c.rig);
        if (c.adsOn) rig.adsOn();
        // The script has to run before the first scene loads, because the controller may ask for
        // its ad as soon as it starts.
        c.script(rig);
        const Timeline t = followSplash(rig, c.beforeSplash, c.atSplash);
        // Events are sampled once a frame, so a time may be off by a frame; 1.5 frames is 0.025 s.
        EXPECT_NEAR(t.nextScene, c.nextScene, 1.5 * kFrame) << c.name;
        if (c.coverDown == kNever) {
            // Checks coverUp, not coverDown: a cover that went up and stayed would leave coverDown
            // at kNever as well.
            EXPECT_EQ(t.coverUp, kNever) << c.name;
        } else {
            EXPECT_NEAR(t.coverDown, c.coverDown, 1.5 * kFrame) << c.name;
        }
    }
}

TEST(SplashTest, AReturnToTheAppBeforeTheAdWasAskedForDoesNothing) {
    AdsRig rig({true, false, true, true});
    rig.adsOn();
    rig.ads().setFill(AdNet::First, AdKind::AppOpen, AdStandIns::Fill::None);
    rig.engine.LoadScene("Hold");
    rig.run(0.5);
    rig.engine.LoadScene("Splash");
    rig.run(1);
    // A pause and resume is what closing a full-screen ad looks like. It comes at 1 s, before the
    // first ad would show at 2 s. Had it counted, the next scene would have come a second later,
    // well inside the 3 s that follow.
    rig.engine.SendPause(true);
    rig.engine.SendPause(false);
    rig.run(3);
    EXPECT_EQ(rig.engine.activeSceneName(), "Splash");
    // The fallback of -1 tells a key that was never written from one holding 0.
    EXPECT_EQ(rig.engine.prefs().get("DailyrewardShown").value_or(-1), PrefValue(0));
}
