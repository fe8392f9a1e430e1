/*
 * Loads full-screen ads ahead of need, shows them when the switches allow, and drives three banner
 * slots through helpers that take a corner. Start initialises the network, and its callback sets
 * isInitialize, which the dual and single banner loads require, then requests the first ads.
 * App-open and rewarded interstitial ads get handlers on arrival that request a successor once
 * they end; the interstitial gets none and is reloaded when a show finds it not ready. Showing any
 * full-screen ad clears canShowAppOpen, so coming back from it doesn't raise the app-open ad.
 * Network callbacks hold a Ref to the controller and test it before use.
 */
#include "ads/AdmobAdsContrtoller_Script.h"

#include "ads/ApplovinInitializer.h"
#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "hud/UIManager.h"
#include "platform/ads/FirstNetwork.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace eng;

namespace {

/// The fixed targeting keyword of the rewarded interstitial's request.
constexpr const char* kRequestKeyword = "store-game";

int pref(std::string_view key) { return PlayerPrefs::GetInt(key); }
bool adsOn() { return pref(PrefKeys::StartShowAds) == 1; }
// Whenever this is true singleBanner is true as well, so callers must test this one first or the
// dual layout would never be chosen.
bool dualBanners() { return adsOn() && pref(PrefKeys::DualBanner) == 1 && pref(PrefKeys::CanShowBanner) == 1; }
bool singleBanner() { return adsOn() && pref(PrefKeys::CanShowBanner) == 1; }

void show(const Ref<GameObject>& o, bool on) {
    // An object that isn't set is skipped, so a scene may do without a cover or a bar.
    if (o) o->SetActive(on);
}

// Gives an empty text when there is no error, as when a load answers with neither an ad nor an
// error.
std::string errorText(const std::optional<FullScreenAd::AdError>& e) { return e ? e->message : std::string(); }

// A full-screen load's answer, its line written: whether an ad came. failed and loaded name the
// ad in the two lines ("app open ad", "App open ad").
bool adLoaded(const std::shared_ptr<FullScreenAd>& ad, const std::optional<FullScreenAd::AdError>& error,
              const char* failed, const char* loaded) {
    // An ad that comes together with an error counts as failed too. Past this test ad is not null,
    // which the line below and the callers rely on.
    if (!ad || error) {
        Log::Error(std::string(failed) + " failed to load an ad with error : " + errorText(error));
        return false;
    }
    Log::Info(std::string(loaded) + " loaded with response : " + ad->ResponseInfoText());
    return true;
}

// Null while no such controller exists, so callers test the result.
ApplovinInitializer* secondNetwork() { return ApplovinInitializer::instance.get(); }

}  // namespace

void AdmobAdsContrtoller_Script::Awake() {
    instance = this;
    // Test mode overwrites the ids, and the three banners share one test id. This must happen
    // before the first load, since the ids are read when a request is made.
    if (isTestMode) {
        InterstitialId = FirstNetwork::kTestInterstitialId;
        RewardedinterstitialId = FirstNetwork::kTestRewardedInterstitialId;
        AppOpenId = FirstNetwork::kTestAppOpenId;
        BannerIdTL = BannerIdTC = BannerIdTR = FirstNetwork::kTestBannerId;
    }
}

void AdmobAdsContrtoller_Script::Start() {
    // The answer may come after this component is gone; the Ref then tests false and the callback
    // does nothing.
    Ref<AdmobAdsContrtoller_Script> self(this);
    FirstNetwork::get().Initialize([self] {
        if (!self) return;
        Log::Info("Admob Network Initialized !!");
        self->isInitialize = true;
        self->LoadAppOpenAd();
        self->LoadInterstitialAd();
        self->LoadRewardedInterstitialAd();
    });
}

// Acts on the return only. The flag starts false, so the first return just sets it and a later one
// may raise the ad. After an ad has been shown the same happens again: one return arms, the next
// may show.
void AdmobAdsContrtoller_Script::OnApplicationPause(bool paused) {
    if (paused) return;
    // The return from a full-screen ad of ours only re-arms the app-open ad for the next one.
    if (canShowAppOpen && Engine::current().application().online() && appOpenAd && adsOn() &&
        pref(PrefKeys::ShowAppOpen) == 1) {
        AppOpenMethod();
    } else {
        // Also reached when offline, without a loaded ad or with a switch off; the flag is then
        // set for a later return that meets the conditions.
        canShowAppOpen = true;
    }
}

// Banners ----------------------------------------------------------------------------------------

