/*
 * Places every active widget under the root canvases, keeps the results as flat lists in drawing
 * order, and uses the screen list to find which widget a pointer or the wheel meets. Layout
 * rebuilds the lists; Dispatch and Wheel hit test against them, pass events to handlers and mark
 * the layout dirty, so that the next event lays out again first. A press is remembered by pointer
 * id from Down to Up and keeps its target wherever the pointer goes. The simulator calls probe the
 * same lists, so a simulated tap meets what a real one would.
 */
#include "platform/ui/UISystem.h"

#include <cstring>

#include <algorithm>
#include <charconv>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/IPointerHandler.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace eng {

namespace {

// Starts at b's parent, so an object is not its own ancestor.
bool isAncestorOf(const GameObject& a, const GameObject& b) {  // a above b
    for (const Transform* t = b.transform().parent(); t; t = t->parent())
        if (&t->gameObject() == &a) return true;
    return false;
}

bool takesTaps(const GameObject& go) {
    for (auto* g : go.GetComponents<Graphic>())
        if (g->takesTaps()) return true;
    return false;
}

// Disabled handlers do not count, so a press on a widget whose handlers are all disabled goes on
// to the nearest enabled one above it.
bool hasHandler(const GameObject& go) {
    for (auto& c : go.components())
        if (c->alive() && dynamic_cast<IPointerHandler*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
}

// Walks to the top without stopping at the first canvas found, so the outermost one wins over
// nested ones.
const Canvas* rootCanvasOf(const GameObject& go) {
    const Canvas* found = nullptr;
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

// Accepts a segment made wholly of a number from 0 up. On refusal out may already have been
// written ("3a" leaves 3), so callers must go by the result.
bool parseIndex(std::string_view s, int& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out >= 0;
}

// Looks at all direct children before going deeper, so a child of that name wins over a grandchild
// under an earlier sibling.
Transform* findDescendant(Transform& t, std::string_view name) {
    for (auto* c : t.children())
        if (c->gameObject().name == name) return c;
    for (auto* c : t.children())
        if (auto* d = findDescendant(*c, name)) return d;
    return nullptr;
}

// The nearest enabled scroll view on go or above it.
ScrollRect* scrollAbove(GameObject* go) {
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        if (auto* s = t->gameObject().GetComponent<ScrollRect>(); s && s->isActiveAndEnabled()) return s;
    return nullptr;
}

bool isWidget(const GameObject& go) {
    return go.alive() && !go.destroying() && go.GetComponent<RectTransform>() != nullptr;
}

}  // namespace

// Frame hooks and layout ----------------------------------------------------------------------

void UISystem::registerCanvas(Canvas& c) { canvases_[c.order()] = Ref<Canvas>(c); }
// Erases by the same key that registration used, so order() must not change while a canvas is
// registered.
void UISystem::unregisterCanvas(Canvas& c) { canvases_.erase(c.order()); }

void UISystem::beforeUpdate(FrameInput& input) {
    // The end of the last frame laid everything out; only taps need what changed since.
    if (input.pointer.empty() && input.wheel.empty()) return;
    // Widgets may have changed since that layout without setting layoutDirty_, so this one is
    // unconditional.
    Layout();
    for (auto& e : input.pointer) Dispatch(e);
    for (auto& w : input.wheel) Wheel(w);
}

void UISystem::sceneLoaded() {
    // Running presses are dropped without an Up: their targets belong to what was there before the
    // load. With the positions gone too, a pointer's first event afterwards carries no delta from
    // the old scene.
    presses_.clear();
    lastPosition_.clear();
    Layout();
}

void UISystem::focusChanged(bool focus) {
    if (focus) return;
    // The release happens elsewhere and may never arrive: the press ends here.
    auto presses = std::move(presses_);
    // Emptied before any handler runs, so that whatever a handler sets off finds no press still
    // open.
    presses_.clear();
    for (auto& [id, pr] : presses) {
        // A press that went down beside all widgets has nobody to tell.
        if (!pr.ui) continue;
        PointerEventData data;
        data.pointerId = id;
        const auto last = lastPosition_.find(id);
        data.position = last != lastPosition_.end() ? last->second : pr.pressPosition;
        data.pressPosition = pr.pressPosition;
        deliver(pr.target.get(), PointerPhase::Up, data);
    }
}

void UISystem::Layout() {
    // Layout moves widgets (grids, scroll extents): between frames it is part of a recording.
    if (FrameRecorder* r = engine_.hostRecorder()) r->layout();
    // Cleared before the work starts, so a change marked while laying out still leads to another
    // layout.
    layoutDirty_ = false;
    const int w = engine_.screenWidth(), h = engine_.screenHeight();
    std::vector<Group> groups;
    std::uint64_t seq = 0;
    for (auto it = canvases_.begin(); it != canvases_.end();) {
        Canvas* c = it->second.get();
        // The canvas is gone but was not unregistered; its entry is dropped here.
        if (!c) {
            it = canvases_.erase(it);
            continue;
        }
        ++it;
        GameObject& go = c->gameObject();
        // Nested canvases are left to layoutTree, which reaches them through their root; laying
        // them out here too would list their widgets twice.
        if (!c->isActiveAndEnabled() || go.destroying() || !c->isRootCanvas()) continue;
        auto* rt = go.GetComponent<RectTransform>();
        if (!rt) continue;
        RectTransform::Frame root;
        root.size = c->RootSizeFor(w, h);
        root.pivot = rt->pivot;
        if (c->worldSpace()) {
            root.pivotPoint = {0, 0};
            root.scale = {1, 1};
        } else {
            const float s = c->ScaleFactorFor(w, h);
            root.scale = {s, s};
            // The root's pivot is taken as a fraction of the screen: a pivot of (0.5, 0.5) on 800
            // by 600 pixels gives (400, 300).
            root.pivotPoint = rt->pivot * Vector2(float(w), float(h));
        }
        rt->storeLayout(root, c);
        groups.push_back({c->sortingOrder, seq++, c->worldSpace(), {}});
        groups.back().items.push_back({Ref<RectTransform>(rt), c, rt->screenRect(), root.scale, 0, false, Rect{}});
        // The children of a grid take their cells first.
        if (auto* grid = go.GetComponent<GridLayoutGroup>(); grid && grid->isActiveAndEnabled())
            grid->Arrange(root.size);
        // The group is passed by index, not by reference, because nested canvases add groups on
        // the way and the vector may move its elements.
        layoutTree(go.transform(), root, c, groups.size() - 1, 1, groups, seq, nullptr, nullptr);
    }
    // The sort is stable, so groups of equal order keep the sequence in which the walk met them;
    // otherwise overlapping canvases could change places from one layout to the next.
    std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.order < b.order; });
    screen_.clear();
    world_.clear();
    // World-space items go to a list of their own. HitTest reads only the screen list, so widgets
    // in the world take no pointer events.
    for (auto& g : groups) {
        auto& out = g.world ? world_ : screen_;
        out.insert(out.end(), std::make_move_iterator(g.items.begin()), std::make_move_iterator(g.items.end()));
    }
}

