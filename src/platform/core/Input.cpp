/*
 * Answers input queries by searching the current engine's frame command on each call, keeping no
 * state here.
 */
#include "platform/core/Input.h"

#include "platform/core/Engine.h"

namespace eng {

bool Input::GetKeyDown(std::string_view key) {
    for (auto& k : Engine::current().input().keysDown)
        if (k == key) return true;
    return false;
}

bool Input::GetKey(std::string_view key) {
    for (auto& k : Engine::current().input().keysHeld)
        if (k == key) return true;
    return GetKeyDown(key);
}

bool Input::GetMouseButtonDown(int button) {
    if (button != 0) return false;
    // Pointer ids and the consumed flag are not checked, so a Down already taken by a widget still
    // counts.
    for (auto& p : Engine::current().input().pointer)
        if (p.phase == PointerPhase::Down) return true;
    return false;
}

bool Input::GetMouseButtonUp(int button) {
    if (button != 0) return false;
    for (auto& p : Engine::current().input().pointer)
        if (p.phase == PointerPhase::Up) return true;
    return false;
}

Vector2 Input::mousePosition() {
    const Engine& e = Engine::current();
    if (!e.pointerSeen()) return {0, 0};
    const Vector2 p = e.pointerPosition();
    // Turns y from top-down to bottom-up: on a screen 600 high, a pointer at y 100 reports 500.
    return {p.x, float(e.screenHeight()) - p.y};
}

const FrameInput& Input::frame() { return Engine::current().input(); }

}  // namespace eng
