#pragma once
// Keyframed motion as data: curves that move, turn or scale the animated object or objects
// below it, sampled with straight-line blending between keys. The animator's states and the
// legacy clip player both play these.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/core/MethodTable.h"
#include "platform/core/Object.h"

namespace eng {

class GameObject;

enum class AnimatedProperty {
    LocalPosition,
    LocalEulerAngles,  // degrees, blended per axis
    LocalScale,
    AnchoredPosition,  // a widget's RectTransform (x, y)
};

struct Keyframe {
    float time = 0;
    Vector3 value{0, 0, 0};
};

struct AnimationCurve {
    std::string path{};  // child names from the animated object, "a/b"; empty: the object itself
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    std::vector<Keyframe> keys{};  // in time order

    /// The value at time t (the first or last key outside the keys' span).
    Vector3 Evaluate(float t) const;
};

class AnimationClip : public Object {
    ENGINE_CLASS(AnimationClip)
public:
    enum class WrapMode { Once, Loop, ClampForever };

    std::string name;
    float length = 1.f;  // seconds
    WrapMode wrapMode = WrapMode::Once;
    std::vector<AnimationCurve> curves;

    AnimationClip() = default;
    AnimationClip(std::string name, float length, WrapMode wrap = WrapMode::Once)
        : name(std::move(name)), length(length), wrapMode(wrap) {}

    bool looping() const { return wrapMode == WrapMode::Loop; }
    /// Time within the clip for a time since it started: wrapped when looping, else clamped.
    float LocalTime(float time) const;
    /// Poses root and the objects below it as the clip has them at time (wrapped or clamped).
    void SampleAnimation(GameObject& root, float time) const;
};

}  // namespace eng
