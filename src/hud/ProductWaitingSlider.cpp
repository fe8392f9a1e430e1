/*
 * Counts one delivery down from the hub's waiting time to 0. Start takes the full time and sets up
 * the slider; Update subtracts the frame's time, passes the rest to the slider and the HUD, and
 * destroys the entry at the end. The row is worked out again each frame, so the entries close up
 * when an earlier one goes.
 */
#include "hud/ProductWaitingSlider.h"

#include "core/GameManager.h"
#include "hud/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/render/Sprite.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using namespace eng;

void ProductWaitingSlider::Start() {
    // Without a hub the time is 0, and the first Update removes the entry.
    max_ = GameManager::instance ? GameManager::instance->timeWaitingDelivery : 0.f;
    value_ = max_;
    if (Slider) {
        Slider->setMaxValue(max_);
        Slider->setValue(max_);
    }
    KeepInList();
}

void ProductWaitingSlider::Update() {
    if (!(value_ > max_)) {
        value_ -= Time::deltaTime();
        if (Slider) Slider->setValue(value_);
        if (UIManager* u = UIManager::instance.get()) {
            u->SetTime(value_);
            if (countdownText) countdownText->text = u->FormatTime(value_);
        }
    }
    if (value_ <= 0) {
        Destroy(&gameObject());
        return;
    }
    KeepInList();
}

void ProductWaitingSlider::SetIconForQuiry(const Sprite* icon) {
    if (imageIcon) imageIcon->sprite = icon;
}

void ProductWaitingSlider::KeepInList() {
    Transform* list = transform().parent();
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (!list || !rt) return;
    int row = 0;
    for (Transform* sibling : list->children()) {
        if (sibling == &transform()) break;
        // Only earlier siblings that are active and not being destroyed take up a row: with two of
        // them and a pitch of 60, y becomes 120.
        if (!sibling->gameObject().destroying() && sibling->gameObject().activeSelf()) ++row;
    }
    rt->anchoredPosition.y = float(row) * rowPitch;
}

void ProductWaitingSlider::Reflect(MethodTable& m) {
    m.add("SetIconForQuiry", &ProductWaitingSlider::SetIconForQuiry);
    m.add("GetTimeLeft", &ProductWaitingSlider::GetTimeLeft);
    m.field("imageIcon", &ProductWaitingSlider::imageIcon);
    m.field("Slider", &ProductWaitingSlider::Slider);
    m.field("countdownText", &ProductWaitingSlider::countdownText);
    m.field("rowPitch", &ProductWaitingSlider::rowPitch);
}