// Walks the tree from parent to child, since a child's place is worked out from its parent's
// finished frame. A widget is listed before its children and after its earlier siblings, so within
// a group a later item lies on top. clip is the visible part of the enclosing scroll views, or
// null outside them; scroll is set only when the direct parent is an enabled scroll view.
void UISystem::layoutTree(Transform& t, const RectTransform::Frame& parent, Canvas* canvas, std::size_t group,
                          int depth, std::vector<Group>& groups, std::uint64_t& seq, const Rect* clip,
                          ScrollRect* scroll) {
    for (Transform* child : t.children()) {
        GameObject& go = child->gameObject();
        // Leaves out the whole branch, not just this widget.
        if (!go.activeSelf() || go.destroying()) continue;
        // One pass over the components by class name: this runs for every widget every frame.
        RectTransform* rt = nullptr;
        Canvas* nested = nullptr;
        Text* text = nullptr;
        GridLayoutGroup* grid = nullptr;
        ScrollRect* view = nullptr;
        for (auto& c : go.components()) {
            if (!c->alive()) continue;
            const char* cls = c->className();
            // The names are compared whole and the first component of each kind is kept. Further
            // ones on the same object have no effect on the layout.
            if (std::strcmp(cls, RectTransform::kClassName) == 0) {
                if (!rt) rt = static_cast<RectTransform*>(c.get());
            } else if (std::strcmp(cls, Canvas::kClassName) == 0) {
                if (!nested) nested = static_cast<Canvas*>(c.get());
            } else if (std::strcmp(cls, Text::kClassName) == 0) {
                if (!text) text = static_cast<Text*>(c.get());
            } else if (std::strcmp(cls, GridLayoutGroup::kClassName) == 0) {
                // A disabled grid or scroll view is treated as absent: it neither arranges nor
                // clips its children.
                if (!grid && c->enabled()) grid = static_cast<GridLayoutGroup*>(c.get());
            } else if (std::strcmp(cls, ScrollRect::kClassName) == 0) {
                if (!view && c->enabled()) view = static_cast<ScrollRect*>(c.get());
            }
        }
        // Without a rectangle there is no frame to place children in, so the branch ends here,
        // even if there are rectangles further down.
        if (!rt) continue;
        RectTransform::Frame f = rt->place(parent);
        if (grid && grid->fitHeight) {
            // As tall as its rows at the width it gets.
            rt->sizeDelta.y += grid->HeightFor(f.size.x, grid->ArrangedCount()) - f.size.y;
            f = rt->place(parent);
        }
        // Comes after the grid's fitting, so the scroll range is taken from the final height.
        // applyExtents may change the content's anchors, pivot and offset, which makes the frame
        // worked out above stale, hence the second place(). Content that is not a direct child of
        // its view does not get here.
        if (scroll && scroll->content.get() == rt) {
            scroll->applyExtents(parent.size.y, f.size.y);
            f = rt->place(parent);
        }
        // Must come before screenRect() is read below, which would otherwise still be that of the
        // last layout.
        rt->storeLayout(f, canvas, clip);
        if (text) text->setLayoutBox(f.size);
        std::size_t g = group;
        // A nested canvas with its own sorting order starts a new group, which this widget and the
        // branch below it join. The group stays in the world or on the screen as its parent's
        // does.
        if (nested && nested->overrideSorting && nested->isActiveAndEnabled()) {
            groups.push_back({nested->sortingOrder, seq++, groups[group].world, {}});
            g = groups.size() - 1;
        }
        const Rect& r = rt->screenRect();
        // What lies wholly outside its scroll view is not drawn; its children may still show.
        if (!clip || !r.Intersect(*clip).empty())
            groups[g].items.push_back({Ref<RectTransform>(rt), canvas, r, f.scale, depth, clip != nullptr,
                                       clip ? *clip : Rect{}});
        // Lives in this call's frame while childClip points to it; the recursion below ends before
        // it goes away.
        Rect inner;
        const Rect* childClip = clip;
        if (view) {
            // Nested views narrow each other: a view from 0 to 100 inside a clip from 50 to 200
            // shows its children from 50 to 100. The view's own item above keeps the outer clip.
            inner = clip ? r.Intersect(*clip) : r;
            childClip = &inner;
        }
        // The children of a grid take their cells first. What this loop reaches is active in the
        // hierarchy, so the grid's being enabled is all its being active and enabled asks.
        if (grid) grid->Arrange(f.size);
        layoutTree(*child, f, canvas, g, depth + 1, groups, seq, childClip, view);
    }
}

