#pragma once
// A full-screen ad loaded from the first network's stand-in (app-open, interstitial or rewarded
// interstitial): whether it can still be shown, show (with a reward callback for the rewarded
// kind), destroy, its response text, and its events.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdKind.h"
#include "platform/core/Event.h"

namespace eng {

class AdStandIns;

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    /// What a shown ad earned, as the network reports it.
    struct AdValue {
        std::int64_t value = 0;  // micros of the currency
        std::string currencyCode;
    };
    struct AdError {
        std::string message;
    };
    struct Reward {
        std::string type;
        double amount = 0;
    };

    FullScreenAd(AdStandIns& host, AdKind kind, std::string unitId, int generation);

    AdKind kind() const { return kind_; }
    const std::string& unitId() const { return unitId_; }
    /// Loaded, not yet shown, not destroyed and not expired.
    bool CanShowAd();
    /// Shows the ad (app-open and interstitial).
    void Show();
    /// Shows the rewarded interstitial; onReward runs when the player has earned it.
    void Show(std::function<void(Reward)> onReward);
    /// Lets the ad go; it can no longer be shown.
    void Destroy();
    bool destroyed() const { return destroyed_; }
    /// The response information's text.
    std::string ResponseInfoText() const;

    Event<AdValue> paid;
    Event<> impressionRecorded;
    Event<> clicked;
    Event<> opened;
    Event<> closed;
    Event<AdError> failedToOpen;

private:
    bool showable() const;
    AdStandIns& host_;
    AdKind kind_;
    std::string unitId_;
    int generation_;
    bool shown_ = false;
    bool destroyed_ = false;
};

}  // namespace eng
