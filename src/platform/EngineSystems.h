#pragma once
// The one list of the engine's systems. The Engine makes every one of them when it is made, in
// this order, and each phase of the frame runs those that take part in it in this order too;
// nothing else makes a system.
//
//   system           before Update          after Update        end of frame     scene loaded
//   UISystem         widgets take taps      -                   layout           layout
//   TweenSystem      -                      tweens move         -                -
//   AnimationSystem  -                      players pose        -                -
//   AudioSystem      -                      voices follow       null output      -
//   Physics          steps, contacts        -                   -                -
//   WorldTaps        taps reach colliders   -                   -                -
//   NavMesh          -                      agents walk         -                mesh built
//   WebRequests      downloads complete     -                   transfers move   -
//   AdStandIns       ad networks answer     -                   -                -
//
// When the application loses focus, UISystem ends every press a widget holds with a pointer-up
// where the pointer last was, so no drag or swipe is left hanging.
//
// So a tap a widget takes never reaches the world, taps on the world see this frame's poses,
// agents walk the destinations set in this frame's Update, and what the ad networks answer (on
// the unscaled clock) is there for this frame's Update. Downloads started in a frame complete
// in a later one (the next, where each frame waits for its transfers).

namespace eng {

class Engine;

/// Makes every system of engine, in the order above (the Engine's constructor calls it).
void addEngineSystems(Engine& engine);

}  // namespace eng
