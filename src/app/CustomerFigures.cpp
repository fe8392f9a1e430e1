#include "app/CustomerFigures.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/render/FigureRenderer.h"
#include "platform/render/Mesh.h"

namespace app {

namespace {

using Hair = eng::FigureRenderer::Hair;
using Lower = eng::FigureRenderer::Lower;

constexpr float kPi = 3.14159265f;
constexpr float kStepsPerSecond = 1.8f;  // full strides of a walking customer
constexpr float kSwing = 30.f;           // degrees each way

glm::vec4 rgba(const eng::Color& c) { return {c.r, c.g, c.b, c.a}; }

const eng::Mesh& box() { return eng::Mesh::Primitive(eng::PrimitiveType::Box); }
const eng::Mesh& ball() { return eng::Mesh::Primitive(eng::PrimitiveType::Sphere); }

struct Pose {
    float walk = 0;    // -1..1 through the stride
    float reach = 0;   // 0..1 of reaching for a product
    bool handOut = false;
};

Pose poseOf(const eng::FigureRenderer& look, double time) {
    Pose p;
    const auto* anim = look.gameObject().GetComponent<eng::Animator>();
    if (!anim || !anim->runtimeAnimatorController) return p;
    if (!look.walkFloat.empty() && anim->GetFloat(look.walkFloat) > 0) {
        // Each customer walks out of step with the others.
        const double phase = time * kStepsPerSecond * 2.0 * double(kPi) + double(look.objectId() % 97) * 0.7;
        p.walk = float(std::sin(phase));
    }
    if (!look.reachState.empty() && anim->IsInState(look.reachState)) p.reach = std::sin(kPi * std::clamp(anim->normalizedTime(), 0.f, 1.f));
    p.handOut = !look.holdBool.empty() && anim->GetBool(look.holdBool);
    return p;
}

class Parts {
public:
    Parts(const glm::mat4& root, std::uint64_t group, DrawList& list) : root_(root), group_(group), list_(list) {}
    /// A part of the given size centred at `at` in the frame `frame` (the figure's own space).
    void add(const eng::Mesh& mesh, const glm::mat4& frame, glm::vec3 at, glm::vec3 size, const eng::Color& color) {
        DrawItem d;
        d.mesh = &mesh;
        d.model = glm::scale(glm::translate(root_ * frame, at), size);
        d.color = rgba(color);
        d.group = group_;
        list_.items.push_back(d);
    }

private:
    glm::mat4 root_;
    std::uint64_t group_;
    DrawList& list_;
};

// A limb hanging from a joint, turned forward by pitch degrees (and out by roll degrees).
glm::mat4 joint(glm::vec3 at, float pitch, float roll = 0) {
    glm::mat4 m = glm::translate(glm::mat4(1), at);
    m = glm::rotate(m, glm::radians(roll), glm::vec3(0, 0, 1));
    return glm::rotate(m, glm::radians(-pitch), glm::vec3(1, 0, 0));
}

}  // namespace

void CustomerFigures::add(const eng::FigureRenderer& look, double time, DrawList& list) {
    const Pose pose = poseOf(look, time);
    // One figure is one group: its hair stays over its head at any detail.
    Parts parts(look.transform().localToWorld(), std::uint64_t(look.objectId()) + 1, list);
    const glm::mat4 body(1);
    const float h = look.height, w = look.build;
    const eng::Color dark{0.1f, 0.08f, 0.08f, 1};

    // Legs from the hips, swinging opposite each other.
    const float hipY = 0.9f * h, legLen = 0.86f * h;
    for (int side : {-1, 1}) {
        const float swing = float(side) * pose.walk * kSwing;
        const glm::mat4 hip = joint({float(side) * 0.1f * w, hipY, 0}, swing);
        const bool bareLegs = look.lowerStyle != Lower::Trousers;
        parts.add(box(), hip, {0, -legLen / 2, 0}, {0.14f * w, legLen, 0.16f}, bareLegs ? look.skin : look.bottom);
        if (look.lowerStyle == Lower::Shorts)
            parts.add(box(), hip, {0, -0.17f * h, 0}, {0.16f * w, 0.34f * h, 0.18f}, look.bottom);
        parts.add(box(), hip, {0, -legLen + 0.04f, 0.04f}, {0.15f * w, 0.08f, 0.27f}, look.shoes);
    }
    if (look.lowerStyle == Lower::Skirt)
        parts.add(box(), body, {0, hipY - 0.14f * h, 0}, {0.44f * w, 0.4f * h, 0.3f}, look.bottom);
    else
        parts.add(box(), body, {0, hipY + 0.03f, 0}, {0.38f * w, 0.12f, 0.23f}, look.bottom);

    // The body, neck, head and hair.
    const float chestTop = 1.48f * h;
    parts.add(box(), body, {0, (hipY + 0.06f + chestTop) / 2, 0}, {0.4f * w, chestTop - hipY - 0.06f, 0.24f}, look.top);
    parts.add(box(), body, {0, chestTop + 0.04f, 0}, {0.1f, 0.09f, 0.1f}, look.skin);
    const glm::vec3 head(0, chestTop + 0.19f, 0);
    parts.add(ball(), body, head, {0.23f, 0.26f, 0.24f}, look.skin);
    for (int side : {-1, 1})
        parts.add(box(), body, head + glm::vec3(float(side) * 0.045f, 0.02f, 0.115f), {0.028f, 0.03f, 0.012f}, dark);
    switch (look.hairStyle) {
        case Hair::Short:
            parts.add(ball(), body, head + glm::vec3(0, 0.06f, -0.015f), {0.245f, 0.17f, 0.26f}, look.hair);
            parts.add(box(), body, head + glm::vec3(0, -0.01f, -0.09f), {0.2f, 0.14f, 0.07f}, look.hair);
            break;
        case Hair::Long:
            parts.add(ball(), body, head + glm::vec3(0, 0.06f, -0.015f), {0.25f, 0.18f, 0.265f}, look.hair);
            parts.add(box(), body, head + glm::vec3(0, -0.1f, -0.08f), {0.25f, 0.32f, 0.08f}, look.hair);
            break;
        case Hair::Bun:
            parts.add(ball(), body, head + glm::vec3(0, 0.06f, -0.015f), {0.245f, 0.17f, 0.26f}, look.hair);
            parts.add(ball(), body, head + glm::vec3(0, 0.08f, -0.14f), {0.11f, 0.11f, 0.11f}, look.hair);
            break;
        case Hair::Bald:
            break;
    }

    // Arms from the shoulders: swinging against the legs, the right one reaching for a product
    // or holding the payment out.
    const glm::vec3 right = look.RightShoulder();
    const float armLen = eng::FigureRenderer::kArmLength * h;
    for (int side : {-1, 1}) {
        float pitch = -float(side) * pose.walk * kSwing * 0.8f;
        if (side > 0) {
            if (pose.handOut) pitch = eng::FigureRenderer::kHoldPitch;
            pitch += (95.f - pitch) * pose.reach;
        }
        // Held out, the hand is exactly where the cash or the card is.
        const float roll = side > 0 && pose.handOut ? 0.f : float(side) * 4.f;
        const glm::mat4 shoulder = joint({float(side) * right.x, right.y, right.z}, pitch, roll);
        parts.add(box(), shoulder, {0, -armLen / 2 + 0.03f, 0}, {0.1f, armLen - 0.02f, 0.11f}, look.top);
        parts.add(box(), shoulder, {0, -armLen, 0}, {0.08f, 0.1f, 0.09f}, look.skin);
    }
}

}  // namespace app
