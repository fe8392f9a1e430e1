// Grids and scroll views: cells by width, a list that grows with its rows, clipping to the view
// for drawing and taps, the wheel, drags that start on a button, and scrolling a widget into view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "support/WidgetTestUtil.h"

using namespace eng;
using namespace widgettest;

namespace {

// A view of 300 x 200 at (100, 100) on a 1280 x 720 canvas of constant pixel size, its content a
// grid of 100 x 50 cells with 10 units between them, and n buttons in it.
struct ScrollScene {
    Engine e;
    Canvas& canvas = makeCanvas(e, "hud");
    RectTransform& view = box(e, "view", canvas.transform(), {100, 100}, {300, 200});
    RectTransform& content = widget(e, "content", view.transform(), {0, 0}, {1, 0}, {0, 0}, {0, 0}, {0, 0});
    ScrollRect& scroll = view.gameObject().AddComponent<ScrollRect>();
    GridLayoutGroup& grid = content.gameObject().AddComponent<GridLayoutGroup>();
    std::vector<std::string> pressed;

    explicit ScrollScene(int n) {
        canvas.scaleMode = Canvas::ScaleMode::ConstantPixelSize;
        scroll.content = &content;
        scroll.scrollSensitivity = 30;
        grid.cellSize = {100, 50};
        grid.spacing = {10, 10};
        grid.expandWidth = false;
        for (int i = 0; i < n; ++i) {
            const std::string name = "cell" + std::to_string(i);
            auto& b = box(e, "x", content.transform(), {0, 0}, {1, 1}).gameObject();
            b.name = name;
            b.AddComponent<Button>().onClick.AddListener([this, name] { pressed.push_back(name); });
        }
        ui().Layout();
    }
    UISystem& ui() { return e.system<UISystem>(); }
    const Rect& rectOf(const char* name) { return ui().Find(name)->GetComponent<RectTransform>()->screenRect(); }
    bool drawn(const char* name) {
        for (const auto& item : ui().screenItems())
            if (item.widget && item.widget->gameObject().name == name) return true;
        return false;
    }
    void pointer(PointerPhase phase, float x, float y) {
        PointerEvent ev{phase, x, y, 3, false};
        ui().Dispatch(ev);
        ui().Layout();
    }
    void wheel(float x, float y, float notches) {
        FrameInput in;
        in.wheel.push_back({x, y, notches, false});
        e.Step(in);
    }
};

}  // namespace

