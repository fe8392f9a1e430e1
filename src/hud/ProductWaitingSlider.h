#pragma once
// One entry of the deliveries list: the product's icon and the delivery time counting down on
// a slider and in figures. It writes the HUD's countdown texts every frame and removes itself
// at 0.

#include "platform/core/Component.h"

namespace eng {
class Image;
class Slider;
class Sprite;
class Text;
}  // namespace eng

class ProductWaitingSlider : public eng::Component {
    ENGINE_CLASS(ProductWaitingSlider)
public:
    /// The product's icon.
    eng::Ref<eng::Image> imageIcon;
    /// The time left, from the hub's delivery time down to 0.
    eng::Ref<eng::Slider> Slider;
    /// The time left as minutes and seconds, when set.
    eng::Ref<eng::Text> countdownText;
    /// Distance from one entry's top to the next one's in the list.
    float rowPitch = 60;

    void Start() override;
    void Update() override;

    void SetIconForQuiry(const eng::Sprite* icon);
    /// Seconds left.
    float GetTimeLeft() const { return value_; }

    static void Reflect(eng::MethodTable& m);

private:
    /// Stacks the entry under those before it that are still counting.
    void KeepInList();
    float max_ = 0;
    float value_ = 0;
};
