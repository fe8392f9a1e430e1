/*
 * Turns the ad enums into words and back through two tables indexed by enumerator value, so each
 * table must keep its enum's order.
 */
#include "platform/ads/AdKind.h"

#include <array>

namespace eng {

namespace {
constexpr std::array<std::string_view, kAdNets> kNets{"first", "second"};
constexpr std::array<std::string_view, kAdKinds> kKinds{"banner", "interstitial", "rewarded", "rewardedinter",
                                                        "appopen"};
}  // namespace

std::string_view AdNetName(AdNet net) { return kNets[std::size_t(net)]; }
std::string_view AdKindName(AdKind kind) { return kKinds[std::size_t(kind)]; }

// Matches the whole word, case included: "second" is found at index 1 and gives AdNet::Second,
// while "Second" gives false and leaves out untouched.
bool ParseAdNet(std::string_view word, AdNet& out) {
    for (std::size_t i = 0; i < kNets.size(); ++i)
        if (kNets[i] == word) return out = AdNet(i), true;
    return false;
}

bool ParseAdKind(std::string_view word, AdKind& out) {
    for (std::size_t i = 0; i < kKinds.size(); ++i)
        if (kKinds[i] == word) return out = AdKind(i), true;
    return false;
}

bool IsRewardedKind(AdKind kind) { return kind == AdKind::Rewarded || kind == AdKind::RewardedInter; }

}  // namespace eng
