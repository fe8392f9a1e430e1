/*
 * Runs a controller's state machine on one object: parameters are set by name, Tick takes at most
 * one transition, advances the state's time and poses the object from the state's clip. Values lie
 * in a list parallel to the controller's parameters, so an index found in one fits the other.
 * Reads and writes go through ready(), which notices a changed controller and starts over, so even
 * a const getter can reset the playback fields; that is why they are mutable.
 */
#include "platform/animation/Animator.h"

#include <cmath>

#include "platform/animation/AnimationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace eng {

// Binds lazily: the first call after the controller is assigned or swapped resets state and
// values. Only the pointer is compared, so the controller's lists have to keep their size and
// order while it is bound.
bool Animator::ready() const {
    const AnimatorController* c = runtimeAnimatorController.get();
    if (c != bound_) {
        bound_ = c;
        reset();
    }
    return bound_ != nullptr;
}

// Leaves no values and state -1 without a controller. reported_ is kept, so a restart does not log
// the same mistakes again.
void Animator::reset() const {
    values_.clear();
    state_ = -1;
    time_ = 0;
    if (!bound_) return;
    for (const auto& p : bound_->parameters) values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    state_ = bound_->DefaultStateIndex();
}

// Finds the slot for a name of exactly the given type; a wrong type counts as missing. Each bad
// name is logged once per animator, so a call repeated every frame does not flood the log. The
// pointer is good only until the next reset, which refills values_.
Animator::Value* Animator::param(std::string_view name, AnimatorParameterType type) const {
    if (!ready()) {
        if (reported_.insert("").second) Log::Error("Animator is not playing an AnimatorController");
        return nullptr;
    }
    const int i = bound_->FindParameter(name);
    if (i < 0 || bound_->parameters[std::size_t(i)].type != type) {
        if (reported_.insert(std::string(name)).second)
            Log::Error("Parameter '" + std::string(name) + "' does not exist.");
        return nullptr;
    }
    return &values_[std::size_t(i)];
}

void Animator::SetTrigger(std::string_view n) {
    if (auto* v = param(n, AnimatorParameterType::Trigger)) v->b = true;
}
void Animator::ResetTrigger(std::string_view n) {
    if (auto* v = param(n, AnimatorParameterType::Trigger)) v->b = false;
}
bool Animator::IsTriggerSet(std::string_view n) const {
    auto* v = param(n, AnimatorParameterType::Trigger);
    return v && v->b;
}
void Animator::SetBool(std::string_view n, bool b) {
    if (auto* v = param(n, AnimatorParameterType::Bool)) v->b = b;
}
bool Animator::GetBool(std::string_view n) const {
    auto* v = param(n, AnimatorParameterType::Bool);
    return v && v->b;
}
void Animator::SetFloat(std::string_view n, float f) {
    if (auto* v = param(n, AnimatorParameterType::Float)) v->f = f;
}
float Animator::GetFloat(std::string_view n) const {
    auto* v = param(n, AnimatorParameterType::Float);
    return v ? v->f : 0.f;
}
void Animator::SetInteger(std::string_view n, int i) {
    if (auto* v = param(n, AnimatorParameterType::Int)) v->i = i;
}
int Animator::GetInteger(std::string_view n) const {
    auto* v = param(n, AnimatorParameterType::Int);
    return v ? v->i : 0;
}

// Returns the alternative that matches the declared type, so an Int arrives as int and not as
// float. Unlike param(), it accepts all types.
std::optional<std::variant<float, int, bool>> Animator::ParameterValue(std::string_view name) const {
    if (!ready()) return std::nullopt;
    const int i = bound_->FindParameter(name);
    if (i < 0) return std::nullopt;
    const Value& v = values_[std::size_t(i)];
    switch (bound_->parameters[std::size_t(i)].type) {
        case AnimatorParameterType::Float: return v.f;
        case AnimatorParameterType::Int: return v.i;
        case AnimatorParameterType::Bool:
        case AnimatorParameterType::Trigger: return v.b;
    }
    return std::nullopt;
}

void Animator::Reflect(MethodTable& m) {
    m.property("state", &Animator::currentStateName);
    m.lookup(&Animator::ParameterValue);
}

// Ignores transitions and their conditions. The pose changes only at the next Tick, which may
// first take a transition out of the new state.
void Animator::Play(std::string_view stateName, float normalized) {
    if (!ready()) {
        Log::Error("Animator is not playing an AnimatorController");
        return;
    }
    const int s = bound_->FindState(stateName);
    if (s < 0) {
        Log::Error("Animator.GotoState: State could not be found");
        return;
    }
    state_ = s;
    // With a state 2 seconds long, 0.25 starts at 0.5 seconds. Finite values are not limited to
    // 0..1.
    time_ = (std::isfinite(normalized) ? normalized : 0.f) * stateLength();
}

