// The cross-promotion displays: the icons' rotation, the pages' countdown on real time, which
// picture a display shows when a file is missing or bad, that replaced pictures are freed, the
// time scale around the pages, and the links a tap opens.
#include <gtest/gtest.h>

#include <set>

#include "support/RemoteRun.h"
#include "platform/core/GameObject.h"
#include "platform/render/Texture2D.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "remote/CPLoader_Script.h"
#include "remote/StoreLink.h"

using namespace remotetest;
using support::LocalWebServer;
using eng::GameObject;

namespace {

// step() runs half of this on its first call and the whole of it afterwards. Displays are thus
// looked at after 45, 135 and 225 frames, that is at 0.75, 2.25 and 3.75 s, well clear of the
// rotations at 1.5, 3 and 4.5 s.
constexpr int kStepFrames = 90;  // 1.5 s at 60 frames a second

// A run whose images are already in the data folder, with the switches on and a manager that
// fetched nothing (its records are set by hand); icons are w = 10 + k pixels wide.
struct Screens {
    LocalWebServer server;
    RemoteRun run{server};
    CPManager_Script* manager = nullptr;

    // The pictures differ in size by index, the icons in width and the screenshots in height (36 +
    // k), so a texture's size tells which file it came from.
    Screens() {
        eng::Engine& e = *run.engine;
        e.RegisterScene("Menu", [](eng::Engine&) {});
        e.RegisterScene("Store", [](eng::Engine&) {});
        e.LoadScene("Menu");
        for (int k = 0; k < 5; ++k) {
            writeAll(run.file("Icon" + std::to_string(k) + ".png"), support::MakePng(10 + k, 10, 50, 50, 50));
            writeAll(run.file("SS" + std::to_string(k) + ".png"), support::MakePng(64, 36 + k, 90, 90, 90));
        }
        e.prefs().SetInt("ShowCP", 1);
        e.prefs().SetInt("StartShowAds", 1);
        manager = &run.manager("");
        run.frames(1);
        // Entries 0 to 4 stand for the icons and 5 to 9 for the screenshots, so screenshot 1 is
        // entry 6. The displays go by these records, not just by a file being in the folder.
        manager->downloadRecord.assign(10, true);
        manager->Downlaod_links = {"com.example.page0", "com.example.page1", "com.example.page2", "com.example.page3",
                                   "com.example.page4"};
        manager->Custom_Icon_Ad_Download_link = {"com.example.icon0", "com.example.icon1", "com.example.icon2",
                                                 "com.example.icon3", "com.example.icon4"};
    }
    /// An icon display on a canvas, made as a scene makes it (its fields set before it wakes).
    CPLoader_Script& icon(int first) {
        // The counter gives each call its own template name, so one run can hold several displays.
        // The lambda copies the index because the registered template can outlast this call.
        eng::Engine& e = *run.engine;
        const std::string name = "IconHolder" + std::to_string(++holders);
        const eng::Prefab& holder = e.RegisterTemplate(name, [first](GameObject& root) {
            root.AddComponent<eng::RectTransform>();
            root.AddComponent<eng::Canvas>();
            content::BuildCrossPromoIcon(eng::Engine::current(), "crossPromoIcon", &root.transform(), {}, first);
        });
        GameObject& go = e.Instantiate(holder);
        return *go.transform().children()[0]->gameObject().GetComponent<CPLoader_Script>();
    }
    int holders = 0;
    /// Runs to the middle of the next rotation step (the first call: of the first).
    void step() { run.frames(started ? kStepFrames : kStepFrames / 2), started = true; }
    bool started = false;
    /// Width of the icon shown (10 + its index), 0 for none.
    static int shownIcon(const CPLoader_Script& d) {
        // A display without a picture gives -1, which keeps it apart from icon 0: a texture 10
        // pixels wide gives 0, one of 12 gives 2.
        const eng::Texture2D* t = d.shownTexture();
        return t ? t->width() - 10 : -1;
    }
    std::vector<GameObject*> pages() {
        std::vector<GameObject*> out;
        // The argument true makes the search include inactive objects, so a page whose display has
        // hidden itself is still counted. Icon displays are left out by their type.
        for (auto* d : run.engine->FindObjectsOfType<CPLoader_Script>(true))
            if (d->ADType_ == ADType::Intersitial) out.push_back(&d->gameObject());
        return out;
    }
    CPLoader_Script* page(std::size_t n = 0) {
        auto all = run.engine->FindObjectsOfType<CPLoader_Script>(true);
        std::vector<CPLoader_Script*> shown;
        for (auto* d : all)
            if (d->ADType_ == ADType::Intersitial) shown.push_back(d);
        return n < shown.size() ? shown[n] : nullptr;
    }
    std::string timerText(CPLoader_Script& d) {
        return d.Timer->transform().children()[0]->gameObject().GetComponent<eng::Text>()->text;
    }
};

}  // namespace