void AdmobAdsContrtoller_Script::DisplayBannerAd() {
    if (dualBanners()) {
        Admob_LoadDualBanner();
    } else if (singleBanner()) {
        Admob_LoadSingleBanner();
    }
}

void AdmobAdsContrtoller_Script::Admob_LoadDualBanner() {
    // Before the network is ready the request is dropped, not queued, so the caller has to ask
    // again later.
    if (!isInitialize) {
        Log::Info("Admob IS NOT Initialized !!");
        return;
    }
    LoadAdBannerTL();
    LoadAdBannerTR();
    Log::Info("Showing Dual Banner");
}

void AdmobAdsContrtoller_Script::Admob_LoadSingleBanner() {
    if (!isInitialize) {
        Log::Info("Admob IS NOT Initialized !!");
        return;
    }
    LoadAdBannerTC();
    Log::Info("Showing Single Banner");
}

// Hides all three whichever layout is in use, since a slot without a view is skipped. The views
// are kept, so DisablePauseScreen can bring them back without a new load.
void AdmobAdsContrtoller_Script::Admob_HideBanners() {
    HideAdBannerTL();
    HideAdBannerTR();
    HideAdBannerTC();
}

namespace {
// Takes the number of a Corner, so it depends on the enum's order: TL is 0, TR is 1 and TC is 2.
const char* cornerName(int c) { return c == 0 ? "TL" : c == 1 ? "TR" : "TC"; }
}  // namespace

// Returns the slot itself, not a copy, so that createBanner and destroyBanner can assign through
// it.
std::shared_ptr<BannerView>& AdmobAdsContrtoller_Script::view(Corner c) {
    return c == Corner::TL ? _bannerViewTL : c == Corner::TR ? _bannerViewTR : _bannerViewTC;
}

void AdmobAdsContrtoller_Script::loadBanner(Corner c) {
    // The view is made on first use; later calls keep it and request another ad into it.
    if (!view(c)) createBanner(c);
    Log::Info(std::string("Loading banner") + cornerName(int(c)) + " ad.");
    view(c)->LoadAd({});
    // The bars follow the request at once, without waiting for its answer. A corner turns the
    // centre bar off but leaves the other corner alone, so TL followed by TR ends with both corner
    // bars on; the centre turns both corners off.
    switch (c) {
        case Corner::TL:
            show(bannerBarTc, false);
            show(bannerBarTl, true);
            break;
        case Corner::TR:
            show(bannerBarTc, false);
            show(bannerBarTr, true);
            break;
        case Corner::TC:
            show(bannerBarTc, true);
            show(bannerBarTr, false);
            show(bannerBarTl, false);
            break;
    }
}

void AdmobAdsContrtoller_Script::createBanner(Corner c) {
    Log::Info(std::string("Creating banner") + cornerName(int(c)) + " view");
    // Matters when a CreateBannerView method is called directly while a view exists; loadBanner
    // gets here only with an empty slot.
    if (view(c)) destroyBanner(c);
    const std::string& id = c == Corner::TL ? BannerIdTL : c == Corner::TR ? BannerIdTR : BannerIdTC;
    const auto position = c == Corner::TL   ? BannerView::Position::TopLeft
                          : c == Corner::TR ? BannerView::Position::TopRight
                                            : BannerView::Position::Top;
    view(c) = FirstNetwork::get().CreateBanner(id, BannerView::Size::Standard, position);
}

void AdmobAdsContrtoller_Script::destroyBanner(Corner c) {
    if (!view(c)) return;
    Log::Info(std::string("Destroying banner") + cornerName(int(c)) + " view.");
    // Destroy is called before the pointer is dropped, and the emptied slot makes the next
    // loadBanner build a new view. The bar is left as it is.
    view(c)->Destroy();
    view(c) = nullptr;
}

// Without a view the bar isn't touched either, so bar and banner change together.
void AdmobAdsContrtoller_Script::hideBanner(Corner c) {
    if (!view(c)) return;
    Log::Info(std::string("Hiding banner") + cornerName(int(c)) + " view.");
    view(c)->Hide();
    show(c == Corner::TL ? bannerBarTl : c == Corner::TR ? bannerBarTr : bannerBarTc, false);
}

// Brings back a view that already exists and requests nothing; a corner that was never loaded
// stays empty.
void AdmobAdsContrtoller_Script::showBanner(Corner c) {
    if (!view(c)) return;
    view(c)->Show();
    show(c == Corner::TL ? bannerBarTl : c == Corner::TR ? bannerBarTr : bannerBarTc, true);
}

