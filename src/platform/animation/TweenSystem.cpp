/*
 * Keeps the running tweens in creation order and moves each one once a frame. A tween ends by its
 * done flag, set by Finish, by Kill or when its object has died, and the list is swept only after
 * the pass. Callbacks may therefore add or kill tweens during the pass without shifting the
 * entries still to be visited.
 */
#include "platform/animation/TweenSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace eng {

Tween TweenSystem::add(std::shared_ptr<TweenState> s) {
    tweens_.push_back(s);
    return Tween(std::move(s));
}

// The eased value may leave 0..1, which carries the object past the target on the Back curves. The
// caller has checked that the object is alive.
void TweenSystem::apply(TweenState& s, float e) {
    Transform& t = s.object->transform();
    const Vector3 v = s.start + s.change * e;
    switch (s.kind) {
        case TweenState::Kind::Move: t.setPosition(v); break;
        case TweenState::Kind::LocalMove: t.setLocalPosition(v); break;
        case TweenState::Kind::Rotate: t.setRotation(QuaternionEuler(v)); break;
        case TweenState::Kind::LocalRotate: t.setLocalRotation(QuaternionEuler(v)); break;
    }
}

void TweenSystem::Finish(TweenState& s) {
    if (s.done) return;
    // Set before the callback runs, so a callback that kills its own tween with complete returns
    // at the check above and does not run twice.
    s.done = true;
    auto callback = std::move(s.onComplete);
    s.onComplete = nullptr;
    if (!s.life || !s.life->alive) return;
    Transform& t = s.object->transform();
    switch (s.kind) {  // land exactly on the target
        case TweenState::Kind::Move: t.setPosition(s.target); break;
        case TweenState::Kind::LocalMove: t.setLocalPosition(s.target); break;
        case TweenState::Kind::Rotate: t.setRotation(QuaternionEuler(s.target)); break;
        case TweenState::Kind::LocalRotate: t.setLocalRotation(QuaternionEuler(s.target)); break;
    }
    if (callback) s.object->engine().safeCall(nullptr, callback);
}

void TweenSystem::afterUpdate() {
    const std::size_t n = tweens_.size();  // tweens made by callbacks wait for the next frame
    for (std::size_t i = 0; i < n; ++i) {
        // Holds its own reference, because a callback can add a tween and make the vector
        // reallocate.
        std::shared_ptr<TweenState> s = tweens_[i];
        if (s->done) continue;
        if (!s->life || !s->life->alive) {
            s->done = true;  // its object is gone: stop without a word
            s->onComplete = nullptr;
            continue;
        }
        const float dt = s->unscaled ? engine_.clock().unscaledDeltaTime : engine_.clock().deltaTime;
        s->elapsed += std::isfinite(dt) ? dt : 0.f;
        // With a duration of 0 and a frame time of 0 this already holds, so the division below is
        // not reached.
        if (s->elapsed >= s->duration) {
            s->elapsed = s->duration;
            Finish(*s);
        } else {
            apply(*s, EaseValue(s->ease, s->elapsed / s->duration));
        }
    }
    std::erase_if(tweens_, [](const std::shared_ptr<TweenState>& s) { return s->done; });
}

int TweenSystem::Kill(const Transform& t, bool complete) {
    int n = 0;
    for (auto& s : tweens_) {
        // The life check comes before the object is dereferenced. Ended tweens are not counted in
        // the result.
        if (s->done || !s->life || !s->life->alive || &s->object->transform() != &t) continue;
        Tween(s).Kill(complete);
        ++n;
    }
    return n;
}

std::size_t TweenSystem::activeCount() const {
    return std::size_t(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& s) { return !s->done; }));
}

}  // namespace eng