// Hit testing and pointer delivery ------------------------------------------------------------

GameObject* UISystem::HitTest(const Vector2& p) const {
    // Read from the back, so the topmost widget is asked first. One that takes no taps lets the
    // point through to what lies beneath.
    for (auto it = screen_.rbegin(); it != screen_.rend(); ++it) {
        if (!it->rect.Contains(p) || (it->clipped && !it->clip.Contains(p))) continue;
        RectTransform* rt = it->widget.get();
        // The list dates from the last layout, so whether a widget still exists and is active is
        // checked anew.
        if (!rt) continue;
        GameObject& go = rt->gameObject();
        if (go.destroying() || !go.activeInHierarchy() || !takesTaps(go)) continue;
        return &go;
    }
    return nullptr;
}

// Climbs from the widget hit to the first object with an enabled handler, so a tap on a label
// inside a button reaches the button. Null in gives null out.
GameObject* UISystem::HandlerObject(GameObject* hit) {
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (hasHandler(t->gameObject())) return &t->gameObject();
    return nullptr;
}

void UISystem::deliver(GameObject* target, PointerPhase phase, const PointerEventData& data) {
    if (!target) return;
    // A handler that loads a scene gets it at the end of the frame, not under this loop.
    const Engine::SceneLoadHold hold(engine_);
    // The handlers are collected as references first, because one of them may add, remove or
    // destroy components while the list is being worked through. Each is then checked again before
    // its call.
    std::vector<Ref<Component>> list;
    for (auto& c : target->components())
        if (dynamic_cast<IPointerHandler*>(c.get())) list.emplace_back(c.get());
    for (auto& r : list) {
        Component* c = r.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        auto* h = dynamic_cast<IPointerHandler*>(c);
        engine_.safeCall(c, [&] {
            switch (phase) {
                case PointerPhase::Down: h->OnPointerDown(data); break;
                case PointerPhase::Move: h->OnPointerMove(data); break;
                case PointerPhase::Up: h->OnPointerUp(data); break;
            }
        });
        layoutDirty_ = true;  // handlers show, hide and move widgets
    }
}

