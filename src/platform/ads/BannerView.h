#pragma once
// A banner of the first network's stand-in: made with its ad-unit id, size and position, then
// loaded, shown, hidden and destroyed. A banner shows once it has loaded unless it was hidden;
// nothing reports the outcome of its load.

#include <memory>
#include <string>

#include "platform/ads/AdKind.h"

namespace eng {

class AdStandIns;

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    enum class Size { Standard };  // 320 x 50
    enum class Position { Top, TopLeft, TopRight };
    struct Request {
        std::string keyword;  // empty for a plain request
    };

    /// Made by FirstNetwork::CreateBanner.
    BannerView(AdStandIns& host, std::string unitId, Size size, Position position);
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void LoadAd(const Request& request);
    void Show();
    void Hide();
    void Destroy();

    const std::string& unitId() const { return unitId_; }
    Position position() const { return position_; }
    /// Whether a player would see it: loaded, shown and not destroyed.
    bool visible() const { return loaded_ && shown_ && !destroyed_; }
    bool destroyed() const { return destroyed_; }
    /// "top", "topleft" or "topright".
    static const char* PositionName(Position p);

private:
    AdStandIns& host_;
    std::string unitId_;
    Position position_;
    bool loaded_ = false;
    bool shown_ = true;
    bool destroyed_ = false;
    int loads_ = 0;  // a later load replaces the answer of an earlier one
};

}  // namespace eng
