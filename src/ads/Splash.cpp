/*
 * Decides how the splash scene ends. Awake either starts the timed load directly or goes through
 * CheckForAppOpen, which starts the load, schedules itself again, or shows the ad. Once the ad is
 * called, the way on is the return from a pause or, failing that, AwayTimeout, and both end in
 * StartLoading.
 */
#include "ads/Splash.h"

#include "ads/AdmobAdsContrtoller_Script.h"
#include "core/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace eng;

void Splash::Awake() {
    PlayerPrefs::SetInt(PrefKeys::DailyrewardShown, 0);
    if (gameObject().engine().application().platform() == "Android") {
        CheckForAppOpen();
    } else {
        StartLoading(0.2f);
    }
}

void Splash::CheckForAppOpen() {
    if (!gameObject().engine().application().online() || PlayerPrefs::GetInt(PrefKeys::StartShowAds) != 1 ||
        PlayerPrefs::GetInt(PrefKeys::ShowAppOpen) != 1) {
        StartLoading(2);
        return;
    }
    // Without the first network's controller there is no ad to wait for, as with none loaded.
    AdmobAdsContrtoller_Script* admob = AdmobAdsContrtoller_Script::instance.get();
    if (!admob || !admob->appOpenAd) {
        // With checkTry 3 and checkDelay 5, checks run at about 0, 5 and 10 s; the third makes
        // checks 3, so the next scene loads 0.1 s later.
        checks += 1;
        if (checks < checkTry) {
            Invoke("CheckForAppOpen", checkDelay);
        } else {
            StartLoading(0.1f);
        }
        return;
    }
    admob->AppOpenMethod();
    appOpenCalled = true;
    StartCoroutine(AwayTimeout());
}

void Splash::OnApplicationPause(bool paused) {
    if (paused) {
        wentAway_ = true;
        return;
    }
    // A return to the foreground before the ad was called changes nothing here; the checks go on.
    if (appOpenCalled) StartLoading(1);
}

void Splash::StartLoading(float t) {
    if (loading_) return;  // one way out
    loading_ = true;
    StartCoroutine(Loading(t));
}

Routine Splash::Loading(float t) {
    co_await WaitForSeconds{t};
    Engine& e = gameObject().engine();
    e.LoadScene(e.activeSceneIndex() + 1);
}

Routine Splash::AwayTimeout() {
    co_await WaitForSecondsRealtime{kAwayWait};
    if (!wentAway_) StartLoading(1);
}

void Splash::Reflect(MethodTable& m) {
    m.add("CheckForAppOpen", &Splash::CheckForAppOpen);
    m.field("checkTry", &Splash::checkTry);
    m.field("checkDelay", &Splash::checkDelay);
    m.field("checks", &Splash::checks);
    m.field("appOpenCalled", &Splash::appOpenCalled);
}
