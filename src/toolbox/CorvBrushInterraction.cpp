/*
 * Runs one frame of scratching, in which the pointer state selects either stamping or starting the
 * reverse erase.
 */
#include "toolbox/CorvBrushInterraction.h"

#include "toolbox/CorvBrushMask.h"
#include "toolbox/CorvBrushPainter.h"
#include "toolbox/CorvHolderTexture.h"
#include "toolbox/CorvVectorHolder.h"
#include "toolbox/LevelController.h"
#include "toolbox/LevelControllerStage.h"
#include "toolbox/LevelControllerStageRendererMasks.h"

void CorvBrushInterraction::CorvUpdate(float brushSize, float BrushRaduis, const eng::Sprite* BrushTexture,
                                       LevelController* Controller, eng::Vector2 Offset, float DelayBrush) {
    if (CorvBrushPainter::InisilizeView()) {
        if (!Controller) return;
        for (const auto& stage : Controller->stages) {
            if (!stage) continue;
            for (const auto& target : stage->rendererMasks) {
                if (!target) continue;
                // The gate has to come first: it creates the mask that the next line reads. It
                // also records the pointer position when it accepts, so a second target under the
                // same pointer position is refused and one stamp serves both.
                if (CorvBrushMask::ShouldDraw(target->target(), BrushRaduis))
                    CorvBrushPainter::DrawShape(CorvHolderTexture::mask2D.get(), BrushTexture, brushSize, DelayBrush,
                                                Offset);
            }
        }
        return;
    }
    // The routine belongs to the level, so it ends with it.
    if (!CorvBrushPainter::CourotineReverseRuning && !CorvVectorHolder::MousePositionStored.empty() && Controller)
        Controller->StartCoroutine(CorvBrushPainter::ReversDrawing(brushSize));
}