// The wrap goes from icon 4 to icon 1, so icon 0 appears just as a starting picture. A display
// that starts at 4 keeps that picture through its first rotation and then goes to 1, which is why
// the second list begins 4, 4, 1.
TEST(CrossPromoIcon, RotatesThroughTheIconsEveryStepOnRealTime) {
    struct Case {
        int first;
        std::vector<int> shown;  // at the start, then after each step
    };
    for (const Case& c : {Case{0, {0, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2}}, Case{4, {4, 4, 1, 2, 3, 4, 1, 2}}}) {
        SCOPED_TRACE(c.first);
        Screens s;
        eng::Time::setTimeScale(0);  // a paused game does not stop the rotation
        CPLoader_Script& d = s.icon(c.first);
        s.step();
        std::vector<int> seen = {Screens::shownIcon(d)};
        for (std::size_t step = 1; step < c.shown.size(); ++step) {
            s.step();
            seen.push_back(Screens::shownIcon(d));
        }
        EXPECT_EQ(seen, c.shown);
    }
}

TEST(CrossPromoIcon, SkipsIconsThatHaveNotArrivedAndPicksThemUpWhenTheyDo) {
    Screens s;
    // The files are already in the data folder, yet with the records cleared the display must stay
    // empty: a file from an earlier run does not count.
    s.manager->downloadRecord.assign(10, false);
    CPLoader_Script& d = s.icon(0);
    EXPECT_EQ(Screens::shownIcon(d), -1) << "an icon waits for this run's download";
    s.manager->downloadRecord[0] = true;
    s.manager->IconDownloaded(0, eng::WebResult{true, 200, "", ""});
    EXPECT_EQ(Screens::shownIcon(d), 0) << "told at once";
    s.manager->downloadRecord[2] = true;
    s.step();
    s.step();  // icon 1 missing: the picture stays
    EXPECT_EQ(Screens::shownIcon(d), 0);
    EXPECT_EQ(d.i, 1);
    // A missing icon uses up its whole turn of 1.5 s, and the rotation does not hurry on. Icon 2
    // therefore appears at 3 s, its usual time.
    s.step();
    EXPECT_EQ(Screens::shownIcon(d), 2);
}

TEST(CrossPromoIcon, HidesItselfWhenOfflineOrSwitchedOff) {
    for (const char* what : {"offline", "ShowCP", "StartShowAds"}) {
        SCOPED_TRACE(what);
        Screens s;
        CPLoader_Script& d = s.icon(0);
        ASSERT_TRUE(d.gameObject().activeSelf());
        if (std::string(what) == "offline")
            s.run.engine->application().setForceOffline(true);
        else
            s.run.engine->prefs().SetInt(what, 0);
        // The two steps end at 2.25 s and so cross one rotation. The condition changed after the
        // display had woken, so it has to be noticed while running.
        s.step();
        s.step();
        EXPECT_FALSE(d.gameObject().activeSelf());
        EXPECT_TRUE(s.run.logged("No Internet Available"));
        // Enabled again, it checks at once.
        d.gameObject().SetActive(true);
        EXPECT_FALSE(d.gameObject().activeSelf());
    }
}

