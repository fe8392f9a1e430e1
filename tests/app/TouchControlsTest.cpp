#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"
#include "app/TouchControls.h"
#include "platform/ui/UISystem.h"
#include "content/WidgetKit.h"

using eng::PointerPhase;

namespace {

// A 1280 x 720 screen with the stick (200 px wide, centred at 140,580) and a button at the top.
class TouchControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::EngineConfig cfg;
        cfg.screenWidth = 1280;
        cfg.screenHeight = 720;
        engine_ = std::make_unique<eng::Engine>(cfg);
        auto& canvas = engine_->CreateGameObject("Canvas");
        canvas.AddComponent<eng::Canvas>();
        content::WidgetKit kit(*engine_);
        auto& stick = kit.panel("_joyStick", &canvas.transform(), {{0, 1}, {40, -40}, {200, 200}});
        kit.panel("_joyStickKnob", &stick.transform(), {{0.5f, 0.5f}, {0, 0}, {60, 60}}).raycastTarget = false;
        kit.button("shopBtn", &canvas.transform(), {{0.5f, 0}, {0, 20}, {200, 60}}, "Shop", nullptr, [] {});
        ui_ = &engine_->system<eng::UISystem>();
        ui_->Layout();
    }
    eng::FrameInput frame(std::vector<eng::PointerEvent> events) {
        eng::FrameInput in;
        in.pointer = std::move(events);
        touch_.apply(in, *ui_, 720);
        ui_->Layout();
        return in;
    }
    eng::Vector2 knob() const { return ui_->Find("_joyStickKnob")->GetComponent<eng::RectTransform>()->anchoredPosition; }

    std::unique_ptr<eng::Engine> engine_;
    eng::UISystem* ui_ = nullptr;
    app::TouchControls touch_;
};

TEST_F(TouchControlsTest, AFingerOnTheStickWalksAndMovesTheKnob) {
    struct Case {
        float dx, dy;    // from the stick's centre, screen pixels
        float mx, my;    // expected stick
    };
    const Case cases[] = {
        {50, 0, 0.5f, 0}, {0, -100, 0, 1}, {0, -300, 0, 1}, {-100, 0, -1, 0}, {30, 40, 0.3f, -0.4f},
    };
    for (const auto& c : cases) {
        // Down on the stick, then dragged (past its rim too).
        eng::FrameInput in = frame({{PointerPhase::Down, 140, 580, 1, false}, {PointerPhase::Move, 140 + c.dx, 580 + c.dy, 1, false}});
        EXPECT_NEAR(in.moveX, c.mx, 1e-4f) << c.dx << "," << c.dy;
        EXPECT_NEAR(in.moveY, c.my, 1e-4f) << c.dx << "," << c.dy;
        // Held still, the stick keeps its value in the frames after.
        in = frame({});
        EXPECT_NEAR(in.moveY, c.my, 1e-4f);
        EXPECT_NEAR(knob().x, c.mx * 100, 1e-3f);
        EXPECT_NEAR(knob().y, -c.my * 100, 1e-3f);
        in = frame({{PointerPhase::Up, 140 + c.dx, 580 + c.dy, 1, false}});
        EXPECT_EQ(in.moveX, 0);
        EXPECT_EQ(in.moveY, 0);
        EXPECT_EQ(knob(), eng::Vector2(0));
    }
}

TEST_F(TouchControlsTest, ADragOnTheViewLooksAndOneFromAButtonDoesNot) {
    eng::FrameInput in = frame({{PointerPhase::Down, 700, 400, 2, false}});
    EXPECT_EQ(in.lookDx, 0);
    in = frame({{PointerPhase::Move, 800, 350, 2, false}});
    EXPECT_NEAR(in.lookDx, 100 * 110.f / 720, 1e-4f);
    EXPECT_NEAR(in.lookDy, 50 * 110.f / 720, 1e-4f);  // up the screen looks up
    EXPECT_EQ(in.moveX, 0);
    in = frame({{PointerPhase::Up, 800, 350, 2, false}});
    EXPECT_EQ(in.lookDx, 0);

    // From the button the finger taps it; dragging on does not turn the view.
    in = frame({{PointerPhase::Down, 640, 50, 3, false}, {PointerPhase::Move, 700, 80, 3, false}});
    EXPECT_EQ(in.lookDx, 0);
    EXPECT_EQ(in.pointer.size(), 2u);  // the events themselves still go to the widgets
}

TEST_F(TouchControlsTest, StickAndLookTogetherAndAHiddenStickStops) {
    eng::FrameInput in = frame({{PointerPhase::Down, 190, 580, 1, false}, {PointerPhase::Down, 900, 300, 2, false}});
    in = frame({{PointerPhase::Move, 930, 300, 2, false}});
    EXPECT_NEAR(in.moveX, 0.5f, 1e-4f);
    EXPECT_NEAR(in.lookDx, 30 * 110.f / 720, 1e-4f);

    ui_->Find("_joyStick")->SetActive(false);
    in = frame({});
    EXPECT_EQ(in.moveX, 0);
    in = frame({{PointerPhase::Move, 200, 580, 1, false}});
    EXPECT_EQ(in.moveX, 0);
}

}  // namespace
