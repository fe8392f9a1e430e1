/*
 * Tracks the held button, writes brush stamps into the mask and replays them backwards in a clear
 * colour. Painting and erasing go through the same pixel mapping with the same stored centres, so
 * with an unchanged Size and brush the erase hits the pixels that were painted. DrawShape and the
 * ReversDrawing coroutine coordinate through CourotineReverseRuning: the coroutine holds it while
 * it works, and a new stamp clears it.
 */
#include "toolbox/CorvBrushPainter.h"

#include <cmath>
#include <memory>

#include "platform/core/Input.h"
#include "platform/core/NumericCast.h"
#include "toolbox/CorvBackend.h"
#include "toolbox/CorvHolderTexture.h"
#include "toolbox/CorvVectorHolder.h"

using namespace eng;

namespace {

constexpr Color32 kPainted{0, 0, 0, 255};
constexpr Color32 kClear{0, 0, 0, 0};

// One mask coordinate of a brush pixel: the centre truncated toward zero, the brush offset
// scaled by Size, rounded half to even. False when it cannot be a pixel of any texture.
bool maskCoordinate(float truncatedCentre, int brushOffset, float Size, int& out) {
    // Centre 100, offset 1 and Size 2.5 give 102.5, which rounds to the even 102.
    const float v = std::nearbyint(truncatedCentre + float(brushOffset) * Size);
    if (!fitsIn<int>(v)) return false;
    out = int(v);
    return true;
}

void stamp(Texture2D& mask, const Texture2D& brush, Vector2 p, float Size, Color32 colour) {
    if (!fitsIn<int>(p.x) || !fitsIn<int>(p.y)) return;  // far off any mask
    const float tx = float(int(p.x)), ty = float(int(p.y));
    const int w = brush.width(), h = brush.height();
    for (int i = 0; i < w; ++i)
        for (int j = 0; j < h; ++j) {
            // Brush row j counts up from the bottom as the mask's rows do, so the stamp stands upright.
            if (brush.GetPixel32(i, brush.bottomUp ? j : h - 1 - j).a == 0) continue;
            int x = 0, y = 0;
            // The division truncates toward zero: a brush 5 wide covers offsets -2 to 2, one 4
            // wide covers -2 to 1.
            if (!maskCoordinate(tx, i + w / -2, Size, x) || !maskCoordinate(ty, j + h / -2, Size, y)) continue;
            if (x < 0 || y < 0 || x >= mask.width() || y >= mask.height()) continue;
            mask.SetPixel32(x, y, colour);
        }
}

}  // namespace

bool CorvBrushPainter::InisilizeView() {
    if (Input::GetMouseButtonDown(0)) IsMouseDown = true;
    // Tested after the press, so a press and release within one frame end with the button up.
    if (Input::GetMouseButtonUp(0)) {
        IsMouseDown = false;
        return false;
    }
    return IsMouseDown;
}

void CorvBrushPainter::DrawShape(Texture2D* tex, const Sprite* shape, float Size, float /*DelayMouse*/,
                                 Vector2 Offset) {
    const Texture2D* brush = CorvHolderTexture::ShapBrush.get();
    std::unique_ptr<Texture2D> copy;
    // Resolved before any state changes, so a call that cannot paint leaves the stored stamps and
    // a running erase alone.
    const Texture2D* fresh = brush || !shape ? nullptr : CorvBackend::textureFromSprite(*shape, copy);
    if (!tex || (!brush && !fresh)) return;

    // Stops a running erase before the new centre is stored, since an erase that finishes clears
    // the whole mask and list.
    CourotineReverseRuning = false;
    CorvVectorHolder::MouseDelay = CorvVectorHolder::MouseNow();
    const Vector2 p = Offset + CorvVectorHolder::MouseDelay;
    CorvVectorHolder::MousePositionStored.push_back(p);
    if (shape) CorvHolderTexture::BrushSprite = shape;
    if (!brush) {
        // A cut-out must be handed to Keep, or it would be destroyed with the local copy on
        // return.
        brush = copy ? &CorvHolderTexture::Keep(std::move(copy)) : fresh;
        CorvHolderTexture::ShapBrush = brush;
    }
    stamp(*tex, *brush, p, Size, kPainted);
    tex->Apply();
}

Routine CorvBrushPainter::ReversDrawing(float Size) {
    CourotineReverseRuning = true;
    if (!CorvHolderTexture::ShapBrush) {
        CourotineReverseRuning = false;
        co_return;
    }
    auto& stored = CorvVectorHolder::MousePositionStored;
    const int n = int(stored.size());
    if (n > 0) {
        // Ten stamps give a wait of 0.02 seconds after each.
        const float delay = 0.2f / float(n);
        int counter = 0;
        for (int i = n - 1; i >= 0 && CourotineReverseRuning; --i) {
            // RestoreAll and ClearMask may have taken the stamps, the mask or the brush meanwhile.
            Texture2D* mask = CorvHolderTexture::mask2D.get();
            const Texture2D* brush = CorvHolderTexture::ShapBrush.get();
            if (!mask || !brush || i >= int(stored.size())) {
                CourotineReverseRuning = false;
                co_return;
            }
            stamp(*mask, *brush, stored[std::size_t(i)], Size, kClear);
            counter += 1;
            // With 7 stamps the uploads come at i = 4, 1 and 0.
            if (counter > 2 || i == 0) {
                if (CourotineReverseRuning) mask->Apply();
                counter = 0;
            }
            co_await WaitForSeconds{delay};
        }
    }
    // Tested again because a new stamp may have arrived during the last wait, and it must not be
    // wiped.
    if (CourotineReverseRuning) {
        if (Texture2D* mask = CorvHolderTexture::mask2D.get()) mask->Fill(kClear);
        stored.clear();
    }
    CourotineReverseRuning = false;
}