TEST(CrossPromoIcon, ABadFileKeepsThePictureShownAndReplacedPicturesAreFreed) {
    Screens s;
    CPLoader_Script& d = s.icon(0);
    const eng::Texture2D* first = d.shownTexture();
    ASSERT_NE(first, nullptr);
    writeAll(s.run.file("Icon1.png"), "<html>not a picture</html>");
    // The header claims ten thousand million pixels. At four bytes a pixel that is 40 GB, so the
    // picture must be refused before memory is set aside for it.
    writeAll(s.run.file("Icon2.png"), support::PngHeaderOnly(100000, 100000));
    s.step();
    s.step();
    EXPECT_EQ(d.shownTexture(), first);
    s.step();
    EXPECT_EQ(d.shownTexture(), first);
    EXPECT_TRUE(s.run.loggedPart("Icon2.png not shown"));
    // A good PNG followed by 5,242,880 zero bytes: the file is refused for its length, whatever
    // picture it starts with.
    writeAll(s.run.file("Icon3.png"), support::MakePng(13, 10, 1, 1, 1) + std::string(5 << 20, '\0'));
    s.step();
    EXPECT_EQ(d.shownTexture(), first) << "over 4 MiB: not even read";
    EXPECT_TRUE(s.run.loggedPart("Icon3.png not shown: the picture is over 4194304 bytes"));
    // The index shown moves together with the picture: three rotations have passed and it is still
    // 0. A tap depends on this to open the right game.
    EXPECT_EQ(d.shownIndex(), 0);

    // A thousand steps: only the picture on screen is kept.
    std::vector<eng::Ref<const eng::Texture2D>> every;
    // Icons 1 to 3 are bad by now and the wrap passes over icon 0, so from here a new picture can
    // come from Icon4.png alone, once in four steps. That makes 250 chances to leave an old
    // texture behind.
    for (int step = 0; step < 1000; ++step) {
        s.step();
        // A Ref does not keep its texture alive. Once the texture is freed the Ref reads as null,
        // which lets the count below find textures left behind.
        every.emplace_back(d.shownTexture());
    }
    std::set<const eng::Texture2D*> alive;  // a bad icon keeps the one before on screen twice
    for (const auto& t : every)
        if (t) alive.insert(t.get());
    EXPECT_EQ(alive.size(), 1u);
    EXPECT_TRUE(every.back());
    EXPECT_EQ(d.gameObject().GetComponent<eng::Image>()->sprite->texture(), every.back().get());
}

TEST(CrossPromoPage, CountsDownOnRealTimeOverAPausedGame) {
    Screens s;
    eng::Time::setTimeScale(0.5f);
    s.manager->ShowIntersitial_CP(2);
    CPLoader_Script* d = s.page();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(eng::Time::timeScale(), 0.f);
    EXPECT_EQ(s.manager->currentTimeScale, 0.5f);
    EXPECT_EQ(d->shownTexture()->height(), 38) << "screenshot 2";
    std::vector<std::string> texts = {s.timerText(*d)};
    s.run.frames(30);  // half a second in, then a second at a time
    for (int second = 0; second < 5; ++second) {
        texts.push_back(s.timerText(*d));
        // The samples at 0.5, 1.5, 2.5, 3.5 and 4.5 s read 5, 4, 3, 2 and 1. The last run is 45
        // frames instead of 60, so it ends at 5.25 s, while the 0 is still on screen.
        s.run.frames(second < 4 ? 60 : 45);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"5", "5", "4", "3", "2", "1"}));
    EXPECT_EQ(s.timerText(*d), "0") << "at 5.25 s";
    EXPECT_TRUE(d->Timer->activeSelf());
    s.run.frames(30);
    EXPECT_FALSE(d->Timer->activeSelf());
}

TEST(CrossPromoPage, ABadOrMissingScreenshotShowsNothingAndStartsNoCountdown) {
    for (const char* what : {"bad", "missing"}) {
        SCOPED_TRACE(what);
        Screens s;
        if (std::string(what) == "bad")
            writeAll(s.run.file("SS1.png"), "<!DOCTYPE html>");
        else
            fs::remove(s.run.file("SS1.png"));
        s.manager->ShowIntersitial_CP(1);
        CPLoader_Script* d = s.page();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->shownTexture(), nullptr);
        // This is about 6.7 s. A page with a picture has hidden its timer by 5.75 s, so an
        // unchanged 5 shows that the countdown did not start.
        s.run.frames(400);
        EXPECT_EQ(s.timerText(*d), "5");
        EXPECT_TRUE(d->Timer->activeSelf());
    }
}

TEST(CrossPromoPage, ClosingRestoresTheSavedTimeScaleInTheMenuAndOneElsewhere) {
    struct Case {
        const char* scene;
        int pages;
        float after;
    };
    for (const Case& c : {Case{"Menu", 1, 0.5f}, Case{"Menu", 2, 0.5f}, Case{"Store", 1, 1.f}, Case{"Store", 2, 1.f}}) {
        SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.pages));
        Screens s;
        s.run.engine->LoadScene(c.scene);
        eng::Time::setTimeScale(0.5f);
        // The second page opens while the scale is already 0. If opening it saved the scale again,
        // 0 would replace 0.5 and the game would stay stopped after the last page closed.
        for (int p = 0; p < c.pages; ++p) s.manager->ShowIntersitial_CP(p);
        ASSERT_EQ(s.pages().size(), std::size_t(c.pages));
        EXPECT_EQ(s.manager->currentTimeScale, 0.5f) << "a second page keeps the saved scale";
        // Closing from the last page to the first keeps the indices of the pages still open from
        // shifting.
        for (int p = c.pages - 1; p >= 0; --p) {
            s.page(std::size_t(p))->_CloseAd();
            s.run.frames(1);
        }
        EXPECT_TRUE(s.pages().empty()) << "the whole page is gone";
        EXPECT_EQ(eng::Time::timeScale(), c.after);
    }
    Screens fresh;
    EXPECT_EQ(fresh.manager->currentTimeScale, 1.f) << "before any page opened";
}