bool Animator::HasState(std::string_view stateName) const { return ready() && bound_->FindState(stateName) >= 0; }

std::string Animator::currentStateName() const {
    if (!ready() || state_ < 0) return {};
    return bound_->states[std::size_t(state_)].name;
}

// The clip's length wins over the state's own. The result is above 0 in each case, since
// normalizedTime() divides by it.
float Animator::stateLength() const {
    if (!bound_ || state_ < 0) return 1.f;
    const AnimatorState& s = bound_->states[std::size_t(state_)];
    const float len = s.clip ? s.clip->length : s.length;
    return len > 0 ? len : 1.f;
}

float Animator::normalizedTime() const { return ready() ? time_ / stateLength() : 0.f; }

// Needs a bound controller, which Tick has checked. A condition on an unknown parameter fails in
// every mode, IfNot and NotEqual included.
bool Animator::holds(const AnimatorCondition& c) const {
    const int i = bound_->FindParameter(c.parameter);
    if (i < 0) return false;
    const Value& v = values_[std::size_t(i)];
    const AnimatorParameterType type = bound_->parameters[std::size_t(i)].type;
    const float x = type == AnimatorParameterType::Int ? float(v.i) : v.f;
    switch (c.mode) {
        case AnimatorCondition::Mode::If: return v.b;
        case AnimatorCondition::Mode::IfNot: return !v.b;
        case AnimatorCondition::Mode::Greater: return x > c.threshold;
        case AnimatorCondition::Mode::Less: return x < c.threshold;
        case AnimatorCondition::Mode::Equals: return x == c.threshold;
        case AnimatorCondition::Mode::NotEqual: return x != c.threshold;
    }
    return false;
}

void Animator::Tick(float dt) {
    if (!ready() || state_ < 0) return;
    const AnimatorController& ctl = *bound_;
    const std::string& current = ctl.states[std::size_t(state_)].name;
    const AnimatorTransition* taken = nullptr;
    int target = -1;
    // Writes target only once every check has passed, so a rejected candidate leaves nothing
    // behind.
    auto fits = [&](const AnimatorTransition& tr) {
        const int to = ctl.FindState(tr.to);
        if (to < 0) return false;
        // Without this, an any-state transition whose condition stays true would restart its own
        // state on every update.
        if (tr.from.empty() && to == state_ && !tr.canTransitionToSelf) return false;
        // Compares the time before this update's dt is added: for a length of 2 seconds and an
        // exitTime of 0.75, the transition opens once time_ has reached 1.5.
        if (tr.hasExitTime && normalizedTime() < tr.exitTime) return false;
        for (const auto& c : tr.conditions)
            if (!holds(c)) return false;
        target = to;
        return true;
    };
    for (const auto& tr : ctl.transitions)
        if (tr.from.empty() && fits(tr)) {
            taken = &tr;
            break;
        }
    if (!taken)
        for (const auto& tr : ctl.transitions)
            if (!tr.from.empty() && tr.from == current && fits(tr)) {
                taken = &tr;
                break;
            }
    if (taken) {
        // Runs only for the transition taken, so triggers tested by rejected ones stay set for a
        // later update. Bools keep their value.
        for (const auto& c : taken->conditions) {
            const int i = ctl.FindParameter(c.parameter);
            if (i >= 0 && ctl.parameters[std::size_t(i)].type == AnimatorParameterType::Trigger)
                values_[std::size_t(i)].b = false;
        }
        state_ = target;
        time_ = 0;
    }
    const AnimatorState& s = ctl.states[std::size_t(state_)];
    // After a transition the new state already receives this frame's dt. A dt of 0 leaves the time
    // alone, but the clip is still sampled below.
    if (std::isfinite(dt) && dt > 0) time_ += dt * speed * s.speed;
    if (const AnimationClip* clip = s.clip.get()) clip->SampleAnimation(gameObject(), time_);
}

void Animator::Awake() {
    gameObject().engine().system<AnimationSystem>().add(*this);
}

void Animator::OnEnable() {
    // The first enabling skips the reset, so parameters set before it survive.
    if (wasEnabled_ && !keepStateOnDisable) reset();
    wasEnabled_ = true;
}

}  // namespace eng
