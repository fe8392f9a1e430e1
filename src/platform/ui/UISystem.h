#pragma once
// The widget system: lays out every shown widget tree for the engine's screen size, turns
// each frame's pointer events into taps on widgets, and finds widgets by name for game code,
// tests and the simulator.
//
// Sections: frame hooks and layout; hit testing and pointer delivery; lookup; simulator taps.
//
// Hit testing: the topmost shown widget under the pointer whose image or text takes taps gets
// the event, and the event is marked consumed so the world never sees it. Topmost means the
// screen canvas with the highest sortingOrder (then the later created), and within a canvas
// later siblings over earlier ones and children over their parents. A shown panel therefore
// blocks whatever lies beneath it, also when it has no handler. Pointer-down goes to the
// pointer handlers (IPointerHandler, which Button and Slider are) on the hit widget or its
// nearest parent having some; that object keeps the pointer's move and up events until it
// lifts, or until the application loses focus, which ends the press with a pointer-up where
// the pointer last was. A pointer that went down on the world stays with the world. World-space canvases are
// drawn, not tapped.
//
// A press on a button or slider inside a scroll view waits: it reaches its widget when the
// pointer lifts, unless it moved far enough to become a drag of the view (ScrollRect.h). The
// mouse wheel scrolls the scroll view under the pointer.
//
// Layout also gives each label its rectangle, which its text is wrapped and fitted to (Text.h),
// arranges the children of grids (GridLayoutGroup.h) and clips what lies below a scroll view to
// it: a widget wholly outside its view is neither drawn nor tapped.
//
// Layout runs at the end of every frame and again before a frame's taps, so what the front end
// draws and what tests read is the state after the frame.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/IPointerHandler.h"
#include "platform/core/Rect.h"
#include "platform/ui/RectTransform.h"

namespace eng {

class Canvas;
class ScrollRect;

class UISystem : public Subsystem {
public:
    explicit UISystem(Engine& engine) : engine_(engine) {}
    /// Delivers the frame's pointer and wheel events to the widgets under them (before the world's taps).
    void beforeUpdate(FrameInput& input) override;
    /// Lays out what the frame changed, for hosts that draw every frame.
    void endOfFrame() override {
        if (layoutEachFrame) Layout();
    }
    /// Off for hosts that draw nothing (the simulator): every tap, probe and slide lays out first,
    /// so only drawing needs the layout of each frame.
    bool layoutEachFrame = true;
    /// Forgets the old scene's pointers and lays out the new one.
    void sceneLoaded() override;
    /// Focus lost: each widget still pressed gets its pointer-up, where that pointer last was.
    void focusChanged(bool focus) override;

    void registerCanvas(Canvas& c);
    void unregisterCanvas(Canvas& c);

    // Layout --------------------------------------------------------------------------------

    /// One shown widget in drawing order.
    struct DrawItem {
        Ref<RectTransform> widget;
        Canvas* canvas = nullptr;  // the root canvas of its tree
        Rect rect;                 // canvas space (screen pixels for screen canvases)
        Vector2 scale{1, 1};       // canvas-space units per widget unit (font sizes scale by it)
        int depth = 0;             // 0 for a canvas root
        bool clipped = false;      // below a scroll view: drawn only within clip
        Rect clip;
    };
    /// Lays out every shown tree now (the frame does this; call it after changing the screen size).
    void Layout();
    /// Shown widgets of screen-space canvases, back to front.
    const std::vector<DrawItem>& screenItems() const { return screen_; }
    /// Shown widgets of world-space canvases, by canvas order then tree order.
    const std::vector<DrawItem>& worldItems() const { return world_; }

    // Hit testing and pointer delivery --------------------------------------------------------

    /// The topmost shown widget taking taps at a screen point (last layout), or nullptr.
    GameObject* HitTest(const Vector2& screen) const;
    /// The object whose pointer handlers a tap on hit reaches: hit or its nearest parent with
    /// an enabled handler; nullptr when none has one.
    static GameObject* HandlerObject(GameObject* hit);
    /// Delivers one pointer event as the frame does; true when a widget took it (then consumed).
    bool Dispatch(PointerEvent& e);
    /// Scrolls the scroll view under the wheel's point, as the frame does; true when one took it.
    bool Wheel(WheelEvent& e);
    /// The innermost scroll view whose shown, visible part takes taps at a screen point, or nullptr.
    ScrollRect* ScrollViewAt(const Vector2& screen) const;

