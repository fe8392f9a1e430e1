/*
 * Decides when the scratch painter may stamp and when a stage counts as scratched. Both gates
 * share the static state in CorvVectorHolder: one compares the pointer with the last accepted
 * stamp in screen pixels, the other collects passed check points in world units. Completion builds
 * up over repeated calls, because each call tests only the pointer's current position.
 */
#include "toolbox/CorvBrushMask.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "toolbox/CorvBackend.h"
#include "toolbox/CorvHolderTexture.h"
#include "toolbox/CorvVectorHolder.h"

using namespace eng;

namespace {
float squaredDistance(Vector2 a, Vector2 b) {
    const Vector2 d = a - b;
    return d.x * d.x + d.y * d.y;
}
bool contains(const std::vector<Vector2>& list, Vector2 p) { return std::find(list.begin(), list.end(), p) != list.end(); }
}  // namespace

bool CorvBrushMask::ShouldDraw(SpriteRenderer* SpriteTarget, float RadiusDrawing) {
    if (!CorvHolderTexture::mask2D) {
        Log::Info("Mask CreateSucces");
        // The constructor publishes its result through the static mask2D, so the local object
        // itself may go at once.
        CorvHolderTexture holder;
        if (!CorvHolderTexture::mask2D) return false;
    }
    if (SpriteTarget && SpriteTarget->maskInteraction != SpriteMaskInteraction::VisibleOutsideMask) {
        SpriteTarget->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
        return false;
    }
    Bounds bounds;
    if (!SpriteTarget) {
        auto* skeleton = Engine::current().FindObjectOfType<SkeletonAnimation>();
        if (!skeleton) return false;
        bounds = skeleton->bounds();
        if (skeleton->maskInteraction != SpriteMaskInteraction::VisibleOutsideMask) {
            skeleton->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
            return false;
        }
    } else {
        bounds = SpriteTarget->bounds();
    }
    if (!CorvBackend::IsInsideBounds(bounds)) return false;
    const Vector2 now = CorvVectorHolder::MouseNow();
    // The stored stamps carry the offset; the pointer is compared as it is.
    if (contains(CorvVectorHolder::MousePositionStored, now)) return false;
    const float moved = squaredDistance(now, CorvVectorHolder::MousePrev);
    // With a RadiusDrawing of 0 this is the test that still refuses a pointer at rest.
    if (moved < 1e-10f) return false;
    if (std::sqrt(moved) < RadiusDrawing) return false;
    // Updated on acceptance only, so small steps add up: with a radius of 10, steps of 4 pixels in
    // one direction pass at the third, 12 pixels away.
    CorvVectorHolder::MousePrev = now;
    return true;
}

bool CorvBrushMask::IsCompletedHidden(std::vector<Vector2>& points, const Transform* Holder) {
    auto& checked = CorvVectorHolder::CheckedAreas;
    if (CorvVectorHolder::MousePositionStored.empty()) {
        checked.clear();
        return false;
    }
    if (!CorvHolderTexture::BrushSprite) return false;
    if (!Camera::main()) return false;
    const Vector2 w = CorvVectorHolder::MouseNowToWorld();

    // The nudge changes the caller's list, so the points stay separated in later calls.
    for (std::size_t k = 0; k + 1 < points.size(); ++k)
        if (squaredDistance(points[k], points[k + 1]) < 1e-10f) {
            const float dx = Random::Range(-0.5f, 0.5f);
            const float dy = Random::Range(-0.5f, 0.5f);
            points[k] += Vector2(dx, dy);
        }
    float a = 0;
    for (std::size_t k = 0; k + 1 < points.size(); ++k) a = std::max(a, std::sqrt(squaredDistance(points[k], points[k + 1])));
    // Points at x = 0, 3 and 4 on one line give a radius of 3, the widest gap.
    const float radius = a == 0 ? 2.f : a;

    const Vector3 h = Holder ? Holder->position() : Vector3(0);
    for (const Vector2& c : points) {
        const Vector2 q = c + Vector2(h.x, h.y);
        // Points are matched by exact equality, so lingering over one adds it once as long as
        // Holder stays put.
        if (std::sqrt(squaredDistance(w, q)) < radius && !contains(checked, q)) checked.push_back(q);
    }
    // Of 8 points, 6 are enough; an empty list counts as complete once this line is reached.
    return float(checked.size()) >= 0.75f * float(points.size());
}
