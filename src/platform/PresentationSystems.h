#pragma once
// Creates the widget, audio, animation and tween systems of an engine together. Widgets,
// sounds, animators and tweens call it when they first appear, so all four exist before any
// of them is needed from inside another system's pass (a tap's handler playing a sound or
// starting a tween). Hosts may call it at start-up too.

namespace eng {

class Engine;

void UsePresentationSystems(Engine& engine);

}  // namespace eng
