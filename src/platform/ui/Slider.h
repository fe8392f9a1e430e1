#pragma once
// A slider: a value kept within [minValue, maxValue] (whole numbers when asked). Every real
// change of the value raises onValueChanged with the new value, also the change made when a
// new minimum or maximum pulls the value inside; SetValueWithoutNotify changes it silently.
// A press or drag on the slider's widget moves the value to the pointer's place along it.
// The optional fill and handle rectangles follow the value through their anchors.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/IPointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace eng {

class Slider : public Component, public IPointerHandler {
    ENGINE_CLASS(Slider)
public:
    enum class Direction { LeftToRight, RightToLeft };

    bool interactable = true;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Listeners<float> onValueChanged;

    float minValue() const { return min_; }
    /// Sets the minimum; a value pulled inside notifies.
    void setMinValue(float v);
    float maxValue() const { return max_; }
    /// Sets the maximum; a value pulled inside notifies.
    void setMaxValue(float v);
    /// Sets both limits and pulls the value inside them without raising onValueChanged (a panel
    /// that fills its labels itself when it opens).
    void SetRangeWithoutNotify(float min, float max);
    bool wholeNumbers() const { return whole_; }
    void setWholeNumbers(bool w);

    float value() const;
    /// Sets the value (clamped, rounded when whole numbers); notifies only when it changed.
    void setValue(float v) { set(v, true); }
    /// Sets the value without raising onValueChanged.
    void SetValueWithoutNotify(float v) { set(v, false); }
    /// The value as a fraction of the range (0 when the range is empty).
    float normalizedValue() const;
    void setNormalizedValue(float t);

    void Awake() override { updateVisuals(); }
    void OnPointerDown(const PointerEventData& e) override { dragTo(e.position); }
    void OnPointerMove(const PointerEventData& e) override { dragTo(e.position); }

private:
    float clampValue(float v) const;
    void set(float v, bool notify);
    void dragTo(const Vector2& screen);
    void updateVisuals();

    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
};

}  // namespace eng
