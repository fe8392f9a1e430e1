#pragma once
// The scratch painter's mask, shared by everything that paints: a screen-sized texture,
// transparent where nothing is painted and opaque black where the finger went, shown by a mask
// object ("CorvBrushed") fitted over the orthographic camera's view. The targets show only
// outside it, so painting seems to scratch them away. Also the brush stamp, taken once from
// the brush sprite and kept.

#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture2D.h"

class CorvHolderTexture {
public:
    /// The mask: screen width x screen height pixels, row 0 at the bottom as the pointer counts.
    static inline eng::Ref<eng::Texture2D> mask2D;
    /// The brush stamp, taken from the brush sprite once and then kept.
    static inline eng::Ref<const eng::Texture2D> ShapBrush;
    /// The last brush sprite given to DrawShape.
    static inline eng::Ref<const eng::Sprite> BrushSprite;
    /// The renderer of the mask object.
    static inline eng::Ref<eng::SpriteRenderer> RenderMask;

    /// Creates a transparent mask of the screen's size, uploaded, and the mask object over the
    /// view. Without a screen or an orthographic main camera there is nothing to fit a mask to,
    /// and none is made.
    CorvHolderTexture();

    /// Finds the mask object or creates it, and fits it to the main camera's view.
    static void InsilizePointSprite();
    /// Forgets the stamps, the check points, the mask and the brush sprite, and removes the mask
    /// object.
    static void RestoreAll();
    /// Forgets the brush stamp and the mask.
    static void ClearMask();

    /// Keeps a picture the painter made (the mask, a brush copy, the mask object's sprites) for
    /// as long as the painter or the mask object uses it.
    template <class T>
    static T& Keep(std::unique_ptr<T> picture) {
        T& p = *picture;
        kept_.push_back(std::move(picture));
        return p;
    }

private:
    static void DropUnused();
    static inline std::vector<std::unique_ptr<eng::Object>> kept_;
};
