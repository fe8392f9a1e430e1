/*
 * Creates tweens and lets callers adjust them through a shared handle. The start is read from the
 * transform at creation, and the finished state is handed to the tween system, which advances it
 * later; the setters therefore still take effect after the tween has been added. On an empty
 * handle they do nothing.
 */
#include "platform/animation/Tween.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/animation/TweenSystem.h"

namespace eng {

namespace {

// From 350 to 10 the plain difference is -340, so the result is 20 and the axis ends at 370, the
// same angle as 10. A difference of exactly 180 keeps its sign.
float shortWay(float from, float to) {
    if (to > 360.f) to = std::fmod(to, 360.f);
    float d = to - from;
    const float a = std::fabs(d);
    if (a > 180.f) d = d > 0 ? -(360.f - a) : 360.f - a;
    return d;
}

Tween make(Transform& t, TweenState::Kind kind, const Vector3& target, float duration) {
    auto s = std::make_shared<TweenState>();
    s->kind = kind;
    s->object = &t.gameObject();
    // Shares the object's life token, which has to be checked before the raw object pointer is
    // used.
    s->life = t.gameObject().life();
    s->target = target;
    // A duration that is negative or not finite becomes 0, which lands on the target in the
    // system's next pass.
    s->duration = std::isfinite(duration) && duration > 0 ? duration : 0.f;
    switch (kind) {
        case TweenState::Kind::Move: s->start = t.position(); break;
        case TweenState::Kind::LocalMove: s->start = t.localPosition(); break;
        case TweenState::Kind::Rotate: s->start = t.eulerAngles(); break;
        case TweenState::Kind::LocalRotate: s->start = t.localEulerAngles(); break;
    }
    if (kind == TweenState::Kind::Rotate || kind == TweenState::Kind::LocalRotate) {
        s->change = {shortWay(s->start.x, target.x), shortWay(s->start.y, target.y), shortWay(s->start.z, target.z)};
    } else {
        s->change = target - s->start;
    }
    Engine& e = t.gameObject().engine();
    return e.system<TweenSystem>().add(std::move(s));
}

}  // namespace

Tween& Tween::SetEase(Ease e) {
    if (s_) s_->ease = e;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (s_) s_->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::SetUpdate(bool independentOfTimeScale) {
    if (s_) s_->unscaled = independentOfTimeScale;
    return *this;
}

void Tween::Kill(bool complete) {
    if (!s_ || s_->done) return;
    if (complete) {
        TweenSystem::Finish(*s_);
    } else {
        // Only marks the state; the system drops it in its next pass. Clearing the callback also
        // releases what it captured.
        s_->done = true;
        s_->onComplete = nullptr;
    }
}

Tween DOMove(Transform& t, const Vector3& p, float d) { return make(t, TweenState::Kind::Move, p, d); }
Tween DOLocalMove(Transform& t, const Vector3& p, float d) { return make(t, TweenState::Kind::LocalMove, p, d); }
Tween DORotate(Transform& t, const Vector3& e, float d) { return make(t, TweenState::Kind::Rotate, e, d); }
Tween DOLocalRotate(Transform& t, const Vector3& e, float d) { return make(t, TweenState::Kind::LocalRotate, e, d); }

}  // namespace eng
