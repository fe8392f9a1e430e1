#pragma once
// The second ad network's controller: it starts the network and the analytics client in the
// first scene, keeps the screen awake, lives on as the one instance across every scene, and
// moves the app on to the next scene at once. It loads interstitials and rewarded ads with a
// shared back-off, shows the ad-is-loading overlay before every interstitial moment, and turns
// a rewarded ad watched to its end into the game's reward.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace eng {
class Text;
}

class ApplovinInitializer : public eng::Component {
    ENGINE_CLASS(ApplovinInitializer)
public:
    // Fields in the game's order; ids, key, address and objects are set by the scene.
    std::string interstitialId = "YOUR_AD_UNIT_ID";
    std::string rewardedId = "YOUR_AD_UNIT_ID";
    /// Load-retry counter shared by both kinds; from 1, so the first failure waits 4 s.
    int retryAttempt = 1;
    std::string privacyPolicy;
    eng::Ref<eng::GameObject> consentCanvas;
    static inline eng::Ref<ApplovinInitializer> instance;
    /// Reward number of the rewarded ad asked for last; read when the reward is earned.
    int rewardType = 0;
    std::string sdkKey;
    eng::Ref<eng::GameObject> adIsLoadingScreen;
    eng::Ref<eng::Text> adBreakText;
    eng::Ref<eng::GameObject> notification;

    /// The creation steps: network set-up and start, the single instance, the next scene, the
    /// screen kept awake.
    void Awake() override;
    /// The analytics client starts once, after creation.
    void Start() override;
    /// Lets go of the network's events, so a duplicate never answers them.
    void OnDestroy() override;

    /// Loads the scene after the active one in build order.
    void LoadNextScene();
    /// Moves on to the next scene; it shows nothing.
    void ShowConsent();
    /// The consent prompt's answer: to the network, prompt hidden, "ConsentTaken" 1, next scene.
    void Consent(bool consent);
    /// Attaches the six interstitial handlers, then loads one.
    void InitializeInterstitialAds();
    /// Attaches the eight rewarded-ad handlers, then loads one.
    void InitializeRewardedAds();
    void LoadAds();
    void LoadInterstitial();
    void LoadRewardedAd();
    /// Shows this network's interstitial when it is ready (the fallback of the first network).
    void ShowMaxInterstitial();
    /// Shows this network's interstitial when ready, else the first network's.
    void ShowMaxInterFirst();
    /// Shows a rewarded ad for reward number no, with advertising on; no is kept even when no ad
    /// is ready.
    void ShowRewardedAd(int no);
    /// Grants the reward of rewardType.
    void Reward();
    /// The ad-is-loading overlay for 1.5 s of real time, then the interstitial decision.
    void ShowAdIsLoading();
    /// The "AD BREAK IN 3, 2, 1" countdown, then the interstitial decision.
    void ShowNotificationAd();
    void ShowPrivacyPolicy();

    // Handlers of the network's events.
    void OnInterstitialLoadedEvent();
    void OnInterstitialLoadFailedEvent();
    void OnInterstitialDisplayedEvent();
    void OnInterstitialAdFailedToDisplayEvent();
    void OnInterstitialClickedEvent() {}
    void OnInterstitialHiddenEvent();
    void OnRewardedAdLoadedEvent();
    void OnRewardedAdLoadFailedEvent();
    void OnRewardedAdDisplayedEvent();
    void OnRewardedAdFailedToDisplayEvent();
    void OnRewardedAdClickedEvent() {}
    void OnRewardedAdRevenuePaidEvent() {}
    void OnRewardedAdHiddenEvent();
    void OnRewardedAdReceivedRewardEvent();

    /// Seconds the next load waits after a failure with the counter at attempt: 2^min(6, attempt).
    static float RetryDelay(int attempt);

    static void Reflect(eng::MethodTable& m);

private:
    eng::Routine DisableAdIsLoading();
    eng::Routine NotificationCor();
    /// The first network controller's app-open ad may not follow the return from this one.
    static void BlockAppOpen();
    /// Shows this network's interstitial when it is ready (asked once); whether it did.
    bool showInterstitialIfReady();
    /// Attaches fn to a network event, to be detached when this component goes.
    template <class E, class F>
    void attach(E& event, F fn);
    std::vector<std::function<void()>> detach_;
};