TEST(WidgetScroll, AGridFillsRowsByWidthAndGrowsWithThem) {
    struct Case {
        const char* name;
        int columns;
        bool expand;
        float width;
        int cells;
        float cellWidth;   // of every cell
        float x4, y4;      // where cell 4 starts
        float height;      // of the grid, padding 5 included
    };
    const Case cases[] = {
        {"as many as fit", 0, false, 350, 7, 100, 5 + 110, 5 + 60, 5 + 3 * 50 + 2 * 10 + 5},
        {"cells widen to share the row", 0, true, 350, 7, (340 - 20) / 3.f, 5 + (340 - 20) / 3.f + 10, 5 + 60, 180},
        {"one column: a list", 1, true, 350, 3, 340, 0, 0, 5 + 150 + 20 + 5},
        {"narrower than a cell: one a row", 0, false, 60, 2, 100, 0, 0, 5 + 100 + 10 + 5},
        {"empty", 0, false, 350, 0, 100, 0, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        auto& hud = makeCanvas(e, "hud");
        hud.scaleMode = Canvas::ScaleMode::ConstantPixelSize;
        auto& list = widget(e, "list", hud.transform(), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {c.width, 0});
        auto& grid = list.gameObject().AddComponent<GridLayoutGroup>();
        grid.cellSize = {100, 50};
        grid.spacing = {10, 10};
        grid.padding = 5;
        grid.columns = c.columns;
        grid.expandWidth = c.expand;
        std::vector<RectTransform*> cells;
        for (int i = 0; i < c.cells; ++i) cells.push_back(&box(e, "cell", list.transform(), {0, 0}, {1, 1}));
        // A hidden child takes no cell.
        box(e, "hidden", list.transform(), {0, 0}, {1, 1}).gameObject().SetActive(false);
        e.system<UISystem>().Layout();
        EXPECT_FLOAT_EQ(list.screenRect().height, c.height);
        for (RectTransform* cell : cells) EXPECT_NEAR(cell->screenRect().width, c.cellWidth, 1e-3f);
        if (c.cells > 4) {
            EXPECT_NEAR(cells[4]->screenRect().x, c.x4, 1e-3f);
            EXPECT_NEAR(cells[4]->screenRect().y, c.y4, 1e-3f);
        }
    }
}

TEST(WidgetScroll, TheViewClipsWhatItDrawsAndWhatItTakesTapsFor) {
    ScrollScene s(12);  // 2 a row, 6 rows: 350 high in a view of 200
    EXPECT_FLOAT_EQ(s.scroll.maxOffset(), 150);
    // Rows 0 to 3 are in view (row 3 in part), the rest neither drawn nor tapped.
    EXPECT_TRUE(s.drawn("cell6"));
    EXPECT_FALSE(s.drawn("cell8"));
    EXPECT_FALSE(s.drawn("cell11"));
    EXPECT_EQ(s.ui().ProbeTap("cell11").reach, UISystem::Reach::Clipped);
    EXPECT_EQ(s.ui().ProbeTap("cell11").describe(), "scrolled out of its view");
    // Row 3 lies from y 280 to 330 and the view ends at 300: its visible part takes the tap,
    // below the view the widget beneath does.
    const UISystem::TapResult partly = s.ui().ProbeTap("cell6");
    EXPECT_EQ(partly.reach, UISystem::Reach::Reached);
    EXPECT_FLOAT_EQ(partly.point.y, 290);
    EXPECT_EQ(s.ui().HitTest({150, 310}), nullptr);
    EXPECT_EQ(s.ui().HitTest({150, 290})->name, "cell6");
    s.ui().TapWidget("cell6");
    EXPECT_EQ(s.pressed, std::vector<std::string>{"cell6"});
}

TEST(WidgetScroll, TheWheelScrollsTheViewUnderThePointerWithinItsEnds) {
    ScrollScene s(12);
    s.wheel(600, 600, 3);  // not over the view
    EXPECT_FLOAT_EQ(s.scroll.offset(), 0);
    s.wheel(150, 150, 2);
    EXPECT_FLOAT_EQ(s.scroll.offset(), 60);
    EXPECT_FLOAT_EQ(s.rectOf("cell0").y, 100 - 60);
    s.wheel(150, 150, 100);
    EXPECT_FLOAT_EQ(s.scroll.offset(), 150);
    EXPECT_TRUE(s.drawn("cell11"));
    EXPECT_EQ(s.ui().ProbeTap("cell11").reach, UISystem::Reach::Reached);
    s.wheel(150, 150, -100);
    EXPECT_FLOAT_EQ(s.scroll.offset(), 0);
    // A list that fits its view does not scroll.
    ScrollScene small(2);
    small.wheel(150, 150, 5);
    EXPECT_FLOAT_EQ(small.scroll.offset(), 0);
}

TEST(WidgetScroll, APressOnAButtonInsideIsATapOrADragOfTheView) {
    struct Case {
        const char* name;
        float moveTo;  // y the pointer moves to before it lifts (it went down at 120)
        std::vector<std::string> pressed;
        float offset;
    };
    const Case cases[] = {
        {"lifted where it went down", 120, {"cell0"}, 0},
        {"a little shaking is still a tap", 114, {"cell0"}, 0},
        {"a drag up scrolls and presses nothing", 20, {}, 100},
        {"a drag past the end stops there", -400, {}, 150},
        {"a drag down at the top stays at the top", 300, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollScene s(12);
        s.pointer(PointerPhase::Down, 150, 120);
        EXPECT_TRUE(s.pressed.empty()) << "the press waits until it is a tap or a drag";
        s.pointer(PointerPhase::Move, 150, c.moveTo);
        s.pointer(PointerPhase::Up, 150, c.moveTo);
        EXPECT_EQ(s.pressed, c.pressed);
        EXPECT_FLOAT_EQ(s.scroll.offset(), c.offset);
    }
    // A drag on the view's own background scrolls it too.
    ScrollScene s(12);
    s.pointer(PointerPhase::Down, 390, 280);  // right of the second column
    s.pointer(PointerPhase::Move, 390, 230);
    s.pointer(PointerPhase::Up, 390, 230);
    EXPECT_FLOAT_EQ(s.scroll.offset(), 50);
}

TEST(WidgetScroll, AWidgetIsScrolledIntoViewAsLittleAsNeeded) {
    ScrollScene s(12);
    s.scroll.ScrollIntoView(*s.ui().Find("cell9")->GetComponent<RectTransform>());  // row 4: 240 to 290
    s.ui().Layout();
    EXPECT_FLOAT_EQ(s.scroll.offset(), 90);
    EXPECT_FLOAT_EQ(s.rectOf("cell9").yMax(), 300);
    s.scroll.ScrollIntoView(*s.ui().Find("cell1")->GetComponent<RectTransform>());
    s.ui().Layout();
    EXPECT_FLOAT_EQ(s.scroll.offset(), 0);
    // Removing rows pulls the offset back within the shorter list.
    s.scroll.setOffset(150);
    for (int i = 4; i < 12; ++i) s.ui().Find("cell" + std::to_string(i))->SetActive(false);
    s.ui().Layout();
    EXPECT_FLOAT_EQ(s.scroll.offset(), 0);
}

TEST(WidgetScroll, ASliderRangeSetSilentlyPullsTheValueInWithoutNotifying) {
    Engine e;
    auto& hud = makeCanvas(e, "hud");
    auto& s = box(e, "price", hud.transform(), {0, 0}, {100, 20}).gameObject().AddComponent<Slider>();
    int calls = 0;
    s.onValueChanged.AddListener([&](float) { ++calls; });
    s.setMaxValue(10);
    s.setValue(8);
    calls = 0;
    s.SetRangeWithoutNotify(0, 2.5f);
    EXPECT_FLOAT_EQ(s.value(), 2.5f);
    EXPECT_FLOAT_EQ(s.maxValue(), 2.5f);
    s.SetValueWithoutNotify(1);
    EXPECT_EQ(calls, 0);
    s.setValue(1.5f);
    EXPECT_EQ(calls, 1);
}
