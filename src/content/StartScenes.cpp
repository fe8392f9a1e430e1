/*
 * Builds the scenes that run before the store: start-up, splash and menu. Each builder creates a
 * component that runs the scene, a screen canvas, and widgets placed through WidgetKit. Where a
 * component works with widgets, it is created first, so that buttons can capture it and its fields
 * can take references to the finished panels. The ad canvases hang below their controllers'
 * objects on high layers, while the splash and menu canvases sit on layer 0 beneath them.
 */
#include "content/StartScenes.h"

#include "ads/AdmobAdsContrtoller_Script.h"
#include "ads/ApplovinInitializer.h"
#include "ads/ServicesSettings.h"
#include "ads/Splash.h"
#include "ads/StartMenu.h"
#include "content/ContentStore.h"
#include "content/CrossPromotion.h"
#include "content/WidgetKit.h"
#include "platform/ui/Canvas.h"

namespace content {

using namespace eng;

namespace {

// Anchors are fractions of the parent with y growing downward, and offsets go the same way: the
// menu title at -230 stands above the play button at 0, and -24 lifts the consent buttons off the
// bottom edge.
constexpr Vector2 TL{0, 0}, TC{0.5f, 0}, TR{1, 0}, MC{0.5f, 0.5f}, BC{0.5f, 1};
constexpr Color kGold{1.f, 0.82f, 0.25f, 1.f};
constexpr Color kBackdrop{0.07f, 0.09f, 0.13f, 1.f};
// Screens of the ad controllers lie over every scene's own.
constexpr int kAdsLayer = 100;
// Above kAdsLayer, so the banner bars and the pause screen also cover the loading screen and the
// consent prompt.
constexpr int kCoverLayer = 110;

// The stand-in networks' own ad-unit ids and key.
constexpr const char* kSecondKey = "store-game-standin-key";
constexpr const char* kSecondInterstitial = "standin-second/interstitial";
constexpr const char* kSecondRewarded = "standin-second/rewarded";
constexpr const char* kFirstAppOpen = "standin-first/appopen";
constexpr const char* kFirstInterstitial = "standin-first/interstitial";
constexpr const char* kFirstRewardedInter = "standin-first/rewardedinter";
constexpr const char* kFirstBannerTL = "standin-first/banner-tl";
constexpr const char* kFirstBannerTC = "standin-first/banner-tc";
constexpr const char* kFirstBannerTR = "standin-first/banner-tr";
constexpr const char* kPrivacyPolicy = "https://example.com/corner-store/privacy";

/// A screen canvas authored at 1280 x 720 that fits every screen from 4:3 to 21:9.
Transform* screenCanvas(Engine& e, const std::string& name, int order, Transform* parent = nullptr) {
    GameObject& go = e.CreateGameObject(name, parent);
    auto& rt = go.AddComponent<RectTransform>();
    rt.Stretch();
    auto& canvas = go.AddComponent<Canvas>();
    canvas.referenceResolution = {1280, 720};
    // Expand takes the smaller of the two scale factors, so the canvas is never less than 1280 x
    // 720 units. A 1024 x 768 screen scales by 0.8 and gets 1280 x 960 units; 2520 x 1080 scales
    // by 1.5 and gets 1680 x 720.
    canvas.screenMatchMode = Canvas::ScreenMatchMode::Expand;
    canvas.sortingOrder = order;
    return &go.transform();
}

void buildSecondNetwork(Engine& e) {
    WidgetKit k(e);
    GameObject& go = e.CreateGameObject("ApplovinInitializer");
    auto& ads = go.AddComponent<ApplovinInitializer>();
    // Set once AddComponent has returned, so a constructor or anything else that runs inside that
    // call cannot read these ids yet.
    ads.sdkKey = kSecondKey;
    ads.interstitialId = kSecondInterstitial;
    ads.rewardedId = kSecondRewarded;
    ads.privacyPolicy = kPrivacyPolicy;

    Transform* root = screenCanvas(e, "adsCanvas", kAdsLayer, &go.transform());
    // 4000 units a side outreaches the canvas at every supported screen shape, so no edge of the
    // panel shows. At 0.75 alpha the scene stays dimly visible behind it.
    auto& loading = k.panel("adIsLoadingScreen", root, {MC, {0, 0}, {4000, 4000}}, Color{0, 0, 0, 0.75f});
    k.label("adIsLoadingText", &loading.transform(), {MC, {0, 0}, {600, 60}}, "AD IS LOADING...", 34);
    loading.gameObject().SetActive(false);
    ads.adIsLoadingScreen = obj(loading);

    auto& note = k.panel("adsNotification", root, {MC, {0, -200}, {320, 60}});
    // The label is handed over apart from its box: adBreakText gives access to the words,
    // notification switches the whole box.
    ads.adBreakText = k.label("adsNotificationText", &note.transform(), {MC, {0, 0}, {300, 56}}, "AD BREAK IN 3", 26);
    note.gameObject().SetActive(false);
    ads.notification = obj(note);

    // The consent prompt shows only as the set-up makes it: hidden here, its answers bound.
    auto& consent = k.panel("consentCanvas", root, {MC, {0, 0}, {620, 260}}, kBackdrop);
    k.label("consentText", &consent.transform(), {TC, {0, 20}, {580, 120}},
            "WE SHOW ADS TO KEEP THE GAME FREE. MAY OUR AD PARTNERS PERSONALISE THEM?", 22);
    // Both answers capture the controller by reference, so they must not outlive it; the canvas
    // they sit on is a child of the controller's object.
    k.button("consentYes", &consent.transform(), {BC, {-150, -24}, {260, 56}}, "YES", &ads,
             [&ads] { ads.Consent(true); }, Color{0.1f, 0.6f, 0.25f, 1});
    k.button("consentNo", &consent.transform(), {BC, {150, -24}, {260, 56}}, "NO", &ads, [&ads] { ads.Consent(false); });
    consent.gameObject().SetActive(false);
    ads.consentCanvas = obj(consent);
}

// Call this only while no instance exists. The object survives scene changes, so a second call
// would leave two controllers, each with its own bars and pause screen.
void buildFirstNetwork(Engine& e) {
    WidgetKit k(e);
    GameObject& go = e.CreateGameObject("AdmobAdsContrtoller_Script");
    auto& admob = go.AddComponent<AdmobAdsContrtoller_Script>();
    admob.AppOpenId = kFirstAppOpen;
    admob.InterstitialId = kFirstInterstitial;
    admob.RewardedinterstitialId = kFirstRewardedInter;
    admob.BannerIdTL = kFirstBannerTL;
    admob.BannerIdTC = kFirstBannerTC;
    admob.BannerIdTR = kFirstBannerTR;
    // It lives on into the store, which asks it for banners.
    e.DontDestroyOnLoad(go);

    Transform* root = screenCanvas(e, "admobCanvas", kCoverLayer, &go.transform());
    // The bars hold the banners' place at the top of the screen (320 x 50 each).
    auto bar = [&](const char* name, Vector2 anchor) {
        // 336 x 58 leaves 16 units of width and 8 of height beyond the banner itself.
        auto& b = k.panel(name, root, {anchor, {0, 0}, {336, 58}}, Color{0.02f, 0.02f, 0.03f, 0.9f});
        // Lets taps on the bar through to whatever lies below it.
        b.raycastTarget = false;
        b.gameObject().SetActive(false);
        return obj(b);
    };
    admob.bannerBarTl = bar("bannerBarTl", TL);
    admob.bannerBarTr = bar("bannerBarTr", TR);
    admob.bannerBarTc = bar("bannerBarTc", TC);
    // Created after the bars on the same canvas, so it is drawn over them.
    auto& cover = k.panel("pauseScreen", root, {MC, {0, 0}, {4000, 4000}}, kBackdrop);
    k.label("pauseScreenTitle", &cover.transform(), {MC, {0, -20}, {800, 90}}, kGameTitle, 64,
            TextAnchor::MiddleCenter, kGold);
    k.label("pauseScreenText", &cover.transform(), {MC, {0, 60}, {600, 40}}, "WELCOME BACK", 26);
    cover.gameObject().SetActive(false);
    admob.pauseScreen = obj(cover);
}

}  // namespace

void BuildStartupScene(Engine& e, ContentStore& store) {
    // The first network's controller must be there before the splash looks for its ad; a run
    // that comes back here keeps the one it has.
    if (!AdmobAdsContrtoller_Script::instance) buildFirstNetwork(e);
    // Passing true counts switched-off objects too, so a disabled services object still prevents a
    // duplicate.
    if (e.FindObjectsOfType<ServicesSettings>(true).empty()) {
        GameObject& services = e.CreateGameObject("ServicesSettings");
        services.AddComponent<ServicesSettings>();
        e.DontDestroyOnLoad(services);
    }
    // Unlike the two above, this one has no guard and is not marked to be kept here, so each build
    // of the scene makes a new one.
    buildSecondNetwork(e);
    // The remote configuration manager, kept across scenes; a run that comes back keeps its own.
    AddRemoteManager(e, store.remote);
}

void BuildSplashScene(Engine& e, ContentStore&) {
    WidgetKit k(e);
    Transform* root = screenCanvas(e, "splashCanvas", 0);
    k.panel("splashBackdrop", root, {MC, {0, 0}, {4000, 4000}}, kBackdrop);
    k.label("splashTitle", root, {MC, {0, -30}, {900, 100}}, kGameTitle, 72, TextAnchor::MiddleCenter, kGold);
    k.label("splashText", root, {MC, {0, 60}, {600, 40}}, "LOADING...", 26);
    // The component is given no references: the title and the text on this screen stay as built.
    e.CreateGameObject("Splash").AddComponent<Splash>();
}

void BuildMenuScene(Engine& e, ContentStore&) {
    WidgetKit k(e);
    GameObject& go = e.CreateGameObject("StartMenu");
    auto& menu = go.AddComponent<StartMenu>();
    Transform* root = screenCanvas(e, "menuCanvas", 0);
    // The backdrop has to come first, because later siblings are drawn over earlier ones and it is
    // opaque.
    k.panel("menuBackdrop", root, {MC, {0, 0}, {4000, 4000}}, kBackdrop);
    k.panel("menuStripe", root, {MC, {0, -160}, {4000, 6}}, kGold).raycastTarget = false;
    k.label("menuTitle", root, {MC, {0, -230}, {1000, 110}}, kGameTitle, 84, TextAnchor::MiddleCenter, kGold);
    k.label("menuSubtitle", root, {MC, {0, -120}, {900, 44}}, "RUN YOUR OWN SUPERMARKET, ONE DAY AT A TIME", 24);
    const Object* owner = &menu;
    // The middle column: play, settings, quit.
    k.button("playButton", root, {MC, {0, 0}, {360, 84}}, "PLAY", owner, [&menu] { menu.Play(); },
             Color{0.1f, 0.6f, 0.25f, 1}, 36);
    // Offsets are to the button centres: play ends at 42, settings runs from 68 to 132, and quit
    // starts at 148.
    k.button("settingsButton", root, {MC, {0, 100}, {360, 64}}, "SETTINGS", owner, [&menu] { menu.OpenSettings(); });
    k.button("quitButton", root, {MC, {0, 180}, {360, 64}}, "QUIT", owner, [&menu] { menu.Quit(); },
             Color{0.55f, 0.16f, 0.16f, 1});

    // The left column: the toolbox's demos.
    k.label("demosCaption", root, {MC, {-440, -50}, {300, 36}}, "TOOLBOX DEMOS", 24, TextAnchor::MiddleCenter, kGold);
    // 280 wide around -440 spans -580 to -300, inside the 1280-unit canvas edge at -640 and clear
    // of the play button, which starts at -180.
    k.button("scratchDemoButton", root, {MC, {-440, 20}, {280, 56}}, "SCRATCH CARD", owner,
             [&menu] { menu.OpenScene("ScratchDemo"); });
    k.button("carouselDemoButton", root, {MC, {-440, 90}, {280, 56}}, "CAROUSELS", owner,
             [&menu] { menu.OpenScene("CarouselDemo"); });

    // The right column: the cross-promotion's rotating icons, and its caption and the button to
    // its full-screen pages while an icon shows.
    for (int i = 0; i < 3; ++i) {
        // The icons are centred at 340, 440 and 540, leaving 12 units between them. The middle one
        // lines up with the panel below, and the last ends at 584, inside the edge at 640.
        const std::string name = "crossPromoIcon" + std::to_string(i);
        menu.crossPromoIcons.emplace_back(BuildCrossPromoIcon(e, name, root, {MC, {340 + 100.f * float(i), 30}, {88, 88}}, i));
    }
    // The icons are children of the canvas, not of this group, so switching the group off leaves
    // them alone. The group spans -90 to 160, with its caption at the top and its button at the
    // bottom, and the icons fill the gap from -14 to 74.
    GameObject& promo = k.group("crossPromoPanel", root, {MC, {440, 35}, {300, 250}});
    k.label("crossPromoCaption", &promo.transform(), {TC, {0, 0}, {300, 36}}, "MORE GAMES", 24,
            TextAnchor::MiddleCenter, kGold);
    k.button("crossPromoButton", &promo.transform(), {BC, {0, 0}, {280, 56}}, "SEE THEM ALL", owner,
             [&menu] { menu.ShowCrossPromotion(); }, Color{0.55f, 0.2f, 0.75f, 1});
    menu.crossPromoPanel = Ref<GameObject>(promo);
}

}  // namespace content
