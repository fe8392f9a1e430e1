/*
 * Builds the cross-promotion pages, the icon a scene places, and the manager that holds the pages.
 * Registration files one builder per page under a generated name, and the manager is later given
 * whatever templates are found under those names, so the pages have to be registered before it is
 * added. Pages and icons both carry a CPLoader_Script that their taps call; its ADType_ is what
 * tells a page from an icon when a shown page is looked for.
 */
#include "content/CrossPromotion.h"

#include "content/Game.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "remote/CPLoader_Script.h"
#include "remote/CPManager_Script.h"
#include "remote/DontDestroyCP.h"

namespace content {

using namespace eng;

namespace {

constexpr int kPages = CPManager_Script::kImages;
// Anchors are fractions of the parent with y running down: {1, 0} is the top right corner and
// {0.5, 1} the middle of the bottom edge, so an offset pointing inward there has a negative x or
// y.
constexpr Vector2 TR{1, 0}, MC{0.5f, 0.5f}, BC{0.5f, 1};
constexpr Color kBackdrop{0.02f, 0.03f, 0.05f, 0.94f};
constexpr Color kPicture{1, 1, 1, 1};
constexpr Color kCloseColor{0.55f, 0.12f, 0.12f, 1};

// Indices count from 0 and names from 1, so k = 0 gives "CrossPromoPage1".
std::string pageName(int k) { return "CrossPromoPage" + std::to_string(k + 1); }

// One page: over everything else, a backdrop that takes every tap, the promoted game's picture
// (a tap on it opens its store page), the countdown box top right and the buttons under it.
void buildPage(GameObject& root, int k) {
    Engine& e = Engine::current();
    WidgetKit kit(e);
    root.AddComponent<RectTransform>();
    auto& canvas = root.AddComponent<Canvas>();
    canvas.referenceResolution = {1280, 720};
    canvas.screenMatchMode = Canvas::ScreenMatchMode::Expand;
    canvas.sortingOrder = 100;
    Transform* top = &root.transform();
    auto& backdrop = kit.panel("crossPromoBackdrop", top, {MC, {0, 0}, {1280, 720}}, kBackdrop);
    // The canvas grows past 1280 x 720 on screens of another shape; without the stretch, strips at
    // the edges would stay uncovered and let taps through.
    backdrop.gameObject().GetComponent<RectTransform>()->Stretch();

    auto& picture = kit.panel("crossPromoPicture", &backdrop.transform(), {MC, {0, -30}, {1000, 560}}, kPicture);
    auto& loader = picture.gameObject().AddComponent<CPLoader_Script>();
    loader.ADType_ = ADType::Intersitial;
    loader.ADIndex_ = ADIndex(k);
    auto& tap = picture.gameObject().AddComponent<Button>();
    tap.onClick.AddPersistent(&loader, [&loader] { loader._DownloadGame(); });

    auto& timer = kit.panel("crossPromoTimer", &backdrop.transform(), {TR, {-24, 24}, {64, 64}});
    kit.label("crossPromoTimerText", &timer.transform(), {MC, {0, 0}, {60, 60}}, "5", 34);
    loader.Timer = &timer.gameObject();

    kit.button("crossPromoClose", &backdrop.transform(), {TR, {-100, 24}, {64, 64}}, "X", &loader,
               [&loader] { loader._CloseAd(); }, kCloseColor, 30);
    kit.button("crossPromoDownload", &backdrop.transform(), {BC, {0, -20}, {320, 64}}, "PLAY NOW", &loader,
               [&loader] { loader._DownloadGame(); });
}

}  // namespace

void RegisterCrossPromoPages(Engine& e) {
    // k is captured by value, so the builder does not depend on the loop variable, which is gone
    // once this function returns.
    for (int k = 0; k < kPages; ++k) e.RegisterTemplate(pageName(k), [k](GameObject& root) { buildPage(root, k); });
}

const Prefab* CrossPromoPage(Engine& e, int k) { return e.FindTemplate(pageName(k)); }

GameObject& BuildCrossPromoIcon(Engine& e, const std::string& name, Transform* parent, const Place& place, int first) {
    WidgetKit kit(e);
    auto& image = kit.panel(name, parent, place, kPicture);
    auto& loader = image.gameObject().AddComponent<CPLoader_Script>();
    loader.ADType_ = ADType::Icon;
    // An index outside the pages falls back to the first icon: with five pages, both -1 and 5
    // become 0.
    loader.ADIndex_ = ADIndex(first < 0 || first >= kPages ? 0 : first);
    auto& tap = image.gameObject().AddComponent<Button>();
    tap.onClick.AddPersistent(&loader, [&loader] { loader._DownloadGame(); });
    return image.gameObject();
}

bool CrossPromoPageShown(Engine& e) {
    for (CPLoader_Script* d : e.FindObjectsOfType<CPLoader_Script>(true)) {
        if (d->ADType_ != ADType::Intersitial) continue;
        // The loader sits on the picture, two levels below the page's root, so the walk climbs to
        // the top object and lets its state decide.
        Transform* top = &d->transform();
        while (top->parent()) top = top->parent();
        if (top->gameObject().activeInHierarchy()) return true;
    }
    return false;
}

CPManager_Script& AddRemoteManager(Engine& e, const RemoteOptions& options) {
    e.makeCurrent();
    CPManager_Script* live = CPManager_Script::instance.get();
    // A live manager is reused when it belongs to this engine, and it then keeps the options it
    // was created with.
    if (live && &live->gameObject().engine() == &e) return *live;
    GameObject& go = e.CreateGameObject("CPManager");
    go.AddComponent<DontDestroyCP>();
    auto& manager = go.AddComponent<CPManager_Script>();
    manager.DataBaseURL = options.configUrl;
    manager.storeWebHost = options.storeWebHost;
    // Pushed in index order, so panel k of the manager is page k.
    for (int k = 0; k < kPages; ++k) manager.IntersitialAdPanel.push_back(CrossPromoPage(e, k));
    return manager;
}

}  // namespace content
