/*
 * Takes one loaded ad through its single showing. Show hands the host a set of handlers, and the
 * host's calls to them become this ad's events. An ad that can't be shown gets failedToOpen
 * through the host's queue instead, after Show has returned.
 */
#include "platform/ads/FullScreenAd.h"

#include "platform/ads/AdStandIns.h"

namespace eng {

namespace {
constexpr const char* kNet = "first";
std::string describe(AdKind kind, const std::string& unitId) { return std::string(AdKindName(kind)) + " " + unitId; }
}  // namespace

FullScreenAd::FullScreenAd(AdStandIns& host, AdKind kind, std::string unitId, int generation)
    : host_(host), kind_(kind), unitId_(std::move(unitId)), generation_(generation) {}

// An ad expires without being touched: its stored generation stops being the host's current one
// for its kind.
bool FullScreenAd::showable() const {
    return !shown_ && !destroyed_ && host_.isCurrent(AdNet::First, kind_, generation_);
}

bool FullScreenAd::CanShowAd() {
    const bool r = showable();
    host_.record(kNet, "CanShowAd", describe(kind_, unitId_) + " = " + (r ? "1" : "0"));
    return r;
}

void FullScreenAd::Show() { Show(nullptr); }

// The ad must be owned by a shared_ptr, as shared_from_this needs one. The check uses showable()
// and not CanShowAd(), which would add a record of its own.
void FullScreenAd::Show(std::function<void(Reward)> onReward) {
    host_.record(kNet, "Show", describe(kind_, unitId_));
    auto self = shared_from_this();  // an ad on screen outlives whoever dropped it
    if (!showable()) {
        host_.post([self] { self->failedToOpen.raise({"The ad has already been shown, expired or been destroyed."}); });
        return;
    }
    // Set before the host is asked, so an ad that then fails to open is used up too.
    shown_ = true;
    AdStandIns::FullScreen ad;
    ad.net = AdNet::First;
    ad.kind = kind_;
    ad.unitId = unitId_;
    ad.opened = [self] {
        self->opened.raise();
        self->impressionRecorded.raise();
        // In micros: 4200 is 0.0042 USD and 1800 is 0.0018 USD.
        self->paid.raise({self->kind_ == AdKind::RewardedInter ? 4200 : 1800, "USD"});
    };
    ad.failed = [self](const std::string& why) { self->failedToOpen.raise({why}); };
    ad.clicked = [self] { self->clicked.raise(); };
    if (onReward) ad.rewarded = [onReward] { onReward({"coins", 1}); };
    ad.closed = [self] { self->closed.raise(); };
    host_.show(std::move(ad));
}

void FullScreenAd::Destroy() {
    host_.record(kNet, "Destroy", describe(kind_, unitId_));
    destroyed_ = true;
}

std::string FullScreenAd::ResponseInfoText() const {
    return "{ \"network\": \"stand-in\", \"adUnitId\": \"" + unitId_ + "\", \"format\": \"" +
           std::string(AdKindName(kind_)) + "\" }";
}

}  // namespace eng
