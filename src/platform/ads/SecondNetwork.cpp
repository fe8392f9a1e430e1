/*
 * Runs interstitials and rewarded ads through one shared path: the public calls record themselves,
 * then pass their kind and event set to load, ready or showAd. Loaded ads are not objects here but
 * entries in held_, one map per kind, from unit id to the generation they arrived in. A load adds
 * the entry, ready compares it with the host's current generation, and showing removes it.
 * Outcomes reach callers through the events, so handlers should be attached before loading or
 * showing.
 */
#include "platform/ads/SecondNetwork.h"

#include "platform/ads/AdStandIns.h"

namespace eng {

namespace {
constexpr const char* kNet = "second";
const char* flag(bool on) { return on ? "1" : "0"; }
}  // namespace

SecondNetwork& SecondNetwork::get() { return AdStandIns::current().second(); }

void SecondNetwork::SetSdkKey(const std::string& key) {
    host_.record(kNet, "SetSdkKey", key);
    sdkKey_ = key;
}

void SecondNetwork::SetUserId(const std::string& id) {
    host_.record(kNet, "SetUserId", id);
    userId_ = id;
}

void SecondNetwork::SetCreativeDebuggerEnabled(bool on) {
    host_.record(kNet, "SetCreativeDebuggerEnabled", flag(on));
    creativeDebugger_ = on;
}

void SecondNetwork::SetHasUserConsent(bool consent) {
    host_.record(kNet, "SetHasUserConsent", flag(consent));
    consent_ = consent;
}

void SecondNetwork::InitializeSdk() {
    host_.record(kNet, "InitializeSdk");
    // Repeat calls are recorded but schedule nothing, even while the first is still pending.
    if (initStarted_) return;
    initStarted_ = true;
    const auto t = host_.initTime(AdNet::Second);
    if (!t) return;  // scripted never to finish
    host_.after(*t, [this] {
        // Set before the event so that handlers already see IsInitialized() return true.
        initialized_ = true;
        sdkInitialized.raise();
    });
}

// The event set is captured by reference in the delayed answer, so it has to outlive the call;
// both callers pass a member of this object.
void SecondNetwork::load(AdKind kind, const std::string& adUnitId, InterstitialEvents& events) {
    // What a request gets is settled when it is made; later settings are for later requests.
    const auto fill = host_.requestFill(AdNet::Second, kind);
    if (fill == AdStandIns::Fill::None) return;  // the request is never answered
    host_.after(host_.loadDelay(AdNet::Second), [this, kind, adUnitId, &events, fill] {
        if (fill == AdStandIns::Fill::Fail) {
            // A failed load leaves held_ alone, so an ad loaded earlier under the same unit id can
            // still be shown. The message depends on unavailable() at the time of the answer, not
            // of the request.
            events.loadFailed.raise(adUnitId, {204, host_.unavailable() ? "No network" : "No fill"});
            return;
        }
        // One ad per kind and unit id: a second load before a show replaces the first one's
        // generation, and two loads still allow one show.
        held_[std::size_t(kind)][adUnitId] = host_.generation(AdNet::Second, kind);
        events.loaded.raise(adUnitId, {adUnitId});
    });
}

bool SecondNetwork::ready(AdKind kind, const std::string& adUnitId) const {
    const auto& held = held_[std::size_t(kind)];
    const auto it = held.find(adUnitId);
    // An expired entry stays in the map but counts as not ready until another load overwrites it.
    return it != held.end() && host_.isCurrent(AdNet::Second, kind, it->second);
}

void SecondNetwork::showAd(AdKind kind, const std::string& adUnitId, InterstitialEvents& events) {
    const AdInfo info{adUnitId};
    if (!ready(kind, adUnitId)) {
        host_.post([&events, adUnitId, info] { events.displayFailed.raise(adUnitId, {-24, "Ad not ready"}, info); });
        return;
    }
    // Removed before the host is asked to show it, so even an ad that fails to display needs a new
    // load.
    held_[std::size_t(kind)].erase(adUnitId);  // a shown ad is used up
    AdStandIns::FullScreen ad;
    ad.net = AdNet::Second;
    ad.kind = kind;
    ad.unitId = adUnitId;
    const bool isRewarded = kind == AdKind::Rewarded;
    ad.opened = [this, &events, adUnitId, info, isRewarded] {
        events.displayed.raise(adUnitId, info);
        // InterstitialEvents has no revenue or reward events, so the rewarded handlers reach for
        // the rewarded member directly.
        if (isRewarded) rewarded.revenuePaid.raise(adUnitId, info);
    };
    ad.failed = [&events, adUnitId, info](const std::string& why) { events.displayFailed.raise(adUnitId, {-23, why}, info); };
    ad.clicked = [&events, adUnitId, info] { events.clicked.raise(adUnitId, info); };
    if (isRewarded) ad.rewarded = [this, adUnitId, info] { rewarded.rewardReceived.raise(adUnitId, {"coins", 1}, info); };
    ad.closed = [&events, adUnitId, info] { events.hidden.raise(adUnitId, info); };
    host_.show(std::move(ad));
}

void SecondNetwork::LoadInterstitial(const std::string& adUnitId) {
    host_.record(kNet, "LoadInterstitial", adUnitId);
    load(AdKind::Interstitial, adUnitId, interstitial);
}

bool SecondNetwork::IsInterstitialReady(const std::string& adUnitId) {
    const bool r = ready(AdKind::Interstitial, adUnitId);
    host_.record(kNet, "IsInterstitialReady", adUnitId + " = " + flag(r));
    return r;
}

void SecondNetwork::ShowInterstitial(const std::string& adUnitId) {
    host_.record(kNet, "ShowInterstitial", adUnitId);
    showAd(AdKind::Interstitial, adUnitId, interstitial);
}

void SecondNetwork::LoadRewardedAd(const std::string& adUnitId) {
    host_.record(kNet, "LoadRewardedAd", adUnitId);
    load(AdKind::Rewarded, adUnitId, rewarded);
}

bool SecondNetwork::IsRewardedAdReady(const std::string& adUnitId) {
    const bool r = ready(AdKind::Rewarded, adUnitId);
    host_.record(kNet, "IsRewardedAdReady", adUnitId + " = " + flag(r));
    return r;
}

void SecondNetwork::ShowRewardedAd(const std::string& adUnitId) {
    host_.record(kNet, "ShowRewardedAd", adUnitId);
    showAd(AdKind::Rewarded, adUnitId, rewarded);
}

}  // namespace eng
