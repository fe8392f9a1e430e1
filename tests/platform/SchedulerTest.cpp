// Delayed and repeating calls, routines, time scale.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Event.h"

using namespace eng;

namespace {

// Writes each call as "name@frame" into a list the test owns, so one comparison checks order and
// frame together. Ping and Pong use out without a null check, so it must be set before either
// falls due, as make() does.
class Timed : public Component {
    ENGINE_CLASS(Timed)
public:
    std::vector<std::string>* out = nullptr;
    void Ping() { out->push_back("Ping@" + std::to_string(Time::frameCount())); }
    void Pong() { out->push_back("Pong@" + std::to_string(Time::frameCount())); }
    void Update() override {
        if (out && logUpdate) out->push_back("Update@" + std::to_string(Time::frameCount()));
    }
    bool logUpdate = false;
    // Calls are scheduled by name; only names added here can be found, which is why "NoSuchMethod"
    // ends in a log error.
    static void Reflect(MethodTable& t) {
        t.add("Ping", &Timed::Ping);
        t.add("Pong", &Timed::Pong);
    }
};

/// Calls itself again 2 s of real time later, five times in all.
class Chain : public Component {
    ENGINE_CLASS(Chain)
public:
    std::vector<long> frames;
    void Next() {
        frames.push_back(Time::frameCount());
        // The size is tested after the push, so calls one to four schedule a successor and the
        // fifth ends the chain.
        if (frames.size() < 5) InvokeRealtime("Next", 2);
    }
    static void Reflect(MethodTable& m) { m.add("Next", &Chain::Next); }
};

// cfg() reads no member, so it can run while e, the first member, is still being built. At 0.25 s
// a step, a delay of 0.5 s falls on frame 2.
struct SchedulerTest : ::testing::Test {
    EngineConfig cfg() {
        EngineConfig c;
        c.fixedStep = 0.25;  // exact in binary, so frame numbers are predictable
        return c;
    }
    Engine e{cfg()};
    std::vector<std::string> out;
    Timed& make() {
        auto& t = e.CreateGameObject("t").AddComponent<Timed>();
        t.out = &out;
        return t;
    }
};

}  // namespace

TEST_F(SchedulerTest, DelaysRepeatsAndCancel) {
    auto& t = make();
    t.Invoke("Ping", 0.5f);
    t.Invoke("Ping", 0.5f);  // a second call stands alone; it cancels nothing
    // Due at 0.25, 0.75 and 1.25 s, that is frames 1, 3 and 5. Cancelling after frame 3 keeps the
    // last one out of the list, though four more frames run.
    t.InvokeRepeating("Pong", 0.25f, 0.5f);
    EXPECT_TRUE(t.IsInvoking("Pong"));
    for (int i = 0; i < 3; ++i) e.Step();
    t.CancelInvoke("Pong");
    EXPECT_FALSE(t.IsInvoking("Pong"));
    for (int i = 0; i < 4; ++i) e.Step();
    EXPECT_EQ(out, (std::vector<std::string>{"Pong@1", "Ping@2", "Ping@2", "Pong@3"}));
}

TEST_F(SchedulerTest, SameFrameCallsRunByDueTimeThenSchedulingAfterUpdates) {
    auto& t = make();
    t.logUpdate = true;
    // All three fall due inside the first 0.25 s step. This one is scheduled first but runs last,
    // because 0.2 is later than 0.1; the two calls due at 0.1 keep their scheduling order.
    t.Invoke("Pong", 0.2f);
    t.Invoke("Ping", 0.1f);
    t.Invoke("Pong", 0.1f);
    e.Step();
    EXPECT_EQ(out, (std::vector<std::string>{"Update@1", "Ping@1", "Pong@1", "Pong@1"}));
}

TEST_F(SchedulerTest, CallsFireWhileInactiveAndEndWithDestruction) {
    auto& t = make();
    t.InvokeRepeating("Ping", 0.25f, 0.25f);
    t.gameObject().SetActive(false);
    e.Step();
    EXPECT_EQ(out.size(), 1u);
    e.Destroy(&t.gameObject());
    e.Step();
    // The count is taken one frame after Destroy, so the test demands silence only from then on.
    // Zero pending calls shows that the repeating entry itself is gone, not merely skipped.
    const auto n = out.size();
    for (int i = 0; i < 4; ++i) e.Step();
    EXPECT_EQ(out.size(), n);
    EXPECT_EQ(e.scheduler().pending(), 0u);
}

