/*
 * Runs the second ad network from start-up to pay-out. Awake subscribes LoadAds to the network's
 * initialised event and starts the network; LoadAds then attaches the interstitial and rewarded
 * handlers and asks for one ad of each kind. From there the handlers keep the cycle going: a
 * failed load schedules another after a growing wait, and a hidden or undisplayable ad is replaced
 * by a fresh load. A rewarded ad gets its meaning from rewardType, stored by ShowRewardedAd and
 * read by Reward when the network reports the reward. Subscriptions made through attach are undone
 * in OnDestroy.
 */
#include "ads/ApplovinInitializer.h"

#include <algorithm>
#include <array>
#include <climits>

#include "ads/AdmobAdsContrtoller_Script.h"
#include "core/GameManager.h"
#include "core/Pref.h"
#include "core/PrefKeys.h"
#include "hud/MarketItemsScript.h"
#include "hud/SoundSystem.h"
#include "hud/UIManager.h"
#include "platform/ads/Analytics.h"
#include "platform/ads/SecondNetwork.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"

using namespace eng;

namespace {

AdmobAdsContrtoller_Script* firstNetwork() { return AdmobAdsContrtoller_Script::instance.get(); }

// Objects set by the scene may be absent; an empty reference is skipped, not treated as an error.
void show(const Ref<GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace

// Subscribes fn and stores the matching unsubscribe call in detach_, so OnDestroy needs no list of
// events. The closure keeps a reference to the event and a copy of the token, so the event has to
// outlive this component's OnDestroy.
template <class E, class F>
void ApplovinInitializer::attach(E& event, F fn) {
    const auto token = event.subscribe(this, std::move(fn));
    detach_.push_back([&event, token] { event.unsubscribe(token); });
}

void ApplovinInitializer::Awake() {
    SecondNetwork& net = SecondNetwork::get();
    // 1-5: the network, started with the completion handler already attached.
    attach(net.sdkInitialized, [this] { LoadAds(); });
    net.SetSdkKey(sdkKey);
    net.SetUserId("USER_ID");
    net.SetCreativeDebuggerEnabled(false);
    net.InitializeSdk();
    // 6: one controller for the whole run; a later one goes, and still moves the app on.
    if (!instance) {
        instance = this;
        gameObject().engine().DontDestroyOnLoad(gameObject());
    } else {
        // The duplicate has subscribed above just like the first instance; its OnDestroy releases
        // that subscription.
        Destroy(&gameObject());
    }
    // 7-8.
    LoadNextScene();
    gameObject().engine().application().setKeepScreenAwake(true);
}

void ApplovinInitializer::Start() {
    if (instance.get() != this) return;  // a duplicate is on its way out
    Analytics::get().Start();
}

void ApplovinInitializer::OnDestroy() {
    for (auto& d : detach_) d();
    detach_.clear();
}

void ApplovinInitializer::LoadNextScene() {
    Engine& e = gameObject().engine();
    e.LoadScene(e.activeSceneIndex() + 1);
}

void ApplovinInitializer::ShowConsent() { LoadNextScene(); }

// ConsentTaken records that the question was answered, not the answer: it becomes 1 for yes and no
// alike, while the choice itself goes to the network.
void ApplovinInitializer::Consent(bool consent) {
    SecondNetwork::get().SetHasUserConsent(consent);
    show(consentCanvas, false);
    PlayerPrefs::SetInt(PrefKeys::ConsentTaken, 1);
    LoadNextScene();
}

// Handlers go on before the load request, so its result cannot arrive unheard. The lambdas drop
// the event's arguments because the handlers work from this component's own state.
void ApplovinInitializer::InitializeInterstitialAds() {
    auto& ev = SecondNetwork::get().interstitial;
    using Info = SecondNetwork::AdInfo;
    using Error = SecondNetwork::ErrorInfo;
    attach(ev.loaded, [this](std::string, Info) { OnInterstitialLoadedEvent(); });
    attach(ev.loadFailed, [this](std::string, Error) { OnInterstitialLoadFailedEvent(); });
    attach(ev.displayed, [this](std::string, Info) { OnInterstitialDisplayedEvent(); });
    attach(ev.displayFailed, [this](std::string, Error, Info) { OnInterstitialAdFailedToDisplayEvent(); });
    attach(ev.clicked, [this](std::string, Info) { OnInterstitialClickedEvent(); });
    attach(ev.hidden, [this](std::string, Info) { OnInterstitialHiddenEvent(); });
    LoadInterstitial();
}

void ApplovinInitializer::InitializeRewardedAds() {
    auto& ev = SecondNetwork::get().rewarded;
    using Info = SecondNetwork::AdInfo;
    using Error = SecondNetwork::ErrorInfo;
    attach(ev.loaded, [this](std::string, Info) { OnRewardedAdLoadedEvent(); });
    attach(ev.loadFailed, [this](std::string, Error) { OnRewardedAdLoadFailedEvent(); });
    attach(ev.displayed, [this](std::string, Info) { OnRewardedAdDisplayedEvent(); });
    attach(ev.displayFailed, [this](std::string, Error, Info) { OnRewardedAdFailedToDisplayEvent(); });
    attach(ev.clicked, [this](std::string, Info) { OnRewardedAdClickedEvent(); });
    attach(ev.revenuePaid, [this](std::string, Info) { OnRewardedAdRevenuePaidEvent(); });
    attach(ev.hidden, [this](std::string, Info) { OnRewardedAdHiddenEvent(); });
    // The network's own reward label and amount are not what the game pays out.
    attach(ev.rewardReceived, [this](std::string, SecondNetwork::Reward, Info) { OnRewardedAdReceivedRewardEvent(); });
    LoadRewardedAd();
}

// Reached through sdkInitialized. Each call adds another set of subscriptions, since attach does
// not look for earlier ones.
void ApplovinInitializer::LoadAds() {
    InitializeInterstitialAds();
    InitializeRewardedAds();
}

void ApplovinInitializer::LoadInterstitial() { SecondNetwork::get().LoadInterstitial(interstitialId); }
void ApplovinInitializer::LoadRewardedAd() { SecondNetwork::get().LoadRewardedAd(rewardedId); }

// The clamp keeps the shift between 0 and 6: attempt 3 gives 8 s, attempt 40 gives 64 s and a
// negative one 1 s. Unclamped, a shift by a negative count, or by the width of int or more, would
// be undefined.
float ApplovinInitializer::RetryDelay(int attempt) { return float(1 << std::clamp(attempt, 0, 6)); }

// Handlers ---------------------------------------------------------------------------------------

void ApplovinInitializer::OnInterstitialLoadedEvent() {
    Log::Info("Interstitial Loaded");
    // The counter is shared, so this success also shortens the next wait of a failing rewarded ad:
    // its next failure goes from 0 to 1 and waits 2 s.
    retryAttempt = 0;
}

void ApplovinInitializer::OnInterstitialLoadFailedEvent() {
    Log::Info("Failed to Load Interstitial");
    // Raised before the delay is taken: from the initial 1, failures in a row wait 4, 8, 16, 32
    // and 64 s, then stay at 64. Stopping at INT_MAX avoids signed overflow.
    if (retryAttempt < INT_MAX) ++retryAttempt;
    Invoke("LoadInterstitial", RetryDelay(retryAttempt));
}

void ApplovinInitializer::OnInterstitialDisplayedEvent() { Log::Info("Interstitial Displayed"); }

void ApplovinInitializer::OnInterstitialAdFailedToDisplayEvent() {
    Log::Info("Failed to Display Interstitial");
    // An ad that could not be shown is replaced at once, with no back-off and no change to the
    // counter.
    LoadInterstitial();
}

void ApplovinInitializer::OnInterstitialHiddenEvent() { LoadInterstitial(); }

void ApplovinInitializer::OnRewardedAdLoadedEvent() {
    Log::Info("RV loaded");
    retryAttempt = 0;
}

void ApplovinInitializer::OnRewardedAdLoadFailedEvent() {
    Log::Info("Failed to Load RV");
    if (retryAttempt < INT_MAX) ++retryAttempt;
    Invoke("LoadRewardedAd", RetryDelay(retryAttempt));
}

void ApplovinInitializer::OnRewardedAdDisplayedEvent() { Log::Info("RV Displayed"); }

void ApplovinInitializer::OnRewardedAdFailedToDisplayEvent() {
    Log::Info("Failed to Display RV");
    LoadRewardedAd();
}

void ApplovinInitializer::OnRewardedAdHiddenEvent() { LoadRewardedAd(); }

// The pay-out hangs on this event, not on the hidden one, so an ad closed without a reported
// reward pays nothing.
void ApplovinInitializer::OnRewardedAdReceivedRewardEvent() { Reward(); }

// Showing ----------------------------------------------------------------------------------------

void ApplovinInitializer::BlockAppOpen() {
    // Nothing in this class sets the flag back to true.
    if (AdmobAdsContrtoller_Script* admob = firstNetwork()) admob->canShowAppOpen = false;
}

bool ApplovinInitializer::showInterstitialIfReady() {
    SecondNetwork& net = SecondNetwork::get();
    if (!net.IsInterstitialReady(interstitialId)) return false;
    net.ShowInterstitial(interstitialId);
    BlockAppOpen();
    return true;
}

void ApplovinInitializer::ShowMaxInterstitial() { showInterstitialIfReady(); }

void ApplovinInitializer::ShowMaxInterFirst() {
    if (showInterstitialIfReady()) return;
    if (AdmobAdsContrtoller_Script* admob = firstNetwork()) admob->ShowAdmobInterSecond();
}

void ApplovinInitializer::ShowRewardedAd(int no) {
    // With the preference at anything but 1, the request ends before rewardType is touched, so the
    // earlier number stays.
    if (PlayerPrefs::GetInt(PrefKeys::StartShowAds) != 1) return;
    rewardType = no;
    SecondNetwork& net = SecondNetwork::get();
    if (!net.IsRewardedAdReady(rewardedId)) return;
    net.ShowRewardedAd(rewardedId);
    BlockAppOpen();
}

// Numbers 0 to 8 need the HUD, 9 pays money, and others do nothing.
void ApplovinInitializer::Reward() {
    const int no = rewardType;
    const std::string who = "Reward " + std::to_string(no);
    if (no >= 0 && no <= 8) {
        UIManager* ui = UIManager::instance.get();
        if (!ui) {
            Log::Error(who + ": no HUD");
            return;
        }
        // 0 has to return here: further down, no - 1 would be -1 and index far outside the array.
        if (no == 0) {
            ui->SpeedUp();
            ui->ShowWhatUnlockedNotification("SPEED ACTIVATED");
            return;
        }
        // Reward n unlocks rack n - 1; the first four racks say so.
        static constexpr std::array<const char*, 4> kUnlocked = {"UNLOCKED GROCERY RACK", "UNLOCKED FRUIT RACK",
                                                                 "UNLOCKED FRIDGE", "UNLOCKED FREEZER"};
        // For example, 4 unlocks rack 3 and says "UNLOCKED FREEZER", while 5 unlocks rack 4
        // without a notice, as kUnlocked ends at index 3.
        ui->RackPurchaseCallback(no - 1);
        if (no <= 4) ui->ShowWhatUnlockedNotification(kUnlocked[std::size_t(no - 1)]);
        return;
    }
    if (no != 9) return;
    if (GameManager* gm = GameManager::instance.get()) {
        gm->ShowAddMoneyAnim(10);
        // The stored amount rises by the same 10 that is passed to both animations; the three
        // values have to change together.
        Pref::IncreaseFloatPref(Pref::PREF_MONEY_COUNT, 10.f);
    }
    if (SoundSystem* sound = SoundSystem::instance.get()) sound->CashTrayOpen();
    if (MarketItemsScript* market = MarketItemsScript::instance.get()) {
        market->ShowMarketAddMoneyAnim(10);
        market->UpdateCashText();
    }
}

void ApplovinInitializer::ShowAdIsLoading() {
    show(adIsLoadingScreen, true);
    StartCoroutine(DisableAdIsLoading());
}

Routine ApplovinInitializer::DisableAdIsLoading() {
    // Real time runs on even with the game's time scale at 0, so the overlay does not get stuck in
    // a paused game.
    co_await WaitForSecondsRealtime{1.5f};
    show(adIsLoadingScreen, false);
    if (AdmobAdsContrtoller_Script* admob = firstNetwork()) admob->DisplayInterstitialAd();
}

void ApplovinInitializer::ShowNotificationAd() { StartCoroutine(NotificationCor()); }

Routine ApplovinInitializer::NotificationCor() {
    // The lambda lives in the coroutine's frame, so it stays usable after each wait. Without a
    // text object the countdown still takes its 3 s and ends in the ad request.
    auto say = [this](const char* text) {
        if (adBreakText) adBreakText->text = text;
    };
    show(notification, true);
    say("AD BREAK IN 3");
    co_await WaitForSecondsRealtime{1};
    say("AD BREAK IN 2");
    co_await WaitForSecondsRealtime{1};
    say("AD BREAK IN 1");
    co_await WaitForSecondsRealtime{1};
    show(notification, false);
    if (AdmobAdsContrtoller_Script* admob = firstNetwork()) admob->DisplayInterstitialAd();
}

void ApplovinInitializer::ShowPrivacyPolicy() { gameObject().engine().application().OpenURL(privacyPolicy); }

// Registers members under string names. LoadInterstitial and LoadRewardedAd are also named in the
// Invoke calls of the load-failure handlers, so those strings have to stay in step when a method
// is renamed.
void ApplovinInitializer::Reflect(MethodTable& m) {
    m.add("LoadNextScene", &ApplovinInitializer::LoadNextScene);
    m.add("ShowConsent", &ApplovinInitializer::ShowConsent);
    m.add("Consent", &ApplovinInitializer::Consent);
    m.add("InitializeInterstitialAds", &ApplovinInitializer::InitializeInterstitialAds);
    m.add("InitializeRewardedAds", &ApplovinInitializer::InitializeRewardedAds);
    m.add("LoadAds", &ApplovinInitializer::LoadAds);
    m.add("LoadInterstitial", &ApplovinInitializer::LoadInterstitial);
    m.add("LoadRewardedAd", &ApplovinInitializer::LoadRewardedAd);
    m.add("ShowMaxInterstitial", &ApplovinInitializer::ShowMaxInterstitial);
    m.add("ShowMaxInterFirst", &ApplovinInitializer::ShowMaxInterFirst);
    m.add("ShowRewardedAd", &ApplovinInitializer::ShowRewardedAd);
    m.add("Reward", &ApplovinInitializer::Reward);
    m.add("ShowAdIsLoading", &ApplovinInitializer::ShowAdIsLoading);
    m.add("ShowNotificationAd", &ApplovinInitializer::ShowNotificationAd);
    m.add("ShowPrivacyPolicy", &ApplovinInitializer::ShowPrivacyPolicy);
    m.field("interstitialId", &ApplovinInitializer::interstitialId);
    m.field("rewardedId", &ApplovinInitializer::rewardedId);
    m.field("retryAttempt", &ApplovinInitializer::retryAttempt);
    m.field("privacyPolicy", &ApplovinInitializer::privacyPolicy);
    m.field("consentCanvas", &ApplovinInitializer::consentCanvas);
    m.field("rewardType", &ApplovinInitializer::rewardType);
    m.field("sdkKey", &ApplovinInitializer::sdkKey);
    m.field("adIsLoadingScreen", &ApplovinInitializer::adIsLoadingScreen);
    m.field("adBreakText", &ApplovinInitializer::adBreakText);
    m.field("notification", &ApplovinInitializer::notification);
}
