#pragma once
// A small engine with the ad controllers of the first scene, without the store: their scene
// objects are plain objects, the stand-in networks answer as scripted, the device is online.
// Scenes: "Hold" (the controllers, kept across loads), "Splash", "Next" (empty).

#include <algorithm>
#include <string>
#include <vector>

#include "ads/AdmobAdsContrtoller_Script.h"
#include "ads/ApplovinInitializer.h"
#include "ads/Splash.h"
#include "platform/ads/AdStandIns.h"
#include "platform/ads/Analytics.h"
#include "platform/ads/FirstNetwork.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefStore.h"

namespace adstest {

/// Whether the stand-in networks' calls include this one.
inline bool has(const std::vector<std::string>& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

struct AdsRigOptions {
    bool first = true;    // the first network's controller
    bool second = true;   // the second network's controller
    bool android = true;
    bool online = true;
};

struct AdsRig {
    eng::Engine engine;
    AdmobAdsContrtoller_Script* admob = nullptr;
    ApplovinInitializer* applovin = nullptr;

    explicit AdsRig(AdsRigOptions o = {}) {
        engine.makeCurrent();
        if (o.android) engine.application().setPlatform("Android");
        engine.application().setForceOffline(!o.online);
        engine.application().setForceOnline(o.online);
        engine.RegisterScene("Hold", [this, o](eng::Engine& e) {
            if (o.first) {
                auto& go = e.CreateGameObject("admob");
                admob = &go.AddComponent<AdmobAdsContrtoller_Script>();
                admob->AppOpenId = "rig/appopen";
                admob->InterstitialId = "rig/interstitial";
                admob->RewardedinterstitialId = "rig/rewardedinter";
                admob->BannerIdTL = "rig/tl";
                admob->BannerIdTC = "rig/tc";
                admob->BannerIdTR = "rig/tr";
                admob->pauseScreen = part(e, "pauseScreen", go);
                admob->bannerBarTl = part(e, "bannerBarTl", go);
                admob->bannerBarTr = part(e, "bannerBarTr", go);
                admob->bannerBarTc = part(e, "bannerBarTc", go);
                e.DontDestroyOnLoad(go);
            }
            if (o.second) {
                // Its creation step moves on to the splash after its first frame.
                auto& go = e.CreateGameObject("applovin");
                applovin = &go.AddComponent<ApplovinInitializer>();
                applovin->interstitialId = "rig/second-interstitial";
                applovin->rewardedId = "rig/second-rewarded";
                applovin->adIsLoadingScreen = part(e, "adIsLoadingScreen", go);
                applovin->notification = part(e, "notification", go);
            }
        });
        engine.RegisterScene("Splash", [](eng::Engine& e) { e.CreateGameObject("splash").AddComponent<Splash>(); });
        engine.RegisterScene("Next", [](eng::Engine&) {});
    }

    static eng::Ref<eng::GameObject> part(eng::Engine& e, const char* name, eng::GameObject& parent) {
        auto& go = e.CreateGameObject(name, &parent.transform());
        go.SetActive(false);
        return eng::Ref<eng::GameObject>(go);
    }

    eng::AdStandIns& ads() { return engine.system<eng::AdStandIns>(); }
    void setPref(const std::string& key, int v) { engine.prefs().SetInt(key, v); }
    /// Every advertising switch on, the first network first.
    void adsOn() {
        setPref("StartShowAds", 1);
        setPref("ShowAppOpen", 1);
        setPref("CanShowBanner", 1);
        setPref("HideInit", 0);
        setPref("AdsPriority", 0);
    }
    double now() const { return const_cast<eng::Engine&>(engine).clock().unscaledTime; }
    void run(double seconds) {
        const double until = now() + seconds - 1e-9;
        while (now() < until) engine.Step();
    }
    /// The recorded calls of the stand-ins as "NET CALL ARGS", since the last look.
    std::vector<std::string> calls() {
        std::vector<std::string> out;
        for (const auto& c : ads().takeCalls()) out.push_back(c.net + " " + c.call + (c.args.empty() ? "" : " " + c.args));
        return out;
    }
    bool logged(const std::string& line) const {
        for (const auto& l : const_cast<eng::Engine&>(engine).log().all())
            if (l.text == line) return true;
        return false;
    }
};

}  // namespace adstest