TEST_F(SchedulerTest, UnknownMethodIsALogErrorNotACrash) {
    auto& t = make();
    t.Invoke("NoSuchMethod", 1.f);
    // The error is there as soon as the call is scheduled, before any frame runs.
    EXPECT_TRUE(e.log().contains("NoSuchMethod"));
    e.Step();
}

TEST_F(SchedulerTest, TimeScaleZeroFreezesGameWaitsNotRealOnes) {
    auto& t = make();
    std::vector<std::string> marks;
    // The list is a parameter, not a capture: parameters are copied into the coroutine frame,
    // while captures stay in the lambda object and are lost with it.
    auto body = [](std::vector<std::string>* m) -> Routine {
        m->push_back("start");
        co_await WaitForSeconds{0.5f};
        m->push_back("game");
    };
    auto real = [](std::vector<std::string>* m) -> Routine {
        co_await WaitForSecondsRealtime{0.5f};
        m->push_back("real");
    };
    t.StartCoroutine(body(&marks));
    EXPECT_EQ(marks, std::vector<std::string>{"start"}) << "runs synchronously up to its first wait";
    t.StartCoroutine(real(&marks));
    t.Invoke("Ping", 0.25f);
    Time::setTimeScale(0);
    // Eight frames make 2 s of real time, well past the 0.5 s real wait, while the game wait and
    // Ping gain nothing.
    for (int i = 0; i < 8; ++i) e.Step();
    EXPECT_EQ(marks, (std::vector<std::string>{"start", "real"}));
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(Time::deltaTime(), 0.f);
    Time::setTimeScale(1);
    // Two frames add 0.5 s of game time. That is just enough for the whole 0.5 s wait, which shows
    // that none of it was used up while time stood still.
    for (int i = 0; i < 2; ++i) e.Step();
    EXPECT_EQ(marks, (std::vector<std::string>{"start", "real", "game"}));
    EXPECT_EQ(out.size(), 1u);
}

TEST_F(SchedulerTest, RealTimeCallsRunOnUnderAStillGameAndCancelByName) {
    auto& t = make();
    Time::setTimeScale(0);
    t.InvokeRealtime("Ping", 0.5f);
    t.InvokeRealtime("Pong", 0.5f);
    EXPECT_TRUE(t.IsInvoking("Pong"));
    // Cancelling by name reaches real-time calls too. The order matters: the game-time Pong
    // scheduled next is not touched by this cancel and is held back only by the zero time scale.
    t.CancelInvoke("Pong");
    t.Invoke("Pong", 0.25f);  // game time: stands still
    e.Step();
    EXPECT_TRUE(out.empty());
    e.Step();
    EXPECT_EQ(out, std::vector<std::string>{"Ping@2"}) << "due at 0.5 s of real time, the frame that reaches it";
    for (int i = 0; i < 8; ++i) e.Step();
    EXPECT_EQ(out.size(), 1u);
}

TEST(SchedulerRealTimeTest, ChainedRealTimeDelaysKeepToTheFrameTheyFallOn) {
    // A sixtieth of a second does not add up exactly in binary: 120 frames may sum to a hair
    // under 2 s, and a call due at 2 s must still run on that frame.
    Engine e;
    for (int i = 0; i < 7; ++i) e.Step();  // start from an odd time
    auto& c = e.CreateGameObject("c").AddComponent<Chain>();
    c.InvokeRealtime("Next", 2);
    // Scheduled after frame 7, the calls come 120 frames apart: 7 + 120 = 127, then 247, up to
    // 607. Frame 707 is the last one run, so the fifth call has 100 frames to spare.
    for (int i = 0; i < 700; ++i) e.Step();
    EXPECT_EQ(c.frames, (std::vector<long>{127, 247, 367, 487, 607}));
}

