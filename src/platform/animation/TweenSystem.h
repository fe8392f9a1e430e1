#pragma once
// Runs the tweens (Tween.h): once a frame after the components' updates, in the order the
// tweens were made; a tween made during this pass first moves in the next frame.

#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/animation/Tween.h"

namespace eng {

class TweenSystem : public Subsystem {
public:
    explicit TweenSystem(Engine& engine) : engine_(engine) {}
    /// Moves every tween made before this pass by the frame's time.
    void afterUpdate() override;

    Tween add(std::shared_ptr<TweenState> s);
    /// Stops every tween of the object at t; with complete each first jumps to its end.
    int Kill(const Transform& t, bool complete = false);
    /// Tweens not yet completed or killed.
    std::size_t activeCount() const;

    /// Puts the object on the tween's end and runs its callback once (nothing for a destroyed object).
    static void Finish(TweenState& s);

private:
    static void apply(TweenState& s, float eased);
    Engine& engine_;
    std::vector<std::shared_ptr<TweenState>> tweens_;
};

}  // namespace eng
