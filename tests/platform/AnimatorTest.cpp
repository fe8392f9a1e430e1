// Animator state machines as data (triggers consumed once, conditions, exit time, enable and
// disable) and the legacy clip player.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"

using namespace eng;

namespace {

using Mode = AnimatorCondition::Mode;
using PT = AnimatorParameterType;

// The machine is plain data that all the fixture's tests share, so changing a state or transition
// here can shift the expected states in several of them.
void fillCustomerController(AnimatorController& c) {
    c.name = "Customer";
    c.parameters = {{"Speed", PT::Float}, {"HandMoney", PT::Bool}, {"Go", PT::Trigger}, {"Mood", PT::Int, 0, 1}};
    // The last state has no clip and gets a length of 1 second instead, which lets the exit time
    // be tested without an animation.
    c.states = {{"Idle"}, {"Walk"}, {"Pay"}, {"Cheer"}, {"Dump"}, {"Pick Up Medium", nullptr, 1.f}};
    c.defaultState = "Idle";
    // An empty source name means any state. The final transition has no conditions; its true and
    // 1.f make it wait until the state has played through once, and nothing else holds it back.
    c.transitions = {
        {"", "Pay", {{Mode::If, "HandMoney"}}},  // any state, checked first
        {"Pay", "Idle", {{Mode::IfNot, "HandMoney"}}},
        {"Idle", "Walk", {{Mode::Greater, "Speed", 0.1f}}},
        {"Walk", "Idle", {{Mode::Less, "Speed", 0.1f}}},
        {"Idle", "Cheer", {{Mode::Equals, "Mood", 2}}},
        {"Cheer", "Idle", {{Mode::NotEqual, "Mood", 2}}},
        {"Idle", "Dump", {{Mode::If, "Go"}}},
        {"Dump", "Idle", {{Mode::If, "Go"}}},
        {"Pick Up Medium", "Walk", {}, true, 1.f},
    };
}

// The animator keeps a pointer to controller instead of a copy, so a test can still change the
// controller's states after the animator was made.
struct AnimatorFixture : ::testing::Test {
    Engine e;
    AnimatorController controller;
    // Members are initialised in the order they are declared. This initialiser uses e and
    // controller, so it has to stay below both.
    Animator& anim = [this]() -> Animator& {
        fillCustomerController(controller);
        auto& a = e.CreateGameObject("npc").AddComponent<Animator>();
        a.runtimeAnimatorController = &controller;
        return a;
    }();
};

}  // namespace

TEST_F(AnimatorFixture, ATriggerMovesTheMachineOnce) {
    EXPECT_EQ(anim.currentStateName(), "Idle");
    anim.SetTrigger("Go");
    // Ticking the animator directly, without stepping the engine, gives the test control over each
    // update.
    anim.Tick(0.1f);
    EXPECT_EQ(anim.currentStateName(), "Dump");
    EXPECT_FALSE(anim.IsTriggerSet("Go")) << "consumed by the transition";
    anim.Tick(0.1f);
    // Dump leaves on the same trigger that led into it. If Go weren't consumed, the machine would
    // fall back to Idle here.
    EXPECT_EQ(anim.currentStateName(), "Dump") << "Dump -> Idle also waits on Go, which is used up";
    anim.SetTrigger("Go");
    anim.Tick(0.1f);
    EXPECT_EQ(anim.currentStateName(), "Idle");

    // A trigger no transition can use yet stays set until one does.
    anim.Play("Pick Up Medium");
    // The only way out of this state is by exit time, and 0.1 of its 1 second doesn't reach it, so
    // nothing consumes Go.
    anim.SetTrigger("Go");
    anim.Tick(0.1f);
    EXPECT_TRUE(anim.IsTriggerSet("Go"));
    anim.Play("Idle");
    anim.Tick(0.1f);
    EXPECT_EQ(anim.currentStateName(), "Dump");
    EXPECT_FALSE(anim.IsTriggerSet("Go"));

    // The machine stands in Dump, where a set Go would lead to Idle. Staying there shows that the
    // reset took the trigger back.
    anim.SetTrigger("Go");
    anim.ResetTrigger("Go");
    anim.Tick(0.1f);
    EXPECT_EQ(anim.currentStateName(), "Dump");
}

