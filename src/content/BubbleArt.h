#pragma once
// The customers' reaction bubbles, drawn without image files: a white speech bubble with a
// face in it, a smile for exact change, two happy faces for a good payment, an angry one for
// short change.

#include "content/PixelImage.h"

enum class BubbleFace { Smile, Grin, HeartEyes, Angry };

inline constexpr int kBubbleSize = 128;

/// The bubble with the given face, size x size pixels (transparent outside the bubble).
PixelImage MakeBubble(BubbleFace face, int size = kBubbleSize);
