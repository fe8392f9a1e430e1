#pragma once
// Plays an animator controller (AnimatorController.h) on its object: named states, triggers,
// float, int and bool parameters. The animation system updates every enabled animator once a
// frame after the components' updates: one transition at most, then the state's time, then
// the pose of its clip. Disabling the component stops it as a whole; enabling it again starts
// over from the default state with the default parameters unless keepStateOnDisable is set.

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/core/Component.h"

namespace eng {

class Animator : public Component {
    ENGINE_CLASS(Animator)
public:
    Ref<const AnimatorController> runtimeAnimatorController;
    float speed = 1.f;
    bool keepStateOnDisable = false;

    /// Jumps to a state now, at a fraction of its length; an unknown state is logged.
    void Play(std::string_view stateName, float normalizedTime = 0.f);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool v);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float v);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int v);
    int GetInteger(std::string_view name) const;
    /// Whether a trigger is set and not yet consumed.
    bool IsTriggerSet(std::string_view name) const;

    bool HasState(std::string_view stateName) const;
    /// The current state's name ("" without a controller).
    std::string currentStateName() const;
    bool IsInState(std::string_view stateName) const { return currentStateName() == stateName; }
    /// Time in the current state over its length (keeps growing past 1).
    float normalizedTime() const;

    /// A parameter's value by name (a trigger: whether it is set), nothing for an unknown name;
    /// read without logging, for the simulator's `get` (".Speed"; ".state" is the state).
    std::optional<std::variant<float, int, bool>> ParameterValue(std::string_view name) const;

    /// One update of dt seconds (the animation system's; tests may call it).
    void Tick(float dt);

    void Awake() override;
    void OnEnable() override;

    static void Reflect(MethodTable& m);

private:
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;  // bools and triggers
    };
    bool ready() const;  // bound to a controller
    void reset() const;
    Value* param(std::string_view name, AnimatorParameterType type) const;
    bool holds(const AnimatorCondition& c) const;
    float stateLength() const;

    mutable const AnimatorController* bound_ = nullptr;
    mutable std::vector<Value> values_;
    mutable int state_ = -1;
    mutable float time_ = 0;  // seconds in the current state
    mutable std::set<std::string, std::less<>> reported_;
    bool wasEnabled_ = false;
};

}  // namespace eng
