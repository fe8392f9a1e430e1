#pragma once
// The first ad network's controller: the app-open ad raised on the return to the app, the
// banners at the top of the screen (one centred or two in the corners), interstitials, and
// rewarded interstitials whose reward speeds up a delivery or empties the trash. It also makes
// the decision, at every interstitial moment, whether one shows and which network serves it.
// Every switch it obeys is read from the preference store when it decides.

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace eng {
class BannerView;
class FullScreenAd;
}  // namespace eng

class AdmobAdsContrtoller_Script : public eng::Component {
    ENGINE_CLASS(AdmobAdsContrtoller_Script)
public:
    /// The live controller: the latest created.
    static inline eng::Ref<AdmobAdsContrtoller_Script> instance;

    // Fields in the game's order; ids, test mode and objects are set by the scene.
    bool isTestMode = false;
    bool isInitialize = false;
    std::string BannerIdTL, BannerIdTC, BannerIdTR;
    std::string InterstitialId;
    std::string RewardedinterstitialId;
    /// May the next return to the app raise the app-open ad.
    bool canShowAppOpen = false;
    std::string AppOpenId;
    std::shared_ptr<eng::FullScreenAd> appOpenAd;
    /// The cover shown while the app-open ad is about to show and until 2 s after it.
    eng::Ref<eng::GameObject> pauseScreen;
    eng::Ref<eng::GameObject> bannerBarTr, bannerBarTl, bannerBarTc;
    std::shared_ptr<eng::BannerView> _bannerViewTL, _bannerViewTC, _bannerViewTR;
    std::shared_ptr<eng::FullScreenAd> _interstitialAd;
    std::shared_ptr<eng::FullScreenAd> _rewardedInterstitialAd;

    /// Sets instance; in test mode the ad-unit ids become the network's test ids.
    void Awake() override;
    /// Initialises the network; its completion loads the app-open, interstitial and rewarded
    /// interstitial ads.
    void Start() override;
    /// The return to the app may raise the app-open ad.
    void OnApplicationPause(bool paused) override;

    // Banners.
    /// Dual or single banner as the switches say.
    void DisplayBannerAd();
    void Admob_LoadDualBanner();
    void Admob_LoadSingleBanner();
    void Admob_HideBanners();
    void LoadAdBannerTL();
    void CreateBannerViewTL();
    void DestroyBannerViewTL();
    void HideAdBannerTL();
    void ShowTL();
    void LoadAdBannerTR();
    void CreateBannerViewTR();
    void DestroyBannerViewTR();
    void HideAdBannerTR();
    void ShowTR();
    void LoadAdBannerTC();
    void CreateBannerViewTC();
    void DestroyBannerViewTC();
    void HideAdBannerTC();
    void ShowTC();

    // App-open ad.
    void LoadAppOpenAd();
    void ShowAppOpenAd();
    /// The cover up, the banners hidden, the ad shown 2 s later.
    void AppOpenMethod();
    /// The cover down and the banners back as the switches say.
    void DisablePauseScreen();

    // Interstitial.
    void LoadInterstitialAd();
    /// The interstitial decision over "StartShowAds", "HideInit" and "AdsPriority".
    void DisplayInterstitialAd();
    /// This network's interstitial as the second choice, else a fresh load.
    void ShowAdmobInterSecond();

    // Rewarded interstitial.
    void LoadRewardedInterstitialAd();
    /// Shows the rewarded interstitial for reward number no: 0 empties the trash, 1 speeds up
    /// the first queued delivery.
    void ShowRewardedInterstitialAd(int no);

    /// Read-outs for the simulator and tests.
    bool HasAppOpenAd() const { return appOpenAd != nullptr; }
    bool HasInterstitialAd() const { return _interstitialAd != nullptr; }
    bool HasRewardedInterstitialAd() const { return _rewardedInterstitialAd != nullptr; }

    static void Reflect(eng::MethodTable& m);

private:
    void RegisterEventHandlers(const std::shared_ptr<eng::FullScreenAd>& ad, bool appOpen);
    /// The app-open ad is over (closed, failed to open or not ready): the cover comes down 2 s later
    /// and the next one loads.
    void appOpenEnded();
    /// Shows this network's interstitial when it is ready (asked once); whether it did.
    bool showInterstitialIfReady();
    /// The reward of a rewarded interstitial watched to its end.
    static void RewardedInterstitialReward(int no);
    enum class Corner { TL, TR, TC };
    std::shared_ptr<eng::BannerView>& view(Corner c);
    void loadBanner(Corner c);
    void createBanner(Corner c);
    void destroyBanner(Corner c);
    void hideBanner(Corner c);
    void showBanner(Corner c);
};
