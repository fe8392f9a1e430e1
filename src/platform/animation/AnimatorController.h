#pragma once
// An animator's state machine as data: parameters, states (each optionally playing a clip)
// and transitions guarded by conditions on the parameters.
//
// Each animator update takes at most one transition: the first whose conditions all hold,
// looking at the any-state transitions (from empty) before those of the current state, in the
// order listed. A transition with hasExitTime also waits until the current state has played
// exitTime of its length (1: to its end). Taking a transition consumes the triggers its
// conditions use, so one SetTrigger moves the machine once. Transitions switch at once (no
// blending).

#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/core/MethodTable.h"
#include "platform/core/Object.h"

namespace eng {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name{};
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    Mode mode = Mode::If;  // If: a bool is true or a trigger is set
    std::string parameter{};
    float threshold = 0;
};

struct AnimatorTransition {
    std::string from{};  // empty: from any state
    std::string to{};
    std::vector<AnimatorCondition> conditions{};
    bool hasExitTime = false;
    float exitTime = 1.f;  // fraction of the state's length
    bool canTransitionToSelf = false;  // for any-state transitions
};

struct AnimatorState {
    std::string name{};
    Ref<const AnimationClip> clip{};  // optional motion; the state's length and looping come from it
    float length = 1.f;             // seconds, for a state without a clip
    float speed = 1.f;
};

class AnimatorController : public Object {
    ENGINE_CLASS(AnimatorController)
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // empty: the first state

    /// Index of a state by name, or -1.
    int FindState(std::string_view stateName) const;
    /// Index of a parameter by name, or -1.
    int FindParameter(std::string_view paramName) const;
    int DefaultStateIndex() const;
};

}  // namespace eng
