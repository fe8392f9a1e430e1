#pragma once
// What the desktop shows for the stand-in ad networks: a full-screen ad of our own (an
// advertisement for the store itself) with its countdown and then a close button, and the
// banners as strips at the top of the screen.

#include "platform/ads/AdKind.h"

namespace eng {
class AdStandIns;
}

namespace app {

class HudRenderer;

class StandInAdScreen {
public:
    enum class Result { None, Closed, Clicked };

    /// Seconds before an ad of the kind can be closed: 5, or 15 for the rewarded kinds.
    static double countdown(eng::AdKind kind);
    /// Draws the banners shown and the full-screen ad that is up, for a screen of w x h pixels;
    /// now is wall-clock seconds (the game stands still behind the ad). Says whether the player
    /// closed or clicked the ad this frame.
    Result draw(const HudRenderer& hud, eng::AdStandIns& ads, int w, int h, double now);

private:
    bool wasUp_ = false;
    double upSince_ = 0;
};

}  // namespace app
