/*
 * Gathers input between frames and hands it over in one go. handle() sorts SDL events into two
 * kinds of state: queues of things that happened (taps, wheel turns, key names, actions, look
 * movement), which the take functions empty, and levels that last (held keys, stick positions,
 * fingers down), which are read afresh for each frame. Mouse, fingers and the pad's confirm
 * buttons all pass through pointer(), so their presses and releases stay in order. setCaptured()
 * and releaseAll() end open presses themselves by queuing the missing Up, so they need to run
 * before the takeFrame() that should report it.
 */
#include "app/InputMapper.h"

#include "platform/player/FirstPersonController.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace app {

namespace {
// Rescales what lies beyond the dead zone so the output starts at 0 at its edge instead of
// jumping, and still reaches 1. With dz 0.18, an input of 0.59 gives (0.59 - 0.18) / 0.82 = 0.5;
// copysign puts the direction back.
float deadZone(float v, float dz) {
    const float a = std::fabs(v);
    if (a <= dz) return 0;
    return std::copysign((a - dz) / (1 - dz), v);
}
// The clamp is for -32768, which would otherwise come out slightly below -1.
float axis(Sint16 raw) { return std::clamp(float(raw) / 32767.f, -1.f, 1.f); }
}  // namespace

void InputMapper::setScreen(int windowW, int windowH, int screenW, int screenH) {
    // At least 1, because toScreenX and toScreenY divide by the window size.
    windowW_ = std::max(1, windowW);
    windowH_ = std::max(1, windowH);
    screenW_ = std::max(1, screenW);
    screenH_ = std::max(1, screenH);
    // Until a real mouse event gives a position, the pointer stays centred through every resize.
    if (!mouseSeen_) {
        mouseX_ = float(screenW_) / 2;
        mouseY_ = float(screenH_) / 2;
    }
}

void InputMapper::setCaptured(bool captured) {
    if (captured == captured_) return;
    // A press that began in the other mode ends now, so no drag is left hanging.
    if (mouseDown_) {
        // captured_ still holds the old mode here, so the Up lands where that mode put the
        // pointer: the centre when captured, the cursor when free. Setting captured_ earlier would
        // swap the two.
        if (captured_) {
            pointer(eng::PointerPhase::Up, float(screenW_) / 2, float(screenH_) / 2, 0);
        } else {
            pointer(eng::PointerPhase::Up, mouseX_, mouseY_, 0);
        }
        mouseDown_ = false;
    }
    if (captured_ && !captured) {
        mouseX_ = float(screenW_) / 2;
        mouseY_ = float(screenH_) / 2;
    }
    captured_ = captured;
}

// Works on a frame already taken; its taps, wheel turns and other keys stay.
void InputMapper::dropMovement(eng::FrameInput& in) {
    in.moveX = in.moveY = 0;
    in.lookDx = in.lookDy = 0;
    // The player's controller walks on these keys' names too.
    auto isMove = [](const std::string& k) { return eng::FirstPersonController::IsWalkKey(k); };
    std::erase_if(in.keysHeld, isMove);
    std::erase_if(in.keysDown, isMove);
}

std::string InputMapper::keyName(SDL_Keycode key) {
    std::string n = SDL_GetKeyName(key);
    // The cast matters: tolower is undefined for negative char values.
    for (char& c : n) c = char(std::tolower(static_cast<unsigned char>(c)));
    return n;
}

// Looks for the finger before claiming a free slot, so one finger never holds two. Returns -1 for
// an unknown finger when create is false, or when all ten slots are taken.
int InputMapper::fingerSlot(SDL_FingerID f, bool create) {
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (fingerUsed_[i] && fingers_[i] == f) return int(i);
    if (!create) return -1;
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (!fingerUsed_[i]) {
            fingerUsed_[i] = true;
            fingers_[i] = f;
            return int(i);
        }
    return -1;
}

// Merges a Move only into a directly preceding Move of the same pointer, so Down, Move, Move, Up
// becomes Down, Move, Up, and a Down or Up is never overwritten.
void InputMapper::pointer(eng::PointerPhase phase, float x, float y, int id) {
    // Only the last position of a drag within a frame matters.
    if (phase == eng::PointerPhase::Move && !pointer_.empty() && pointer_.back().phase == eng::PointerPhase::Move &&
        pointer_.back().id == id) {
        pointer_.back().x = x;
        pointer_.back().y = y;
        return;
    }
    pointer_.push_back({phase, x, y, id, false});
}

