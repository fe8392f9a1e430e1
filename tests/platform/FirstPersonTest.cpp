// The player's capsule against walls and the floor, and which input turns the view.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/player/FirstPersonController.h"
#include "platform/player/FirstPersonLook.h"
#include "support/PhysicsTestScene.h"

using namespace eng;

namespace {

// Only the two move axes are set. Every other field keeps its default, so a step made with this
// helper holds no keys and asks for no look.
FrameInput moving(float x, float y) {
    FrameInput in;
    in.moveX = x;
    in.moveY = y;
    return in;
}

}  // namespace

TEST(FirstPersonTest, AWallStopsThePlayerAndItSlidesAlong) {
    Engine e;
    testscene::Floor(e);
    testscene::Wall(e, "Wall", {0, 0, 3}, {10, 2.5f, 0.2f});  // its near face is at z = 2.9
    // The rack spans z 1.2 to 2.8, so only 0.1 is left between it and the wall face at 2.9, and
    // its west side stands at x = 2.5.
    testscene::Rack(e, "Rack", {3, 0, 2}, 0, {1, 2, 1.6f});  // leaves no way past along the wall
    FirstPersonController& p = testscene::Player(e, {0, 0, 0});
    Camera* cam = p.camera();
    ASSERT_NE(cam, nullptr);
    EXPECT_NEAR(cam->transform().position().y, p.eyeHeight, 1e-5f);

    // The furthest z of any frame is kept as well as the last one, because a capsule that sank
    // into the wall and was pushed back out would still end in the right place.
    float maxZ = -1;
    for (int i = 0; i < 180; ++i) {
        e.Step(moving(0, 1));
        maxZ = std::max(maxZ, p.transform().position().z);
    }
    const Vector3 at = p.transform().position();
    EXPECT_NEAR(at.z, 2.9f - p.radius, 0.03f) << "up against the wall";
    EXPECT_LE(maxZ, 2.9f - p.radius + 1e-3f) << "never into it";
    EXPECT_NEAR(at.x, 0, 1e-4f);
    EXPECT_NEAR(at.y, 0, 0.02f) << "on the floor";
    EXPECT_TRUE(p.isGrounded());

    // Pushing into the wall at an angle slides along it, until the rack's side stops it.
    for (int i = 0; i < 120; ++i) e.Step(moving(1, 1));
    const Vector3 slid = p.transform().position();
    EXPECT_NEAR(slid.z, at.z, 0.03f);
    // The capsule's centre stops one radius short of the side at x = 2.5, just as it stops one
    // radius short of the wall in z.
    EXPECT_NEAR(slid.x, 2.5f - p.radius, 0.03f) << "against the rack's west side";

    // Keys held move it as the stick does.
    FrameInput back;
    back.keysHeld = {"s"};
    // No stick axis is set here, so the key alone has to carry the player more than 1 back from
    // the wall within 30 frames.
    for (int i = 0; i < 30; ++i) e.Step(back);
    EXPECT_LT(p.transform().position().z, slid.z - 1.f);
}

TEST(FirstPersonTest, FallsOntoTheFloorAndStands) {
    Engine e;
    testscene::Floor(e);
    FirstPersonController& p = testscene::Player(e, {1, 2, 1});
    for (int i = 0; i < 120; ++i) e.Step();
    EXPECT_NEAR(p.transform().position().y, 0, 0.02f);
    EXPECT_TRUE(p.isGrounded());
    // Landing has to clear the speed gathered in the fall. A velocity left over would show here
    // even though the position already looks right.
    EXPECT_NEAR(glm::length(p.velocity()), 0, 1e-3f);
}