// Reflect registers these one-line forms by name, so renaming one means changing its string there
// too.
void AdmobAdsContrtoller_Script::LoadAdBannerTL() { loadBanner(Corner::TL); }
void AdmobAdsContrtoller_Script::CreateBannerViewTL() { createBanner(Corner::TL); }
void AdmobAdsContrtoller_Script::DestroyBannerViewTL() { destroyBanner(Corner::TL); }
void AdmobAdsContrtoller_Script::HideAdBannerTL() { hideBanner(Corner::TL); }
void AdmobAdsContrtoller_Script::ShowTL() { showBanner(Corner::TL); }
void AdmobAdsContrtoller_Script::LoadAdBannerTR() { loadBanner(Corner::TR); }
void AdmobAdsContrtoller_Script::CreateBannerViewTR() { createBanner(Corner::TR); }
void AdmobAdsContrtoller_Script::DestroyBannerViewTR() { destroyBanner(Corner::TR); }
void AdmobAdsContrtoller_Script::HideAdBannerTR() { hideBanner(Corner::TR); }
void AdmobAdsContrtoller_Script::ShowTR() { showBanner(Corner::TR); }
void AdmobAdsContrtoller_Script::LoadAdBannerTC() { loadBanner(Corner::TC); }
void AdmobAdsContrtoller_Script::CreateBannerViewTC() { createBanner(Corner::TC); }
void AdmobAdsContrtoller_Script::DestroyBannerViewTC() { destroyBanner(Corner::TC); }
void AdmobAdsContrtoller_Script::HideAdBannerTC() { hideBanner(Corner::TC); }
void AdmobAdsContrtoller_Script::ShowTC() { showBanner(Corner::TC); }

// App-open ad ------------------------------------------------------------------------------------

void AdmobAdsContrtoller_Script::LoadAppOpenAd() {
    // The old ad goes before the online test, so a call made offline ends with no ad held and
    // OnApplicationPause will not try to show one.
    if (appOpenAd) {
        appOpenAd->Destroy();
        appOpenAd = nullptr;
    }
    if (!Engine::current().application().online()) return;
    Log::Info("Loading the app open ad.");
    Ref<AdmobAdsContrtoller_Script> self(this);
    FirstNetwork::get().Load(AdKind::AppOpen, AppOpenId, {}, [self](std::shared_ptr<FullScreenAd> ad, auto error) {
        if (!self || !adLoaded(ad, error, "app open ad", "App open ad")) return;
        self->appOpenAd = ad;
        // The handlers must be attached before the ad is shown, because its closed and failed
        // events are what take the cover down and load the next ad.
        self->RegisterEventHandlers(ad, true);
    });
}

void AdmobAdsContrtoller_Script::ShowAppOpenAd() {
    if (!appOpenAd || !appOpenAd->CanShowAd()) {
        Log::Error("App open ad is not ready yet.");
        // Nothing else would take the cover down or bring a new ad: end as a failed show does.
        appOpenEnded();
        return;
    }
    Log::Info("Showing app open ad.");
    appOpenAd->Show();
    // Cleared again although AppOpenMethod did so: a return to the app during the 2 s wait may
    // have set it, and this method can also be called directly.
    canShowAppOpen = false;
}

void AdmobAdsContrtoller_Script::AppOpenMethod() {
    show(pauseScreen, true);
    Admob_HideBanners();
    // Real time: a screen that holds the game's time still cannot keep the cover up.
    InvokeRealtime("ShowAppOpenAd", 2);
    // Cleared here already, not just at the show, so a return during the wait only re-arms the
    // flag instead of scheduling a second show.
    canShowAppOpen = false;
}

void AdmobAdsContrtoller_Script::appOpenEnded() {
    // The method is found by its name, so the string must match the one in Reflect. The cover's 2
    // s and the next load run side by side.
    InvokeRealtime("DisablePauseScreen", 2);
    LoadAppOpenAd();
}

void AdmobAdsContrtoller_Script::DisablePauseScreen() {
    show(pauseScreen, false);
    // The switches are read afresh, so one changed while the ad was up takes effect here. Banners
    // are only shown again, not loaded.
    if (dualBanners()) {
        ShowTR();
        ShowTL();
    } else if (singleBanner()) {
        ShowTC();
    }
}

