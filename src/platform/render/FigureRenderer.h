#pragma once
// What the front end draws for a walking character: a simple jointed figure (head, hair, body,
// arms, legs, shoes) in the colours and proportions set here, posed from the Animator on the
// same object: the legs and arms swing while walkFloat is above 0, the right arm reaches out
// through the state reachState and holds something out while holdBool is true. Plain data;
// headless runs never read it.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace eng {

class FigureRenderer : public Component {
    ENGINE_CLASS(FigureRenderer)
public:
    enum class Hair : int { Short = 0, Long = 1, Bald = 2, Bun = 3 };
    enum class Lower : int { Trousers = 0, Skirt = 1, Shorts = 2 };

    Color skin{0.93f, 0.76f, 0.62f, 1};
    Color hair{0.25f, 0.17f, 0.1f, 1};
    Color top{0.2f, 0.4f, 0.75f, 1};
    Color bottom{0.2f, 0.22f, 0.3f, 1};
    Color shoes{0.12f, 0.1f, 0.1f, 1};
    Hair hairStyle = Hair::Short;
    Lower lowerStyle = Lower::Trousers;
    /// Overall size against a figure of about 1.8 m.
    float height = 1.f;
    /// Width of the shoulders and the body against the usual build.
    float build = 1.f;

    /// The animator's float that walks the figure, its state that reaches, its bool that holds out.
    std::string walkFloat = "Speed";
    std::string reachState;
    std::string holdBool;

    /// Shoulder to the middle of the hand, at height 1.
    static constexpr float kArmLength = 0.63f;
    /// How far forward of hanging down the arm goes to hold something out (degrees).
    static constexpr float kHoldPitch = 72.f;

    /// The right shoulder, in the object's own space (x right, y up, z forward).
    Vector3 RightShoulder() const;
    /// Where the right hand is while holding something out, in the object's own space.
    Vector3 HandOut() const;
};

}  // namespace eng
