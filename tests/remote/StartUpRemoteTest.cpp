// The remote configuration as the phone starts: the first scene builds the manager on a kept
// object, the start screen shows the downloaded icons and its button opens the pages; a start
// at the store still makes the manager for --config-url, and a host asking again makes no second.
#include <gtest/gtest.h>

#include <string>

#include "content/Game.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/UISystem.h"
#include "remote/CPManager_Script.h"
#include "support/PromoServer.h"
#include "support/StoreFixture.h"

namespace {

sim::SimOptions options(const std::string& scene, const std::string& configUrl) {
    sim::SimOptions o;
    o.scene = scene;
    o.configUrl = configUrl;
    o.online = true;
    return o;
}

// How wide the picture an icon shows is, or 0 for none.
int iconWidth(StoreSim& s, const std::string& name) {
    eng::GameObject* go = s.sim.engine().system<eng::UISystem>().Find(name);
    const eng::Image* image = go ? go->GetComponent<eng::Image>() : nullptr;
    const eng::Sprite* sprite = image ? image->sprite.get() : nullptr;
    return sprite && sprite->texture() ? sprite->texture()->width() : 0;
}

}  // namespace

TEST(StartUpRemoteTest, TheFirstSceneBuildsTheManagerAndTheStartScreenPromotesTheGames) {
    support::PromoServer promo;
    StoreSim s(options("first", promo.server.url("/config.json")));
    const std::string manager = s.run("objects CPManager_Script");
    EXPECT_EQ(manager.substr(0, 4), "1\n@2") << "built with the first scene, from its id block";
    // A host that asks for the manager after its start gets the one there.
    content::Game::startRemoteConfig(s.sim.engine());
    EXPECT_EQ(s.run("objects CPManager_Script").substr(0, 2), "1\n");
    s.advance(0.5);
    EXPECT_EQ(s.run("scene"), "2 Menu");
    EXPECT_EQ(s.run("files").substr(0, 3), "10\n");
    EXPECT_EQ(s.run("get CPManager_Script.downloadRecord"), "10 true true true true true true true true true true");
    // The start screen's icons show the downloaded pictures from their own first index on.
    for (int i = 0; i < 3; ++i) {
        const std::string icon = "crossPromoIcon" + std::to_string(i);
        EXPECT_TRUE(s.shown(icon)) << icon;
        EXPECT_EQ(iconWidth(s, icon), 8 + i) << icon;
    }
    EXPECT_TRUE(s.shown("crossPromoPanel"));
    // Its button opens the next page over a still game; closing it in the menu restores the time.
    s.run("tap crossPromoButton");
    EXPECT_EQ(s.run("get CPManager_Script.adshown"), "1");
    EXPECT_TRUE(s.shown("crossPromoPicture"));
    EXPECT_EQ(s.run("timescale"), "0");
    s.run("tap crossPromoClose");
    s.run("frames 1");
    EXPECT_EQ(s.run("find crossPromoPicture"), "absent");
    EXPECT_EQ(s.run("timescale"), "1");
    // Play and back to the first scene: the one manager stays and fetches nothing again.
    s.run("tap playButton");
    s.run("frames 2");
    EXPECT_EQ(s.run("scene"), "3 Store");
    EXPECT_EQ(s.run("objects CPManager_Script"), manager);
    s.run("loadscene Startup");
    s.advance(0.5);
    EXPECT_EQ(s.run("objects CPManager_Script"), manager);
    EXPECT_EQ(promo.server.hits("/config.json"), 1);
    EXPECT_EQ(s.err.str(), "");
}

TEST(StartUpRemoteTest, WhereTheRunStartsAndWhetherItHasAnAddressDecideTheManager) {
    struct Case {
        const char* scene;
        bool address;
        const char* managers;  // what `objects CPManager_Script` prints first
        int fetches;
    };
    const Case cases[] = {
        {"first", true, "1\n", 1},
        {"first", false, "1\n", 0},   // the first scene's manager, with nothing to fetch
        {"Store", true, "1\n", 1},    // --config-url from the store: made at the start
        {"Store", false, "0", 0},     // the store's scripts as they were: no manager
        {"CarouselDemo", true, "1\n", 1},
    };
    for (const Case& c : cases) {
        support::PromoServer promo;
        StoreSim s(options(c.scene, c.address ? promo.server.url("/config.json") : ""));
        s.run("frames 3");
        EXPECT_EQ(s.run("objects CPManager_Script").substr(0, 2), c.managers) << c.scene << " " << c.address;
        EXPECT_EQ(promo.server.hits("/config.json"), c.fetches) << c.scene << " " << c.address;
        EXPECT_EQ(s.run("files").substr(0, 2), c.fetches ? "10" : "0") << c.scene << " " << c.address;
    }
}

TEST(StartUpRemoteTest, WithoutTheCrossPromotionTheStartScreenShowsNoneOfIt) {
    struct Case {
        const char* what;
        const char* net;
        bool showCP;
    };
    const Case cases[] = {{"offline", "0", true}, {"switched off", "1", false}};
    for (const Case& c : cases) {
        StoreSim s(options("first", ""));
        s.run(std::string("net ") + c.net);
        s.run(std::string("setpref int ShowCP ") + (c.showCP ? "1" : "0"));
        s.run("setpref int StartShowAds 1");
        s.advance(0.5);
        EXPECT_EQ(s.run("scene"), "2 Menu");
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(s.shown("crossPromoIcon" + std::to_string(i))) << c.what << " " << i;
        EXPECT_FALSE(s.shown("crossPromoPanel")) << c.what;
        EXPECT_TRUE(s.shown("playButton")) << c.what;
    }
}