// The appOpen flag selects both the name used in the log lines and what follows the end of the ad.
// The handlers outlive this call, so they copy the name and the flag.
void AdmobAdsContrtoller_Script::RegisterEventHandlers(const std::shared_ptr<FullScreenAd>& ad, bool appOpen) {
    const std::string what = appOpen ? "App open ad" : "Rewarded interstitial ad";
    ad->paid.subscribe(this, [what](FullScreenAd::AdValue v) {
        Log::Info(what + " paid " + std::to_string(v.value) + " " + v.currencyCode + ".");
    });
    ad->impressionRecorded.subscribe(this, [what] { Log::Info(what + " recorded an impression."); });
    ad->clicked.subscribe(this, [what] { Log::Info(what + " was clicked."); });
    ad->opened.subscribe(this, [what] { Log::Info(what + " full screen content opened."); });
    // Closed or failed to open, the ad is done with: the next one of its kind is loaded.
    auto ended = [this, appOpen] {
        if (appOpen) {
            appOpenEnded();
        } else {
            LoadRewardedInterstitialAd();
        }
    };
    ad->closed.subscribe(this, [what, ended] {
        Log::Info(what + " full screen content closed.");
        ended();
    });
    ad->failedToOpen.subscribe(this, [what, ended](FullScreenAd::AdError e) {
        Log::Error(what + " failed to open full screen content with error : " + e.message);
        ended();
    });
}

// Interstitial -----------------------------------------------------------------------------------

void AdmobAdsContrtoller_Script::LoadInterstitialAd() {
    // The held ad is given up before the request, so until the answer comes, or if it fails, there
    // is no interstitial and showInterstitialIfReady returns false.
    if (_interstitialAd) {
        _interstitialAd->Destroy();
        _interstitialAd = nullptr;
    }
    Log::Info("Loading the interstitial ad.");
    Ref<AdmobAdsContrtoller_Script> self(this);
    FirstNetwork::get().Load(AdKind::Interstitial, InterstitialId, {},
                             [self](std::shared_ptr<FullScreenAd> ad, auto error) {
                                 if (!self || !adLoaded(ad, error, "interstitial ad", "Interstitial ad")) return;
                                 self->_interstitialAd = ad;
                             });
}

void AdmobAdsContrtoller_Script::DisplayInterstitialAd() {
    // Any value of HideInit other than 0 blocks the interstitial, whichever network would have
    // served it.
    if (!adsOn() || pref(PrefKeys::HideInit) != 0) return;
    const int priority = pref(PrefKeys::AdsPriority);
    // With priority 0 this network goes first. If it has nothing ready, the second network is
    // asked for this moment and a load is started here for the next one.
    if (priority == 0) {
        if (!showInterstitialIfReady()) {
            if (ApplovinInitializer* second = secondNetwork()) second->ShowMaxInterstitial();
            LoadInterstitialAd();
        }
    } else if (priority == 1) {
        // Without the second network's controller its interstitial is simply not ready.
        if (ApplovinInitializer* second = secondNetwork()) {
            second->ShowMaxInterFirst();
        } else {
            ShowAdmobInterSecond();
        }
    }
}

// The pointer is kept after a show, so the next call puts CanShowAd to the same ad; a false answer
// is what leads the callers to load a new one.
bool AdmobAdsContrtoller_Script::showInterstitialIfReady() {
    if (!_interstitialAd || !_interstitialAd->CanShowAd()) return false;
    _interstitialAd->Show();
    canShowAppOpen = false;
    return true;
}

void AdmobAdsContrtoller_Script::ShowAdmobInterSecond() {
    if (!showInterstitialIfReady()) LoadInterstitialAd();
}

// Rewarded interstitial --------------------------------------------------------------------------

void AdmobAdsContrtoller_Script::LoadRewardedInterstitialAd() {
    Ref<AdmobAdsContrtoller_Script> self(this);
    // The whole exchange of ads is handed to the main thread and may run later, so self is tested
    // there, and once more when the load answers.
    FirstNetwork::get().RunOnMainThread([self] {
        if (!self) return;
        if (self->_rewardedInterstitialAd) {
            self->_rewardedInterstitialAd->Destroy();
            self->_rewardedInterstitialAd = nullptr;
        }
        Log::Info("Loading the rewarded interstitial ad.");
        FirstNetwork::AdRequest request;
        request.keywords.push_back(kRequestKeyword);
        FirstNetwork::get().Load(AdKind::RewardedInter, self->RewardedinterstitialId, request,
                                 [self](std::shared_ptr<FullScreenAd> ad, auto error) {
                                     if (!self || !adLoaded(ad, error, "rewarded interstitial ad",
                                                            "Rewarded interstitial ad"))
                                         return;
                                     self->_rewardedInterstitialAd = ad;
                                     self->RegisterEventHandlers(ad, false);
                                 });
    });
}

