#pragma once
// The two ad networks the phone build carries and the kinds of ad they serve, as the stand-ins,
// their knobs and their call record name them.

#include <string_view>

namespace eng {

enum class AdNet { First, Second };
enum class AdKind { Banner, Interstitial, Rewarded, RewardedInter, AppOpen };
inline constexpr int kAdNets = 2;
inline constexpr int kAdKinds = 5;

/// "first" or "second".
std::string_view AdNetName(AdNet net);
/// "banner", "interstitial", "rewarded", "rewardedinter" or "appopen".
std::string_view AdKindName(AdKind kind);
/// Reads a network's name; false for any other word.
bool ParseAdNet(std::string_view word, AdNet& out);
/// Reads a kind's name; false for any other word.
bool ParseAdKind(std::string_view word, AdKind& out);
/// Whether the kind pays out a reward when watched to its end.
bool IsRewardedKind(AdKind kind);

}  // namespace eng