// Acts on the press alone. The key names go only to buttonKeys_, so takeFrame() does not report
// them as keys down or held.
void InputMapper::padButton(int button, bool down) {
    if (!down) return;
    // The face buttons, the left shoulder and Back press what E, Q, F, R and X press on the keyboard.
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: buttonKeys_.push_back(keyName(SDLK_e)); break;
        case SDL_CONTROLLER_BUTTON_B: buttonKeys_.push_back(keyName(SDLK_q)); break;
        case SDL_CONTROLLER_BUTTON_Y: buttonKeys_.push_back(keyName(SDLK_f)); break;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: buttonKeys_.push_back(keyName(SDLK_r)); break;
        case SDL_CONTROLLER_BUTTON_BACK: buttonKeys_.push_back(keyName(SDLK_x)); break;
        case SDL_CONTROLLER_BUTTON_X:
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: {
            // Confirm: a tap where the aim is.
            const float cx = float(screenW_) / 2, cy = float(screenH_) / 2;
            pointer(eng::PointerPhase::Down, cx, cy, 0);
            pointer(eng::PointerPhase::Up, cx, cy, 0);
            break;
        }
        case SDL_CONTROLLER_BUTTON_START: actions_.push_back(AppAction::Back); break;
        default: break;
    }
}

void InputMapper::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN: {
            const SDL_Keycode k = e.key.keysym.sym;
            touch_ = false;
            switch (k) {
                case SDLK_w: case SDLK_a: case SDLK_s: case SDLK_d:
                case SDLK_UP: case SDLK_DOWN: case SDLK_LEFT: case SDLK_RIGHT:
                    // Runs before the repeat check, so a walk key still held after releaseAll()
                    // counts again as soon as it repeats.
                    moveKeys_.insert(k);
                    break;
                default: break;
            }
            if (e.key.repeat) return;
            if (k == SDLK_F11) {
                actions_.push_back(AppAction::ToggleFullscreen);
                return;
            }
            if (k == SDLK_ESCAPE) {
                actions_.push_back(AppAction::Back);
                return;
            }
            if (k == SDLK_LALT) {
                actions_.push_back(AppAction::ToggleCursor);
                return;
            }
            std::string name = keyName(k);
            if (name.empty()) return;
            // The three keys handled above have returned by now, so their names never reach these
            // lists. The move comes last because it empties name.
            buttonKeys_.push_back(name);
            keysDown_.push_back(name);
            keysHeld_.insert(std::move(name));
            return;
        }
        case SDL_KEYUP:
            moveKeys_.erase(e.key.keysym.sym);
            keysHeld_.erase(keyName(e.key.keysym.sym));
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // fingers arrive as fingers
            touch_ = false;
            mouseSeen_ = true;
            mouseX_ = toScreenX(float(e.motion.x));
            mouseY_ = toScreenY(float(e.motion.y));
            if (captured_) {
                const float k = look_.degreesPerPixel * look_.sensitivity;
                // Relative motion is used unscaled: 10 units at the default 0.12 turn the view 1.2
                // degrees.
                lookDx_ += float(e.motion.xrel) * k;
                // SDL's y grows downward, so the minus makes upward motion positive; invert flips
                // it back.
                lookDy_ += float(-e.motion.yrel) * k * (look_.invert ? -1.f : 1.f);
            } else if (mouseDown_) {
                pointer(eng::PointerPhase::Move, mouseX_, mouseY_, 0);
            }
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            touch_ = false;
            // Also swallows the real release of a press that setCaptured() or releaseAll() has
            // already ended.
            if (down == mouseDown_) return;
            mouseDown_ = down;
            if (!captured_) {
                mouseSeen_ = true;
                mouseX_ = toScreenX(float(e.button.x));
                mouseY_ = toScreenY(float(e.button.y));
            }
            const float x = captured_ ? float(screenW_) / 2 : mouseX_;
            const float y = captured_ ? float(screenH_) / 2 : mouseY_;
            pointer(down ? eng::PointerPhase::Down : eng::PointerPhase::Up, x, y, 0);
            return;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID || captured_) return;  // walking: nothing to scroll
            const float turned = float(e.wheel.y) * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f);
            // SDL's y is positive away from the player; a list goes on toward the player.
            if (turned != 0) wheel_.push_back({mouseX_, mouseY_, -turned, false});
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only a finger going down may claim a slot; later events of a finger without one are
            // dropped.
            const int slot = fingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (slot < 0) return;
            touch_ = true;
            // SDL gives finger positions as fractions of the window: 0.25 on a 1280 wide screen is
            // 320.
            const float x = std::clamp(e.tfinger.x, 0.f, 1.f) * float(screenW_);
            const float y = std::clamp(e.tfinger.y, 0.f, 1.f) * float(screenH_);
            const auto phase = e.type == SDL_FINGERDOWN   ? eng::PointerPhase::Down
                               : e.type == SDL_FINGERUP   ? eng::PointerPhase::Up
                                                          : eng::PointerPhase::Move;
            // Kept so that releaseAll() can lift the finger where it last was.
            fingerPos_[std::size_t(slot)] = {x, y};
            pointer(phase, x, y, 1 + slot);  // the mouse is pointer 0
            if (phase == eng::PointerPhase::Up) fingerUsed_[std::size_t(slot)] = false;
            return;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // One pad at a time; further ones are ignored while it is open. Here which is a device
            // index, but on removal it is an instance id, hence the lookup below.
            if (!pad_) pad_ = SDL_GameControllerOpen(e.cdevice.which);
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (pad_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_)) == e.cdevice.which) {
                SDL_GameControllerClose(pad_);
                pad_ = nullptr;
                // Without this, a stick held over while unplugging would go on walking or turning.
                std::fill(std::begin(padAxis_), std::end(padAxis_), 0.f);
            }
            return;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis < 6) padAxis_[e.caxis.axis] = axis(e.caxis.value);
            // Compared with the dead zone so that a drifting stick does not end touch mode.
            if (std::fabs(padAxis_[e.caxis.axis < 6 ? e.caxis.axis : 0]) > look_.stickDeadZone) touch_ = false;
            return;
        case SDL_CONTROLLERBUTTONDOWN:
            touch_ = false;
            padButton(e.cbutton.button, true);
            return;
        default:
            return;
    }
}

