#pragma once
// Paints brush stamps into the scratch mask while the finger is down and, once it lifts,
// erases them again in reverse order within a fifth of a second.
//
// A stamp centred on p sets, for every brush pixel (i, j) whose alpha is not 0, the mask pixel
// x = R(T(p.x) + (i + w / -2) * Size), y = R(T(p.y) + (j + h / -2) * Size), with w and h the
// brush's size, T truncating toward zero, w / -2 integer division and R rounding half to even.
// So a Size above 1 leaves holes between the brush's pixels. Mask pixels that fall outside the
// mask are skipped.

#include "platform/core/MathTypes.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/time/Routine.h"

class CorvBrushPainter {
public:
    CorvBrushPainter() = delete;

    /// The primary pointer button is held.
    static inline bool IsMouseDown = false;
    /// The reverse-drawing routine is running; clearing it stops the routine at its next step.
    static inline bool CourotineReverseRuning = false;

    /// Whether painting is active this frame: the button went down this frame or is held; not
    /// in the frame it goes up.
    static bool InisilizeView();
    /// Paints one stamp of the brush at the pointer plus Offset into tex and uploads it. The
    /// brush is taken from shape the first time and kept. With no brush to paint with (no
    /// shape and none kept) or no texture, nothing is painted or stored. DelayMouse is not used.
    static void DrawShape(eng::Texture2D* tex, const eng::Sprite* shape, float Size, float DelayMouse,
                          eng::Vector2 Offset);
    /// Erases the stored stamps in reverse order, one every 0.2 / n seconds of game time,
    /// uploading the mask after every third and after the last, then clears the mask (not
    /// uploaded) and forgets the stamps. A new stamp, RestoreAll or ClearMask ends it at its
    /// next step.
    static eng::Routine ReversDrawing(float Size);
};
