// Laying out a HUD-sized widget tree.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/ui/Canvas.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

namespace {

// 300 widgets: a canvas, 20 panels of 14 widgets each (a title, a list of 12 rows with a
// label), and 19 loose HUD widgets.
void buildHud(eng::Engine& e) {
    auto& root = e.CreateGameObject("hud");
    root.AddComponent<eng::Canvas>();
    // Counts the widgets made so far, starting at 1 for the canvas itself.
    int n = 1;
    for (int p = 0; p < 20; ++p) {
        auto& panel = eng::CreateWidget(e, "panel" + std::to_string(p), &root.transform());
        // The anchors repeat every four panels, so five panels share each place: panels 1 and 5
        // both span 0.05 to 0.25 across.
        panel.anchorMin = {0.05f * float(p % 4), 0.1f};
        panel.anchorMax = {0.05f * float(p % 4) + 0.2f, 0.9f};
        panel.sizeDelta = {-8, -8};
        panel.gameObject().AddComponent<eng::Image>();
        ++n;
        auto& title = eng::CreateWidget(e, "title" + std::to_string(p), &panel.transform());
        title.anchorMin = {0, 0};
        title.anchorMax = {1, 0};
        title.pivot = {0.5f, 0};
        title.sizeDelta = {0, 40};
        title.gameObject().AddComponent<eng::Text>().text = "PANEL";
        ++n;
        for (int r = 0; r < 12; ++r, ++n) {
            auto& row = eng::CreateWidget(e, "row", &panel.transform());
            row.anchorMin = row.anchorMax = {0.5f, 0};
            // Rows are 26 high and 30 apart, so row 0 sits at 50 and row 11 at 380.
            row.anchoredPosition = {0, 50 + 30 * float(r)};
            row.sizeDelta = {120, 26};
            row.transform().setLocalScale({r == 0 ? 1.f : 0.7f, r == 0 ? 1.f : 0.7f, 1.f});
            row.gameObject().AddComponent<eng::Text>().text = "0.00$";
        }
    }
    // After the panels n is 1 + 20 * 14 = 281, so this adds the remaining 19.
    for (; n < 300; ++n) eng::CreateWidget(e, "hudItem" + std::to_string(n), &root.transform()).gameObject().AddComponent<eng::Image>();
}

void BM_LayoutHud300(benchmark::State& state) {
    eng::Engine e;
    buildHud(e);
    auto& ui = e.system<eng::UISystem>();
    ui.Layout();
    // Checked once before timing, because the item rate below multiplies by a fixed 300. A change
    // to buildHud has to keep the total or change both numbers.
    if (ui.screenItems().size() != 300) state.SkipWithError("tree is not 300 widgets");
    for (auto _ : state) {
        ui.Layout();
        benchmark::DoNotOptimize(ui.screenItems().data());
    }
    state.SetItemsProcessed(state.iterations() * 300);
}
BENCHMARK(BM_LayoutHud300);

void BM_HitTestHud300(benchmark::State& state) {
    eng::Engine e;
    buildHud(e);
    auto& ui = e.system<eng::UISystem>();
    // One layout serves all the queries, so the loop times hit testing alone.
    ui.Layout();
    float x = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ui.HitTest({x, 400}));
        // Sweeps a horizontal line at y 400 in steps of 7: 0, 7 and on to 1274, the first value
        // above 1270, then back to 0. That makes 183 positions.
        x = x > 1270 ? 0 : x + 7;
    }
}
BENCHMARK(BM_HitTestHud300);

}  // namespace
