#pragma once
// Stand-in for the phone's first ad network: initialisation with a completion callback;
// app-open, interstitial and rewarded-interstitial loads by ad-unit id that complete with an
// ad, an error (with its text) or with neither; banners by id, size and position; and work
// posted to run on the main thread at its next update. The network's own test ad-unit ids are
// here for builds that must never show real ads.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdKind.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/FullScreenAd.h"

namespace eng {

class AdStandIns;

class FirstNetwork {
public:
    static constexpr const char* kTestAppOpenId = "standin-test/appopen";
    static constexpr const char* kTestInterstitialId = "standin-test/interstitial";
    static constexpr const char* kTestRewardedInterstitialId = "standin-test/rewardedinter";
    static constexpr const char* kTestBannerId = "standin-test/banner";

    /// A load request: plain, or with targeting keywords.
    struct AdRequest {
        std::vector<std::string> keywords;
    };
    using LoadDone = std::function<void(std::shared_ptr<FullScreenAd>, std::optional<FullScreenAd::AdError>)>;

    explicit FirstNetwork(AdStandIns& host) : host_(host) {}
    /// The current engine's network.
    static FirstNetwork& get();

    /// Initialises the network; onComplete runs once it is ready (never when scripted so).
    void Initialize(std::function<void()> onComplete);
    /// Loads a full-screen ad of kind (app-open, interstitial or rewarded interstitial).
    void Load(AdKind kind, const std::string& unitId, const AdRequest& request, LoadDone done);
    /// Makes a banner view (not yet loaded).
    std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, BannerView::Size size,
                                             BannerView::Position position);
    /// Runs work at the main thread's next update.
    void RunOnMainThread(std::function<void()> work);

    /// The banners made and not yet gone, for the front end to draw.
    std::vector<std::shared_ptr<BannerView>> banners();

private:
    AdStandIns& host_;
    std::vector<std::weak_ptr<BannerView>> banners_;
};

}  // namespace eng
