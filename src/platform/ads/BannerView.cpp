/*
 * Keeps three flags (loaded, shown, destroyed) that together decide whether a banner is visible,
 * and records each call with the host. A load answers later through the host's timer, while Show,
 * Hide and Destroy take effect at once. Hiding before the load completes therefore keeps the
 * banner out of sight until Show.
 */
#include "platform/ads/BannerView.h"

#include "platform/ads/AdStandIns.h"

namespace eng {

namespace {
constexpr const char* kNet = "first";
}

BannerView::BannerView(AdStandIns& host, std::string unitId, Size, Position position)
    : host_(host), unitId_(std::move(unitId)), position_(position) {}

const char* BannerView::PositionName(Position p) {
    switch (p) {
        case Position::Top: return "top";
        case Position::TopLeft: return "topleft";
        case Position::TopRight: return "topright";
    }
    return "top";
}

void BannerView::LoadAd(const Request& request) {
    host_.record(kNet, "LoadBanner", unitId_ + (request.keyword.empty() ? "" : " " + request.keyword));
    if (destroyed_) return;
    const int serial = ++loads_;
    const auto fill = host_.requestFill(AdNet::First, AdKind::Banner);
    std::weak_ptr<BannerView> weak = weak_from_this();
    host_.after(host_.loadDelay(AdNet::First), [weak, serial, fill] {
        auto self = weak.lock();
        // With two loads pending, serials 1 and 2, the first answer finds loads_ at 2 and is
        // dropped.
        if (!self || self->destroyed_ || serial != self->loads_) return;
        if (fill == AdStandIns::Fill::Fill) self->loaded_ = true;
    });
}

void BannerView::Show() {
    host_.record(kNet, "ShowBanner", unitId_);
    shown_ = true;
}

void BannerView::Hide() {
    host_.record(kNet, "HideBanner", unitId_);
    shown_ = false;
}

void BannerView::Destroy() {
    host_.record(kNet, "DestroyBanner", unitId_);
    destroyed_ = true;
}

}  // namespace eng
