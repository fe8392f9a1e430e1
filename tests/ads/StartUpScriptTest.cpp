// The start-up scenes as a script plays them, the script commands of the run and the ads, and
// the store's interstitial moments once the controllers came along from the first scene.
#include <gtest/gtest.h>

#include <regex>

#include "support/StoreFixture.h"

namespace {

// Online, so that the networks can fill their ads. With android left off, the splash leaves after
// 0.2 s without waiting for an app-open ad.
sim::SimOptions fromFirstScene(bool android = false) {
    sim::SimOptions o;
    o.scene = "first";
    o.online = true;
    o.android = android;
    return o;
}

}  // namespace

TEST(StartUpScriptTest, TheSimulatorStartsAtTheStoreWithoutAdControllers) {
    // Default options start at the store, past the first scene where the ad controllers are
    // created, so none exist here.
    StoreSim s;
    EXPECT_EQ(s.run("scene"), "3 Store");
    EXPECT_EQ(s.run("objects ApplovinInitializer"), "0");
    EXPECT_EQ(s.run("objects AdmobAdsContrtoller_Script"), "0");
    s.run("restart");
    EXPECT_EQ(s.run("scene"), "3 Store");
}

TEST(StartUpScriptTest, FromTheFirstSceneThroughTheStartScreenToTheStore) {
    StoreSim s(fromFirstScene());
    EXPECT_EQ(s.run("scene"), "0 Startup");
    s.run("frames 1");
    EXPECT_EQ(s.run("scene"), "1 Splash");
    // The checks at 0.15 s and 0.25 s enclose the 0.2 s the splash stays.
    s.advance(0.15);
    EXPECT_EQ(s.run("scene"), "1 Splash") << "the splash leaves 0.2 s after its load off the phone";
    s.advance(0.1);
    EXPECT_EQ(s.run("scene"), "2 Menu");
    EXPECT_EQ(s.text("menuTitle"), "CORNER STORE");
    EXPECT_TRUE(s.shown("settingsButton"));
    s.run("tap settingsButton");
    EXPECT_EQ(s.run("get StartMenu.settingsRequested"), "true");
    s.run("tap playButton");
    s.run("frames 1");
    EXPECT_EQ(s.run("scene"), "3 Store");
    // The controllers came along; the second network's is the only one.
    EXPECT_EQ(s.run("objects ApplovinInitializer"), "1\n@2000010 ApplovinInitializer 1");
    // The reply is a count and then a line for each object. Comparing all of it catches a second
    // controller and also a changed object number.
    EXPECT_EQ(s.run("objects AdmobAdsContrtoller_Script"), "1\n@2000001 AdmobAdsContrtoller_Script 1");
    EXPECT_EQ(s.run("objects ServicesSettings"), "1\n@2000009 ServicesSettings 1");
    s.run("frames 1");
    EXPECT_EQ(s.run("get ServicesSettings.app"), "true");
    EXPECT_EQ(s.text("dayCounterText"), "DAY 1");
    s.run("restart");
    EXPECT_EQ(s.run("scene"), "0 Startup") << "restart goes back to the chosen start";
}

TEST(StartUpScriptTest, OnThePhoneTheSplashShowsTheAppOpenAdAtItsSecondCheck) {
    StoreSim s(fromFirstScene(true));
    // Set before the first frame, while the first scene is still up, so that the splash finds both
    // switches on when it starts.
    s.run("setpref int StartShowAds 1");
    s.run("setpref int ShowAppOpen 1");
    s.run("frames 1");
    s.run("adlog");
    // The splash follows the first scene after a single frame, too soon for an ad to have loaded
    // at its first check. The second check, 5 s in, finds one and raises the cover.
    s.advance(5.05);
    EXPECT_TRUE(s.shown("pauseScreen")) << "the cover goes up for the ad";
    // The ad shows 2 s after the cover went up, at about 7 s. It closes at 8 s, the menu comes at
    // 9 s and the cover falls at 10 s; the later checks fall at about 9.2 s and 10.3 s.
    s.advance(2.1);
    const std::string log = s.run("adlog");
    EXPECT_NE(log.find("first Show appopen standin-first/appopen"), std::string::npos) << log;
    s.advance(1 + 1.05);  // up for a second, then the next scene a second after the return
    EXPECT_EQ(s.run("scene"), "2 Menu");
    EXPECT_TRUE(s.shown("pauseScreen")) << "the cover stays 2 s after the ad";
    s.advance(1.1);
    EXPECT_FALSE(s.shown("pauseScreen"));
    EXPECT_EQ(s.run("pref int DailyrewardShown"), "0");
}

