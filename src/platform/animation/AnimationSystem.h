#pragma once
// Updates the animators and clip players once a frame, after the components' updates, in the
// order they were created, by the frame's game time.

#include <cstdint>
#include <map>

#include "platform/core/Engine.h"

namespace eng {

class AnimationSystem : public Subsystem {
public:
    explicit AnimationSystem(Engine& engine) : engine_(engine) {}
    /// Advances every enabled player by the frame's game time.
    void afterUpdate() override;

    /// Joins an Animator or Animation (done by their Awake).
    void add(Component& c) { players_[c.order()] = Ref<Component>(c); }
    std::size_t size() const { return players_.size(); }

private:
    Engine& engine_;
    std::map<std::uint64_t, Ref<Component>> players_;
};

}  // namespace eng