eng::FrameInput InputMapper::takeFrame(float dt) {
    eng::FrameInput in;
    // Gives a bool, so D and Right together count as 1, and opposite keys cancel out.
    auto held = [&](SDL_Keycode a, SDL_Keycode b) { return moveKeys_.count(a) || moveKeys_.count(b); };
    float mx = float(held(SDLK_d, SDLK_RIGHT)) - float(held(SDLK_a, SDLK_LEFT));
    float my = float(held(SDLK_w, SDLK_UP)) - float(held(SDLK_s, SDLK_DOWN));
    mx += deadZone(padAxis_[SDL_CONTROLLER_AXIS_LEFTX], look_.stickDeadZone);
    // Subtracted because SDL's stick y is positive downward.
    my -= deadZone(padAxis_[SDL_CONTROLLER_AXIS_LEFTY], look_.stickDeadZone);
    in.moveX = std::clamp(mx, -1.f, 1.f);
    in.moveY = std::clamp(my, -1.f, 1.f);

    // A stick is a turning speed, so it is scaled by time, unlike the mouse: full tilt for 0.016 s
    // at the defaults adds 140 * 0.016 = 2.24 degrees. A negative dt counts as 0.
    const float stick = look_.stickDegreesPerSecond * look_.sensitivity * std::max(0.f, dt);
    lookDx_ += deadZone(padAxis_[SDL_CONTROLLER_AXIS_RIGHTX], look_.stickDeadZone) * stick;
    lookDy_ -= deadZone(padAxis_[SDL_CONTROLLER_AXIS_RIGHTY], look_.stickDeadZone) * stick * (look_.invert ? -1.f : 1.f);
    in.lookDx = lookDx_;
    in.lookDy = lookDy_;
    lookDx_ = lookDy_ = 0;

    in.pointer = std::move(pointer_);
    // A moved-from vector has no guaranteed content, so it is cleared explicitly.
    pointer_.clear();
    in.wheel = std::move(wheel_);
    wheel_.clear();
    in.keysDown = std::move(keysDown_);
    keysDown_.clear();
    // Copied, not moved: held keys last until their release.
    in.keysHeld.assign(keysHeld_.begin(), keysHeld_.end());
    return in;
}

std::vector<AppAction> InputMapper::takeActions() {
    auto out = std::move(actions_);
    actions_.clear();
    return out;
}

// Separate from takeFrame(): a keyboard press is reported by both, and taking one leaves the other
// untouched.
std::vector<std::string> InputMapper::takeButtonKeys() {
    auto out = std::move(buttonKeys_);
    buttonKeys_.clear();
    return out;
}

// The Ups queued here go out with the next takeFrame(). Queued actions and key presses are kept,
// and so are the stick positions.
void InputMapper::releaseAll() {
    moveKeys_.clear();
    keysHeld_.clear();
    if (mouseDown_) {
        pointer(eng::PointerPhase::Up, captured_ ? float(screenW_) / 2 : mouseX_, captured_ ? float(screenH_) / 2 : mouseY_, 0);
        mouseDown_ = false;
    }
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (fingerUsed_[i]) {
            pointer(eng::PointerPhase::Up, fingerPos_[i].x, fingerPos_[i].y, 1 + int(i));
            fingerUsed_[i] = false;
        }
    lookDx_ = lookDy_ = 0;
}

}  // namespace app
