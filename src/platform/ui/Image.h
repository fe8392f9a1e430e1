#pragma once
// An image widget (a panel is an image): a sprite tinted by the colour, or a plain coloured
// rectangle without a sprite. A filled image shows only fillAmount of itself, cut along
// fillMethod (a progress bar, a countdown ring).

#include "platform/ui/Graphic.h"
#include "platform/core/Rect.h"
#include "platform/render/Sprite.h"

namespace eng {

class Image : public Graphic {
    ENGINE_CLASS(Image)
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    Ref<const Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Horizontal: 0 fills from the left, 1 from the right; vertical: 0 from the bottom, 1 from the top.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    /// Sets the shown fraction, kept within 0..1.
    void setFillAmount(float f);

    /// The rectangle the picture covers within area: area itself, or the largest centred
    /// rectangle of the sprite's aspect when preserveAspect is set.
    Rect DrawRect(const Rect& area) const;
    /// The part of DrawRect shown by a horizontal or vertical fill (the whole for other types).
    Rect FilledRect(const Rect& area) const;

private:
    float fillAmount_ = 1.f;
};

}  // namespace eng
