/*
 * Feeds hand-made SDL events to an input mapper and checks what it hands on to the game and to the
 * front end. handle() gathers events; takeFrame() then gives the game its stick, look, keys,
 * pointers and wheel, while takeActions() and takeButtonKeys() serve the front end. Taking empties
 * what happened once, such as presses and pointer events, but held keys last until they are
 * released. Capturing the mouse changes what the same events mean: motion turns the view and
 * clicks land at the aim, where a free cursor points and drags.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/InputMapper.h"

using app::AppAction;
using app::InputMapper;
using eng::PointerPhase;

namespace {

// The event starts zeroed, so fields a test doesn't set hold 0 and not leftover bytes. The other
// event builders here do the same.
SDL_Event key(SDL_Keycode k, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// x and y are the position in window points, dx and dy the movement since the last event. A
// captured mouse uses only the movement, a free one the position.
SDL_Event motion(int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
}

SDL_Event button(int x, int y, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not in points.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Window of 640x360 points on a 1280x720 drawable: a high-DPI screen doubles every position.
InputMapper mapper() {
    InputMapper m;
    m.setScreen(640, 360, 1280, 720);
    return m;
}

// The keys held down together and the stick they should give.
struct MoveCase {
    std::vector<SDL_Keycode> held;
    float x, y;
};

TEST(InputMapper, WalkKeysGiveTheStick) {
    const MoveCase cases[] = {
        {{SDLK_w}, 0, 1},           {{SDLK_s}, 0, -1},         {{SDLK_a}, -1, 0},
        {{SDLK_RIGHT}, 1, 0},       {{SDLK_a, SDLK_d}, 0, 0},  {{SDLK_UP, SDLK_d}, 1, 1},
        {{SDLK_w, SDLK_UP}, 0, 1},  {{}, 0, 0},
    };
    // Opposite keys cancel, and two keys for one direction count once. A diagonal stays at (1, 1)
    // and isn't shortened to length 1.
    for (const auto& c : cases) {
        InputMapper m = mapper();
        for (SDL_Keycode k : c.held) m.handle(key(k, true));
        const eng::FrameInput in = m.takeFrame(1 / 60.f);
        EXPECT_EQ(in.moveX, c.x);
        EXPECT_EQ(in.moveY, c.y);
    }
}

TEST(InputMapper, ReleasedAndFocusLostKeysStopWalking) {
    InputMapper m = mapper();
    m.handle(key(SDLK_w, true));
    m.handle(key(SDLK_d, true));
    m.handle(key(SDLK_w, false));
    EXPECT_EQ(m.takeFrame(0.016f).moveY, 0);
    // D is still down at this point with no key-up event to come, as when the window loses focus;
    // without this the player would walk on.
    m.releaseAll();
    EXPECT_EQ(m.takeFrame(0.016f).moveX, 0);
}

TEST(InputMapper, KeysReachTheGameByLowerCaseNameOncePerPress) {
    InputMapper m = mapper();
    m.handle(key(SDLK_k, true));
    m.handle(key(SDLK_k, true, true));  // auto-repeat
    m.handle(key(SDLK_SPACE, true));
    eng::FrameInput in = m.takeFrame(0.016f);
    EXPECT_EQ(in.keysDown, (std::vector<std::string>{"k", "space"}));
    EXPECT_EQ(in.keysHeld, (std::vector<std::string>{"k", "space"}));
    // The release empties no press from an earlier frame: keysDown is empty next time because
    // takeFrame() already handed those over, while space stays in keysHeld until its own key-up.
    m.handle(key(SDLK_k, false));
    in = m.takeFrame(0.016f);
    EXPECT_TRUE(in.keysDown.empty());
    EXPECT_EQ(in.keysHeld, (std::vector<std::string>{"space"}));
}

TEST(InputMapper, FrontEndKeysAreActionsNotGameKeys) {
    InputMapper m = mapper();
    m.handle(key(SDLK_ESCAPE, true));
    m.handle(key(SDLK_F11, true));
    m.handle(key(SDLK_LALT, true));
    m.handle(key(SDLK_e, true));
    m.handle(key(SDLK_q, true));
    m.handle(key(SDLK_f, true));
    m.handle(key(SDLK_r, true));
    m.handle(key(SDLK_TAB, true));  // the game's: it throws the box
    EXPECT_EQ(m.takeActions(), (std::vector<AppAction>{AppAction::Back, AppAction::ToggleFullscreen, AppAction::ToggleCursor}));
    // These keys are reported twice, here for on-screen buttons and in keysDown for the game.
    // Escape and left Alt become actions and are kept from the game.
    EXPECT_EQ(m.takeButtonKeys(), (std::vector<std::string>{"e", "q", "f", "r", "tab"}));
    const eng::FrameInput in = m.takeFrame(0.016f);
    EXPECT_EQ(std::count(in.keysDown.begin(), in.keysDown.end(), "escape"), 0);
    EXPECT_EQ(std::count(in.keysDown.begin(), in.keysDown.end(), "left alt"), 0);
    EXPECT_EQ(std::count(in.keysDown.begin(), in.keysDown.end(), "tab"), 1);
    EXPECT_TRUE(m.takeActions().empty());
    EXPECT_TRUE(m.takeButtonKeys().empty());
}

TEST(InputMapper, PadButtonsPressWhatTheirKeysPress) {
    struct Case {
        int button;
        const char* key;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_A, "e"},
        {SDL_CONTROLLER_BUTTON_B, "q"},
        {SDL_CONTROLLER_BUTTON_Y, "f"},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "r"},
        {SDL_CONTROLLER_BUTTON_BACK, "x"},
    };
    for (const auto& c : cases) {
        InputMapper m = mapper();
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        // SDL stores the button in a single byte, hence the cast from the table's int.
        e.cbutton.button = Uint8(c.button);
        m.handle(e);
        EXPECT_EQ(m.takeButtonKeys(), std::vector<std::string>{c.key}) << c.key;
        EXPECT_TRUE(m.takeFrame(0.016f).keysDown.empty()) << "a pad button is no key of the game's own";
    }
}

TEST(InputMapper, CapturedMouseLooksAndClicksAtTheAim) {
    InputMapper m = mapper();
    app::LookConfig look;
    look.degreesPerPixel = 0.1f;
    look.sensitivity = 2;
    m.setLook(look);
    m.setCaptured(true);
    m.handle(motion(5, 5, 10, 0));
    m.handle(motion(5, 5, 5, -20));  // mouse up: look up
    m.handle(button(3, 4, true));
    eng::FrameInput in = m.takeFrame(0.016f);
    // 10 + 5 pixels at 0.1 degrees each, times the sensitivity of 2, make 3. The doubled drawable
    // size plays no part in looking. Upward, -20 pixels turn into +4, since SDL's y grows
    // downward.
    EXPECT_FLOAT_EQ(in.lookDx, 3.f);
    EXPECT_FLOAT_EQ(in.lookDy, 4.f);
    ASSERT_EQ(in.pointer.size(), 1u);
    EXPECT_EQ(in.pointer[0].phase, PointerPhase::Down);
    // The click came in at (3, 4) but is placed at the middle of the 1280x720 drawable, where the
    // aim is.
    EXPECT_FLOAT_EQ(in.pointer[0].x, 640);
    EXPECT_FLOAT_EQ(in.pointer[0].y, 360);

    look.invert = true;
    m.setLook(look);
    m.handle(motion(5, 5, 0, -20));
    EXPECT_FLOAT_EQ(m.takeFrame(0.016f).lookDy, -4.f);
}

TEST(InputMapper, FreeCursorTapsWhereItPointsInScreenPixels) {
    InputMapper m = mapper();
    m.handle(motion(10, 10, 1, 1));  // hovering is neither look nor drag
    m.handle(button(100, 50, true));
    m.handle(motion(110, 60, 10, 10));
    m.handle(motion(120, 70, 10, 10));  // a drag within a frame ends where it is
    m.handle(button(120, 70, false));
    const eng::FrameInput in = m.takeFrame(0.016f);
    EXPECT_EQ(in.lookDx, 0);
    // Down, one Move and Up: the two motions of the drag are merged into one at the last position,
    // 120 points or 240 pixels across.
    ASSERT_EQ(in.pointer.size(), 3u);
    EXPECT_EQ(in.pointer[0].phase, PointerPhase::Down);
    EXPECT_FLOAT_EQ(in.pointer[0].x, 200);
    EXPECT_FLOAT_EQ(in.pointer[0].y, 100);
    EXPECT_EQ(in.pointer[1].phase, PointerPhase::Move);
    EXPECT_FLOAT_EQ(in.pointer[1].x, 240);
    EXPECT_EQ(in.pointer[2].phase, PointerPhase::Up);
    EXPECT_TRUE(m.takeFrame(0.016f).pointer.empty());
}

TEST(InputMapper, TheWheelScrollsUnderTheFreePointerOnly) {
    InputMapper m = mapper();
    auto wheel = [](int y, bool flipped = false) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = y;
        e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
        return e;
    };
    m.handle(motion(100, 50, 1, 1));
    // The sign is turned round, so SDL's -2 becomes 2 notches down the list. A flipped wheel
    // reports the opposite sign, so its 1 also counts as down, and a turn of 0 adds no entry.
    m.handle(wheel(-2));  // turned toward the player: down the list
    m.handle(wheel(1, true));
    m.handle(wheel(0));
    const eng::FrameInput in = m.takeFrame(0.016f);
    ASSERT_EQ(in.wheel.size(), 2u);
    // The wheel event here carries no position; the scroll is placed at the last motion, (100, 50)
    // points, in pixels.
    EXPECT_FLOAT_EQ(in.wheel[0].x, 200);
    EXPECT_FLOAT_EQ(in.wheel[0].y, 100);
    EXPECT_FLOAT_EQ(in.wheel[0].notches, 2);
    EXPECT_FLOAT_EQ(in.wheel[1].notches, 1);
    EXPECT_TRUE(m.takeFrame(0.016f).wheel.empty());
    m.setCaptured(true);
    m.handle(wheel(3));
    EXPECT_TRUE(m.takeFrame(0.016f).wheel.empty()) << "walking, nothing scrolls";
}

TEST(InputMapper, CapturingMidPressLiftsThePointer) {
    InputMapper m = mapper();
    m.handle(button(100, 50, true));
    // No button-up event is sent. Capturing must end the press itself, or whatever was pressed
    // would stay held.
    m.setCaptured(true);
    const eng::FrameInput in = m.takeFrame(0.016f);
    ASSERT_EQ(in.pointer.size(), 2u);
    EXPECT_EQ(in.pointer[1].phase, PointerPhase::Up);
}

TEST(InputMapper, UnderAPanelNothingWalksOrTurns) {
    InputMapper m = mapper();
    // W and the left arrow are walk keys and K isn't, so only K may be left after the movement is
    // dropped.
    for (SDL_Keycode k : {SDLK_w, SDLK_LEFT, SDLK_k}) m.handle(key(k, true));
    m.setCaptured(true);
    m.handle(motion(5, 5, 30, 10));
    eng::FrameInput in = m.takeFrame(0.016f);
    // Written after the frame was taken, so dropMovement() has to clear the frame it is given and
    // not just the mapper's own keys.
    in.moveX = 0.5f;  // the on-screen stick
    InputMapper::dropMovement(in);
    EXPECT_EQ(in.moveX, 0);
    EXPECT_EQ(in.moveY, 0);
    EXPECT_EQ(in.lookDx, 0);
    EXPECT_EQ(in.lookDy, 0);
    // The player's controller walks on these keys' names as well; other keys stay.
    EXPECT_EQ(in.keysDown, std::vector<std::string>{"k"});
    EXPECT_EQ(in.keysHeld, std::vector<std::string>{"k"});
}

TEST(InputMapper, FingersShowTheTouchControlsUntilTheMouseKeysOrPadAreUsed) {
    struct Case {
        const char* what;
        SDL_Event e;
    };
    SDL_Event pad{};
    pad.type = SDL_CONTROLLERBUTTONDOWN;
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    const Case cases[] = {
        {"mouse motion", motion(10, 10, 1, 1)},
        {"mouse button", button(10, 10, true)},
        {"key", key(SDLK_e, true)},
        {"pad", pad},
    };
    for (const auto& c : cases) {
        // A fresh mapper for each case, so that one device's event can't hide that another fails
        // to switch the touch controls off.
        InputMapper m = mapper();
        EXPECT_FALSE(m.touchActive());
        m.handle(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
        EXPECT_TRUE(m.touchActive());
        m.handle(c.e);
        EXPECT_FALSE(m.touchActive()) << c.what;
    }
}

TEST(InputMapper, AFreedCursorStartsWhereTheAimWas) {
    InputMapper m = mapper();
    EXPECT_EQ(m.pointerPosition(), eng::Vector2(640, 360));  // before the mouse ever moved
    m.handle(motion(10, 20, 1, 1));
    EXPECT_EQ(m.pointerPosition(), eng::Vector2(20, 40));
    m.setCaptured(true);
    // Motion while captured must not move the stored pointer: it would otherwise come back at
    // (200, 200) and not at the centre.
    m.handle(motion(100, 100, 50, 0));
    m.setCaptured(false);
    EXPECT_EQ(m.pointerPosition(), eng::Vector2(640, 360));
}

TEST(InputMapper, FingersArePointersOfTheirOwn) {
    InputMapper m = mapper();
    m.handle(finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f));
    m.handle(finger(SDL_FINGERDOWN, 91, 0.75f, 0.5f));
    m.handle(finger(SDL_FINGERMOTION, 77, 0.3f, 0.5f));
    m.handle(finger(SDL_FINGERUP, 77, 0.3f, 0.5f));
    // The synthesized mouse of a touch is ignored.
    SDL_Event synth = button(1, 1, true);
    // SDL marks the mouse events it makes up from touches with this id. Taking them as well would
    // add a fifth pointer event for a touch already counted.
    synth.button.which = SDL_TOUCH_MOUSEID;
    m.handle(synth);
    const eng::FrameInput in = m.takeFrame(0.016f);
    ASSERT_EQ(in.pointer.size(), 4u);
    // SDL's finger ids can be any number, so fingers are renumbered in order of landing: 77
    // becomes 1 and 91 becomes 2. Positions are scaled to the drawable, 0.25 of 1280 being 320.
    EXPECT_EQ(in.pointer[0].id, 1);
    EXPECT_FLOAT_EQ(in.pointer[0].x, 320);
    EXPECT_FLOAT_EQ(in.pointer[0].y, 360);
    EXPECT_EQ(in.pointer[1].id, 2);
    EXPECT_EQ(in.pointer[2].phase, PointerPhase::Move);
    EXPECT_EQ(in.pointer[2].id, 1);
    EXPECT_FLOAT_EQ(in.pointer[2].x, 384);
    EXPECT_EQ(in.pointer[3].phase, PointerPhase::Up);
    // The lifted finger's slot is free again.
    m.handle(finger(SDL_FINGERDOWN, 12, 0.5f, 0.5f));
    // Finger 91 is still down and keeps 2, so the new finger takes the freed 1 and not 3.
    EXPECT_EQ(m.takeFrame(0.016f).pointer.at(0).id, 1);
}

}  // namespace
