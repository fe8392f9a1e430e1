// Hit testing: which widget a tap reaches through overlapping panels, canvases and hidden
// parents; pointer delivery to widget handlers; the simulator's tap and its report.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/IPointerHandler.h"
#include "platform/ui/Text.h"
#include "support/WidgetTestUtil.h"

using namespace eng;
using namespace widgettest;

namespace {

// Every click appends the button's name to the log, so a test can check which buttons fired, how
// often and in what order. The listener holds the log by reference and the name as a bare pointer,
// so both must outlive the last click; string literals do.
Button& button(Engine& e, const char* name, Transform& parent, Vector2 pos, Vector2 size, std::vector<std::string>& log) {
    auto& rt = box(e, name, parent, pos, size);
    auto& b = rt.gameObject().AddComponent<Button>();
    b.onClick.AddListener([&log, name] { log.push_back(name); });
    return b;
}

FrameInput tapAt(float x, float y) {
    FrameInput in;
    in.tap(x, y);
    return in;
}

// Keeps one line of text per pointer call, in the order they arrive, so a test compares a whole
// gesture at once. Only x goes into the text, cut to a whole number; a wrong y would not show.
struct Swipe : Component, IPointerHandler {
    ENGINE_CLASS(Swipe)
public:
    std::vector<std::string> seen;
    void OnPointerDown(const PointerEventData& d) override { note("down", d); }
    void OnPointerMove(const PointerEventData& d) override { note("move", d); }
    void OnPointerUp(const PointerEventData& d) override { note("up", d); }
    void note(const char* what, const PointerEventData& d) {
        seen.push_back(std::string(what) + " " + std::to_string(int(d.position.x)) + " from " +
                       std::to_string(int(d.pressPosition.x)));
    }
};

}  // namespace

TEST(WidgetHit, TopmostShownWidgetTakesTheTap) {
    Engine e;
    std::vector<std::string> clicks;
    auto& popup = makeCanvas(e, "popup", 5);  // made first, drawn on top by its order
    auto& hud = makeCanvas(e, "hud", 0);
    // Spans x 120 to 140 and y 110 to 130, wholly inside shopBtn, so a tap at (125, 115) lies on
    // both and only the canvas order decides.
    button(e, "popupBtn", popup.transform(), {120, 110}, {20, 20}, clicks);
    auto& shop = button(e, "shopBtn", hud.transform(), {100, 100}, {100, 50}, clicks);
    // Stretched over the whole button and left taking taps, so it is the label that a tap on
    // shopBtn meets first; the click has to pass up to the parent.
    auto& label = widget(e, "shopLabel", shop.transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0});
    label.gameObject().AddComponent<Text>().text = "SHOP";
    auto& panel = box(e, "panel", hud.transform(), {150, 100}, {200, 200});  // later sibling: over shopBtn's right half
    auto& hidden = widget(e, "hiddenParent", hud.transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0});
    button(e, "ghostBtn", hidden.transform(), {400, 400}, {50, 50}, clicks);
    hidden.gameObject().SetActive(false);
    button(e, "deadBtn", hud.transform(), {600, 100}, {50, 50}, clicks).interactable = false;
    auto& clear = widget(e, "clearLabel", hud.transform(), {0, 0}, {0, 0}, {0, 0}, {800, 100}, {50, 50});
    clear.gameObject().AddComponent<Text>().raycastTarget = false;
    auto& off = button(e, "offBtn", hud.transform(), {900, 100}, {50, 50}, clicks);
    off.setEnabled(false);  // a disabled button lets the tap stop at its image

    // Clicked and consumed are checked apart because they can differ: the bare panel and the dead
    // button consume the tap though no listener runs.
    struct Case {
        const char* what;
        float x, y;
        const char* clicked;  // "" for none
        bool consumed;
    };
    const std::vector<Case> cases = {
        {"button", 110, 140, "shopBtn", true},
        {"its label passes the tap up", 105, 105, "shopBtn", true},
        {"higher canvas over it", 125, 115, "popupBtn", true},
        {"panel covering it", 160, 110, "", true},
        {"under a hidden parent", 410, 410, "", false},
        {"not interactable", 610, 110, "", true},
        {"label that takes no taps", 810, 110, "", false},
        {"disabled button", 910, 110, "", true},
        {"nothing there", 1000, 600, "", false},
    };
    for (const auto& c : cases) {
        clicks.clear();
        e.Step(tapAt(c.x, c.y));
        const std::vector<std::string> want = *c.clicked ? std::vector<std::string>{c.clicked} : std::vector<std::string>{};
        EXPECT_EQ(clicks, want) << c.what;
        // The flag is read from the engine's own input after the step, since the FrameInput passed
        // in was a temporary.
        EXPECT_EQ(e.input().pointer.at(0).consumed, c.consumed) << c.what;
    }

    panel.gameObject().SetActive(false);
    clicks.clear();
    e.Step(tapAt(160, 110));
    EXPECT_EQ(clicks, std::vector<std::string>{"shopBtn"}) << "uncovered once the panel hides";
}

