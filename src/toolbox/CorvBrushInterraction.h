#pragma once
// One frame of scratch painting, called by a level's script every frame.

#include "platform/core/MathTypes.h"
#include "platform/render/Sprite.h"

class LevelController;

class CorvBrushInterraction {
public:
    CorvBrushInterraction() = delete;

    /// While the finger is down, paints a stamp of BrushTexture for every target of every stage
    /// of Controller, in order, that ShouldDraw lets through (BrushRaduis pixels apart); once it
    /// is up, starts the reverse erase (on Controller) unless one runs or nothing is stored.
    /// brushSize spaces the brush's pixels; Offset (screen pixels) is added to every stamp;
    /// DelayBrush is not used.
    static void CorvUpdate(float brushSize, float BrushRaduis, const eng::Sprite* BrushTexture,
                           LevelController* Controller, eng::Vector2 Offset, float DelayBrush);
};
