/*
 * Turns finger events into walking and looking. apply() gives a finger its role when it goes down
 * and keeps that role until it lifts, so a drag that leaves the stick still steers it. Look
 * fingers add their movement to the frame's input; a stick finger sets stick_, which persists
 * between frames and is added to the move on each call.
 */
#include "app/TouchControls.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TextFormat.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace app {

void TouchControls::apply(eng::FrameInput& in, eng::UISystem& ui, int screenHeight) {
    // With sensitivity 1 and a screen 1100 pixels high this is 0.1 degrees a pixel, so a 300 pixel
    // drag turns 30 degrees on any axis.
    const float degPerPixel = degreesPerScreen * sensitivity / float(std::max(1, screenHeight));
    eng::GameObject* stickObj = ui.Find(kStick);
    const bool stickShown = stickObj && ui.IsShown(*stickObj);
    for (const eng::PointerEvent& e : in.pointer) {
        if (e.id < 1) continue;  // the mouse
        const eng::Vector2 p(e.x, e.y);
        if (e.phase == eng::PointerPhase::Down) {
            Finger f;
            f.last = p;
            const eng::Rect r = stickShown ? stickObj->GetComponent<eng::RectTransform>()->screenRect() : eng::Rect{};
            if (stickShown && r.Contains(p)) {
                f.role = Role::Stick;
                stickCentre_ = r.center();
                stickRadius_ = std::max(1.f, std::min(r.width, r.height) * 0.5f);
            } else if (!ui.HitTest(p)) {
                f.role = Role::Look;  // on the view itself
            }
            fingers_[e.id] = f;
        }
        auto it = fingers_.find(e.id);
        // A finger whose press was not seen, or was forgotten by reset(), does nothing until it
        // goes down again.
        if (it == fingers_.end()) continue;
        Finger& f = it->second;
        if (f.role == Role::Look && e.phase != eng::PointerPhase::Down) {
            in.lookDx += (p.x - f.last.x) * degPerPixel;
            // Screen y grows downwards, so the subtraction makes an upward drag positive unless
            // inverted.
            in.lookDy -= (p.y - f.last.y) * degPerPixel * (invert ? -1.f : 1.f);
        }
        if (f.role == Role::Stick) {
            eng::Vector2 v = (p - stickCentre_) / stickRadius_;
            // At a radius of 80 a finger 60 pixels to the right gives 0.75; one 160 pixels away is
            // held to length 1, direction kept.
            if (glm::length(v) > 1.f) v = glm::normalize(v);
            // The stick's value has y up while the knob's offset keeps the screen's y down.
            stick_ = e.phase == eng::PointerPhase::Up ? eng::Vector2(0) : eng::Vector2(v.x, -v.y);
            placeKnob(ui, e.phase == eng::PointerPhase::Up ? eng::Vector2(0) : v * stickRadius_);
        }
        f.last = p;
        if (e.phase == eng::PointerPhase::Up) fingers_.erase(it);
    }
    if (!stickShown && stick_ != eng::Vector2(0)) {
        // Otherwise the last deflection would go on being added every frame.
        stick_ = eng::Vector2(0);  // the stick went away under the finger
        for (auto& [_, f] : fingers_)
            if (f.role == Role::Stick) f.role = Role::Tap;
    }
    in.moveX = std::clamp(in.moveX + stick_.x, -1.f, 1.f);
    in.moveY = std::clamp(in.moveY + stick_.y, -1.f, 1.f);
}

void TouchControls::reset(eng::UISystem* ui) {
    fingers_.clear();
    stick_ = eng::Vector2(0);
    if (ui) placeKnob(*ui, eng::Vector2(0));
}

void TouchControls::placeKnob(eng::UISystem& ui, eng::Vector2 offsetPixels) {
    eng::GameObject* knob = ui.Find(kKnob);
    auto* rt = knob ? knob->GetComponent<eng::RectTransform>() : nullptr;
    if (!rt) return;
    const eng::Vector2 s = rt->scale();
    // Pixels to the widget's own units: 40 pixels at scale 2 is 20. The floor avoids dividing by
    // zero.
    const eng::Vector2 at{offsetPixels.x / std::max(s.x, 1e-6f), offsetPixels.y / std::max(s.y, 1e-6f)};
    // The front end moves a widget of the game's: a recording keeps where it went.
    if (eng::FrameRecorder* r = knob->engine().hostRecorder())
        r->hostAction({"place", std::to_string(knob->id()), eng::shortestFloat(at.x), eng::shortestFloat(at.y)});
    rt->anchoredPosition = at;
}

}  // namespace app
