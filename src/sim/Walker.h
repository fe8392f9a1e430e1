#pragma once
// The autopilot's legs: plans a walk over the navigation mesh from where the player stands
// and follows it as a player does, turning the view toward the next corner and holding the
// forward key; when something stands in the way (a customer, a box) it steps aside and plans
// again.

#include <vector>

#include "content/Game.h"
#include "platform/core/Input.h"
#include "platform/core/MathTypes.h"

namespace eng {
class Engine;
}

namespace sim {

class Walker {
public:
    enum class State { Idle, Walking, Arrived, Lost };

    /// Plans a walk to goal (a point on the floor), ending within tolerance of it (across the
    /// floor); false, and Lost, when the mesh has no way there.
    bool goTo(eng::Engine& engine, const content::PlayerView& player, const eng::Vector3& goal, float tolerance);
    void stop() { state_ = State::Idle; }
    State state() const { return state_; }
    const eng::Vector3& goal() const { return goal_; }

    /// One frame of the walk: the look and the walking keys into input. Returns the state after
    /// this frame's look (Arrived once the player stands within the tolerance).
    State step(eng::Engine& engine, const content::PlayerView& player, eng::FrameInput& input);

    /// The look input that turns the view by at most the turn rate toward a yaw and pitch
    /// (degrees) in a frame of dt seconds; true once the view is within a degree of both.
    static bool turnToward(const content::PlayerView& player, float yaw, float pitch, float dt, eng::FrameInput& input);

private:
    bool plan(eng::Engine& engine, const eng::Vector3& from);

    State state_ = State::Idle;
    eng::Vector3 goal_{0, 0, 0};
    float tolerance_ = 0.1f;
    std::vector<eng::Vector3> corners_;
    std::size_t next_ = 0;
    double checkAt_ = 0;      // when progress is looked at next
    float bestLeft_ = 0;      // the shortest distance to the goal since the last look
    int holdUps_ = 0;         // looks in a row without progress
    double asideUntil_ = -1;  // stepping aside until then
    bool asideLeft_ = false;
};

}  // namespace sim