TEST_F(SchedulerTest, RoutinesStopWithTheirObjectAndStoppingIsHarmless) {
    struct Case {
        const char* name;
        std::function<void(Engine&, Timed&, RoutineHandle&)> act;
    };
    const std::vector<Case> cases = {
        {"deactivated", [](Engine&, Timed& t, RoutineHandle&) { t.gameObject().SetActive(false); }},
        {"destroyed", [](Engine& e, Timed& t, RoutineHandle&) { e.Destroy(&t.gameObject()); }},
        {"stopped twice", [](Engine&, Timed& t, RoutineHandle& h) { t.StopCoroutine(h), t.StopCoroutine(h); }},
        {"stop all", [](Engine&, Timed& t, RoutineHandle&) { t.StopAllCoroutines(); }},
    };
    for (const auto& c : cases) {
        // Each case gets its own engine, so an object destroyed or deactivated in one cannot
        // affect the next.
        Engine local;
        auto& t = local.CreateGameObject("t").AddComponent<Timed>();
        int ticks = 0;
        auto loop = [](int* n) -> Routine {
            for (;;) {
                ++*n;
                co_await NextFrame{};
            }
        };
        RoutineHandle h = t.StartCoroutine(loop(&ticks));
        local.Step();
        EXPECT_TRUE(h.running()) << c.name;
        c.act(local, t, h);
        // One frame passes before the ticks are sampled, so a tick during that frame is allowed;
        // the three after it must add none.
        local.Step();
        const int at = ticks;
        for (int i = 0; i < 3; ++i) local.Step();
        EXPECT_EQ(ticks, at) << c.name;
        EXPECT_FALSE(h.running()) << c.name;
        h.stop();  // stopping an ended routine is harmless (t itself may be gone)
    }
}

TEST_F(SchedulerTest, FinishedRoutineReportsNotRunning) {
    auto& t = make();
    auto once = []() -> Routine { co_await WaitForSeconds{0.25f}; };
    // The wait lasts one 0.25 s frame; the second step leaves room for the routine to finish.
    RoutineHandle h = t.StartCoroutine(once());
    EXPECT_TRUE(h.running());
    e.Step();
    e.Step();
    EXPECT_FALSE(h.running());
    t.StopCoroutine(h);
}

TEST_F(SchedulerTest, FrameDurationIsCappedAtAThird) {
    e.StepWithDelta(5.0);
    EXPECT_FLOAT_EQ(Time::deltaTime(), float(1.0 / 3.0));
    // A negative duration counts as zero, so time never runs backwards.
    e.StepWithDelta(-1.0);
    EXPECT_EQ(Time::deltaTime(), 0.f);
}

TEST(RandomTest, RangesAndGuid) {
    Random a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        const float f = a.rangeF(-2.f, 3.f);
        EXPECT_GE(f, -2.f);
        EXPECT_LE(f, 3.f);
        EXPECT_EQ(f, b.rangeF(-2.f, 3.f)) << "same seed, same run";
        const int n = a.rangeI(1, 4);
        EXPECT_GE(n, 1);
        EXPECT_LT(n, 4);
        // The result is dropped, but the draw keeps b level with a; without it the next rangeF
        // comparison would use different points of the sequence.
        b.rangeI(1, 4);
    }
    EXPECT_EQ(a.rangeI(5, 5), 5) << "an empty range returns its lower end";
    EXPECT_EQ(a.rangeI(7, 3), 7);
    const std::string g = a.guid();
    ASSERT_EQ(g.size(), 36u);
    // A version 4 GUID has 32 hex digits and four hyphens: index 14 holds the version, and index
    // 19 the variant, one of 8, 9, a or b.
    EXPECT_EQ(g[14], '4');
    EXPECT_TRUE(g[19] == '8' || g[19] == '9' || g[19] == 'a' || g[19] == 'b');
    for (char ch : g) EXPECT_TRUE((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || ch == '-');
}

TEST(EventTest, CallbacksOfDestroyedOwnersAreDropped) {
    Engine e;
    Event<int> ev;
    Listeners<> button;
    auto& a = e.CreateGameObject("a");
    auto& owner = a.AddComponent<Timed>();
    int calls = 0, kept = 0;
    ev.subscribe(&owner, [&](int v) { calls += v; });
    button.AddPersistent(nullptr, [&] { ++kept; });
    button.AddListener([&] { ++calls; }, &owner);
    ev.raise(2);
    button.Invoke();
    // The event adds its value 2 and the button adds 1, making 3. Both callbacks belong to owner,
    // so after its destruction the total stays put, while kept has no owner and goes on counting.
    EXPECT_EQ(calls, 3);
    e.Destroy(&a);
    e.Step();
    ev.raise(2);
    button.Invoke();
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(kept, 2);
    // This listener has no owner whose end could drop it, so only RemoveAllListeners can keep
    // calls at 3.
    button.AddListener([&] { ++calls; });
    button.RemoveAllListeners();
    button.Invoke();
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(kept, 3) << "listeners bound in the scene stay";
}
