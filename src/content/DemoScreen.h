#pragma once
// The screen of a toolbox demo scene: a canvas laid out for 800 x 600 (larger screens get the
// extra room at the sides), the demo's title and hint, and the Back button (Backspace presses
// it) that loads kBackScene.

#include <string>

#include "platform/core/Engine.h"

namespace content {

/// The back button's widget name; the Backspace key presses it.
inline constexpr const char* kBackButton = "backButton";

/// Makes the canvas with the title, the hint under it and the Back button; returns the canvas.
eng::Transform& BuildDemoScreen(eng::Engine& e, const std::string& title, const std::string& hint);

}  // namespace content
