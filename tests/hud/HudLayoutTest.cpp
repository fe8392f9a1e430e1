// The store's HUD on every screen shape it plays on: each layer the game shows lies on screen, its
// buttons are not covered by anything that takes their taps, and its texts fit their boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "content/HudLayout.h"
#include "hud/UIManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UISystem.h"
#include "support/StoreFixture.h"

using namespace eng;

namespace {

// Width and height in pixels, handed to the simulator as its screen size.
struct Screen {
    int w, h;
};
// From 4:3 to 21:9, the smallest window the desktop allows and the reference among them.
const Screen kScreens[] = {{800, 600}, {1024, 768}, {1280, 720}, {1920, 1080}, {2560, 1080}};

// A step of a case: a script line, or "show NAME" for a widget another part of the game
// switches on by itself. Shown widgets are switched on after the case's frame has run: the
// player's own step sets the buttons it owns from what the aim sees every frame.
void apply(StoreSim& s, const std::string& step, bool shows) {
    // The whole list is passed in twice, once for script lines and once for shown widgets, and
    // this line skips the other kind. The order within a kind is kept, but a script line runs
    // before all the "show" steps, even those listed ahead of it.
    if (step.starts_with("show ") != shows) return;
    if (shows) {
        GameObject* go = s.sim.engine().system<UISystem>().Find(step.substr(5));
        // A failed ASSERT leaves this helper alone, not the test that called it, so the remaining
        // steps of the case still run.
        ASSERT_NE(go, nullptr) << step;
        go->SetActive(true);
        return;
    }
    s.run(step);
}

// One state of the HUD: how to bring it up and which part of it must be usable.
struct LayerCase {
    // Appears in the failure trace together with the screen size.
    const char* name;
    std::vector<std::string> steps;
    const char* top;  // the panel whose widgets are checked, or nullptr: all of the HUD shown
};

// Walking about with every button that can be up at once: aiming at a stocked rack while
// customers wait, the trash holds boxes and a delivery is on its way.
const std::vector<std::string> kBusyHud = {
    "setpref float PREF_MONEY_COUNT 99999.99", "call UIManager.ShowButtonInterract", "show shelfPickupBtn",
    "show priceButton",  "show emptyTrashBtn", "show dealCustomersBtn", "show customersWatingNoti",
    "show productDeliveryPanel", "call UIManager.SetExperienceAnim 1",
};

// Copies the busy HUD and adds the case's own steps at the end, so they start from a HUD that is
// already crowded and the shared list stays unchanged.
std::vector<std::string> busyHudWith(std::vector<std::string> more) {
    std::vector<std::string> all = kBusyHud;
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

const std::vector<LayerCase>& layerCases() {
    // Built on the first call and reused for every screen. A case names a panel when that panel
    // lies over the HUD: the buttons beneath it are then meant to be covered, and checking them
    // for taps would fail for no reason.
    static const std::vector<LayerCase> cases = {
        {"the HUD at the start", {}, nullptr},
        {"the busy HUD", kBusyHud, nullptr},
        {"carrying a closed box",
         busyHudWith({"call UIManager.ShowButtonThrow", "call UIManager.ShowBoxOpenButton", "show takeBackBtn"}), nullptr},
        {"carrying an open box",
         busyHudWith({"call UIManager.ShowButtonThrow", "call UIManager.ShowBoxCloseButton", "show takeBackBtn"}), nullptr},
        {"placing a rack",
         {"show emptyTrashBtn", "show productDeliveryPanel", "show shelfRotateBtn", "show shelfPlaceDownBtn",
          "show shelfCancelPlaceBtn"},
         nullptr},
        {"the first-play hint", busyHudWith({"call GameManager.ShowOpenStoreNotif"}), nullptr},
        // Three countdowns at once (a speed-up leaves the countdown it cut short running) and
        // deliveries queued behind them.
        {"deliveries counting down",
         busyHudWith({"call UIManager.BuyProduct 1 Milk", "advance 0.5", "call UIManager.SpeedUp",
                      "call UIManager.BuyProduct 1 Cereal", "advance 0.5", "call UIManager.SpeedUp",
                      "call UIManager.BuyProduct 1 Pasta", "call UIManager.BuyProduct 1 Rice",
                      "call UIManager.BuyProduct 1 Chips", "advance 0.5", "call UIManager.SetTime 5999"}),
         nullptr},
        // A new day: no customer is in the store yet.
        {"the start-day prompt",
         {"call UIManager.ShowButtonInterract", "show shelfPickupBtn", "show priceButton", "show emptyTrashBtn",
          "show productDeliveryPanel", "setpref int PlayingFirst 1", "call GameManager.ShowOpenStoreNotif"},
         nullptr},
        {"the grocery rack reminder", busyHudWith({"call GameManager.CheckForRackToShow 0"}), nullptr},
        {"the fruit rack reminder", busyHudWith({"call GameManager.CheckForRackToShow 1"}), nullptr},
        {"the fridge reminder", busyHudWith({"call GameManager.CheckForRackToShow 2"}), nullptr},
        {"the freezer reminder", busyHudWith({"call GameManager.CheckForRackToShow 3"}), nullptr},
        {"the out-of-stock reminder", busyHudWith({"show outOfStockRemainder"}), nullptr},
        {"the wrong-shelf notification",
         busyHudWith({"call UIManager.ShowButtonThrow", "call UIManager.ShowWrongShelfNotification \"Unable To Place These Items\""}),
         nullptr},
        {"an unlock notification", busyHudWith({"call UIManager.ShowWhatUnlockedNotification \"UNLOCKED GROCERY RACK\""}), nullptr},
        {"no ad available", busyHudWith({"call UIManager.ShowAdNotAvailable"}), nullptr},
        {"the ad-break countdown", busyHudWith({"show adBreak"}), nullptr},
        {"seated, waiting for customers", {"call PlayerInteract.CustomFocus", "show productDeliveryPanel", "show emptyTrashBtn"},
         nullptr},
        {"the money pop-ups",
         busyHudWith({"call GameManager.ShowAddMoneyAnim 99999", "call GameManager.ShowSubtractMoneyAnim 99999"}), nullptr},
        {"the day-end prompt", busyHudWith({"show dayEndPanel"}), nullptr},
        {"seated at the desk",
         {"call UIManager.DisableController", "call UIManager.ShowButtonLeaveDesk", "call UIManager.SetMethodPayementCash",
          "show productDeliveryPanel", "show emptyTrashBtn"},
         nullptr},
        {"the cash change panel",
         {"call UIManager.DisableController", "call UIManager.SetMethodPayementCash", "call UIManager.ShowChnagePanel",
          "call UIManager.SetTextValueRecieved 1000", "call UIManager.SetTextValueGive 999.99", "show productDeliveryPanel"},
         "_cashierChange"},
        {"the change panel from the seat after a sale",
         {"call PlayerInteract.CustomFocus", "call UIManager.SetMethodPayementCash", "call UIManager.ShowChnagePanel",
          "call GameManager.SetTotal 99999.99", "call UIManager.SetTextValueRecieved 100001.5",
          "call GameManager.SetChange 1.51", "call GameManager.SetGive 50", "call GameManager.ShowAddMoneyAnim 100001"},
         "_cashierChange"},
        {"the card keypad",
         {"call UIManager.DisableController", "call UIManager.SetMethodPayementCard", "call UIManager.ShowCardPanel",
          "call UIManager.SetTextValueTotalCard 1234.56", "call UIManager.AddNumber 1234.56", "show productDeliveryPanel"},
         "_cashierCard"},
        {"the price panel", {"call UIManager.DisableController", "show pricePanel"}, "pricePanel"},
        {"the market's items", busyHudWith({"call UIManager.ShowShopPanel"}), "shopPanel"},
        {"the market with a full cart, scrolled down its list",
         busyHudWith({"setpref int LicenceLevel 8", "call UIManager.ShowShopPanel", "frames 1",
                      "call MarketItemsScript.ShowMarketAddMoneyAnim 99999", "tap productItemTransform/0/addQuantityBtn",
                      "tap productItemTransform/0/addQuantityBtn", "tap productItemTransform/0", "tap productItemTransform/1",
                      "tap productItemTransform/2", "tap productItemTransform/3", "tap productItemTransform/4",
                      "tap productItemTransform/5", "tap productItemTransform/0", "tap productItemTransform/1",
                      "scroll productScrollView 4", "scroll cartScrollView 2"}),
         "shopPanel"},
        {"the market's licences, some owned",
         busyHudWith({"setpref int LicenceUnlocked3 3", "setpref int LicenceUnlocked8 8", "call UIManager.ShowShopPanel",
                      "tap OpenLicencePanel"}),
         "shopPanel"},
        {"the market's racks, some unlocked",
         busyHudWith({"setpref int ShelfUnlocked1 1", "call UIManager.ShowShopPanel", "tap OpenFurniturePanel"}),
         "shopPanel"},
        {"the price panel for a product",
         {"call UIManager.SetProductName FrozenShrimp", "call UIManager.ShowPricePanel", "slide sliderPrice 1.01"},
         "pricePanel"},
        {"the market's racks with deliveries on their way",
         busyHudWith({"call UIManager.ShowShopPanel", "call UIManager.OpenFurniturePanel", "show marketSpeedUpDeliveryBtn",
                      "show marketPendingDeliveryObject"}),
         "shopPanel"},
        {"the summary", busyHudWith({"setpref float PREF_DAY_SALES 9999.99", "call GameManager.CheckTodaySummary"}),
         "dayEndSummryPanel"},
        {"the summary over the hint", {"call GameManager.ShowOpenStoreNotif", "call GameManager.CheckTodaySummary"},
         "dayEndSummryPanel"},
        {"the summary over the market", {"call UIManager.ShowShopPanel", "call GameManager.CheckTodaySummary"},
         "dayEndSummryPanel"},
        {"the summary over the price panel", {"show pricePanel", "call GameManager.CheckTodaySummary"},
         "dayEndSummryPanel"},
    };
    return cases;
}

bool isUnder(const GameObject& go, const GameObject& root) {
    // The walk starts at the object itself, so a widget counts as being under itself. A button's
    // own label is therefore not taken for something that covers the button, and a panel belongs
    // to its own contents.
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

bool takesTaps(const GameObject& go) {
    // One graphic that catches taps is enough. An object without graphics, such as a plain group,
    // lets them through.
    for (auto* g : go.GetComponents<Graphic>())
        if (g->takesTaps()) return true;
    return false;
}

bool interactable(const GameObject& go) {
    // A button or slider that is switched off or greyed out cannot answer a tap, so it does not
    // count and may be covered.
    if (auto* b = go.GetComponent<Button>(); b && b->isActiveAndEnabled() && b->interactable) return true;
    if (auto* s = go.GetComponent<Slider>(); s && s->isActiveAndEnabled() && s->interactable) return true;
    return false;
}

float overlap(const Rect& a, const Rect& b) {
    // Returns the smaller side of the shared area, negative when the two are apart and 0 when they
    // just touch. With one 100 x 50 rectangle at (0, 0) and another at (90, 30), the shared part
    // is 10 wide and 20 high, giving 10. With the second at x 120 the width is -20, and so is the
    // result.
    const float w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
    const float h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
    return std::min(w, h);
}

// Prints position and size in the form used by the failure messages, so two rectangles can be
// compared by eye.
std::string describe(const Rect& r) {
    std::ostringstream o;
    o << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
    return o.str();
}

// What every layer must hold on a screen; the widgets checked for taps are those of the top
// panel, or all of them when no panel is named.
void checkLayer(StoreSim& s, const LayerCase& c, const Screen& sc) {
    auto& ui = s.sim.engine().system<UISystem>();
    // Widgets were switched on after the last frame, so their places have to be worked out again
    // before anything is measured.
    ui.Layout();
    // The list is in drawing order: an item with a higher index lies over those before it. The
    // search for covering widgets and the check of the named panel both depend on this.
    const auto& items = ui.screenItems();
    const GameObject* top = c.top ? ui.Find(c.top) : nullptr;
    if (c.top) {
        ASSERT_NE(top, nullptr) << c.top;
        // A panel that did not come up would have no buttons to examine, and the case would pass
        // without testing anything.
        ASSERT_TRUE(ui.IsShown(*top)) << c.top << " is not up";
    }
    const Rect screen{0, 0, float(sc.w), float(sc.h)};
    // Scaling to the screen size leaves small rounding errors, so rectangles may miss each other
    // by a hundredth of a pixel.
    constexpr float kEps = 0.01f;
    std::size_t topIndex = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const RectTransform* rt = items[i].widget.get();
        ASSERT_NE(rt, nullptr);
        const GameObject& go = rt->gameObject();
        // Below a scroll view, what is drawn and tapped is the part within the view.
        const Rect r = rt->visibleRect();
        // Remembers where the named panel stands in the drawing order, for the check after the
        // loop.
        if (&go == top) topIndex = i;

        EXPECT_TRUE(r.x >= -kEps && r.y >= -kEps && r.xMax() <= screen.xMax() + kEps && r.yMax() <= screen.yMax() + kEps)
            << go.name << " leaves the screen: " << describe(r);
        // A widget inside a panel stays inside it (a label spilling out of its box looks broken).
        if (const Transform* p = go.transform().parent(); p && p->gameObject().GetComponent<Image>()) {
            // Compared with the visible part of the parent, so a row scrolled halfway out of its
            // view is measured by what can be seen. Parents without an Image are mere groups and
            // set no limit.
            const Rect pr = p->gameObject().GetComponent<RectTransform>()->visibleRect();
            EXPECT_TRUE(r.x >= pr.x - kEps && r.y >= pr.y - kEps && r.xMax() <= pr.xMax() + kEps &&
                        r.yMax() <= pr.yMax() + kEps)
                << go.name << " " << describe(r) << " leaves " << p->gameObject().name << " " << describe(pr);
        }
        // Texts fit their boxes as the layout measured them.
        if (const Text* t = go.GetComponent<Text>(); t && t->isActiveAndEnabled() && !t->text.empty()) {
            // The fit was worked out for the box the text had at layout time. The next two checks
            // make sure that this box, once scaled, is the one on screen; otherwise the fit would
            // say nothing about what the player sees.
            const TextFit& fit = t->fitted();
            const Vector2 box = t->layoutBox();
            EXPECT_NEAR(box.x * items[i].scale.x, items[i].rect.width, 0.01f) << go.name;
            EXPECT_NEAR(box.y * items[i].scale.y, items[i].rect.height, 0.01f) << go.name;
            // Asks twice: the layout's own verdict, and a new measurement of the chosen lines at
            // the chosen size, so that a wrong flag alone cannot pass.
            EXPECT_TRUE(fit.fits && TextMetrics::FitsBox(fit.lines, fit.size, t->bold(), box))
                << go.name << " \"" << t->text << "\" does not fit " << box.x << " x " << box.y << " at " << fit.size;
        }
        // Interactable widgets of the layer: nothing drawn over them takes their taps.
        if (!interactable(go) || (top && !isUnder(go, *top))) continue;
        // Starts behind the widget itself, as whatever was drawn earlier lies beneath it and
        // cannot cover it.
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            const GameObject& over = items[j].widget->gameObject();
            // Children of the button belong to it, and widgets that ignore taps let them through,
            // so neither of them blocks it.
            if (isUnder(over, go) || !takesTaps(over)) continue;
            const Rect overRect = items[j].widget->visibleRect();
            EXPECT_LE(overlap(r, overRect), kEps)
                << go.name << " " << describe(r) << " is covered by " << over.name << " " << describe(overRect);
        }
        GameObject& self = const_cast<GameObject&>(go);
        // The rectangles above tell which widget is in the way; the probe asks the UI system
        // itself whether a tap arrives, which also covers causes other than overlap. It takes a
        // non-const object, hence the cast.
        EXPECT_EQ(ui.ProbeTap(self).reach, UISystem::Reach::Reached) << go.name << ": " << ui.ProbeTap(self).describe();
    }
    // What follows concerns a named panel. Cases that look at the whole HUD end here.
    if (!top) return;
    // A panel that takes the whole game is drawn over everything else and hides what lies under it.
    const auto modal = content::ModalPanels(*UIManager::instance);
    // The cashier panels are named in some cases too, but they are not among the panels that take
    // the game, so they may leave the HUD visible around them and need no solid background.
    if (std::find(modal.begin(), modal.end(), top) != modal.end()) {
        // An alpha of exactly 1 is asked for, since even a slightly transparent background would
        // let the widgets beneath shine through.
        const Image* back = top->GetComponent<Image>();
        EXPECT_TRUE(back && back->color.a == 1.f) << c.top << " lets the HUD show through";
    }
    // Items after the panel in the list are drawn over it. They must be part of the panel or lie
    // clear of it, beyond the small tolerance for rounding.
    for (std::size_t j = topIndex + 1; j < items.size(); ++j) {
        const GameObject& over = items[j].widget->gameObject();
        if (!over.GetComponent<Graphic>()) continue;  // a layer or a group draws nothing
        EXPECT_TRUE(isUnder(over, *top) || overlap(items[topIndex].rect, items[j].rect) <= kEps)
            << over.name << " is drawn over " << c.top;
    }
}

}  // namespace

