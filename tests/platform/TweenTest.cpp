// Tweens: end values, easing at points, the short way round, completion and killing.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/animation/Ease.h"
#include "platform/core/Engine.h"
#include "platform/animation/Tween.h"
#include "platform/animation/TweenSystem.h"

using namespace eng;

namespace {

// With steps of 0.125 s, a tween of 1 s takes eight steps and is exactly halfway after four.
EngineConfig eighthSteps() {
    EngineConfig c;
    c.fixedStep = 0.125;  // exact in binary, so elapsed times add up exactly
    return c;
}

void expectVec(const Vector3& got, const Vector3& want, float tol, const std::string& what) {
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], want[k], tol) << what << " axis " << k;
}

}  // namespace

TEST(Tween, EasingCurvesAtAFewPoints) {
    struct Case {
        Ease ease;
        float t, want;
    };
    const std::vector<Case> cases = {
        {Ease::Linear, 0.25f, 0.25f},      {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},     {Ease::InOutSine, 0.5f, 0.5f},      {Ease::InOutSine, 0.25f, 0.14644661f},
        {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::InBack, 0.5f, -0.0876975f},  {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InOutCubic, 0.25f, 0.0625f},
    };
    // The wanted values follow from the curve formulas: InOutQuad at 0.25 is 2 * 0.25 * 0.25 =
    // 0.125, and InOutCubic there is 4 * 0.25^3 = 0.0625. The Back curves leave the range 0 to 1
    // on the way, so callers must not expect eased progress to stay within it.
    for (const auto& c : cases) EXPECT_NEAR(EaseValue(c.ease, c.t), c.want, 1e-6f) << int(c.ease) << " at " << c.t;
    // The ends are compared without tolerance, since a rounding error at 1 would leave a tween
    // just short of its target.
    for (Ease ease : {Ease::Linear, Ease::OutBack, Ease::InOutBack, Ease::OutBounce, Ease::InOutSine}) {
        EXPECT_EQ(EaseValue(ease, 0.f), 0.f);
        EXPECT_EQ(EaseValue(ease, 1.f), 1.f);
        EXPECT_EQ(EaseValue(ease, 2.f), 1.f) << "progress past the end is the end";
    }
}

TEST(Tween, MovesAndTurnsLandExactlyOnTheirTargets) {
    Engine e(eighthSteps());
    auto& parent = e.CreateGameObject("desk");
    parent.transform().setPosition({10, 0, 0});
    struct Case {
        const char* what;
        std::function<Tween(Transform&)> start;
        std::function<Vector3(Transform&)> read;
        Vector3 half, end;  // halfway with straight-line easing, and at the end
    };
    const std::vector<Case> cases = {
        {"world move", [](Transform& t) { return DOMove(t, {10.1f, 2.3f, -0.7f}, 1.f); },
         [](Transform& t) { return t.position(); }, {10.05f, 1.65f, 0.15f}, {10.1f, 2.3f, -0.7f}},
        {"local move", [](Transform& t) { return DOLocalMove(t, {0, 2, 0}, 1.f); },
         [](Transform& t) { return t.localPosition(); }, {0, 1.5f, 0.5f}, {0, 2, 0}},
        {"world turn", [](Transform& t) { return DORotate(t, {0, 180, 0}, 1.f); },
         [](Transform& t) { return t.eulerAngles(); }, {0, 90, 0}, {0, 180, 0}},
        {"local turn the short way", [](Transform& t) { return DOLocalRotate(t, {0, 350, 0}, 1.f); },
         [](Transform& t) { return t.localEulerAngles(); }, {0, 0, 0}, {0, 350, 0}},
    };
    for (const auto& c : cases) {
        auto& go = e.CreateGameObject(c.what, &parent.transform());
        // Under the desk at x = 10 this is (10, 1, 1) in the world, so halfway to (10.1, 2.3,
        // -0.7) is (10.05, 1.65, 0.15). A world move that ignored the parent would miss it.
        go.transform().setLocalPosition({0, 1, 1});
        // From 10 to 350 degrees the short way is 20 degrees back through 0, so halfway reads 0;
        // the long way would read 180.
        go.transform().setLocalEulerAngles({0, 10, 0});
        // The world turn starts from 0 instead, so that halfway to 180 is a plain 90.
        if (std::string(c.what) == "world turn") go.transform().setLocalEulerAngles({0, 0, 0});
        int completions = 0;
        // Linear has to be asked for: the default OutQuad would already be three quarters of the
        // way at half time.
        Tween t = c.start(go.transform()).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
        for (int i = 0; i < 4; ++i) e.Step();
        expectVec(c.read(go.transform()), c.half, 1e-3f, std::string(c.what) + " halfway");
        EXPECT_TRUE(t.IsActive());
        for (int i = 0; i < 4; ++i) e.Step();
        const Vector3 end = c.read(go.transform());
        if (std::string(c.what).find("move") != std::string::npos) {
            EXPECT_EQ(end, c.end) << c.what << ": exactly, not nearly";
        } else {
            expectVec(end, c.end, 1e-3f, c.what);
        }
        EXPECT_FALSE(t.IsActive());
        // One frame past the end shows that completion is reported once and not again on later
        // frames.
        e.Step();
        EXPECT_EQ(completions, 1) << c.what;
    }
}

