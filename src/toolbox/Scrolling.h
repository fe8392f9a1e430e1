#pragma once
// A horizontal carousel over the children of its own panel: the centre item at full size, its
// two neighbours smaller beside it, every other item collapsed to nothing. The player moves
// with the Left and Right arrows or, in gesture mode, a horizontal swipe across the panel;
// items ease into place every frame, and nothing moves while a finger is down on the panel.

#include <cstdint>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/EnumName.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Transform.h"
#include "platform/time/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/IPointerHandler.h"

enum class TypeScroll : std::int32_t { buttons = 0, gesture = 1 };
constexpr std::string_view EnumName(TypeScroll t) { return eng::EnumNameIn(t, {"buttons", "gesture"}); }

class Scrolling : public eng::Component, public eng::IPointerHandler {
    ENGINE_CLASS(Scrolling)
public:
    eng::Ref<eng::Button> Left;
    eng::Ref<eng::Button> Right;
    /// The parent of the items; the component's own panel from initialisation on.
    eng::Transform* ContentContainer = nullptr;
    TypeScroll Mode = TypeScroll::buttons;
    /// A finger is down on the panel (gesture mode).
    bool PointerDown = false;
    /// Layout has started; never reset.
    bool StartChecking = false;
    eng::Vector3 NormalScale{1, 1, 1};
    eng::Vector3 MineScale{0.7f, 0.7f, 0.7f};
    /// Screen position where the current touch began.
    eng::Vector2 StartMove{0, 0};
    /// Index of the centre item among the panel's children.
    std::int32_t CenterChild = 0;
    /// Horizontal spacing unit, in the panel's layout units.
    float Offset = 79.8f;

    static void Reflect(eng::MethodTable& m);

    /// Previous item.
    void ClickLeft();
    /// Next item.
    void ClickRight();
    /// Sets the arrows up (shown, one or both hidden for one or two items, listeners in buttons
    /// mode) and, in gesture mode, makes the whole panel take touches.
    void CheckingInisilize();
    /// Eases the two neighbours, each entering from outside when it was collapsed.
    void ApplyScaleChild(eng::Transform* leftChild, eng::Transform* rightChild, float rightPositionX);
    /// Eases the centre item.
    void ApplyScaleCenter(eng::Transform* centerChild, float centerPositionX);
    /// One scale step: toward target by at most 2 x the frame time in straight-line distance.
    eng::Vector3 SmoothScaleChange(eng::Vector3 current, eng::Vector3 target) const;
    /// One position step: the fraction clamp(10 x the frame time, 0, 1) of the way to target.
    eng::Vector2 SmoothPositionChange(eng::Vector2 current, eng::Vector2 target) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerDown(const eng::PointerEventData& e) override;
    void OnPointerUp(const eng::PointerEventData& e) override;
    void OnPointerMove(const eng::PointerEventData& e) override;

private:
    eng::Routine WaitingAction();
    int childCount() const;
};