TEST(CrossPromoPage, OpensOnlyWhatItMayAndTheRotationFollowsTheList) {
    Screens s;
    for (int bad : {-1, 5, 100}) {
        s.manager->ShowIntersitial_CP(bad);
        EXPECT_TRUE(s.pages().empty()) << bad;
        EXPECT_TRUE(s.run.loggedPart("no cross-promotion page " + std::to_string(bad)));
    }
    // A refused page must leave the scale alone, since there would be no page whose closing could
    // restore it.
    EXPECT_EQ(eng::Time::timeScale(), 1.f);
    s.run.engine->prefs().SetInt("HideInit", 1);
    s.manager->ShowIntersitial_CP(0);
    s.manager->ShowIntersitial_CP();
    EXPECT_TRUE(s.pages().empty());
    s.run.engine->prefs().SetInt("HideInit", 0);

    std::vector<int> order;
    for (int n = 0; n < 6; ++n) {
        // The value is read before the call, so the list holds the page due at each call. The log
        // line carries the value after the advance, hence 1 for the first.
        order.push_back(s.manager->adshown);
        s.manager->ShowIntersitial_CP();
        if (n == 0) {
            EXPECT_TRUE(s.run.logged("AdShow-->1"));
        }
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 0}));
    EXPECT_EQ(s.pages().size(), 6u);
    s.manager->downloadRecord[5 + 1] = false;  // screenshot 1 did not arrive in this run
    s.manager->adshown = 1;
    s.manager->ShowIntersitial_CP();
    EXPECT_EQ(s.pages().size(), 6u);
    EXPECT_EQ(s.manager->adshown, 1) << "nothing opens, the rotation waits";
    // With three links the last index is 2 and the next is 0. A wrap fixed at five entries would
    // give 3.
    s.manager->Downlaod_links = {"a.b", "c.d", "e.f"};
    s.manager->adshown = 2;
    s.manager->ShowIntersitial_CP();
    EXPECT_EQ(s.manager->adshown, 0) << "the rotation follows the list's length";
}

TEST(CrossPromoPage, IgnoresTheAdsSwitchButItsPictureHidesWithoutIt) {
    Screens s;
    s.run.engine->prefs().SetInt("StartShowAds", 0);
    s.manager->ShowIntersitial_CP(0);
    ASSERT_EQ(s.pages().size(), 1u);
    // Opening a page does not depend on StartShowAds, but its display does. The page exists and
    // the game is paused, with the picture hidden.
    EXPECT_FALSE(s.page()->gameObject().activeSelf());
    EXPECT_EQ(eng::Time::timeScale(), 0.f);
}

TEST(CrossPromoPage, AVideoDisplayLoadsNothing) {
    Screens s;
    const eng::Prefab& video = s.run.engine->RegisterTemplate("VideoDisplay", [](GameObject& root) {
        root.AddComponent<eng::Image>();
        root.AddComponent<CPLoader_Script>().ADType_ = ADType::Video;
    });
    auto& d = *s.run.engine->Instantiate(video).GetComponent<CPLoader_Script>();
    d.LoadAd();
    s.run.frames(400);
    EXPECT_EQ(d.shownTexture(), nullptr);
}

TEST(StoreLinks, ThePhoneOpensTheStoreAppAndTheDesktopTheWebPage) {
    struct Case {
        std::string id;
        bool android;
        std::string host;
        std::string link;
    };
    // On the phone the host plays no part. On the desktop a host with a port is accepted, while
    // one with a path or a query is replaced by the default host, so the setting cannot change the
    // form of the link.
    const std::vector<Case> cases = {
        {"com.example.game", true, "", "market://details?id=com.example.game"},
        {"com.example.game", false, "store.example.com", "https://store.example.com/store/apps/details?id=com.example.game"},
        {"A_1.b_2.C3", false, "shop.test:8443", "https://shop.test:8443/store/apps/details?id=A_1.b_2.C3"},
        {"com.example.game", false, "evil.test/x?y=", "https://store.example.com/store/apps/details?id=com.example.game"},
        {"com.example.game", false, "", "https://store.example.com/store/apps/details?id=com.example.game"},
        {"", true, "", "market://details?id="},
        {"", false, "store.example.com", "https://store.example.com/store/apps/details?id="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id + " " + c.host);
        EXPECT_EQ(StoreLink::For(c.id, c.android, c.host), c.link);
    }
    // Besides foreign characters the list holds 256 characters (4 + 252), a single part, empty
    // parts at the start, middle and end, a part that begins with a digit, and a trailing newline,
    // which a pattern's end anchor may let through.
    for (const std::string& bad : {std::string("a&b=c"), std::string("x;rm -rf ~"), std::string("../x"), std::string(300, 'a'),
                                   "com." + std::string(252, 'b'), std::string("com"), std::string(".com.x"),
                                   std::string("com..x"), std::string("1com.x"), std::string("com.x."),
                                   std::string("com.x y"), std::string("com.\xc3\xa9x"), std::string("com.x\n")}) {
        SCOPED_TRACE(bad.substr(0, 40));
        EXPECT_FALSE(StoreLink::IsIdentifier(bad));
        // For makes the check itself, so a caller that skips IsIdentifier gets an empty string
        // instead of a link.
        EXPECT_EQ(StoreLink::For(bad, true), "");
        EXPECT_EQ(StoreLink::For(bad, false), "");
    }
    EXPECT_TRUE(StoreLink::IsIdentifier("com." + std::string(250, 'b'))) << "255 characters";
}

