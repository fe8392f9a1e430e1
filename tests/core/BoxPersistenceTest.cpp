// A position kept under a product's name: saved at quit, restored only when asked, forgotten on
// request, with its three log lines.
#include "core/BoxPersistence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"

namespace {

// Counts on take() emptying the log, so each call returns just the Error lines added since the one
// before. Lines of other levels are taken too and dropped.
std::vector<std::string> Lines(eng::Engine& e) {
    std::vector<std::string> out;
    for (const auto& l : e.log().take())
        if (l.level == eng::LogLevel::Error) out.push_back(l.text);
    return out;
}

// Places the object before adding the component and sets no position key; LoadPos is what fills
// that in.
BoxPersistence& Kept(eng::Engine& e, eng::Vector3 at) {
    eng::GameObject& go = e.CreateGameObject("crate");
    go.transform().setPosition(at);
    auto& kept = go.AddComponent<BoxPersistence>();
    kept.productName = "Milk";
    return kept;
}

TEST(BoxPersistenceTest, APositionSavedAtQuitComesBackOnlyThroughLoadPos) {
    eng::Engine e;
    BoxPersistence& first = Kept(e, {1.5f, 0, -2.25f});
    // LoadPos makes the key from the product name plus "k", so "Milk" gives "Milkk". It has to run
    // before the quit, or the save would go under an empty prefix.
    first.LoadPos();
    EXPECT_EQ(first.positionKey, "Milkk");
    EXPECT_EQ(Lines(e), std::vector<std::string>{"No saved position found for: Milkk"});
    e.SendQuit();
    EXPECT_EQ(Lines(e), std::vector<std::string>{"Saving Position: (1.50, 0.00, -2.25)"});
    EXPECT_FLOAT_EQ(e.prefs().GetFloat("Milkk_PosX"), 1.5f);
    EXPECT_FLOAT_EQ(e.prefs().GetFloat("Milkk_PosZ"), -2.25f);
    EXPECT_FALSE(e.prefs().HasKey("Milkk_posX")) << "a capital P, unlike the box list";

    // The same engine still holds the saved values, and (9, 9, 9) differs from them on each axis,
    // so a restored position can't be mistaken for the starting one.
    BoxPersistence& second = Kept(e, {9, 9, 9});
    e.Step();
    EXPECT_EQ(second.transform().position(), eng::Vector3(9, 9, 9)) << "its start restores nothing";
    second.LoadPos();
    EXPECT_EQ(second.transform().position(), eng::Vector3(1.5f, 0, -2.25f));
    EXPECT_EQ(Lines(e), std::vector<std::string>{"Loaded Position: (1.50, 0.00, -2.25)"});

    second.DeleteBox();
    for (const char* key : {"Milkk_PosX", "Milkk_PosY", "Milkk_PosZ"}) EXPECT_FALSE(e.prefs().HasKey(key)) << key;
}

TEST(BoxPersistenceTest, BeforeLoadPosThePositionIsKeptUnderAnEmptyPrefix) {
    eng::Engine e;
    // Three different values show that each axis goes to its own key.
    Kept(e, {2, 1, 3}).SavePosition();
    EXPECT_FLOAT_EQ(e.prefs().GetFloat("_PosX"), 2.f);
    EXPECT_FLOAT_EQ(e.prefs().GetFloat("_PosY"), 1.f);
    EXPECT_FLOAT_EQ(e.prefs().GetFloat("_PosZ"), 3.f);
}

}  // namespace