TEST(HudLayoutTest, EveryLayerFitsEveryScreen) {
    for (const Screen& sc : kScreens) {
        for (const LayerCase& c : layerCases()) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(sc.w) + "x" + std::to_string(sc.h));
            sim::SimOptions o;
            o.screenWidth = sc.w;
            o.screenHeight = sc.h;
            // A new store for each pair of screen and layer, so that money, orders and open panels
            // of one case cannot reach the next.
            StoreSim s(o);
            s.run("frames 1");
            // Script lines run first and get a frame to take effect. The shown widgets follow, and
            // no frame runs between them and the check, because the player's step in that frame
            // could hide them again.
            for (const std::string& step : c.steps) apply(s, step, false);
            s.run("frames 1");
            for (const std::string& step : c.steps) apply(s, step, true);
            checkLayer(s, c, sc);
        }
    }
}

TEST(HudLayoutTest, EveryReferencedWidgetHasAUniqueName) {
    StoreSim s;
    s.run("frames 1");
    auto& ui = s.sim.engine().system<eng::UISystem>();
    // The first check finds names used twice anywhere in the HUD. It cannot notice a widget that
    // is missing, so the list below asks for exactly one of each.
    EXPECT_EQ(ui.DuplicateNames(), std::vector<std::string>{});
    for (const char* name : {"clock", "canvasTextMoney", "storeStateBtn", "dayEndSummryPanel", "OnSummaryClickOkay",
                             "DeleteLastDigit", "ResetCardTotal", "AddNumber0", "AddNumber9", "AddNumber.",
                             "ConfermCard", "ConfermChange", "ResetChange", "Give0.01", "Give0.05", "Give0.10",
                             "Give0.25", "Give0.50", "Give1", "Give5", "Give10", "Give20", "Give50", "addMoneyAnimObject",
                             "addMoneyText", "SubtractMoneyAnimObject", "subMoneyText", "deskSeatLayer",
                             "shopExperienceSlider", "sliderPrice", "textCardTotal", "remainderNotiText"})
        EXPECT_EQ(ui.CountNamed(name), 1) << name;
}

// The list of panels is kept apart from the scene, so a panel added to a layer or moved within it
// has to be changed in the list as well. This test fails when the two no longer match.
TEST(HudLayoutTest, ThePanelsThatTakeTheGameAreTheirLayersInDrawingOrder) {
    StoreSim s;
    s.run("frames 1");
    auto& ui = s.sim.engine().system<UISystem>();
    std::vector<std::string> layered;
    // The layers are read from the bottom up, and the children of each in their own order, which
    // gives the order in which the panels are drawn.
    for (const char* layer : {"modalPanelLayer", "summaryLayer"})
        for (const Transform* t : ui.Find(layer)->transform().children()) layered.push_back(t->gameObject().name);
    std::vector<std::string> listed;
    // An empty reference is listed as "(none)", so it appears in the failure message instead of
    // ending the test with a null access.
    for (const Ref<GameObject>& p : content::ModalPanels(*UIManager::instance)) listed.push_back(p ? p->name : "(none)");
    EXPECT_EQ(listed, layered);
    // The comparison above would also hold if both sides lost the same panel, so the expected
    // names are spelled out here too.
    EXPECT_EQ(listed, (std::vector<std::string>{"pricePanel", "shopPanel", "dayEndSummryPanel"}));
}
