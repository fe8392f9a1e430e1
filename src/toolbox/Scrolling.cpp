/*
 * Runs a horizontal carousel: the item at CenterChild eases to NormalScale in the middle, its
 * direct neighbours to MineScale at the sides, and the rest are scaled to zero. Enabling it starts
 * a routine that, at the end of the frame, sets ContentContainer and prepares either the buttons
 * or a touch surface. Clicks and swipes move CenterChild through ClickLeft and ClickRight, and
 * Update eases the items toward the new arrangement. Update does nothing until ContentContainer is
 * set and has had an item.
 */
#include "toolbox/Scrolling.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace eng;

namespace {

void show(const Ref<Button>& b, bool on) {
    if (Button* button = b.get()) button->gameObject().SetActive(on);
}

}  // namespace

void Scrolling::Reflect(MethodTable& m) {
    m.add("ClickLeft", &Scrolling::ClickLeft);
    m.add("ClickRight", &Scrolling::ClickRight);
    m.add("CheckingInisilize", &Scrolling::CheckingInisilize);
    m.field("Left", &Scrolling::Left);
    m.field("Right", &Scrolling::Right);
    m.field("Mode", &Scrolling::Mode);
    m.field("PointerDown", &Scrolling::PointerDown);
    m.field("StartChecking", &Scrolling::StartChecking);
    m.field("NormalScale", &Scrolling::NormalScale);
    m.field("MineScale", &Scrolling::MineScale);
    m.field("StartMove", &Scrolling::StartMove);
    m.field("CenterChild", &Scrolling::CenterChild);
    m.field("Offset", &Scrolling::Offset);
}

// Counts this object's own children until ContentContainer is set.
int Scrolling::childCount() const { return (ContentContainer ? *ContentContainer : transform()).childCount(); }

void Scrolling::OnEnable() { StartCoroutine(WaitingAction()); }

void Scrolling::OnDisable() {
    // A finger still down when the panel goes away never lifts here.
    PointerDown = false;
}

Routine Scrolling::WaitingAction() {
    // Items added during the rest of the frame are still counted by the setup.
    co_await WaitForEndOfFrame{};
    CheckingInisilize();
}

void Scrolling::CheckingInisilize() {
    show(Left, true);
    // Without this, enabling the panel again would stack listeners and one click would move
    // several items.
    if (Button* b = Left.get()) b->onClick.RemoveAllListeners();
    show(Right, true);
    if (Button* b = Right.get()) b->onClick.RemoveAllListeners();
    const int n = transform().childCount();
    if (n == 1) {
        show(Left, false);
        show(Right, false);
    } else if (n == 2) {
        show(Left, false);
    }
    ContentContainer = &transform();
    if (Mode == TypeScroll::buttons) {
        if (Button* b = Left.get()) b->onClick.AddListener([this] { ClickLeft(); }, this);
        if (Button* b = Right.get()) b->onClick.AddListener([this] { ClickRight(); }, this);
    } else {
        auto* image = gameObject().GetComponent<Image>();
        if (!image) image = &gameObject().AddComponent<Image>();
        image->color = {1, 1, 1, 0};  // the whole panel takes touches and draws nothing
    }
}

void Scrolling::ClickLeft() {
    if (CenterChild > 0) {
        show(Right, true);
        CenterChild -= 1;
    }
    // Outside the branch, so a click at index 0 moves nothing but still hides the button.
    if (CenterChild == 0) show(Left, false);
}

void Scrolling::ClickRight() {
    const int n = childCount();
    if (CenterChild < n - 1) {
        show(Left, true);
        CenterChild += 1;
    }
    // With 3 items, moving from 1 to 2 gives 2 > 1 and hides the button.
    if (CenterChild > n - 2) show(Right, false);
}