TEST(StartUpScriptTest, TheStoreAsksForBannersAndInterstitialsComeAtTheMarketAndTheSummary) {
    StoreSim s(fromFirstScene());
    // Written before the first frame, so the controllers and the store both start with these
    // switches.
    for (const char* p : {"StartShowAds 1", "CanShowBanner 1", "DualBanner 1", "HideInit 0", "AdsPriority 0"})
        s.run(std::string("setpref int ") + p);
    // Long enough for the splash to hand over to the menu, whose play button is tapped next.
    s.advance(0.5);
    s.run("tap playButton");
    s.run("frames 2");
    // With DualBanner on, the two corner bars take the place of the centre one.
    EXPECT_TRUE(s.shown("bannerBarTl"));
    EXPECT_TRUE(s.shown("bannerBarTr"));
    EXPECT_FALSE(s.shown("bannerBarTc"));
    s.advance(1);
    // Emptied so that the interstitial found below comes from opening the shop and not from
    // earlier.
    s.run("adlog");
    s.run("call UIManager.ShowShopPanel");
    // The shop opens at once under the overlay; the interstitial is only asked for when the
    // overlay goes, 1.5 s later.
    EXPECT_TRUE(s.shown("adIsLoadingScreen"));
    EXPECT_TRUE(s.shown("shopPanel"));
    s.advance(1.55);
    EXPECT_FALSE(s.shown("adIsLoadingScreen"));
    EXPECT_NE(s.run("adlog").find("first Show interstitial standin-first/interstitial"), std::string::npos);
    s.run("call UIManager.HideShopPanel");
    // Gives the first interstitial its second on screen and time to close before the next moment
    // is asked for.
    s.advance(1.5);
    s.run("call GameManager.OnSummaryClickOkay");
    EXPECT_TRUE(s.shown("adIsLoadingScreen"));
    s.advance(1.55);
    // The first network's interstitial is not reloaded after it closed: the second one serves.
    EXPECT_NE(s.run("adlog").find("second ShowInterstitial standin-second/interstitial"), std::string::npos);
}

TEST(StartUpScriptTest, TheRunsCommandsSayWhatIsWrong) {
    StoreSim s(fromFirstScene());
    struct Case {
        const char* line;
        const char* error;
    };
    // Every line is refused for its own reason, and apart from the click without an ad each
    // message also says what is accepted or how the command is written.
    const Case cases[] = {
        {"loadscene Nowhere", "loadscene: no scene 'Nowhere'; the scenes are Startup, Splash, Menu, Store, ScratchDemo, CarouselDemo"},
        {"timescale -1", "timescale: '-1' is outside 0 to 100; expected a scale from 0 to 100"},
        {"net 2", "net: expected 0 or 1, got '2'"},
        {"ads fill third banner", "ads: network 'third' is not first or second"},
        {"ads fill first poster", "ads: kind 'poster' is not banner, interstitial, rewarded, rewardedinter or appopen"},
        {"ads init first soon", "ads: 'soon' is not a number; expected seconds from 0 to 86400"},
        {"ads order last", "ads: order 'last' is not closed-first or resume-first"},
        {"ads reward maybe", "ads: reward 'maybe' is not grant or withhold"},
        {"ads click", "ads click: no ad is on screen"},
        {"ads hold", "usage: ads hold SECONDS"},
        {"ads deps x", "ads: 'x' is not a whole number; expected a status number (0: available)"},
    };
    for (const Case& c : cases) EXPECT_EQ(s.runExpectingError(c.line), std::string("error: line 1: ") + c.error) << c.line;
    // The refused -1 above must leave the scale at its default, not half applied.
    EXPECT_EQ(s.run("timescale"), "1");
    s.run("timescale 0.5");
    EXPECT_EQ(s.run("timescale"), "0.5");
    s.run("loadscene Menu");
    EXPECT_EQ(s.run("scene"), "2 Menu");
    s.run("call ApplovinInitializer.ShowPrivacyPolicy");
    // The reply gives the number of opened addresses first, then the addresses.
    EXPECT_EQ(s.run("opened"), "1\nhttps://example.com/corner-store/privacy");
    const std::string log = s.run("adlog");
    // An entry is a time with three decimals, who was called, the operation and, if it has any,
    // its arguments.
    const std::regex line(R"(\d+\.\d{3} (first|second|analytics|services) \w+( .*)?)");
    std::istringstream in(log);
    std::string l;
    std::getline(in, l);
    // The log opens with its number of entries, which tells the loop below how many lines to read.
    const int count = std::stoi(l);
    EXPECT_GE(count, 4);
    for (int i = 0; i < count && std::getline(in, l); ++i) EXPECT_TRUE(std::regex_match(l, line)) << l;
}

TEST(StartUpScriptTest, TheNetworkCanBeForcedEitherWay) {
    StoreSim s;
    EXPECT_EQ(s.sim.engine().application().internetReachability(), eng::NetworkReachability::NotReachable);
    s.run("net 1");
    EXPECT_NE(s.sim.engine().application().internetReachability(), eng::NetworkReachability::NotReachable);
    // A forced network state outlives the restart; without that, the simulator would come back
    // offline as it began.
    s.run("restart");
    EXPECT_NE(s.sim.engine().application().internetReachability(), eng::NetworkReachability::NotReachable);
    s.run("net 0");
    EXPECT_EQ(s.sim.engine().application().internetReachability(), eng::NetworkReachability::NotReachable);
}
