#pragma once
// A small 2D scene for the scratch painter: an orthographic camera over a screen of a given
// size, a level with one stage, targets, brushes, and a script that paints every frame as a
// level's would. The painter's state is shared by everything that paints, so the scene starts
// and ends it clean.

#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture2D.h"
#include "toolbox/CorvBrushInterraction.h"
#include "toolbox/CorvBrushPainter.h"
#include "toolbox/CorvHolderTexture.h"
#include "toolbox/CorvVectorHolder.h"
#include "toolbox/LevelController.h"
#include "toolbox/LevelControllerStage.h"
#include "toolbox/LevelControllerStageRendererMasks.h"

namespace scratchtest {

/// Forgets everything the painter shares.
inline void resetPainter() {
    CorvHolderTexture::RestoreAll();
    CorvHolderTexture::ClearMask();
    CorvHolderTexture::RenderMask = nullptr;
    CorvBrushPainter::IsMouseDown = false;
    CorvBrushPainter::CourotineReverseRuning = false;
    CorvVectorHolder::MousePrev = {0, 0};
    CorvVectorHolder::MouseDelay = {0, 0};
}

/// Calls CorvUpdate every frame, as a level's script does.
class PaintEveryFrame : public eng::Component {
    ENGINE_CLASS(PaintEveryFrame)
public:
    float brushSize = 1;
    float radius = 1;
    eng::Ref<const eng::Sprite> brush;
    eng::Ref<LevelController> level;
    eng::Vector2 offset{0, 0};
    void Update() override { CorvBrushInterraction::CorvUpdate(brushSize, radius, brush.get(), level.get(), offset, 0); }
};

struct ScratchScene {
    eng::Engine engine;
    eng::Camera* camera = nullptr;
    LevelController* level = nullptr;
    LevelController::Stage* stage = nullptr;
    std::vector<std::unique_ptr<eng::Texture2D>> textures;
    std::vector<std::unique_ptr<eng::Sprite>> sprites;

    static eng::EngineConfig config(int w, int h, double step) {
        eng::EngineConfig c;
        c.screenWidth = w;
        c.screenHeight = h;
        c.fixedStep = step;
        return c;
    }

    /// An orthographic camera of size 5 at (0, 0, -10) looking along +z over a w x h screen.
    explicit ScratchScene(int w = 64, int h = 64, double step = 1.0 / 60.0, bool orthographic = true)
        : engine(config(w, h, step)) {
        resetPainter();
        auto& cam = engine.CreateGameObject("Main Camera");
        cam.transform().setPosition({0, 0, -10});
        camera = &cam.AddComponent<eng::Camera>();
        camera->orthographic = orthographic;
        camera->orthographicSize = 5;
        auto& lv = engine.CreateGameObject("Level");
        level = &lv.AddComponent<LevelController>();
        stage = &engine.CreateGameObject("Stage", &lv.transform()).AddComponent<LevelController::Stage>();
        level->stages.emplace_back(stage);
    }
    ~ScratchScene() { resetPainter(); }

    /// An opaque w x h brush sprite, or a round one (a disc of the largest diameter that fits).
    const eng::Sprite& brush(int w, int h, bool round = false) {
        auto tex = std::make_unique<eng::Texture2D>(w, h, eng::Color32{255, 255, 255, 255});
        if (round)
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const float dx = float(x) + 0.5f - float(w) / 2, dy = float(y) + 0.5f - float(h) / 2;
                    if (dx * dx + dy * dy > float(w * w) / 4) tex->SetPixel32(x, y, {0, 0, 0, 0});
                }
        tex->Apply();
        textures.push_back(std::move(tex));
        sprites.push_back(eng::Sprite::Create(*textures.back()));
        return *sprites.back();
    }

    /// A target of the stage: a white sprite of size units (world) centred on centre.
    eng::SpriteRenderer& addTarget(eng::Vector2 centre, eng::Vector2 size) {
        textures.push_back(std::make_unique<eng::Texture2D>(int(size.x * 10), int(size.y * 10),
                                                            eng::Color32{255, 255, 255, 255}));
        sprites.push_back(eng::Sprite::Create(*textures.back(), 10.f));
        auto& go = engine.CreateGameObject("Target", &stage->transform());
        go.transform().setPosition({centre.x, centre.y, 0});
        auto& r = go.AddComponent<eng::SpriteRenderer>();
        r.sprite = sprites.back().get();
        stage->rendererMasks.emplace_back(&go.AddComponent<LevelController::Stage::RendererMasks>());
        return r;
    }

    /// A target covering the whole view, already shown only outside the mask.
    eng::SpriteRenderer& addSwitchedTarget() {
        auto& r = addTarget({0, 0}, {20, 20});
        r.maskInteraction = eng::SpriteMaskInteraction::VisibleOutsideMask;
        return r;
    }

    PaintEveryFrame& painter(const eng::Sprite& brushSprite, float radius, float size = 1,
                             eng::Vector2 offset = {0, 0}) {
        auto& p = engine.CreateGameObject("Painter").AddComponent<PaintEveryFrame>();
        p.brush = &brushSprite;
        p.radius = radius;
        p.brushSize = size;
        p.level = level;
        p.offset = offset;
        return p;
    }

    /// One frame with a pointer event at a position of Input::mousePosition's space (origin at
    /// the bottom left); pointer events themselves count y down from the top.
    void frame(eng::PointerPhase phase, eng::Vector2 mouse) {
        eng::FrameInput in;
        in.pointer.push_back({phase, mouse.x, float(engine.screenHeight()) - mouse.y, 0, false});
        engine.Step(std::move(in));
    }
    void frame() { engine.Step(); }
    /// The pointer goes to mouse without a frame passing (the last event counts from then on).
    void pointTo(eng::Vector2 mouse) { frame(eng::PointerPhase::Move, mouse); }

    /// The mask, made for this screen when it is missing.
    eng::Texture2D& mask() {
        if (!CorvHolderTexture::mask2D) CorvHolderTexture holder;
        return *CorvHolderTexture::mask2D;
    }
    /// How many mask pixels are painted, in the written pixels or the uploaded ones.
    static int painted(const std::vector<eng::Color32>& pixels) {
        int n = 0;
        for (const auto& p : pixels) n += p.a != 0;
        return n;
    }
};

}  // namespace scratchtest