    // Lookup ---------------------------------------------------------------------------------

    /// The first widget (shown or not) with this name, in creation order, or nullptr.
    GameObject* Find(std::string_view name) const;
    /// A widget by a path of child names from a named widget ("cartList/2/priceText"); a number
    /// picks the child with that index; a name picks the direct child, else the first
    /// descendant so named. A path without "/" is a name.
    GameObject* FindByPath(std::string_view path) const;
    /// How many widgets carry this name.
    int CountNamed(std::string_view name) const;
    /// Names carried by more than one widget, sorted.
    std::vector<std::string> DuplicateNames() const;
    /// Whether the widget is shown: it and its parents are active and its canvas is enabled.
    bool IsShown(const GameObject& widget) const;
    /// The text of the widget's label, or of the first label below it; nothing when it has none.
    static std::optional<std::string> GetText(const GameObject& widget);

    // Simulator ------------------------------------------------------------------------------

    enum class Reach {
        Reached,          // the widget's handlers got the tap
        NoHandler,        // the widget took the tap but nothing on or above it handles taps
        NotInteractable,  // it reached a button or slider that is not interactable
        Covered,          // another widget over it took the tap
        Missed,           // nothing takes taps there (zero size, off screen, world canvas, no graphic)
        Clipped,          // it lies wholly outside the scroll view it is in (scroll it into view)
        Hidden,           // the widget is not shown
        NotFound,         // no widget has that name or path
        NotASlider,       // a slide on a widget without a slider
    };
    struct TapResult {
        Reach reach = Reach::NotFound;
        Vector2 point{0, 0};      // the tap's screen position
        Ref<GameObject> hit;      // the widget that took the tap
        Ref<GameObject> handler;  // the object whose handlers got it
        /// A short line for the simulator's output, e.g. "covered by pricePanel".
        std::string describe() const;
    };
    /// What a tap at the centre of the named widget would reach, without tapping.
    TapResult ProbeTap(std::string_view nameOrPath);
    /// The same for a widget itself (one of several of a name: a list's entries).
    TapResult ProbeTap(GameObject& widget);
    /// Taps (pointer down, then up) the centre of the named widget through the normal hit
    /// testing, so a covering widget gets the tap as it would from a player. With queueInto the
    /// two events are added to that input for the next frame instead of being delivered now.
    /// Nothing is tapped for a widget that is missing or hidden.
    TapResult TapWidget(std::string_view nameOrPath, FrameInput* queueInto = nullptr);
    /// Moves the named slider to value as a player's drag would (notifying on a change), when a
    /// tap on it would reach it.
    TapResult Slide(std::string_view nameOrPath, float value);

private:
    struct Group {
        int order;
        std::uint64_t seq;
        bool world;
        std::vector<DrawItem> items;
    };
    struct Press {
        bool ui = false;  // went down on a widget (else on the world)
        Ref<GameObject> target;
        Vector2 pressPosition{0, 0};
        Ref<ScrollRect> scroll;  // the scroll view holding back the press, while it waits
        bool waiting = false;    // inside a scroll view: not yet delivered
    };
    void layoutTree(Transform& t, const RectTransform::Frame& parent, Canvas* canvas, std::size_t group,
                    int depth, std::vector<Group>& groups, std::uint64_t& seq, const Rect* clip,
                    ScrollRect* scroll);
    void deliver(GameObject* target, PointerPhase phase, const PointerEventData& data);
    GameObject* resolve(std::string_view nameOrPath) const;

    Engine& engine_;
    std::map<std::uint64_t, Ref<Canvas>> canvases_;  // by creation order
    std::vector<DrawItem> screen_, world_;
    std::map<int, Press> presses_;
    std::map<int, Vector2> lastPosition_;
    bool layoutDirty_ = false;
};

}  // namespace eng
