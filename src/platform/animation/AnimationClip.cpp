/*
 * Poses an object tree from a clip. SampleAnimation maps the time into the clip once, then finds
 * each curve's target by path, evaluates the curve and writes the value to the chosen property.
 * Curves whose target is missing are skipped.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace eng {

namespace {
Transform* follow(Transform& root, std::string_view path) {
    Transform* t = &root;
    // For "a/b" the first pass finds "a" and leaves "b"; the second finds "b" and leaves an empty
    // path, which ends the loop.
    while (t && !path.empty()) {
        const std::size_t slash = path.find('/');
        t = t->Find(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return t;
}
}  // namespace

Vector3 AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return {0, 0, 0};
    // Written as a negation so that a NaN time also gets the first key.
    if (!(t > keys.front().time)) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Keyframe& b = keys[i];
        if (t >= b.time) continue;
        const Keyframe& a = keys[i - 1];
        const float span = b.time - a.time;
        // Keys at 0 and 2 with t = 0.5 give f = 0.25, a quarter of the way.
        const float f = span > 0 ? (t - a.time) / span : 1.f;
        return a.value + (b.value - a.value) * f;
    }
    return keys.back().value;
}

float AnimationClip::LocalTime(float time) const {
    if (!(length > 0)) return 0;
    if (looping()) {
        const float m = std::fmod(time, length);
        // fmod keeps the sign: with length 2, time -0.5 becomes 1.5.
        return m < 0 ? m + length : m;
    }
    return std::clamp(time, 0.f, length);
}

void AnimationClip::SampleAnimation(GameObject& root, float time) const {
    const float t = LocalTime(time);
    for (const auto& c : curves) {
        Transform* target = follow(root.transform(), c.path);
        if (!target) continue;
        const Vector3 v = c.Evaluate(t);
        switch (c.property) {
            case AnimatedProperty::LocalPosition: target->setLocalPosition(v); break;
            case AnimatedProperty::LocalEulerAngles: target->setLocalEulerAngles(v); break;
            case AnimatedProperty::LocalScale: target->setLocalScale(v); break;
            case AnimatedProperty::AnchoredPosition:
                if (auto* rt = target->gameObject().GetComponent<RectTransform>()) rt->anchoredPosition = {v.x, v.y};
                break;
        }
    }
}

}  // namespace eng
