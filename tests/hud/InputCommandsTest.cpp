// The simulator's player-input commands drive the store as the front end does.
#include <gtest/gtest.h>

#include "support/StoreFixture.h"
#include "platform/player/FirstPersonController.h"
#include "core/GameManager.h"

TEST(InputCommandsTest, TapAtAPixelReachesTheHudButtonThere) {
    StoreSim s;
    s.run("frames 1");
    EXPECT_EQ(s.run("tapat 1134 173"), "");  // the store button, top right at 1280 x 720, below the banners
    EXPECT_EQ(s.text("storeStatusText"), "STORE OPEN");
    // Pixels run from 0 to 1279 across a screen 1280 wide, so x = 1280 is the first column past
    // the right edge.
    EXPECT_NE(s.runExpectingError("tapat 1280 10").find("outside the screen"), std::string::npos);
}

TEST(InputCommandsTest, MoveAndLookWalkAndTurnThePlayer) {
    StoreSim s;
    s.run("frames 1");
    const std::string before = s.run("pos Player");
    EXPECT_EQ(s.run("move 0 1 1"), "");
    const std::string after = s.run("pos Player");
    EXPECT_NE(before, after);
    auto* fps = GameManager::instance->fps.get();
    const float yaw = fps->yaw();
    s.run("look 45 0");
    // Compared as a difference because the starting yaw need not be zero; the tolerance absorbs
    // float rounding.
    EXPECT_NEAR(fps->yaw() - yaw, 45.f, 0.01f);
    EXPECT_NE(s.runExpectingError("move 2 0 1").find("-1 to 1"), std::string::npos);
    // "@" followed by an object's id addresses the same object as its name does.
    EXPECT_EQ(s.run("pos @" + std::to_string(GameManager::instance->player->id())), s.run("pos Player"));
}

TEST(InputCommandsTest, KeysArriveAsTheFramesKeyDowns) {
    StoreSim s;
    s.run("frames 1");
    struct KeyWatch : eng::Component {
        int seen = 0;
        // Adds one for each frame in which the key counts as newly pressed, so a press reported
        // twice would show as 2.
        void Update() override { seen += eng::Input::GetKeyDown("w"); }
    };
    auto& watch = s.sim.engine().CreateGameObject("watch").AddComponent<KeyWatch>();
    s.run("frames 1");
    s.run("key W");
    // Two frames, so that a key down repeated in the second would be counted.
    s.run("frames 2");
    EXPECT_EQ(watch.seen, 1);
}
