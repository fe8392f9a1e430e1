#pragma once
// The four sky pictures of the day cycle, generated rather than shipped. Each is an
// equirectangular panorama: x runs once around the horizon, row 0 is straight up, the middle
// row is the horizon and the last row straight down. The same inputs always give the same
// pixels (stars come from a fixed hash, not a random source).

#include "content/PixelImage.h"

enum class SkyKind : int { sunrise = 0, day = 1, sunset = 2, night = 3 };

inline constexpr int kSkyKindCount = 4;
inline constexpr int kSkyWidth = 256;
inline constexpr int kSkyHeight = 128;

/// The panorama for one time of day.
PixelImage MakeSky(SkyKind kind, int width = kSkyWidth, int height = kSkyHeight);
