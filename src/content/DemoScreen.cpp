/*
 * Builds the common frame of a demo scene on a canvas of its own and returns that canvas's
 * transform, under which a scene can place its widgets.
 */
#include "content/DemoScreen.h"

#include "content/SceneList.h"
#include "content/WidgetKit.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/KeyShortcut.h"

namespace content {

using namespace eng;

Transform& BuildDemoScreen(Engine& e, const std::string& title, const std::string& hint) {
    WidgetKit k(e);
    GameObject& canvasObj = e.CreateGameObject("DemoCanvas");
    canvasObj.AddComponent<RectTransform>();
    auto& canvas = canvasObj.AddComponent<Canvas>();
    canvas.referenceResolution = {800, 600};
    canvas.screenMatchMode = Canvas::ScreenMatchMode::Expand;
    Transform& root = canvasObj.transform();

    k.label("demoTitle", &root, {{0.5f, 0}, {0, 14}, {460, 40}}, title, 30);
    k.label("demoHint", &root, {{0.5f, 0}, {0, 56}, {560, 26}}, hint, 18, TextAnchor::MiddleCenter,
            Color{0.85f, 0.88f, 0.95f, 1});
    // The click handler outlives this call, so it captures a copy of the pointer and needs the
    // engine to live as long as the button.
    Engine* engine = &e;
    auto& back = k.button(kBackButton, &root, {{0, 0}, {16, 16}, {110, 44}}, "Back", &canvasObj,
                          [engine] { engine->LoadScene(kBackScene); });
    back.gameObject().AddComponent<KeyShortcut>().key = "backspace";
    return root;
}

}  // namespace content