void Scrolling::Update() {
    // StartChecking latches, so the selection is reset when items first appear and not on later
    // frames.
    if (!StartChecking && ContentContainer && ContentContainer->childCount() >= 1) {
        CenterChild = 0;
        StartChecking = true;
    }
    if (!StartChecking || !ContentContainer) return;

    // Easing only scales and moves the items, so the list stays as it is through the frame.
    const std::vector<Transform*>& children = ContentContainer->children();
    const auto* panel = gameObject().GetComponent<RectTransform>();
    const float W = panel ? panel->size().x : 0.f;
    const int n = int(children.size());
    // Items removed under the carousel never leave it pointing past the end.
    CenterChild = std::clamp(CenterChild, 0, std::max(0, n - 1));
    // Easing pauses under a finger. The test for n also protects the indexing by CenterChild
    // below, which is 0 for an empty list.
    if (PointerDown || n == 0) return;

    // The zero scale also tells ApplyScaleChild that an item is entering when it next becomes a
    // neighbour.
    for (int i = 0; i < n; ++i)
        if (std::abs(i - CenterChild) > 1) children[std::size_t(i)]->setLocalScale({0, 0, 0});
    Transform* left = CenterChild > 0 ? children[std::size_t(CenterChild - 1)] : nullptr;
    Transform* right = CenterChild + 1 < n ? children[std::size_t(CenterChild + 1)] : nullptr;
    // With W = 800 and Offset = 50 the left, centre and right items aim at x = 50, 450 and 850.
    ApplyScaleChild(left, right, W + Offset);
    ApplyScaleCenter(children[std::size_t(CenterChild)], Offset + W * 0.5f);
}

Vector3 Scrolling::SmoothScaleChange(Vector3 current, Vector3 target) const {
    // Scale changes by at most 2 units per second: a frame of 0.02 seconds allows 0.04, so going
    // from 0.5 to 1 on one axis takes 13 frames.
    const float maxStep = 2.f * Engine::current().clock().deltaTime;
    const Vector3 to = target - current;
    const float sq = to.x * to.x + to.y * to.y + to.z * to.z;
    // Landing exactly on the target prevents overshoot, and the zero test prevents a division by
    // zero below.
    if (sq == 0 || (maxStep >= 0 && sq <= maxStep * maxStep)) return target;
    return current + to / std::sqrt(sq) * maxStep;
}

Vector2 Scrolling::SmoothPositionChange(Vector2 current, Vector2 target) const {
    // Each frame covers a share of the remaining way: 0.02 seconds gives a fifth, so 100 units
    // become 80. From 0.1 seconds on, the target is reached at once.
    const float t = std::clamp(Engine::current().clock().deltaTime * 10.f, 0.f, 1.f);
    return current + (target - current) * t;
}

namespace {
RectTransform* rectOf(Transform* t) { return t ? t->gameObject().GetComponent<RectTransform>() : nullptr; }
}  // namespace

void Scrolling::ApplyScaleChild(Transform* leftChild, Transform* rightChild, float rightPositionX) {
    // A collapsed neighbour enters at enterX; every neighbour eases toward x.
    auto ease = [this](Transform* child, float enterX, float x) {
        if (!child) return;
        RectTransform* rt = rectOf(child);
        // Raising the scale to MineScale makes this test fail next frame, so the jump to enterX
        // happens once per entry.
        if (child->localScale().x < MineScale.x) {
            child->setLocalScale(MineScale);
            if (rt) rt->anchoredPosition.x = enterX;
        }
        child->setLocalScale(SmoothScaleChange(child->localScale(), MineScale));
        if (rt)
            rt->anchoredPosition = SmoothPositionChange(rt->anchoredPosition, {x, rt->anchoredPosition.y});
    };
    ease(leftChild, -Offset, Offset);
    // With the numbers above, a right neighbour enters at 250 + 850 = 1100 and slides to 850.
    ease(rightChild, Offset * 5.f + rightPositionX, rightPositionX);
}

void Scrolling::ApplyScaleCenter(Transform* centerChild, float centerPositionX) {
    if (!centerChild) return;
    centerChild->setLocalScale(SmoothScaleChange(centerChild->localScale(), NormalScale));
    if (RectTransform* rt = rectOf(centerChild))
        rt->anchoredPosition = SmoothPositionChange(rt->anchoredPosition, {centerPositionX, rt->anchoredPosition.y});
}

void Scrolling::OnPointerDown(const PointerEventData& e) {
    if (Mode != TypeScroll::gesture) return;
    PointerDown = true;
    StartMove = e.position;
}

void Scrolling::OnPointerUp(const PointerEventData& e) {
    if (Mode != TypeScroll::gesture) return;
    // Cleared before the tap test, so easing resumes after a tap too.
    PointerDown = false;
    const Vector2 d = StartMove - e.position;
    if (d.x * d.x + d.y * d.y < 1e-10f) return;  // a tap
    // Only x decides, so a purely vertical drag meets neither condition and moves nothing.
    if (StartMove.x > e.position.x) {
        ClickRight();  // a swipe to the left
    } else if (StartMove.x < e.position.x) {
        ClickLeft();
    }
}

// Movement has no effect during the drag; OnPointerUp compares its start and end.
void Scrolling::OnPointerMove(const PointerEventData&) {}