// Returns true, and marks the event consumed, when the widgets took it; false leaves it for
// others. An event consumed earlier is left alone.
bool UISystem::Dispatch(PointerEvent& e) {
    if (e.consumed) return false;
    if (FrameRecorder* r = engine_.hostRecorder()) r->widgetPointer(e);
    // The event is handed to the recorder before this mute begins; the mute then covers the layout
    // and all handler calls up to the return.
    FrameRecorder::Mute mute(engine_.recorder());
    // An earlier event of the same frame may have shown, hidden or moved widgets.
    if (layoutDirty_) Layout();
    const Vector2 p(e.x, e.y);
    PointerEventData data;
    data.pointerId = e.id;
    data.position = p;
    data.pressPosition = p;
    // A pointer's first event has no earlier position, so its delta keeps its default.
    if (auto it = lastPosition_.find(e.id); it != lastPosition_.end()) data.delta = p - it->second;
    lastPosition_[e.id] = p;

    auto press = presses_.find(e.id);
    switch (e.phase) {
        case PointerPhase::Down: {
            GameObject* hit = HitTest(p);
            Press pr;
            // Presses beside all widgets are remembered too, so that a drag begun there is not
            // taken by a widget it later crosses.
            pr.ui = hit != nullptr;
            pr.pressPosition = p;
            GameObject* target = HandlerObject(hit);
            pr.target = target;
            // Inside a scroll view a press may yet become a drag of the view: it waits.
            ScrollRect* view = scrollAbove(hit);
            // A scroll view is a handler itself, so the climb from hit stops there at the latest
            // and a different target lies inside the view. A press on the view's own empty part
            // needs no waiting.
            if (view && target && target != &view->gameObject()) {
                pr.scroll = view;
                pr.waiting = true;
            }
            presses_[e.id] = pr;
            if (!hit) return false;
            e.consumed = true;
            // A waiting press is consumed already, but its target hears nothing until Up or the
            // threshold decides.
            if (!pr.waiting) deliver(target, PointerPhase::Down, data);
            return true;
        }
        case PointerPhase::Move: {
            if (press != presses_.end()) {
                Press& pr = press->second;
                data.pressPosition = pr.pressPosition;
                if (!pr.ui) return false;
                e.consumed = true;
                if (pr.waiting) {
                    const Vector2 d = p - pr.pressPosition;
                    // Squares are compared, which saves the root: a move by (6, 7) gives 85, under
                    // 100, and waits; (6, 8) gives 100 and starts the drag.
                    if (d.x * d.x + d.y * d.y < ScrollRect::kDragThreshold * ScrollRect::kDragThreshold) return true;
                    // A drag: the view takes the press from where it went down; the button never sees it.
                    pr.waiting = false;
                    // The view may have gone since the press; deliver() then does nothing.
                    pr.target = pr.scroll ? &pr.scroll->gameObject() : nullptr;
                    PointerEventData down = data;
                    // Down is told at the press position and the Move below at the present one, so
                    // the stretch used up by the threshold is not lost. Pressed at y 300 and now
                    // at 288, the view scrolls by those 12 pixels at once.
                    down.position = pr.pressPosition;
                    down.delta = {0, 0};
                    deliver(pr.target.get(), PointerPhase::Down, down);
                }
                deliver(pr.target.get(), PointerPhase::Move, data);
                return true;
            }
            GameObject* hit = HitTest(p);  // hovering without a press
            if (!hit) return false;
            e.consumed = true;
            deliver(HandlerObject(hit), PointerPhase::Move, data);
            return true;
        }
        case PointerPhase::Up: {
            if (press != presses_.end()) {
                // Copied, since erase() ends the entry, and erased before the handlers run, so
                // they meet no open press of this pointer.
                const Press pr = press->second;
                presses_.erase(press);
                data.pressPosition = pr.pressPosition;
                if (!pr.ui) return false;
                e.consumed = true;
                // A press that never moved far: a tap of what it went down on.
                if (pr.waiting) deliver(pr.target.get(), PointerPhase::Down, data);
                // Goes to the target of the press, even if the pointer lifts elsewhere.
                deliver(pr.target.get(), PointerPhase::Up, data);
                return true;
            }
            // A release without a known press is only consumed over a widget; no handler hears of
            // it.
            if (!HitTest(p)) return false;
            e.consumed = true;
            return true;
        }
    }
    return false;
}