TEST_F(AnimatorFixture, ConditionsOnFloatBoolAndIntParameters) {
    struct Case {
        const char* what;
        std::function<void()> set;
        const char* state;  // after one update
    };
    // One animator runs through all rows, so each starts with the state and parameters the
    // previous row left and their order can't be changed. An update takes at most one transition:
    // when HandMoney goes false, Pay leads to Idle although Speed is still 4, and only the next
    // row reaches Walk.
    const std::vector<Case> cases = {
        {"speed up", [&] { anim.SetFloat("Speed", 4); }, "Walk"},
        {"keeps walking", [] {}, "Walk"},
        {"hands money from any state", [&] { anim.SetBool("HandMoney", true); }, "Pay"},
        {"still paying: any-state does not re-enter itself", [] {}, "Pay"},
        {"stops paying", [&] { anim.SetBool("HandMoney", false); }, "Idle"},
        {"idle again takes the speed", [] {}, "Walk"},
        {"stands", [&] { anim.SetFloat("Speed", 0); }, "Idle"},
        {"mood 2", [&] { anim.SetInteger("Mood", 2); }, "Cheer"},
        {"mood back", [&] { anim.SetInteger("Mood", 1); }, "Idle"},
    };
    for (const auto& c : cases) {
        c.set();
        anim.Tick(1.f / 60);
        EXPECT_EQ(anim.currentStateName(), c.state) << c.what;
    }
    EXPECT_FLOAT_EQ(anim.GetFloat("Speed"), 0);
    EXPECT_EQ(anim.GetInteger("Mood"), 1);
}

TEST_F(AnimatorFixture, ExitTimeWaitsForTheStateToPlayOut) {
    anim.Play("Pick Up Medium");
    // Three quarter seconds of a 1 second state give 0.75; the value is exact in binary, so no
    // rounding blurs the end.
    for (int i = 0; i < 3; ++i) anim.Tick(0.25f);
    EXPECT_EQ(anim.currentStateName(), "Pick Up Medium");
    EXPECT_FLOAT_EQ(anim.normalizedTime(), 0.75f);
    // This update brings the time to 1.0, but the transition is taken only in the one after it.
    anim.Tick(0.25f);
    EXPECT_EQ(anim.currentStateName(), "Pick Up Medium") << "reaches its end in this update";
    anim.Tick(0.25f);
    EXPECT_EQ(anim.currentStateName(), "Walk");
    // The second argument is a start point as a fraction of the state's length, not in seconds.
    anim.Play("Pick Up Medium", 0.5f);
    EXPECT_FLOAT_EQ(anim.normalizedTime(), 0.5f);
}

TEST_F(AnimatorFixture, DisabledAsAWholeAndStartedOverWhenEnabledAgain) {
    auto& clipHolder = anim.gameObject();
    AnimationClip pulse("Attention", 1.f, AnimationClip::WrapMode::Loop);
    // The empty path means the animator's own object. The scale grows from 1 to 2 at half a second
    // and back, so after two steps it has to be slightly above 1.
    pulse.curves = {{"", AnimatedProperty::LocalScale, {{0, {1, 1, 1}}, {0.5f, {2, 2, 2}}, {1, {1, 1, 1}}}}};
    controller.states[0].clip = &pulse;  // Idle pulses
    e.Step();
    e.Step();
    EXPECT_GT(clipHolder.transform().localScale().x, 1.f);

    // Set before disabling, so an update that still ran would move the machine to Walk.
    anim.SetFloat("Speed", 4);
    anim.setEnabled(false);
    const Vector3 frozen = clipHolder.transform().localScale();
    e.Step();
    EXPECT_EQ(anim.currentStateName(), "Idle") << "a disabled animator takes no transition";
    EXPECT_EQ(clipHolder.transform().localScale(), frozen);

    anim.setEnabled(true);
    EXPECT_FLOAT_EQ(anim.GetFloat("Speed"), 0) << "enabling again starts over with the defaults";
    // Without this flag, disabling and enabling brings back the default state and parameters. With
    // it, Walk and the speed of 4 survive below.
    anim.keepStateOnDisable = true;
    anim.SetFloat("Speed", 4);
    e.Step();
    EXPECT_EQ(anim.currentStateName(), "Walk");
    anim.setEnabled(false);
    anim.setEnabled(true);
    EXPECT_EQ(anim.currentStateName(), "Walk");
    EXPECT_FLOAT_EQ(anim.GetFloat("Speed"), 4);
}

