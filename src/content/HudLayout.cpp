/*
 * Builds the store's HUD in code: one canvas of six stacked layers, with the labels, buttons and
 * panels that UIManager, GameManager and PlayerInteract keep references to. BuildHud fills those
 * references as it makes the widgets, and most buttons call straight back into the same three
 * objects. Positions are fixed offsets in canvas units, so moving or resizing one widget means
 * checking its neighbours. Order matters: widgets are made and assigned first, then the
 * notification panels stop taking taps, and last the panels that wait for their moment are
 * switched off. ModalPanels and ModalPanelShown later read the references back to tell whether a
 * panel has taken over the game.
 */
#include "content/HudLayout.h"

#include "content/Game.h"
#include "content/MarketLayout.h"
#include "content/WidgetKit.h"
#include "core/GameManager.h"
#include "core/MoneyText.h"
#include "hud/ProductWaitingSlider.h"
#include "hud/UIManager.h"
#include "world/PlayerInteract.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Canvas.h"

namespace content {

using namespace eng;

namespace {

constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGold{1.f, 0.82f, 0.25f, 1.f};
// Panels that take the whole game are opaque: nothing of the HUD shows through them.
constexpr Color kModalColor{0.06f, 0.08f, 0.12f, 1};
// The strip across the top the ad banners take (50 high, 4 from the edge, their bars 58): the
// HUD's top rows start below it, so no banner covers the balance, the clock or the level.
constexpr float kBannerStrip = 60;
// Anchor points as fractions of the parent, with y counted down from the top. Offsets that lead
// inward from the right or bottom edge are therefore negative: {-40, -40} at BR is 40 units in
// from both edges.
constexpr Vector2 TL{0, 0}, TC{0.5f, 0}, TR{1, 0}, ML{0, 0.5f}, MC{0.5f, 0.5f}, MR{1, 0.5f}, BL{0, 1},
    BC{0.5f, 1}, BR{1, 1};


}  // namespace

// The prefab of one row in the delivery countdown list: icon, time and progress bar. It is
// registered under a fixed name on first use, and later calls on the same engine get that same
// prefab back, so building the HUD again does not register the name twice.
const Prefab* DeliveryEntryTemplate(Engine& e) {
    static constexpr const char* kName = "ProductWaitingEntry";
    if (const Prefab* known = e.FindTemplate(kName)) return known;
    return &e.RegisterTemplate(kName, [](GameObject& root) {
        WidgetKit k(root.engine());
        auto& rt = root.AddComponent<RectTransform>();
        // Both anchors and the pivot sit at the top left, so a row's position is simply the offset
        // of its top left corner within the list.
        rt.anchorMin = rt.anchorMax = rt.pivot = TL;
        rt.sizeDelta = {250, 56};
        root.AddComponent<Image>().color = kPanelColor;
        // Rows only show information. With the background, the icon and the bar's image out of
        // raycasts, a tap on them reaches what lies behind.
        root.GetComponent<Image>()->raycastTarget = false;
        auto& entry = root.AddComponent<ProductWaitingSlider>();
        // The row height of 56 plus a gap of 6; change it together with sizeDelta or the rows
        // overlap.
        entry.rowPitch = 62;
        auto& icon = k.panel("imageIcon", tf(root), {ML, {8, 0}, {44, 44}}, kWhite);
        icon.preserveAspect = true;
        icon.raycastTarget = false;
        entry.imageIcon = &icon;
        entry.countdownText =
            k.label("countdownText", tf(root), {TR, {-10, 4}, {180, 26}}, "00:00", 20, TextAnchor::MiddleRight);
        auto& bar = k.slider("Slider", tf(root), {BR, {-10, -8}, {180, 12}}, Color{0.95f, 0.7f, 0.2f, 1});
        // The bar shows progress and must not be dragged by the player.
        bar.interactable = false;
        bar.gameObject().GetComponent<Image>()->raycastTarget = false;
        entry.Slider = &bar;
    });
}

// Makes the canvas and its widgets and stores them in ui, gm and player. The button callbacks
// capture these three by reference, so they must outlive the canvas. Each call creates a new
// canvas and overwrites the references, leaving an earlier canvas in place. A new panel that
// should start hidden needs its reference in the list at the end, which skips empty references.
void BuildHud(Engine& e, UIManager& ui, GameManager& gm, PlayerInteract& player) {
    WidgetKit k(e);
    GameObject& canvasObj = e.CreateGameObject("HudCanvas");
    canvasObj.AddComponent<RectTransform>();
    auto& canvas = canvasObj.AddComponent<Canvas>();
    // With the Expand mode below, a 1920 x 1440 screen has ratios 1.5 and 2, takes 1.5 and gets a
    // canvas of 1280 x 960; 2560 x 1080 has 2 and 1.5, takes 1.5 and gets about 1707 x 720.
    canvas.referenceResolution = {1280, 720};
    // The smaller of the two ratios: the canvas is never smaller than 1280 x 720 units, so what
    // fits there fits from 4:3 to 21:9; the extra room goes to the side that has it.
    canvas.screenMatchMode = Canvas::ScreenMatchMode::Expand;
    Transform* root = tf(canvasObj);
    // The buttons take the object their call belongs to as a plain Object pointer, next to the
    // callback itself.
    const Object* u = &ui;
    const Object* g = &gm;
    const Object* p = &player;

    // Layers, bottom to top: the HUD, its notifications, what only the desk seat shows, the
    // desk's payment panels, the panels that take the whole game, and the day's summary over
    // all of them.
    Transform* hud = k.layer("hudLayer", root);
    Transform* notes = k.layer("notificationLayer", root);
    // This layer is switched as a whole: player.deskLayer refers to it, so a widget put here needs
    // no switch of its own to follow the seat.
    Transform* seat = k.layer("deskSeatLayer", root);
    Transform* desk = k.layer("deskPanelLayer", root);
    Transform* modal = k.layer("modalPanelLayer", root);
    Transform* top = k.layer("summaryLayer", root);

    // Aim point in the middle of the view.
    k.panel("crosshair", hud, {MC, {0, 0}, {6, 6}}, Color{1, 1, 1, 0.85f}).raycastTarget = false;

    // Top left: balance and day.
    auto& moneyPanel = k.panel("moneyPanel", hud, {TL, {16, 16 + kBannerStrip}, {250, 56}});
    ui.canvasTextMoney = k.label("canvasTextMoney", tf(moneyPanel), {ML, {16, 0}, {220, 50}}, "0.00$", 30,
                                 TextAnchor::MiddleLeft, kGold);
    // The left column is a ladder, measured below the banner strip: balance 16 to 72, day 80 to
    // 120, payment indicator 130 to 166, next delivery 176 to 260, countdown list from 268. Making
    // one taller means moving those under it.
    auto& dayPanel = k.panel("dayPanel", hud, {TL, {16, 80 + kBannerStrip}, {160, 40}});
    ui.dayCounterText = k.label("dayCounterText", tf(dayPanel), {MC, {0, 0}, {150, 36}}, "DAY 1", 24);

    // Top centre: clock and the store status bar.
    auto& clockPanel = k.panel("clockPanel", hud, {TC, {0, 12 + kBannerStrip}, {170, 56}});
    ui.clock = k.label("clock", tf(clockPanel), {MC, {0, 0}, {160, 50}}, "07:00", 34);
    // The panel is kept as an Image, not as an object, so its colour can be changed. Red and the
    // caption "STORE CLOSED" belong together as the starting state. It must be assigned before the
    // label, which takes it as its parent.
    ui.storeStatusColor = k.panel("storeStatusColor", hud, {TC, {0, 74 + kBannerStrip}, {230, 34}}, kRed);
    ui.storeStatusColor->raycastTarget = false;
    ui.storeStatusText = k.label("storeStatusText", tf(*ui.storeStatusColor), {MC, {0, 0}, {230, 34}},
                                 "STORE CLOSED", 22, TextAnchor::MiddleCenter, Color{0.05f, 0.05f, 0.05f, 1});

    // Top right: level and experience, the store and shop buttons.
    auto& levelPanel = k.panel("levelPanel", hud, {TR, {-16, 16 + kBannerStrip}, {260, 66}});
    ui.shopLevelText = k.label("shopLevelText", tf(levelPanel), {TC, {0, 4}, {240, 30}}, "SHOP LEVEL 1", 22);
    ui.shopExperienceSlider = k.slider("shopExperienceSlider", tf(levelPanel), {BC, {0, -10}, {230, 16}},
                                       Color{0.3f, 0.85f, 0.35f, 1});
    ui.shopExperienceSlider->interactable = false;
    // The right column below the strip runs level panel 16 to 82, this button 90 to 136 and the
    // market button 144 to 190, with gaps of 8.
    auto& storeBtn = k.button("storeStateBtn", hud, {TR, {-16, 90 + kBannerStrip}, {260, 46}}, "OPEN / CLOSE STORE", g,
                              [&gm] { gm.ManuallOpenStore(); }, Color{0.85f, 0.45f, 0.1f, 1});
    ui.storeStateBtn = obj(storeBtn);
    storeBtn.gameObject().AddComponent<Animator>().setEnabled(false);  // the attention pulse
    auto& shop = k.button("shopBtn", hud, {TR, {-16, 144 + kBannerStrip}, {260, 46}}, "MARKET", u, [&ui] { ui.ShowShopPanel(); });
    ui.shopBtn = obj(shop);

    // Bottom: joystick on the left, context buttons on the right.
    auto& stick = k.panel("_joyStick", hud, {BL, {40, -40}, {170, 170}}, Color{1, 1, 1, 0.18f});
    k.panel("_joyStickKnob", tf(stick), {MC, {0, 0}, {70, 70}}, Color{1, 1, 1, 0.45f}).raycastTarget = false;
    ui._joyStick = obj(stick);
    // Widget names are more than labels: a KeyBinding in Game.h finds its HUD button by this name,
    // so renaming a button means changing its binding too. The key in brackets is only caption
    // text and binds nothing.
    ui._interractButton = obj(k.button("_interractButton", hud, {BR, {-40, -40}, {150, 70}}, "INTERACT [E]", p,
                                       [&player] { player.IntercatWithObject(); }));
    ui._throwButton = obj(k.button("_throwButton", hud, {BR, {-40, -120}, {150, 60}}, "THROW [Q]", p,
                                   [&player] { player.ThrowPickedObject(); }));
    // Beside the throw button: both are up only while a box is carried.
    player.takeBackBtn = obj(k.button("takeBackBtn", hud, {BR, {-200, -120}, {150, 60}}, "TAKE BACK [T]", p,
                                      [&player] { player.TakeBackPlacedProducts(); }));
    // The open and close buttons occupy the same rectangle, so only one of them may be up at a
    // time.
    ui._openBoxButton = obj(k.button("_openBoxButton", hud, {BR, {-200, -40}, {150, 60}}, "OPEN BOX [F]", u, {}));
    ui._closeBoxButton = obj(k.button("_closeBoxButton", hud, {BR, {-200, -40}, {150, 60}}, "CLOSE BOX [F]", u, {}));
    ui._leaveButton = obj(k.button("_leaveButton", hud, {BR, {-40, -200}, {150, 60}}, "LEAVE DESK [K]", p,
                                   [&player] { player.UnFocusCam(); }));
    ui.dealCustomersBtn = obj(k.button("dealCustomersBtn", hud, {BC, {0, -40}, {260, 56}}, "SERVE CUSTOMERS", p,
                                       [&player] { player.CustomFocus(); }));
    ui.emptyTrashBtn = obj(k.button("emptyTrashBtn", hud, {BL, {230, -40}, {170, 56}}, "EMPTY TRASH", u, {}));
    ui.priceButton = obj(k.button("priceButton", hud, {BR, {-360, -40}, {150, 60}}, "SET PRICE [P]", u,
                                  [&ui] { ui.ShowPricePanel(); }));
    // The rack buttons reuse places of the ordinary ones: PLACE has the rectangle of INTERACT, and
    // ROTATE the corner of TAKE BACK. The two sets must not be shown together, or one covers the
    // other.
    ui.shelfPickupBtn = obj(k.button("shelfPickupBtn", hud, {BR, {-40, -280}, {150, 56}}, "PICK UP RACK [R]", p,
                                     [&player] { player.StartShelfPlacement(); }));
    ui.shelfRotateBtn = obj(k.button("shelfRotateBtn", hud, {BR, {-200, -120}, {150, 56}}, "ROTATE [R]", p,
                                     [&player] { player.RotateShelf(); }));
    ui.shelfPlaceDownBtn = obj(k.button("shelfPlaceDownBtn", hud, {BR, {-40, -40}, {150, 70}}, "PLACE [E]", p,
                                        [&player] { player.PlaceShelf(); }));
    ui.shelfCancelPlaceBtn = obj(k.button("shelfCancelPlaceBtn", hud, {BR, {-200, -200}, {150, 56}}, "CANCEL [X]", p,
                                          [&player] { player.CancelPlace(); }));

    // Notifications under the status bar.
    auto note = [&](const std::string& name, const std::string& text, float y, Color c = kPanelColor) -> Image& {
        // Notifications use two slots below the strip. The status bar ends at 74 + 34 = 108, the
        // upper slot starts at 118 and, 60 high, ends at 178, and the lower one starts at 190.
        // Inside this helper p is the new panel, hiding the player pointer of the same name.
        auto& p = k.panel(name, notes, {TC, {0, y + kBannerStrip}, {620, 60}}, c);
        k.label(name + "Text", tf(p), {MC, {0, 0}, {600, 56}}, text, 20);
        return p;
    };
    // Built without the note helper because its text changes: the helper returns only the panel,
    // while ui needs the label as well. The reminder and reward panels below are built out for the
    // same reason.
    auto& wrong = k.panel("wrongShelfNotiObject", notes, {TC, {0, 118 + kBannerStrip}, {620, 60}}, Color{0.6f, 0.1f, 0.1f, 0.9f});
    ui.wrongShelfNotiObject = obj(wrong);
    ui.wrongShelfNotiText = k.label("wrongShelfNotiText", tf(wrong), {MC, {0, 0}, {600, 56}}, "", 20);
    auto& remind = k.panel("purchaseRemainderNotiObject", notes, {TC, {0, 118 + kBannerStrip}, {620, 70}});
    ui.purchaseRemainderNotiObject = obj(remind);
    ui.remainderNotiText = k.label("remainderNotiText", tf(remind), {MC, {0, 0}, {600, 64}}, "", 18);
    ui.outOfStockRemainder = obj(note("outOfStockRemainder", "SOME SHELVES ARE RUNNING EMPTY, ORDER STOCK ON THE LAPTOP.", 190));
    auto& reward = k.panel("rewardedNotiObject", notes, {TC, {0, 118 + kBannerStrip}, {420, 56}}, Color{0.1f, 0.45f, 0.2f, 0.92f});
    ui.rewardedNotiObject = obj(reward);
    ui.rewardedNotiText = k.label("rewardedNotiText", tf(reward), {MC, {0, 0}, {400, 50}}, "", 22);
    ui.adNotAvailable = obj(note("adNotAvailable", "NO AD AVAILABLE RIGHT NOW, TRY AGAIN LATER.", 190));
    ui.openShopAtFirstNotification =
        obj(note("openShopAtFirstNotification", "USE THE LAPTOP TO ORDER YOUR FIRST PRODUCTS.", 118));
    auto& startDay = k.panel("startDayPanel", notes, {TC, {0, 118 + kBannerStrip}, {520, 110}});
    k.label("startDayPanelText", tf(startDay), {TC, {0, 8}, {500, 40}}, "OPEN THE STORE TO START THE DAY", 22);
    k.button("startDayOpenBtn", tf(startDay), {BC, {0, -10}, {220, 44}}, "OPEN STORE", g,
             [&gm] { gm.ManuallOpenStore(); }, Color{0.1f, 0.6f, 0.25f, 1});
    ui.startDayPanel = obj(startDay);
    auto& waitingCust = k.panel("customersWatingNoti", notes, {TC, {0, 190 + kBannerStrip}, {420, 50}}, Color{0.7f, 0.45f, 0.05f, 0.9f});
    k.label("customersWatingNotiText", tf(waitingCust), {MC, {0, 0}, {400, 46}}, "CUSTOMERS ARE WAITING AT THE DESK", 18);
    ui.customersWatingNoti = obj(waitingCust);
    // The desk switches its waiting caption on and off by itself; it is only seen from the seat.
    auto& waitingText = k.label("watingForCustomerText", seat, {TC, {0, 250 + kBannerStrip}, {400, 40}}, "WAITING FOR CUSTOMERS...", 22);
    ui.watingForCustomerText = obj(waitingText);
    player.deskLayer = Ref<GameObject>(seat->gameObject());

    // Experience pop-up and the ad-break countdown.
    auto& exp = k.panel("expAnim", hud, {TR, {-290, 24 + kBannerStrip}, {110, 44}}, Color{0.1f, 0.5f, 0.2f, 0.9f});
    ui.expAnim = obj(exp);
    ui.expAnimText = k.label("expAnimText", tf(exp), {MC, {0, 0}, {110, 40}}, "+0EXP", 22);
    // The ad-break banner: a countdown across the top of the view that nothing cancels.
    auto& adb = k.panel("adBreak", notes, {MC, {0, -200}, {420, 70}}, Color{0.55f, 0.2f, 0.75f, 0.95f});
    ui.adBreak = obj(adb);
    ui.adBreakText = k.label("adBreakText", tf(adb), {MC, {0, 0}, {400, 64}}, "AD BREAK IN 3", 32);

    // Money gained at the desk and spent at the market, beside the balance.
    auto popup = [&](const std::string& name, const std::string& textName, float y, Color c) -> Text& {
        // The balance panel ends at 16 + 250 = 266, so the pop-ups start 10 to its right. They are
        // 44 high at y 16 and 66, which leaves 6 between them when both show.
        auto& panel = k.panel(name, hud, {TL, {276, y + kBannerStrip}, {150, 44}}, c);
        panel.raycastTarget = false;
        return k.label(textName, tf(panel), {MC, {0, 0}, {140, 40}}, "0$", 24);
    };
    auto& added = popup("addMoneyAnimObject", "addMoneyText", 16, Color{0.1f, 0.5f, 0.2f, 0.9f});
    // The helper returns the label, but the object to switch is the panel around it, reached as
    // the label's parent. The label must stay a direct child of that panel, or the wrong object is
    // shown and hidden.
    gm.addMoneyAnimObject = Ref<GameObject>(added.transform().parent()->gameObject());
    gm.addMoneyText = &added;
    auto& spent = popup("SubtractMoneyAnimObject", "subMoneyText", 66, Color{0.6f, 0.12f, 0.12f, 0.9f});
    gm.SubtractMoneyAnimObject = Ref<GameObject>(spent.transform().parent()->gameObject());
    gm.subMoneyText = &spent;

    // Delivery countdown on the HUD, under the balance and the payment indicator: the next
    // delivery's time, the deliveries queued behind it, and the list of countdowns.
    auto& delivery = k.panel("productDeliveryPanel", hud, {TL, {16, 176 + kBannerStrip}, {250, 84}});
    delivery.raycastTarget = false;
    ui.productDeliveryPanel = obj(delivery);
    ui.waitingTime = k.label("waitingTime", tf(delivery), {ML, {12, 0}, {170, 76}}, "NEXT DELIVERY IN:\n00:00", 20,
                             TextAnchor::MiddleLeft);
    auto& queued = k.label("pendingDeliveriesText", tf(delivery), {MR, {-10, 0}, {60, 40}}, "", 22,
                           TextAnchor::MiddleRight, kGold);
    ui.pendingDeliveriesText = &queued;
    // Hidden here because ui holds it as a label, while the list at the end takes only object
    // references.
    queued.gameObject().SetActive(false);
    GameObject& deliveries = k.group("rectWaitingProduct", hud, {TL, {16, 268 + kBannerStrip}, {250, 200}});
    gm.rectWaitingProduct = Ref<GameObject>(deliveries);
    // GameManager gets both halves of the countdown list: the group above as the place for the
    // rows and this prefab to make them from.
    gm.waitingProductForInstantiat = DeliveryEntryTemplate(e);

    // Day end prompt and the summary.
    auto& dayEnd = k.panel("dayEndPanel", notes, {TC, {0, 118 + kBannerStrip}, {520, 120}});
    ui.dayEndPanel = obj(dayEnd);
    k.label("dayEndPanelText", tf(dayEnd), {TC, {0, 10}, {500, 40}}, "THE DAY IS OVER", 26);
    ui.nextDaySummonBtn = k.button("nextDaySummonBtn", tf(dayEnd), {BC, {0, -12}, {300, 44}}, "SEE TODAY'S SUMMARY", g,
                                   [&gm] { gm.checkIfCustomersStill(); });
    auto& summary = k.panel("dayEndSummryPanel", top, {MC, {0, 0}, {560, 500}}, kModalColor);
    ui.dayEndSummryPanel = obj(summary);
    k.label("summaryTitle", tf(summary), {TC, {0, 16}, {520, 44}}, "END OF DAY SUMMARY", 30, TextAnchor::MiddleCenter, kGold);
    // One summary line: the caption shown, the name of the value's widget (the caption's widget is
    // that name plus "Caption"), and the UIManager member that receives the value label.
    struct Row {
        const char* caption;
        const char* field;
        UIManager::Label* target;
    };
    const Row rows[] = {
        {"SHOP LEVEL", "totalExpTxt", &ui.totalExpTxt},
        {"HAPPY CUSTOMERS", "totalSatisfiedCustTxt", &ui.totalSatisfiedCustTxt},
        {"START BALANCE", "startDayBalanceTxt", &ui.startDayBalanceTxt},
        {"CURRENT BALANCE", "currentBalanceTxt", &ui.currentBalanceTxt},
        {"SALES", "totalSalesTxt", &ui.totalSalesTxt},
        {"PURCHASES", "totalPurchasesTxt", &ui.totalPurchasesTxt},
        {"PROFIT", "totalProfitLossTxt", &ui.totalProfitLossTxt},
    };
    // Seven rows at a step of 50 start at 76 and the last, at 376, ends at 416. The NEXT DAY
    // button begins at 500 - 20 - 50 = 430, so an eighth row would run into it unless the panel
    // grows.
    float y = 76;
    for (const Row& r : rows) {
        k.label(std::string(r.field) + "Caption", tf(summary), {TL, {40, y}, {260, 40}}, r.caption, 22,
                TextAnchor::MiddleLeft);
        *r.target = k.label(r.field, tf(summary), {TR, {-40, y}, {220, 40}}, "", 24, TextAnchor::MiddleRight);
        y += 50;
    }
    k.button("OnSummaryClickOkay", tf(summary), {BC, {0, -20}, {220, 50}}, "NEXT DAY", g,
             [&gm] { gm.OnSummaryClickOkay(); }, Color{0.1f, 0.6f, 0.25f, 1}, 24);

    // The desk: payment indicators, the cash change panel and the card keypad.
    ui.cashierCash = obj(k.label("cashierCash", hud, {TL, {16, 130 + kBannerStrip}, {200, 36}}, "PAYING BY CASH", 20, TextAnchor::MiddleLeft, kGold));
    ui.cashierCard = obj(k.label("cashierCard", hud, {TL, {16, 130 + kBannerStrip}, {200, 36}}, "PAYING BY CARD", 20, TextAnchor::MiddleLeft, kGold));
    // The height of 392 is used up: figures to 184, notes 198 to 250, coins 258 to 310, and the
    // bottom buttons 324 to 376.
    auto& change = k.panel("_cashierChange", desk, {MR, {-16, 0}, {420, 392}});
    ui._cashierChange = obj(change);
    const std::pair<const char*, UIManager::Label*> cashRows[] = {
        {"RECEIVED", &ui.textReceivedMoeny}, {"TOTAL", &ui.textTotalMoeny},
        {"CHANGE", &ui.textChangeMoeny},     {"GIVING", &ui.textGiveMoeny}};
    // Matched with cashRows by index, so reordering one array without the other puts a value under
    // the wrong caption.
    const char* cashNames[] = {"textReceivedMoeny", "textTotalMoeny", "textChangeMoeny", "textGiveMoeny"};
    y = 14;
    for (int i = 0; i < 4; ++i) {
        k.label(std::string(cashNames[i]) + "Caption", tf(change), {TL, {18, y}, {150, 38}}, cashRows[i].first, 20,
                TextAnchor::MiddleLeft);
        *cashRows[i].second = k.label(cashNames[i], tf(change), {TR, {-18, y}, {180, 38}}, "0.00$", 22, TextAnchor::MiddleRight);
        y += 44;
    }
    // Notes on the first row, coins on the second, largest first.
    const std::vector<ChangeButton>& money = Game::changeButtons();
    // The list is the one hosts get from Game::changeButtons, so the widget names they press are
    // the names made here.
    for (std::size_t i = 0; i < money.size(); ++i) {
        const ChangeButton& m = money[i];
        // The value decides the row and, below, the colour and caption: 100 cents and up is a
        // note. A note's caption drops odd cents, so 150 would read 1$ yet give 1.5; notes should
        // be whole units.
        const bool note = m.cents >= 100;
        const float face = float(m.cents) / 100.f;
        const std::string caption = (note ? std::to_string(m.cents / 100) : FormatF2(face)) + "$";
        // The column comes from the index alone, so the layout relies on exactly five notes ahead
        // of the coins: index 5 must be the first coin to start its row at column 0. Five columns
        // fill the panel evenly, the last ending at 18 + 4 * 78 + 72 = 402, 18 short of the 420
        // width.
        const std::size_t col = i % 5;
        // The face value is captured by copy, since the loop's variables are gone by the time the
        // button is pressed.
        k.button(m.button, tf(change), {TL, {18 + float(col) * 78, note ? 198.f : 258.f}, {72, 52}}, caption, g,
                 [&gm, face] { gm.SetGive(face); },
                 note ? Color{0.2f, 0.5f, 0.3f, 1} : Color{0.62f, 0.52f, 0.2f, 1}, 20);
    }
    k.button("ResetChange", tf(change), {BL, {18, -16}, {184, 52}}, "RESET", g, [&gm] { gm.ResetChange(); },
             Color{0.6f, 0.15f, 0.15f, 1});
    k.button("ConfermChange", tf(change), {BR, {-18, -16}, {184, 52}}, "CONFIRM", g, [&gm] { gm.ConfermChange(); },
             Color{0.1f, 0.6f, 0.25f, 1});
    auto& card = k.panel("_cashierCard", desk, {MR, {-16, 0}, {300, 420}});
    ui._cashierCard = obj(card);
    k.label("cardTotalCaption", tf(card), {TL, {16, 12}, {120, 36}}, "TOTAL", 20, TextAnchor::MiddleLeft);
    ui.textTotalCashierCard = k.label("textTotalCashierCard", tf(card), {TR, {-16, 12}, {150, 36}}, "0.00$", 22, TextAnchor::MiddleRight);
    auto& display = k.panel("cardDisplay", tf(card), {TC, {0, 56}, {268, 44}}, Color{0.85f, 0.92f, 0.85f, 1});
    ui.textCardTotal = k.label("textCardTotal", tf(display), {MC, {0, 0}, {256, 40}}, "", 26, TextAnchor::MiddleRight,
                               Color{0.05f, 0.1f, 0.05f, 1});
    const char* keys[] = {"7", "8", "9", "4", "5", "6", "1", "2", "3", ".", "0"};
    // Eleven keys fill a grid of three columns, row by row. The last, "0" at index 10, falls in
    // column 1 of row 3, at 16 + 92 = 108 across and 112 + 3 * 62 = 298 down.
    for (int i = 0; i < 11; ++i) {
        const std::string key = keys[i];
        const float kx = 16 + float(i % 3) * 92, ky = 112 + float(i / 3) * 62;
        // The decimal point goes through AddNumber like the digits, so that method must accept "."
        // too. The key is captured by copy for use after the loop.
        k.button("AddNumber" + key, tf(card), {TL, {kx, ky}, {84, 54}}, key, u, [&ui, key] { ui.AddNumber(key); },
                 Color{0.25f, 0.28f, 0.34f, 1}, 26);
    }
    // Placed by hand in the grid's twelfth cell: 16 + 2 * 92 = 200 across, 298 down. It has to
    // move along if the key spacing changes.
    k.button("DeleteLastDigit", tf(card), {TL, {200, 298}, {84, 54}}, "DEL", u, [&ui] { ui.DeleteLastDigit(); },
             Color{0.6f, 0.3f, 0.1f, 1});
    k.button("ResetCardTotal", tf(card), {BL, {16, -12}, {130, 46}}, "RESET", u, [&ui] { ui.ResetCardTotal(); },
             Color{0.6f, 0.15f, 0.15f, 1});
    // Typing, deleting and resetting go to the UIManager; only the confirmation goes to the
    // GameManager.
    k.button("ConfermCard", tf(card), {BR, {-16, -12}, {130, 46}}, "CONFIRM", g, [&gm] { gm.ConfermCard(); },
             Color{0.1f, 0.6f, 0.25f, 1});

    // The price panel: the product's figures, the price picked on the slider, confirm or close.
    auto& price = k.panel("pricePanel", modal, {MC, {0, 0}, {520, 400}}, kModalColor);
    ui.pricePanel = obj(price);
    k.label("pricePanelTitle", tf(price), {TL, {20, 14}, {380, 40}}, "SET THE SALE PRICE", 26, TextAnchor::MiddleLeft,
            kGold);
    k.button("HidePricePanel", tf(price), {TR, {-12, 12}, {52, 44}}, "X", u, [&ui] { ui.HidePricePanel(); },
             Color{0.75f, 0.15f, 0.15f, 1}, 24);
    ui.icon = k.panel("icon", tf(price), {TL, {20, 66}, {110, 110}}, kWhite);
    ui.icon->preserveAspect = true;
    ui.icon->raycastTarget = false;
    const std::pair<const char*, UIManager::Label*> priceRows[] = {
        {"textCost", &ui.textCost}, {"textMarketPrice", &ui.textMarketPrice}, {"textProfit", &ui.textProfit}};
    const char* priceCaptions[] = {"COST", "MARKET PRICE", "PROFIT"};
    // Three rows at a step of 38 from 66 end at 142 + 34 = 176, level with the bottom of the 110
    // high icon beside them.
    y = 66;
    for (int i = 0; i < 3; ++i) {
        k.label(std::string(priceRows[i].first) + "Caption", tf(price), {TL, {150, y}, {180, 34}}, priceCaptions[i], 20,
                TextAnchor::MiddleLeft);
        *priceRows[i].second = k.label(priceRows[i].first, tf(price), {TR, {-20, y}, {150, 34}}, "0.00", 24, TextAnchor::MiddleRight);
        y += 38;
    }
    k.label("textPriceCaption", tf(price), {TL, {20, 196}, {100, 56}}, "PRICE", 22, TextAnchor::MiddleLeft);
    ui.textPrice = k.label("textPrice", tf(price), {TC, {0, 196}, {260, 56}}, "0.00", 40, TextAnchor::MiddleCenter, kGold);
    ui.sliderPrice = k.slider("sliderPrice", tf(price), {TC, {0, 264}, {460, 32}}, Color{0.95f, 0.7f, 0.2f, 1});
    // Only the player's moves save a price; the panel fills its labels itself when it opens.
    ui.sliderPrice->onValueChanged.AddPersistent(u, [&ui](float) { ui.UpdatePricePanelValue(); });
    k.button("ConfermEnterPrice", tf(price), {BC, {0, -18}, {220, 52}}, "CONFIRM", u, [&ui] { ui.ConfermEnterPrice(); },
             Color{0.1f, 0.6f, 0.25f, 1});

    // The market computer's screen fills the screen, so every shape gives it room.
    auto& shopPanel = k.panel("shopPanel", modal, {}, Color{0.9f, 0.92f, 0.95f, 1});
    // The panel was made with an empty placement; zero insets stretch it to the canvas edges,
    // whatever the canvas size.
    WidgetKit::inset(shopPanel.gameObject(), 0, 0, 0, 0);
    ui.shopPanel = obj(shopPanel);
    // Must stay ahead of the hiding loop at the end, which also names market widgets that this
    // function does not assign itself; a reference still empty at that point is skipped, and its
    // widget would stay visible.
    BuildMarket(e, ui, shopPanel);

    // A notification tells; it never swallows a tap meant for what lies under it (the cash a
    // customer holds out while "THE DAY IS OVER" shows). Its own buttons still take theirs.
    for (Transform* note : notes->children())
        if (auto* img = note->gameObject().GetComponent<Image>()) img->raycastTarget = false;

    // Initial visibility: only the always-on HUD is shown; the desk seat's layer waits for the seat.
    for (const Ref<GameObject>* o :
         {&ui.wrongShelfNotiObject, &ui.purchaseRemainderNotiObject, &ui.outOfStockRemainder, &ui.rewardedNotiObject,
          &ui.adNotAvailable, &ui.openShopAtFirstNotification, &ui.startDayPanel, &ui.customersWatingNoti,
          &ui.watingForCustomerText, &ui.expAnim, &ui.adBreak, &ui.productDeliveryPanel, &ui.dayEndPanel,
          &ui.dayEndSummryPanel, &ui.cashierCash, &ui.cashierCard, &ui._cashierChange, &ui._cashierCard,
          &ui.pricePanel, &ui.shopPanel, &ui.furniturePanel, &ui.dealCustomersBtn, &ui.emptyTrashBtn, &ui.priceButton,
          &ui.shelfPickupBtn, &ui.shelfRotateBtn, &ui.shelfPlaceDownBtn, &ui.shelfCancelPlaceBtn,
          &ui.marketDeliveryWatingTimeObject, &ui.marketSpeedUpDeliveryBtn, &ui.marketPendingDeliveryObject,
          &gm.addMoneyAnimObject,
          &gm.SubtractMoneyAnimObject, &player.deskLayer, &player.takeBackBtn})
        if (*o) (*o)->SetActive(false);
}

// The panels that take the whole game, in stacking order from the bottom: price and market share a
// layer, the summary lies on the one above. A reference may be empty, so callers test each one.
// The desk's change and card panels are not counted. A new panel of this kind must be added here
// for ModalPanelShown to notice it.
std::vector<Ref<GameObject>> ModalPanels(const UIManager& ui) {
    return {ui.pricePanel, ui.shopPanel, ui.dayEndSummryPanel};
}

// Asks for activeInHierarchy, so a panel left switched on under a hidden layer or canvas does not
// count as shown. Empty references are passed over, which makes the answer false while none of the
// panels has been built.
bool ModalPanelShown(const UIManager& ui) {
    for (const Ref<GameObject>& p : ModalPanels(ui))
        if (p && p->activeInHierarchy()) return true;
    return false;
}

}  // namespace content