TEST(FirstPersonTest, StandingStillItIsStillPushedAsideAndFallsWhenTheFloorGoes) {
    // Standing still it asks the world nothing new; what changes around it still counts.
    Engine e;
    GameObject& floor = testscene::Floor(e);
    FirstPersonController& p = testscene::Player(e, {0, 0, 0});
    for (int i = 0; i < 120; ++i) e.Step();
    const Vector3 stood = p.transform().position();
    e.Step();
    // The comparison is exact on purpose: after 120 frames of settling, one more step may not
    // shift the position by even a rounding error.
    EXPECT_EQ(p.transform().position(), stood);
    // The wall is 0.2 thick around x = 0.2, so its west face is at x = 0.1. The player's centre is
    // at 0, and being pushed clear leaves it at 0.1 minus its radius.
    testscene::Wall(e, "Wall", {0.2f, 0, 0}, {0.2f, 2, 4});  // its west face cuts the capsule
    e.Step();
    EXPECT_LT(p.transform().position().x, -0.05f) << "pushed out west";
    // Destruction takes effect at the end of a frame, so the floor may still carry the player
    // during the first of the steps that follow.
    e.Destroy(&floor);
    for (int i = 0; i < 30; ++i) e.Step();
    EXPECT_LT(p.transform().position().y, stood.y - 0.5f) << "falling";
    EXPECT_FALSE(p.isGrounded());
}

