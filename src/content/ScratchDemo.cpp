/*
 * Assembles the scratch card scene. The pictures are generated once and kept in the content store,
 * then a camera, the prize card and two foils over it are created. The foils' masks are listed in
 * a stage, and the stage in the level controller. Last comes the level script, which receives the
 * controller, brush, stage object, banner and check points that it works with at run time.
 */
#include "content/ScratchDemo.h"

#include "content/ContentStore.h"
#include "content/DemoArt.h"
#include "content/DemoScreen.h"
#include "content/ScratchDemoLevel.h"
#include "content/WidgetKit.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "toolbox/LevelController.h"
#include "toolbox/LevelControllerStage.h"
#include "toolbox/LevelControllerStageRendererMasks.h"

namespace content {

using namespace eng;

namespace {

// The card fills the view at 800 x 600: 13.33 x 10 units, 60 pixels a unit.
constexpr int kCardWidth = 800, kCardHeight = 600;
constexpr float kPixelsPerUnit = 60;
constexpr float kViewWidth = kCardWidth / kPixelsPerUnit, kViewHeight = kCardHeight / kPixelsPerUnit;
constexpr int kBrushPixels = 16;

// The store keeps both texture and sprite; the returned pointer is only borrowed and holds as long
// as the store keeps its entry.
Sprite* keepSprite(ContentStore& store, const char* name, const PixelImage& img) {
    Texture2D* tex = store.keepPicture(name, img);
    store.sprites.push_back(Sprite::Create(*tex, kPixelsPerUnit));
    return store.sprites.back().get();
}

void makePictures(ContentStore& store) {
    // The prize doubles as the mark that all three pictures exist, so building the scene again
    // reuses them.
    if (store.demo.prize) return;
    store.demo.prize = keepSprite(store, "scratchPrize", MakeScratchPrize(kCardWidth, kCardHeight));
    const CardWindow& w = kCardWindows[0];
    // hw and hh are half sizes as fractions of the card, hence the doubling: an hw of 0.2 gives a
    // foil 320 pixels wide. Only the first window is measured, and both foils share the picture,
    // so the windows need equal sizes.
    store.demo.foil = keepSprite(store, "scratchFoil",
                                 MakeScratchFoil(int(w.hw * 2 * kCardWidth), int(w.hh * 2 * kCardHeight)));
    store.demo.brush = keepSprite(store, "roundBrush", MakeRoundBrush(kBrushPixels));
}

// A window's centre in the world, from its place on the card (y down there, up here).
Vector3 windowCentre(const CardWindow& w) { return {(w.cx - 0.5f) * kViewWidth, (0.5f - w.cy) * kViewHeight, 0}; }

}  // namespace

void BuildScratchDemo(Engine& e, ContentStore& store) {
    makePictures(store);

    auto& camObj = e.CreateGameObject("Main Camera");
    camObj.transform().setPosition({0, 0, -10});
    auto& cam = camObj.AddComponent<Camera>();
    cam.orthographic = true;
    // This is half the view's height, so 5 shows 10 units, just what 600 pixels take at 60 a unit.
    // Change it together with kPixelsPerUnit.
    cam.orthographicSize = 5;
    cam.backgroundColor = {0.05f, 0.06f, 0.12f, 1};

    auto& card = e.CreateGameObject("Background");
    card.AddComponent<SpriteRenderer>().sprite = store.demo.prize;

    auto& levelObj = e.CreateGameObject("LevelController");
    auto& level = levelObj.AddComponent<LevelController>();
    auto& stageObj = e.CreateGameObject("Stage1", &levelObj.transform());
    auto& stage = stageObj.AddComponent<LevelController::Stage>();
    level.stages.emplace_back(&stage);
    for (int i = 0; i < 2; ++i) {
        auto& foil = e.CreateGameObject(i == 0 ? "Foil1" : "Foil2", &stageObj.transform());
        // A window at cx 0.5, cy 0.25 lands at x 0, y 2.5.
        foil.transform().setPosition(windowCentre(kCardWindows[i]));
        auto& r = foil.AddComponent<SpriteRenderer>();
        r.sprite = store.demo.foil;
        r.sortingOrder = 1;
        stage.rendererMasks.emplace_back(&foil.AddComponent<LevelController::Stage::RendererMasks>());
    }

    Transform& screen = BuildDemoScreen(e, "Scratch card", "Drag across the silver to scratch it away");
    WidgetKit k(e);
    auto& done = k.panel("stageDone", &screen, {{0.5f, 1}, {0, -18}, {300, 56}}, Color{0.1f, 0.55f, 0.25f, 0.92f});
    done.raycastTarget = false;
    k.label("stageDoneLabel", &done.transform(), {{0.5f, 0.5f}, {0, 0}, {300, 56}}, "STAGE DONE", 32);
    // Starts hidden; the level script switches it on when the stage is done.
    done.gameObject().SetActive(false);

    auto& script = levelObj.AddComponent<ScratchDemoLevel>();
    script.controller = &level;
    script.brush = store.demo.brush;
    script.holder = &stageObj;
    script.doneBanner = &done.gameObject();
    // A 4 x 3 grid over the two foils, walked row by row in turn, so neighbours stay close.
    const float xs[4] = {-3.9f, -1.3f, 1.3f, 3.9f};
    // The points are worked out in world space but read relative to holder; the two agree because
    // the stage object and its parent are left unmoved. The first window's height serves for both
    // foils.
    const float y0 = windowCentre(kCardWindows[0]).y;
    const float ys[3] = {y0 + 1.8f, y0, y0 - 1.8f};
    // Odd rows run backwards: row 0 ends at x 3.9 and row 1 starts there, 1.8 lower.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) script.checkPoints.push_back({xs[row % 2 ? 3 - col : col], ys[row]});
}

}  // namespace content