// Each tap has to look for its target only after the earlier tap's listeners have run. If both
// targets were found up front, the second tap would still go to close or be lost, and below would
// not be logged.
TEST(WidgetHit, ATapThatHidesAPanelUncoversTheNextTapOfTheSameFrame) {
    Engine e;
    std::vector<std::string> clicks;
    auto& hud = makeCanvas(e, "hud");
    button(e, "below", hud.transform(), {0, 0}, {100, 100}, clicks);
    auto& cover = box(e, "cover", hud.transform(), {0, 0}, {100, 100});
    auto& close = button(e, "close", cover.transform(), {80, 0}, {20, 20}, clicks);
    close.onClick.AddListener([&] { cover.gameObject().SetActive(false); });
    FrameInput in;
    in.tap(90, 10);
    in.tap(90, 10);
    e.Step(in);
    EXPECT_EQ(clicks, (std::vector<std::string>{"close", "below"}));
}

TEST(WidgetHit, PointerStaysWithTheWidgetItWentDownOn) {
    Engine e;
    auto& hud = makeCanvas(e, "hud");
    auto& panel = box(e, "carousel", hud.transform(), {100, 100}, {200, 100});
    auto& swipe = panel.gameObject().AddComponent<Swipe>();
    auto& item = box(e, "item", panel.transform(), {10, 10}, {50, 50});  // no handler: the panel's gets it
    (void)item;

    FrameInput in;
    // The panel spans x 100 to 300, so the release at 20 is well outside it. All three events
    // carry pointer id 1, which makes them one gesture, and start with consumed false so that a
    // true afterwards comes from the step.
    in.pointer.push_back({PointerPhase::Down, 250, 150, 1, false});
    in.pointer.push_back({PointerPhase::Move, 120, 150, 1, false});
    in.pointer.push_back({PointerPhase::Up, 20, 150, 1, false});  // lifted outside the panel
    e.Step(in);
    EXPECT_EQ(swipe.seen, (std::vector<std::string>{"down 250 from 250", "move 120 from 250", "up 20 from 250"}));
    for (auto& p : e.input().pointer) EXPECT_TRUE(p.consumed);

    // A drag that starts on the world stays with the world, even over the panel.
    swipe.seen.clear();
    FrameInput look;
    // Goes down at (500, 500), where there is no widget, then moves to (150, 150), which lies on
    // item inside the panel. Hit testing each event afresh would hand the move and the release to
    // the panel.
    look.pointer.push_back({PointerPhase::Down, 500, 500, 2, false});
    look.pointer.push_back({PointerPhase::Move, 150, 150, 2, false});
    look.pointer.push_back({PointerPhase::Up, 150, 150, 2, false});
    e.Step(look);
    EXPECT_TRUE(swipe.seen.empty());
    for (auto& p : e.input().pointer) EXPECT_FALSE(p.consumed);

    // A press on a child without handlers reaches the panel's.
    swipe.seen.clear();
    e.Step(tapAt(120, 120));
    EXPECT_EQ(swipe.seen, (std::vector<std::string>{"down 120 from 120"}));
}