bool UISystem::Wheel(WheelEvent& e) {
    if (e.consumed) return false;
    if (layoutDirty_) Layout();
    // Takes the nearest view above the widget hit. With one view inside another only the inner one
    // scrolls, also when it has reached its end.
    ScrollRect* view = ScrollViewAt({e.x, e.y});
    if (!view) return false;
    e.consumed = true;
    engine_.safeCall(view, [&] { view->Scroll(e.notches); });
    layoutDirty_ = true;
    return true;
}

ScrollRect* UISystem::ScrollViewAt(const Vector2& screen) const { return scrollAbove(HitTest(screen)); }

// Lookup -----------------------------------------------------------------------------------

GameObject* UISystem::Find(std::string_view name) const {
    for (auto& o : engine_.objects())
        if (o->name == name && isWidget(*o)) return o.get();
    return nullptr;
}

int UISystem::CountNamed(std::string_view name) const {
    int n = 0;
    for (auto& o : engine_.objects())
        if (o->name == name && isWidget(*o)) ++n;
    return n;
}

std::vector<std::string> UISystem::DuplicateNames() const {
    // The keys point into the objects' own names, which saves copies and holds because nothing is
    // renamed during the call. The map's order also makes the result alphabetical.
    std::map<std::string_view, int> counts;
    for (auto& o : engine_.objects())
        if (isWidget(*o)) ++counts[o->name];
    std::vector<std::string> out;
    for (auto& [name, n] : counts)
        if (n > 1) out.emplace_back(name);
    return out;
}

// The first segment is a name; each later one is a child index if it is a number, else the name of
// a descendant at any depth. "Panel/2/Label" finds Panel, takes GetChild(2), then looks for Label
// below that. So a child named "2" cannot be reached by its name here.
GameObject* UISystem::FindByPath(std::string_view path) const {
    std::size_t slash = path.find('/');
    GameObject* go = Find(path.substr(0, slash));
    while (go && slash != std::string_view::npos) {
        path = path.substr(slash + 1);
        slash = path.find('/');
        const std::string_view seg = path.substr(0, slash);
        int index = 0;
        Transform* next = parseIndex(seg, index) ? go->transform().GetChild(index) : findDescendant(go->transform(), seg);
        go = next ? &next->gameObject() : nullptr;
    }
    return go;
}

GameObject* UISystem::resolve(std::string_view nameOrPath) const {
    return nameOrPath.find('/') == std::string_view::npos ? Find(nameOrPath) : FindByPath(nameOrPath);
}

// Asks only about active state and the root canvas, not about place: a widget scrolled away or off
// the screen still counts as shown.
bool UISystem::IsShown(const GameObject& widget) const {
    if (!widget.alive() || widget.destroying() || !widget.activeInHierarchy()) return false;
    const Canvas* c = rootCanvasOf(widget);
    return c && c->enabled();
}

// The widget's own text comes before one found among its children. No value means there is no
// label at all, unlike an empty string, which is a label without text.
std::optional<std::string> UISystem::GetText(const GameObject& widget) {
    if (auto* t = widget.GetComponent<Text>()) return t->text;
    if (auto* t = const_cast<GameObject&>(widget).GetComponentInChildren<Text>(true)) return t->text;
    return std::nullopt;
}

// Simulator --------------------------------------------------------------------------------

std::string UISystem::TapResult::describe() const {
    // The result holds references, and the tap it describes may have destroyed the widget since.
    auto nameOf = [](const Ref<GameObject>& r) { return r ? r->name : std::string("(gone)"); };
    switch (reach) {
        case Reach::Reached: return "reached " + nameOf(handler);
        case Reach::NoHandler: return "taken by " + nameOf(hit) + ", which has no handler";
        case Reach::NotInteractable: return nameOf(handler) + " is not interactable";
        case Reach::Covered: return "covered by " + nameOf(hit);
        case Reach::Missed: return "nothing takes taps there";
        case Reach::Clipped: return "scrolled out of its view";
        case Reach::Hidden: return "hidden";
        case Reach::NotFound: return "no such widget";
        case Reach::NotASlider: return "not a slider";
    }
    return {};
}

UISystem::TapResult UISystem::ProbeTap(std::string_view nameOrPath) {
    GameObject* go = resolve(nameOrPath);
    if (!go) return {};
    return ProbeTap(*go);
}

