#pragma once
// Easing curves: progress in 0..1 to eased progress (0 at 0, 1 at 1; the Back curves overshoot).

namespace eng {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InBack, OutBack, InOutBack,
    OutBounce,
};

/// The eased value of progress t (t is clamped to 0..1).
float EaseValue(Ease ease, float t);

}  // namespace eng
