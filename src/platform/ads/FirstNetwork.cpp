/*
 * Turns calls on the first network into host records and delayed callbacks. A load fixes its
 * outcome at once and delivers it after the host's load delay, as an ad, an error or neither.
 * Banners belong to whoever asked for them, and the network keeps weak references just to list
 * them.
 */
#include "platform/ads/FirstNetwork.h"

#include "platform/ads/AdStandIns.h"

namespace eng {

namespace {
constexpr const char* kNet = "first";
const char* positionName(BannerView::Position p) { return BannerView::PositionName(p); }
}  // namespace

FirstNetwork& FirstNetwork::get() { return AdStandIns::current().first(); }

void FirstNetwork::Initialize(std::function<void()> onComplete) {
    host_.record(kNet, "Initialize");
    const auto t = host_.initTime(AdNet::First);
    // Without a scripted time the callback never runs, though the call has been recorded.
    if (!t || !onComplete) return;
    host_.after(*t, std::move(onComplete));
}

void FirstNetwork::Load(AdKind kind, const std::string& unitId, const AdRequest& request, LoadDone done) {
    std::string args = std::string(AdKindName(kind)) + " " + unitId;
    for (const std::string& k : request.keywords) args += " " + k;
    host_.record(kNet, "Load", args);
    // What a request gets is settled when it is made; later settings are for later requests.
    const auto fill = host_.requestFill(AdNet::First, kind);
    host_.after(host_.loadDelay(AdNet::First), [this, kind, unitId, fill, done = std::move(done)] {
        if (!done) return;
        switch (fill) {
            case AdStandIns::Fill::Fill:
                // The generation is read on delivery, not at the request, so an ad is current as
                // of its arrival.
                done(std::make_shared<FullScreenAd>(host_, kind, unitId, host_.generation(AdNet::First, kind)), std::nullopt);
                break;
            case AdStandIns::Fill::Fail:
                done(nullptr, FullScreenAd::AdError{"No fill."});
                break;
            case AdStandIns::Fill::None:
                // Neither an ad nor an error, so a callback must not take a missing error for
                // success.
                done(nullptr, std::nullopt);
                break;
        }
    });
}

std::shared_ptr<BannerView> FirstNetwork::CreateBanner(const std::string& unitId, BannerView::Size size,
                                                       BannerView::Position position) {
    host_.record(kNet, "CreateBanner", unitId + " " + positionName(position));
    auto banner = std::make_shared<BannerView>(host_, unitId, size, position);
    // Sweeping here keeps the list from growing with every banner ever made; entries whose owners
    // let go are removed at the next creation.
    std::erase_if(banners_, [](const std::weak_ptr<BannerView>& b) { return b.expired(); });
    banners_.push_back(banner);
    return banner;
}

void FirstNetwork::RunOnMainThread(std::function<void()> work) {
    host_.record(kNet, "RunOnMainThread");
    host_.post(std::move(work));
}

std::vector<std::shared_ptr<BannerView>> FirstNetwork::banners() {
    std::vector<std::shared_ptr<BannerView>> out;
    for (const auto& w : banners_)
        if (auto b = w.lock(); b && !b->destroyed()) out.push_back(std::move(b));
    return out;
}

}  // namespace eng
