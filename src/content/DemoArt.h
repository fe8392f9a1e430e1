#pragma once
// Pictures of the toolbox's demo scenes, drawn in code: the scratch card's prize picture, the
// silver foil over its two windows, and the round brush.

#include "content/PixelImage.h"

/// Where the scratch card's two windows are, in fractions of the prize picture (x right,
/// y down): centres and half sizes. The foils lie exactly over them.
struct CardWindow {
    float cx, cy, hw, hh;
};
inline constexpr CardWindow kCardWindows[2] = {{0.29f, 0.53f, 0.165f, 0.28f}, {0.71f, 0.53f, 0.165f, 0.28f}};

/// The prize picture under the foils: a deep blue card with confetti, a gold coin in the left
/// window and a red star in the right one.
PixelImage MakeScratchPrize(int width, int height);
/// The silver foil over one window: brushed metal with a sheen, a rim and sparkles.
PixelImage MakeScratchFoil(int width, int height);
/// A round brush: opaque inside the disc of the picture's width, clear outside.
PixelImage MakeRoundBrush(int size);