TEST(WidgetHit, LosingFocusLiftsAPressedPointerWhereItLastWas) {
    Engine e;
    auto& hud = makeCanvas(e, "hud");
    auto& panel = box(e, "carousel", hud.transform(), {100, 100}, {200, 100});
    auto& swipe = panel.gameObject().AddComponent<Swipe>();
    FrameInput in;
    in.pointer.push_back({PointerPhase::Down, 250, 150, 1, false});
    in.pointer.push_back({PointerPhase::Move, 180, 150, 1, false});
    e.Step(in);
    // The lift comes from the focus change itself: no Up event is sent and no step runs in
    // between. It has to carry the last moved position, 180, and not the press at 250, while the
    // press position is still reported.
    e.SendFocus(false);
    EXPECT_EQ(swipe.seen, (std::vector<std::string>{"down 250 from 250", "move 180 from 250", "up 180 from 250"}));

    // The release that arrives later finds no press: nothing more reaches the panel.
    swipe.seen.clear();
    FrameInput up;
    up.pointer.push_back({PointerPhase::Up, 180, 150, 1, false});
    e.Step(up);
    e.SendFocus(true);
    EXPECT_TRUE(swipe.seen.empty());
}

TEST(WidgetHit, SimulatorTapReportsWhatItReached) {
    Engine e;
    std::vector<std::string> clicks;
    auto& hud = makeCanvas(e, "hud");
    auto& open = button(e, "open", hud.transform(), {0, 0}, {100, 40}, clicks);
    // Takes no taps itself, so a tap aimed at the caption lands on open beneath it. That is why
    // the paths below open are also expected to report open.
    widget(e, "caption", open.transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0})
        .gameObject()
        .AddComponent<Text>()
        .raycastTarget = false;
    button(e, "under", hud.transform(), {200, 0}, {100, 40}, clicks);
    // Covers x 190 to 390 and y 0 to 100, so no part of under, at x 200 to 300 and y 0 to 40, is
    // left for a tap to reach.
    box(e, "cover", hud.transform(), {190, 0}, {200, 100});
    auto& hidden = widget(e, "hiddenPage", hud.transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0});
    button(e, "ghost", hidden.transform(), {0, 300}, {50, 50}, clicks);
    hidden.gameObject().SetActive(false);
    button(e, "dead", hud.transform(), {400, 0}, {50, 50}, clicks).interactable = false;
    box(e, "plain", hud.transform(), {500, 0}, {50, 50});
    // Made with widget instead of box and given only a Button: a handler alone does not make a
    // rectangle take taps, so the tap meets nothing.
    widget(e, "bare", hud.transform(), {0, 0}, {0, 0}, {0, 0}, {600, 0}, {50, 50}).gameObject().AddComponent<Button>();
    auto& ui = e.system<UISystem>();

    using R = UISystem::Reach;
    struct Case {
        const char* name;
        R reach;
        const char* describe;
    };
    const std::vector<Case> cases = {
        {"open", R::Reached, "reached open"},
        {"open/caption", R::Reached, "reached open"},
        {"open/0", R::Reached, "reached open"},
        {"under", R::Covered, "covered by cover"},
        {"ghost", R::Hidden, "hidden"},
        {"dead", R::NotInteractable, "dead is not interactable"},
        {"plain", R::NoHandler, "taken by plain, which has no handler"},
        {"bare", R::Missed, "nothing takes taps there"},
        {"nope", R::NotFound, "no such widget"},
    };
    for (const auto& c : cases) {
        clicks.clear();
        // Without a frame to queue into, the tap is delivered within the call, so the clicks can
        // be checked with no step in between.
        const auto r = ui.TapWidget(c.name);
        EXPECT_EQ(r.reach, c.reach) << c.name;
        EXPECT_EQ(r.describe(), c.describe) << c.name;
        const bool clicked = c.reach == R::Reached;
        EXPECT_EQ(clicks.size(), clicked ? 1u : 0u) << c.name;
    }

    // Queued into the next frame's input instead: the frame delivers it.
    clicks.clear();
    FrameInput next;
    EXPECT_EQ(ui.TapWidget("open", &next).reach, R::Reached);
    EXPECT_TRUE(clicks.empty());
    ASSERT_EQ(next.pointer.size(), 2u);
    e.Step(next);
    EXPECT_EQ(clicks, std::vector<std::string>{"open"});
}
