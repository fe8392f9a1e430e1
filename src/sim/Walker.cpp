#include "sim/Walker.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/navigation/NavMesh.h"

namespace sim {

using namespace eng;

namespace {

constexpr float kTurnRate = 720;       // degrees a second: a quick flick of the mouse
constexpr float kCornerReach = 0.15f;  // a corner this close is passed
constexpr float kFacing = 45;          // walk only when the view is this close to the way
constexpr double kLookEvery = 0.75;    // seconds between looks at the progress made
constexpr float kProgress = 0.1f;      // metres closer a look wants to see
constexpr int kGiveUp = 8;             // looks in a row without progress
constexpr double kAside = 0.4;         // seconds of a step aside

float flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

float yawTo(const Vector3& from, const Vector3& to) { return glm::degrees(std::atan2(to.x - from.x, to.z - from.z)); }

}  // namespace

bool Walker::goTo(Engine& engine, const content::PlayerView& player, const Vector3& goal, float tolerance) {
    goal_ = goal;
    tolerance_ = tolerance;
    holdUps_ = 0;
    asideUntil_ = -1;
    checkAt_ = engine.clock().time + kLookEvery;
    if (!plan(engine, player.feet)) {
        state_ = State::Lost;
        return false;
    }
    bestLeft_ = flat(player.feet, corners_.back());
    state_ = State::Walking;
    return true;
}

bool Walker::plan(Engine& engine, const Vector3& from) {
    // An incomplete path still leads as near as the floor goes.
    engine.system<NavMesh>().calculatePath(from, goal_, corners_);
    next_ = corners_.size() > 1 ? 1 : 0;
    return !corners_.empty();
}

bool Walker::turnToward(const content::PlayerView& player, float yaw, float pitch, float dt, FrameInput& input) {
    const float most = kTurnRate * std::max(dt, 1e-3f);
    const float dyaw = std::remainder(yaw - player.yaw, 360.f);
    const float dpitch = pitch - player.pitch;
    const float turnYaw = std::clamp(dyaw, -most, most), turnPitch = std::clamp(dpitch, -most, most);
    // The look turns right for positive x and looks up for positive y.
    input.lookDx += turnYaw / player.lookScaleX;
    input.lookDy += -turnPitch / player.lookScaleY;
    return std::fabs(dyaw - turnYaw) < 1 && std::fabs(dpitch - turnPitch) < 1;
}

Walker::State Walker::step(Engine& engine, const content::PlayerView& player, FrameInput& input) {
    if (state_ != State::Walking) return state_;
    const double now = engine.clock().time;
    const float dt = float(engine.config().fixedStep);
    const Vector3& feet = player.feet;
    const Vector3 end = corners_.back();
    const float left = flat(feet, end);
    if (left <= tolerance_) return state_ = State::Arrived;

    if (now >= checkAt_) {
        checkAt_ = now + kLookEvery;
        if (left > bestLeft_ - kProgress) {
            // Held up: step aside one way, then the other, planning again after each step.
            if (++holdUps_ >= kGiveUp) return state_ = State::Lost;
            asideUntil_ = now + kAside;
            asideLeft_ = !asideLeft_;
        } else {
            holdUps_ = 0;
        }
        bestLeft_ = std::min(bestLeft_, left);
    }
    if (asideUntil_ >= 0) {
        if (now < asideUntil_) {
            input.keysHeld.emplace_back(asideLeft_ ? "a" : "d");
            return state_;
        }
        asideUntil_ = -1;
        if (!plan(engine, feet)) return state_ = State::Lost;
    }

    while (next_ + 1 < corners_.size() && flat(feet, corners_[next_]) < kCornerReach) ++next_;
    const float want = yawTo(feet, corners_[next_]);
    turnToward(player, want, 0, dt, input);
    if (std::fabs(std::remainder(want - player.yaw, 360.f)) < kFacing) input.keysHeld.emplace_back("w");
    return state_;
}

}  // namespace sim