// Being idle and having the look component disabled each stop the view on their own. The last case
// sets both, so neither may cancel the other.
TEST(FirstPersonTest, WhichInputTurnsTheView) {
    struct Case {
        const char* name;
        bool idle;
        bool lookEnabled;
        bool expectTurn;
    };
    const Case cases[] = {
        {"not idle, look on", false, true, true},
        {"idle", true, true, false},
        {"look switched off", false, false, false},
        {"both", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        testscene::Floor(e);
        FirstPersonController& p = testscene::Player(e, {0, 0, 0});
        p.IsIdle = c.idle;
        p.gameObject().GetComponent<FirstPersonLook>()->setEnabled(c.lookEnabled);
        FrameInput in;
        in.lookDx = 30;
        in.lookDy = 10;
        // The look input is applied afresh in each frame: three frames of 30 give a yaw of 90, and
        // three of 10 give a pitch of -30. Positive lookDy therefore looks up, which is negative
        // pitch.
        for (int i = 0; i < 3; ++i) e.Step(in);
        const Vector3 f = p.camera()->transform().forward();
        if (c.expectTurn) {
            EXPECT_NEAR(p.yaw(), 90, 1e-3f);
            EXPECT_NEAR(p.pitch(), -30, 1e-3f);
            EXPECT_NEAR(p.transform().forward().x, 1, 1e-5f) << "the body turns right";
            // At a pitch of -30 the forward vector's y is sin 30 = 0.5, and the bound sits just
            // below that.
            EXPECT_GT(f.y, 0.49f) << "the camera looks up";
        } else {
            EXPECT_NEAR(f.z, 1, 1e-5f) << "still looking ahead";
        }
    }
}

TEST(FirstPersonTest, PitchStopsAtItsLimitAndMovementFollowsTheBody) {
    Engine e;
    testscene::Floor(e);
    FirstPersonController& p = testscene::Player(e, {0, 0, 0});
    FrameInput look;
    look.lookDx = 90;
    // One frame of -200 asks for a pitch of +200, far past the limit, so the result must be
    // exactly maxPitch and not a wrapped angle.
    look.lookDy = -200;
    e.Step(look);
    EXPECT_NEAR(p.pitch(), p.maxPitch, 1e-4f);
    for (int i = 0; i < 60; ++i) e.Step(moving(0, 1));
    // Sixty frames cover one second, so the distance walked equals walkSpeed. The view is at its
    // pitch limit all the while, which must neither slow the walk nor bend it off the x axis.
    EXPECT_NEAR(p.transform().position().x, p.walkSpeed, 0.1f) << "forward is now +x";
    EXPECT_NEAR(p.transform().position().z, 0, 1e-4f);
}

// The two conditions differ in reach: a hidden stick stops walking but leaves turning alone, while
// a shown blocker stops both.
TEST(FirstPersonTest, AHiddenJoystickOrAShownBlockerStopsTheInput) {
    struct Case {
        const char* name;
        bool stickShown;
        bool blockerShown;
        bool walks;
        bool turns;
    };
    const Case cases[] = {
        {"stick shown, no blocker", true, false, true, true},
        {"stick hidden", false, false, false, true},
        {"blocker shown", true, true, false, false},
        {"both", false, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        testscene::Floor(e);
        FirstPersonController& p = testscene::Player(e, {0, 0, 0});
        GameObject& stick = e.CreateGameObject("Joystick");
        GameObject& panelLayer = e.CreateGameObject("Panels");
        GameObject& panel = e.CreateGameObject("Panel", &panelLayer.transform());
        GameObject& otherPanel = e.CreateGameObject("OtherPanel");
        p.joystick = Ref<GameObject>(stick);
        // The blocker that is always hidden comes first in the list, so a check that looked at the
        // first entry only would miss the panel behind it.
        p.inputBlockers = {Ref<GameObject>(otherPanel), Ref<GameObject>(panel)};
        otherPanel.SetActive(false);
        stick.SetActive(c.stickShown);
        // A blocker hidden through its parent counts as hidden.
        panelLayer.SetActive(c.blockerShown);
        FrameInput walk = moving(0, 1);
        // The stick and the key push forward together, so a hidden joystick has to silence the
        // keys as well for the player to stay put.
        walk.keysHeld = {"w"};
        for (int i = 0; i < 30; ++i) e.Step(walk);
        EXPECT_EQ(p.transform().position().z > 0.5f, c.walks) << p.transform().position().z;
        FrameInput look;
        look.lookDx = 30;
        e.Step(look);
        EXPECT_EQ(std::fabs(p.yaw()) > 1.f, c.turns) << p.yaw();
        EXPECT_EQ(p.inputBlocked(), c.blockerShown);
        // Once the stick is back and the panel gone, the same input walks again.
        stick.SetActive(true);
        panelLayer.SetActive(false);
        const float z = p.transform().position().z;
        for (int i = 0; i < 30; ++i) e.Step(moving(0, 1));
        // The look step may have turned the body by 30 degrees, so the second walk need not run
        // along z. The distance from the earlier spot counts in whichever direction it went.
        EXPECT_GT(glm::length(p.transform().position() - Vector3(0, 0, z)), 0.5f);
    }
}

TEST(FirstPersonTest, TheViewCarriesOnFromWhereTheCameraWasLent) {
    // The desk seat takes the camera away and gives it back turned; look resumes from there.
    Engine e;
    testscene::Floor(e);
    FirstPersonController& p = testscene::Player(e, {0, 0, 0});
    auto* look = p.gameObject().GetComponent<FirstPersonLook>();
    Transform& cam = p.camera()->transform();
    Transform* head = cam.parent();
    GameObject& seat = e.CreateGameObject("CamPoseCashier");
    // Look is off while the camera is away, so it does not work on a camera that hangs under the
    // seat. Turning it on again comes last, once the camera is back under the head.
    look->setEnabled(false);
    cam.SetParent(&seat.transform(), true);
    cam.setRotation(QuaternionEuler({20, -90, 0}));
    cam.SetParent(head, true);
    look->setEnabled(true);
    // No frame is stepped in between, so yaw and pitch must be taken over from the camera's pose
    // during the enabling itself. The seat left it at yaw -90 and pitch 20.
    EXPECT_NEAR(p.yaw(), -90, 1e-3f);
    EXPECT_NEAR(p.pitch(), 20, 1e-3f);
    const Vector3 f = cam.forward();
    EXPECT_NEAR(glm::length(f - QuaternionEuler({20, -90, 0}) * Vector3(0, 0, 1)), 0, 1e-4f) << "no jump";
}
