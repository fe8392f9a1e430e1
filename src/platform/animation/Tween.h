#pragma once
// Tweens of a scene object's position and rotation: from where it is now to a target over a
// duration, shaped by an easing curve (OutQuad unless set, as the tween library the game was
// made with does). Rotations are given as Euler angles and turn each axis the short way round.
//
//     DOLocalMove(t, {0, 1, 0}, 0.7f).SetEase(Ease::InQuad).OnComplete([] { ... });
//
// The tween system advances tweens once a frame after the components' updates, by game time
// (unless SetUpdate(true)); on the last step the object lands exactly on the target and the
// completion callback runs once. Tweens keep running while their object is inactive, and stop
// quietly, without their callback, once it is destroyed.

#include <functional>
#include <memory>

#include "platform/animation/Ease.h"
#include "platform/core/MathTypes.h"

namespace eng {

class GameObject;
class Transform;
struct LifeToken;

struct TweenState {
    enum class Kind { Move, LocalMove, Rotate, LocalRotate };
    Kind kind = Kind::Move;
    GameObject* object = nullptr;
    std::shared_ptr<LifeToken> life;  // the object's
    Vector3 start{0, 0, 0};
    Vector3 change{0, 0, 0};  // target minus start (the short way round for rotations)
    Vector3 target{0, 0, 0};
    float duration = 0;
    float elapsed = 0;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    bool done = false;  // completed or killed
    std::function<void()> onComplete;
};

/// Handle to a tween; copies refer to the same tween.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenState> s) : s_(std::move(s)) {}

    Tween& SetEase(Ease e);
    /// Runs once when the tween reaches its end (or is killed with complete).
    Tween& OnComplete(std::function<void()> fn);
    /// true: advances by real time, also while the game's time scale is 0.
    Tween& SetUpdate(bool independentOfTimeScale);
    /// Stops the tween; with complete it first jumps to the end and runs the callback.
    void Kill(bool complete = false);
    /// Not yet completed or killed.
    bool IsActive() const { return s_ && !s_->done; }
    float Elapsed() const { return s_ ? s_->elapsed : 0.f; }
    float Duration() const { return s_ ? s_->duration : 0.f; }
    const std::shared_ptr<TweenState>& state() const { return s_; }

private:
    std::shared_ptr<TweenState> s_;
};

/// Moves the object to a world position.
Tween DOMove(Transform& t, const Vector3& position, float duration);
/// Moves the object to a position in its parent.
Tween DOLocalMove(Transform& t, const Vector3& localPosition, float duration);
/// Turns the object to a world orientation given in Euler angles.
Tween DORotate(Transform& t, const Vector3& eulerAngles, float duration);
/// Turns the object to an orientation in its parent given in Euler angles.
Tween DOLocalRotate(Transform& t, const Vector3& localEulerAngles, float duration);

}  // namespace eng
