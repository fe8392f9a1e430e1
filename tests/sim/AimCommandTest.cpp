// `aim`: one frame of look that turns the player's aim ray onto an object, or why it cannot.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/Highlight.h"
#include "support/PlayerHands.h"
#include "support/StoreFixture.h"

using namespace eng;

TEST(AimCommandTest, TurnsTheViewOntoTheObjectInOneFrame) {
    StoreSim s;
    Engine& e = s.sim.engine();
    s.run("frames 1");
    InteractableObjects& box = storetest::boxOf(e, "Cereal", {-2.2f, 0.02f, 4.4f});
    s.run("frames 1");
    const long frame = e.clock().frameCount;
    const std::string id = "@" + std::to_string(box.gameObject().id());
    s.run("aim " + id);
    EXPECT_EQ(e.clock().frameCount, frame + 1);
    EXPECT_EQ(s.run("get PlayerInteract.newtarget"), id);
    EXPECT_TRUE(box.highlightEffect->highlighted());
    // By name, and with a box in the hands, which turns with the view and never blocks it.
    storetest::carry(s, box, false);
    storetest::standBefore(s, "RackDryAShelf3");
    s.run("aim RackDryAShelf2");
    EXPECT_EQ(s.run("get PlayerInteract.newtarget"), s.run("find RackDryAShelf2"));
}

TEST(AimCommandTest, SaysWhyTheAimCannotReachAnObject) {
    StoreSim s;
    Engine& e = s.sim.engine();
    s.run("frames 1");
    // In front of the dry rack, whose bottom shelf lies under the one above it.
    storetest::standBefore(s, "RackDryAShelf0", 1.4f);
    struct Case {
        std::string line;
        std::string says;
    };
    const Case cases[] = {
        {"aim RackDryAShelf0", "'RackDryAShelf0' hits object " + s.run("find RackDryAShelf1").substr(1) +
                                   " 'RackDryAShelf1' first"},
        {"aim TrashBin", "'TrashBin' is beyond the aim's 2 m: its centre is "},
        {"aim WallBack", "'WallBack' is not on a layer the aim takes"},
        {"aim placeHolder", "'placeHolder' has no enabled collider"},
        {"aim @" + std::to_string(GameManager::instance->spawnedBox->id()), "'spawnedBox' is inactive"},
        {"aim Nobody", "aim: no active object named 'Nobody'"},
        {"aim", "usage: aim NAME|@ID"},
    };
    const long frame = e.clock().frameCount;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string error = s.runExpectingError(c.line);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    EXPECT_EQ(e.clock().frameCount, frame) << "a refused aim runs no frame";

    // From the desk seat the look is off.
    s.run("call PlayerInteract.CustomFocus");
    EXPECT_NE(s.runExpectingError("aim CashierDesk").find("the player's look is off"), std::string::npos);
}