TEST_F(AnimatorFixture, UnknownNamesAreLoggedOnce) {
    anim.Play("DumpsterAnim");
    EXPECT_TRUE(e.log().contains("Animator.GotoState: State could not be found"));
    EXPECT_EQ(anim.currentStateName(), "Idle");
    // Clears the message from Play, so the count below covers only the misspelt parameter: three
    // calls, one entry.
    e.log().clear();
    for (int i = 0; i < 3; ++i) anim.SetFloat("Speeed", 4);
    EXPECT_EQ(e.log().all().size(), 1u);
    EXPECT_TRUE(e.log().contains("Parameter 'Speeed' does not exist."));
    anim.SetBool("Speed", true);  // wrong type counts as missing
    EXPECT_TRUE(e.log().contains("Parameter 'Speed' does not exist."));

    // An animator without a controller logs a different message and reports an empty state name.
    auto& bare = e.CreateGameObject("bin").AddComponent<Animator>();
    bare.Play("DumpsterAnim");
    EXPECT_TRUE(e.log().contains("Animator is not playing an AnimatorController"));
    EXPECT_EQ(bare.currentStateName(), "");
}

TEST(AnimationPlayer, PlaysNamedClipsToTheirLastPose) {
    Engine e;
    auto& box = e.CreateGameObject("box");
    auto& lid = e.CreateGameObject("lid", &box.transform());
    AnimationClip open("Open", 0.5f), close("Close", 0.5f);
    // The path "lid" is looked up from the object that holds the player, so the child's name has
    // to match. Close starts at the pose where Open ends.
    open.curves = {{"lid", AnimatedProperty::LocalEulerAngles, {{0, {0, 0, 0}}, {0.5f, {-120, 0, 0}}}}};
    close.curves = {{"lid", AnimatedProperty::LocalEulerAngles, {{0, {-120, 0, 0}}, {0.5f, {0, 0, 0}}}}};
    auto& player = box.AddComponent<Animation>();
    player.clips = {&open, &close};
    player.playAutomatically = false;

    EXPECT_TRUE(player.Play("Open"));
    player.Tick(0.25f);
    // Halfway through the half-second clip the lid is at -60 of its -120 degrees. Angles are read
    // back between 0 and 360, hence 300.
    EXPECT_NEAR(lid.transform().localEulerAngles().x, 300.f, 1e-3f);  // -60 degrees
    EXPECT_TRUE(player.Play("Open")) << "already playing: carries on";
    EXPECT_FLOAT_EQ(player.time(), 0.25f);
    // 0.25 + 0.3 goes past the length of 0.5, so the pose has to be held at the last key, not
    // carried beyond it.
    player.Tick(0.3f);
    EXPECT_FALSE(player.IsPlaying()) << "a clip that plays once stops at its end";
    // The dot product of two unit quaternions is 1 or -1 when they describe the same rotation, so
    // the sign is dropped. Comparing Euler angles would be unreliable, as one rotation has several
    // sets of them.
    EXPECT_NEAR(std::fabs(glm::dot(lid.transform().localRotation(), QuaternionEuler({-120, 0, 0}))), 1.f, 1e-5f)
        << "and holds its last pose";

    EXPECT_TRUE(player.Play("Close"));
    EXPECT_TRUE(player.IsPlaying("Close"));
    // Forty steps are about 0.67 s, enough for the half-second clip to end.
    for (int i = 0; i < 40; ++i) e.Step();  // the animation system drives it
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_NEAR(glm::dot(lid.transform().localRotation(), Quaternion(1, 0, 0, 0)), 1.f, 1e-5f);

    // A name that isn't among the clips is reported both ways: false to the caller and a message
    // in the log.
    EXPECT_FALSE(player.Play("Spin"));
    EXPECT_TRUE(e.log().contains("The animation state Spin could not be played"));
}