TEST(Tween, EasingShapesTheWay) {
    Engine e(eighthSteps());
    auto& go = e.CreateGameObject("camera");
    DOMove(go.transform(), {0, 0, 8}, 1.f).SetEase(Ease::InQuad);
    auto& other = e.CreateGameObject("product");
    DOMove(other.transform(), {0, 0, 8}, 1.f);  // no easing chosen: OutQuad
    for (int i = 0; i < 4; ++i) e.Step();
    // At half time InQuad gives 0.25 and OutQuad 0.75, so of 8 units they have covered 2 and 6.
    EXPECT_FLOAT_EQ(go.transform().position().z, 2.f);
    EXPECT_FLOAT_EQ(other.transform().position().z, 6.f);
}

TEST(Tween, KilledAndOrphanedTweensStopQuietly) {
    Engine e(eighthSteps());
    std::vector<std::string> done;
    auto& a = e.CreateGameObject("a");
    auto& b = e.CreateGameObject("b");
    auto& c = e.CreateGameObject("c");
    auto& d = e.CreateGameObject("d");
    Tween ta = DOLocalMove(a.transform(), {1, 0, 0}, 1.f).OnComplete([&] { done.push_back("a"); });
    Tween tb = DOLocalMove(b.transform(), {1, 0, 0}, 1.f).OnComplete([&] { done.push_back("b"); });
    DOLocalMove(c.transform(), {1, 0, 0}, 1.f).OnComplete([&] { done.push_back("c"); });
    DOLocalMove(d.transform(), {1, 0, 0}, 0.5f).OnComplete([&] { done.push_back("d"); });
    e.Step();
    // Four endings side by side: a is killed and stays where it is without a callback, b is killed
    // with completion and jumps to its end, c loses its object and reports nothing, and d runs to
    // its end while inactive.
    ta.Kill();
    tb.Kill(true);
    EXPECT_EQ(b.transform().localPosition(), Vector3(1, 0, 0)) << "completed on the spot";
    Destroy(&c);
    d.SetActive(false);  // tweens go on while their object is inactive
    const float aStopped = a.transform().localPosition().x;
    for (int i = 0; i < 10; ++i) e.Step();
    // b comes first because its callback runs inside Kill(true), while d needs four steps in all
    // to reach 0.5 s.
    EXPECT_EQ(done, (std::vector<std::string>{"b", "d"}));
    EXPECT_EQ(a.transform().localPosition().x, aStopped);
    EXPECT_EQ(d.transform().localPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(e.system<TweenSystem>().activeCount(), 0u);
    // Asking for completion no longer has any effect: a was already killed, so its callback must
    // not run now.
    ta.Kill(true);
    EXPECT_EQ(done.size(), 2u) << "killing twice does nothing";
}

TEST(Tween, TimeScaleAndChaining) {
    Engine e(eighthSteps());
    auto& go = e.CreateGameObject("board");
    auto& ui = e.CreateGameObject("popup");
    Tween scaled = DOMove(go.transform(), {1, 0, 0}, 0.5f);
    int chained = 0;
    // SetUpdate(true) puts the tween on real time, so it moves at time scale 0. Each leg takes two
    // steps; the second starts from the first one's callback, and five steps leave one to spare.
    DOMove(ui.transform(), {1, 0, 0}, 0.25f).SetUpdate(true).OnComplete([&] {
        DOMove(ui.transform(), {2, 0, 0}, 0.25f).SetUpdate(true).OnComplete([&] { ++chained; });
    });
    // Set after the tweens were started, so the scale must act on those already running.
    e.clock().timeScale = 0;
    for (int i = 0; i < 5; ++i) e.Step();
    EXPECT_EQ(go.transform().position(), Vector3(0, 0, 0)) << "game time stands still";
    EXPECT_EQ(ui.transform().position(), Vector3(2, 0, 0));
    EXPECT_EQ(chained, 1);
    EXPECT_TRUE(scaled.IsActive());
    // Killing by transform returns how many tweens were stopped: just the frozen one, whose handle
    // then reads as inactive.
    EXPECT_EQ(e.system<TweenSystem>().Kill(go.transform()), 1);
    EXPECT_FALSE(scaled.IsActive());
}