void AdmobAdsContrtoller_Script::ShowRewardedInterstitialAd(int no) {
    if (!adsOn()) return;
    // An ad that isn't ready ends the call quietly: no reward is given and no load is started.
    if (!_rewardedInterstitialAd || !_rewardedInterstitialAd->CanShowAd()) return;
    // The callback holds just the number and calls a static method, so the reward doesn't depend
    // on this controller still being alive.
    _rewardedInterstitialAd->Show([no](FullScreenAd::Reward) { RewardedInterstitialReward(no); });
    canShowAppOpen = false;
}

// Numbers other than 0 and 1 give nothing, and neither does a reward whose manager doesn't exist
// at that moment.
void AdmobAdsContrtoller_Script::RewardedInterstitialReward(int no) {
    if (no == 1) {
        if (UIManager* ui = UIManager::instance.get()) {
            ui->SpeedUp();
            ui->ShowWhatUnlockedNotification("SPEED ACTIVATED");
        }
    } else if (no == 0) {
        if (GameManager* gm = GameManager::instance.get()) gm->EmptyTrashNow();
    }
}

// The names are looked up as strings: InvokeRealtime needs "ShowAppOpenAd" and
// "DisablePauseScreen" from this table.
void AdmobAdsContrtoller_Script::Reflect(MethodTable& m) {
    using A = AdmobAdsContrtoller_Script;
    m.add("DisplayBannerAd", &A::DisplayBannerAd);
    m.add("Admob_LoadDualBanner", &A::Admob_LoadDualBanner);
    m.add("Admob_LoadSingleBanner", &A::Admob_LoadSingleBanner);
    m.add("Admob_HideBanners", &A::Admob_HideBanners);
    m.add("LoadAdBannerTL", &A::LoadAdBannerTL);
    m.add("CreateBannerViewTL", &A::CreateBannerViewTL);
    m.add("DestroyBannerViewTL", &A::DestroyBannerViewTL);
    m.add("HideAdBannerTL", &A::HideAdBannerTL);
    m.add("ShowTL", &A::ShowTL);
    m.add("LoadAdBannerTR", &A::LoadAdBannerTR);
    m.add("CreateBannerViewTR", &A::CreateBannerViewTR);
    m.add("DestroyBannerViewTR", &A::DestroyBannerViewTR);
    m.add("HideAdBannerTR", &A::HideAdBannerTR);
    m.add("ShowTR", &A::ShowTR);
    m.add("LoadAdBannerTC", &A::LoadAdBannerTC);
    m.add("CreateBannerViewTC", &A::CreateBannerViewTC);
    m.add("DestroyBannerViewTC", &A::DestroyBannerViewTC);
    m.add("HideAdBannerTC", &A::HideAdBannerTC);
    m.add("ShowTC", &A::ShowTC);
    m.add("LoadAppOpenAd", &A::LoadAppOpenAd);
    m.add("ShowAppOpenAd", &A::ShowAppOpenAd);
    m.add("AppOpenMethod", &A::AppOpenMethod);
    m.add("DisablePauseScreen", &A::DisablePauseScreen);
    m.add("LoadInterstitialAd", &A::LoadInterstitialAd);
    m.add("DisplayInterstitialAd", &A::DisplayInterstitialAd);
    m.add("ShowAdmobInterSecond", &A::ShowAdmobInterSecond);
    m.add("LoadRewardedInterstitialAd", &A::LoadRewardedInterstitialAd);
    m.add("ShowRewardedInterstitialAd", &A::ShowRewardedInterstitialAd);
    m.field("isTestMode", &A::isTestMode);
    m.field("isInitialize", &A::isInitialize);
    m.field("BannerIdTL", &A::BannerIdTL);
    m.field("BannerIdTC", &A::BannerIdTC);
    m.field("BannerIdTR", &A::BannerIdTR);
    m.field("InterstitialId", &A::InterstitialId);
    m.field("RewardedinterstitialId", &A::RewardedinterstitialId);
    m.field("canShowAppOpen", &A::canShowAppOpen);
    m.field("AppOpenId", &A::AppOpenId);
    // Under the pointer's name this gives only whether an ad is held, not whether it can be shown;
    // the other two ad properties work the same way.
    m.property("appOpenAd", &A::HasAppOpenAd);
    m.field("pauseScreen", &A::pauseScreen);
    m.field("bannerBarTr", &A::bannerBarTr);
    m.field("bannerBarTl", &A::bannerBarTl);
    m.field("bannerBarTc", &A::bannerBarTc);
    m.property("_interstitialAd", &A::HasInterstitialAd);
    m.property("_rewardedInterstitialAd", &A::HasRewardedInterstitialAd);
}