// Finds out what a tap on the widget's middle would meet, without delivering anything. The checks
// run from the outside in: hidden, scrolled away, off the screen or nothing hit, covered, no
// handler, not interactable. The first that applies is the answer.
UISystem::TapResult UISystem::ProbeTap(GameObject& widget) {
    Layout();
    TapResult r;
    GameObject* go = &widget;
    if (!isWidget(*go)) return r;
    if (!IsShown(*go)) {
        r.reach = Reach::Hidden;
        return r;
    }
    auto* rt = go->GetComponent<RectTransform>();
    const Canvas* cv = rt->canvas();
    // Within a scroll view, the middle of the part in view.
    const Rect rect = rt->visibleRect();
    r.point = rect.center();
    // The widget has an area of its own, but none of it lies inside the view.
    if (rt->clipped() && rect.empty() && !rt->screenRect().empty()) {
        r.reach = Reach::Clipped;
        return r;
    }
    // Stands for the two returns below, until a hit is found.
    r.reach = Reach::Missed;
    const Rect screen{0, 0, float(engine_.screenWidth()), float(engine_.screenHeight())};
    if (!cv || cv->worldSpace() || rect.empty() || !screen.Contains(r.point)) return r;
    GameObject* hit = HitTest(r.point);
    if (!hit) return r;
    r.hit = hit;
    // A hit above or below the widget counts as the widget itself. A label that takes no taps, for
    // example, lets the tap through to the button it lies on, which is its ancestor.
    if (hit != go && !isAncestorOf(*go, *hit) && !isAncestorOf(*hit, *go)) {
        r.reach = Reach::Covered;
        return r;
    }
    GameObject* h = HandlerObject(hit);
    r.handler = h;
    if (!h) {
        r.reach = Reach::NoHandler;
        return r;
    }
    const Button* b = h->GetComponent<Button>();
    const Slider* s = h->GetComponent<Slider>();
    // A disabled Button or Slider does not block, since the handler found may then be another
    // component on the same object.
    const bool blocked = (b && b->isActiveAndEnabled() && !b->interactable) ||
                         (s && s->isActiveAndEnabled() && !s->interactable);
    r.reach = blocked ? Reach::NotInteractable : Reach::Reached;
    return r;
}

// The tap is sent even when the probe says covered or missed, since a finger would land there all
// the same. The result tells what was found before the tap, not what the tap changed.
UISystem::TapResult UISystem::TapWidget(std::string_view nameOrPath, FrameInput* queueInto) {
    TapResult r = ProbeTap(nameOrPath);
    if (r.reach == Reach::NotFound || r.reach == Reach::Hidden) return r;
    // Both events share one point and one pointer id, so inside a scroll view the press cannot
    // turn into a drag.
    PointerEvent down{PointerPhase::Down, r.point.x, r.point.y, 0, false};
    PointerEvent up{PointerPhase::Up, r.point.x, r.point.y, 0, false};
    if (queueInto) {
        queueInto->pointer.push_back(down);
        queueInto->pointer.push_back(up);
    } else {
        Dispatch(down);
        Dispatch(up);
        // Lets the caller see the effects at once; queued events are left for the frame that takes
        // the input.
        Layout();
    }
    return r;
}

// Sets the value directly, so it is not tied to pixels as a drag would be, but only if a tap on
// the slider would have reached it.
UISystem::TapResult UISystem::Slide(std::string_view nameOrPath, float value) {
    TapResult r = ProbeTap(nameOrPath);
    if (r.reach == Reach::NotFound || r.reach == Reach::Hidden) return r;
    // Resolves again to get the object itself; a name that finds nothing has already returned
    // above.
    GameObject* go = resolve(nameOrPath);
    Slider* s = go->GetComponent<Slider>();
    if (!s) {
        r.reach = Reach::NotASlider;
        return r;
    }
    if (r.reach == Reach::Reached && r.handler.get() != go) r.reach = Reach::Covered;  // something inside takes it
    // Another handler on the same object may have made the probe succeed while the slider itself
    // is disabled.
    if (r.reach == Reach::Reached && !s->isActiveAndEnabled()) r.reach = Reach::NotInteractable;
    if (r.reach != Reach::Reached) return r;
    if (FrameRecorder* rec = engine_.hostRecorder()) rec->slide(go->id(), value);
    FrameRecorder::Mute mute(engine_.recorder());
    // setValue clamps and rounds, so the slider may end up at another value than the one asked
    // for.
    engine_.safeCall(s, [&] { s->setValue(value); });
    Layout();
    return r;
}

}  // namespace eng
