/*
 * Drives the scratch stage: Start resets the painter's shared state, then each Update paints first
 * and tests the check points afterwards, until the stage is done and the banner shows. Strokes and
 * passed points live in static holders, so the two counts are read from there and not from this
 * component.
 */
#include "content/ScratchDemoLevel.h"

#include "toolbox/CorvBrushInterraction.h"
#include "toolbox/CorvBrushMask.h"
#include "toolbox/CorvBrushPainter.h"
#include "toolbox/CorvHolderTexture.h"
#include "toolbox/CorvVectorHolder.h"

using namespace eng;

void ScratchDemoLevel::Reflect(MethodTable& m) {
    m.field("stageDone", &ScratchDemoLevel::stageDone);
    m.field("checkPoints", &ScratchDemoLevel::checkPoints);
    m.property("stamps", &ScratchDemoLevel::stamps);
    m.property("passed", &ScratchDemoLevel::passed);
}

int ScratchDemoLevel::stamps() const { return int(CorvVectorHolder::MousePositionStored.size()); }
int ScratchDemoLevel::passed() const { return int(CorvVectorHolder::CheckedAreas.size()); }

void ScratchDemoLevel::Start() {
    // The painter's state is shared and outlives scenes: a stage starts on a clean card, with
    // no stroke, erase or finger left over from a scene before.
    CorvHolderTexture::RestoreAll();
    CorvHolderTexture::ClearMask();
    CorvBrushPainter::IsMouseDown = false;
    CorvBrushPainter::CourotineReverseRuning = false;
    CorvVectorHolder::MousePrev = {0, 0};
    CorvVectorHolder::MouseDelay = {0, 0};
    if (GameObject* banner = doneBanner.get()) banner->SetActive(false);
}

void ScratchDemoLevel::Update() {
    // Runs ahead of the stageDone test, so scratching goes on after the banner appears.
    CorvBrushInterraction::CorvUpdate(kBrushSize, kBrushRadius, brush.get(), controller.get(), {0, 0}, 0);
    if (stageDone) return;
    GameObject* h = holder.get();
    if (CorvBrushMask::IsCompletedHidden(checkPoints, h ? &h->transform() : nullptr)) {
        // Latches: from here on the points are no longer tested and the banner is not set again.
        stageDone = true;
        if (GameObject* banner = doneBanner.get()) banner->SetActive(true);
    }
}
