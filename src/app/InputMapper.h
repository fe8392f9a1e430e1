#pragma once
// Turns SDL events into the engine's per-frame command: walking from keys and the left stick,
// looking from the captured mouse and the right stick, taps and drags from the mouse and fingers
// and the wheel under the free pointer (in the engine's screen pixels), and lower-case key names
// for the game's own keys; the pad's buttons stand for keyboard keys.

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/core/Input.h"

namespace app {

/// What the front end itself does with a key or button, outside the game.
/// Escape (and the pad's Start) is Back: it closes what is open, or opens the pause menu.
enum class AppAction { None, Back, ToggleFullscreen, ToggleCursor, Quit };

struct LookConfig {
    float sensitivity = 1.f;          // settings multiplier
    bool invert = false;
    float degreesPerPixel = 0.12f;    // mouse
    float stickDegreesPerSecond = 140.f;
    float stickDeadZone = 0.18f;
};

class InputMapper {
public:
    /// Mouse and stick look speeds and the inverted look setting.
    void setLook(const LookConfig& c) { look_ = c; }
    const LookConfig& look() const { return look_; }
    /// Window size (what events use) and the engine's screen size (drawable pixels).
    void setScreen(int windowW, int windowH, int screenW, int screenH);
    /// Walking mode: the cursor is captured, the mouse looks and a click taps the screen centre.
    /// Freed, the pointer starts where the aim was, in the middle.
    void setCaptured(bool captured);
    bool captured() const { return captured_; }

    /// Feeds one event.
    void handle(const SDL_Event& e);
    /// The command for a frame of dt seconds; clears what belonged to this frame.
    eng::FrameInput takeFrame(float dt);
    /// Front-end actions since the last call, in order.
    std::vector<AppAction> takeActions();
    /// Key names pressed since the last call, in order, the pad's buttons as the keys they
    /// stand for; the game binds some of them to HUD buttons.
    std::vector<std::string> takeButtonKeys();
    /// Drops everything held (focus lost: keys released elsewhere never arrive).
    void releaseAll();
    bool gamepadConnected() const { return pad_ != nullptr; }
    /// Whether the player last used a touch screen (then the mouse is never captured and the
    /// on-screen controls are drawn); the mouse, the keyboard and the pad end it.
    bool touchActive() const { return touch_; }
    /// Where the free mouse pointer is, in screen pixels.
    eng::Vector2 pointerPosition() const { return {mouseX_, mouseY_}; }

    /// Takes walking and turning out of a frame's command (a panel has the screen).
    static void dropMovement(eng::FrameInput& in);

    /// The engine's lower-case name of an SDL key ("e", "escape", "left shift"); empty when unnamed.
    static std::string keyName(SDL_Keycode key);

private:
    void pointer(eng::PointerPhase phase, float x, float y, int id);
    void padButton(int button, bool down);
    int fingerSlot(SDL_FingerID f, bool create);
    float toScreenX(float wx) const { return wx * float(screenW_) / float(windowW_); }
    float toScreenY(float wy) const { return wy * float(screenH_) / float(windowH_); }

    LookConfig look_;
    int windowW_ = 1280, windowH_ = 720, screenW_ = 1280, screenH_ = 720;
    bool captured_ = false;
    bool mouseDown_ = false;
    bool touch_ = false;
    bool mouseSeen_ = false;
    float mouseX_ = 640, mouseY_ = 360;  // where the free cursor last was, in screen pixels
    float lookDx_ = 0, lookDy_ = 0;
    std::vector<eng::PointerEvent> pointer_;
    std::vector<eng::WheelEvent> wheel_;
    std::vector<std::string> keysDown_;
    std::set<std::string> keysHeld_;
    std::set<SDL_Keycode> moveKeys_;
    std::vector<AppAction> actions_;
    std::vector<std::string> buttonKeys_;
    std::array<SDL_FingerID, 10> fingers_{};
    std::array<bool, 10> fingerUsed_{};
    std::array<eng::Vector2, 10> fingerPos_{};
    SDL_GameController* pad_ = nullptr;
    float padAxis_[6] = {};
};

}  // namespace app