TEST(StoreLinks, ATapOpensThePageOfThePictureShownAndRefusesBadIdentifiers) {
    Screens s;
    auto& app = s.run.engine->application();
    CPLoader_Script& d = s.icon(0);
    d._DownloadGame();
    app.setPlatform("Android");
    d._DownloadGame();
    app.setPlatform("LinuxPlayer");
    s.manager->storeWebHost = "shop.test";
    s.manager->downloadRecord[1] = false;  // the rotation moves on to 1, the picture stays at 0
    s.step();
    s.step();
    ASSERT_EQ(d.i, 1);
    d._DownloadGame();
    // The third link still names icon 0 although the rotation has moved on, because a tap goes by
    // the picture shown. It has the new host because storeWebHost was set before that tap.
    EXPECT_EQ(app.openedUrls(), (std::vector<std::string>{"https://store.example.com/store/apps/details?id=com.example.icon0",
                                                          "market://details?id=com.example.icon0",
                                                          "https://shop.test/store/apps/details?id=com.example.icon0"}));
    for (const char* bad : {"a&b=c", "x;rm -rf ~", "../x"}) {
        s.manager->Custom_Icon_Ad_Download_link[0] = bad;
        d._DownloadGame();
    }
    s.manager->Custom_Icon_Ad_Download_link[0] = std::string(300, 'a');
    d._DownloadGame();
    EXPECT_EQ(app.openedUrls().size(), 3u);
    EXPECT_TRUE(s.run.loggedPart("Not a store identifier"));
    // The list now has one entry while the display is about to show icon 2, so the tap's index
    // lies outside it.
    s.manager->Custom_Icon_Ad_Download_link = {"com.example.icon0"};  // a short list
    s.manager->downloadRecord[1] = true;
    s.step();  // shows icon 2
    d._DownloadGame();
    EXPECT_EQ(app.openedUrls().size(), 3u) << "an index beyond the list opens nothing";
    s.manager->Custom_Icon_Ad_Download_link.assign(5, "");  // no document arrived in this run
    d._DownloadGame();
    EXPECT_EQ(app.openedUrls().back(), "https://shop.test/store/apps/details?id=");
}

TEST(StoreLinks, APagesButtonsOpenItsGameAndCloseIt) {
    Screens s;
    EXPECT_FALSE(content::Game::modalPanelShown(*s.run.engine));
    s.manager->ShowIntersitial_CP(3);
    EXPECT_TRUE(content::Game::modalPanelShown(*s.run.engine)) << "the host frees the pointer for the page";
    auto& ui = s.run.engine->system<eng::UISystem>();
    // The page has just been made, so its widgets need their places on screen before a tap can
    // reach them.
    ui.Layout();
    ASSERT_EQ(ui.TapWidget("crossPromoDownload").reach, eng::UISystem::Reach::Reached);
    ASSERT_EQ(ui.TapWidget("crossPromoPicture").reach, eng::UISystem::Reach::Reached);
    EXPECT_EQ(s.run.engine->application().openedUrls(),
              std::vector<std::string>(2, "https://store.example.com/store/apps/details?id=com.example.page3"));
    ASSERT_EQ(ui.TapWidget("crossPromoClose").reach, eng::UISystem::Reach::Reached);
    s.run.frames(1);
    EXPECT_TRUE(s.pages().empty());
    EXPECT_FALSE(content::Game::modalPanelShown(*s.run.engine));
    EXPECT_EQ(eng::Time::timeScale(), 1.f);
}
