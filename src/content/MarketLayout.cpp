/*
 * Builds the shop panel in code: header, tabs, the products page with its cart, the rack page, the
 * licence page and the deliveries row. Each widget that changes later is stored in a field of
 * UIManager or of the MarketItemsScript added to the panel, and the buttons call back into those
 * two objects. Catalogue entries and cart lines are not created here; their builders are
 * registered as templates, which BuildMarket looks up by name and hands to the script.
 * RegisterMarketTemplates therefore has to run on the same engine before BuildMarket.
 */
#include "content/MarketLayout.h"

#include <iterator>
#include <string>

#include "content/WidgetKit.h"
#include "core/MoneyText.h"
#include "hud/BuyButton.h"
#include "hud/CartItem.h"
#include "hud/MarketItemsScript.h"
#include "hud/UIManager.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "world/DisableShopButtons.h"

namespace content {

using namespace eng;

namespace {

// Anchor points as fractions of the parent, with y running down: 0 is the top and 1 the bottom.
// Offsets from a right or bottom anchor are therefore negative when they lead into the parent.
constexpr Vector2 TL{0, 0}, TC{0.5f, 0}, TR{1, 0}, ML{0, 0.5f}, MC{0.5f, 0.5f}, MR{1, 0.5f}, BL{0, 1}, BC{0.5f, 1},
    BR{1, 1};
constexpr Color kInk{0.1f, 0.15f, 0.3f, 1};
constexpr Color kGrey{0.4f, 0.43f, 0.5f, 1};
constexpr Color kGold{1.f, 0.82f, 0.25f, 1};
constexpr Color kGreen{0.1f, 0.6f, 0.25f, 1};
constexpr Color kDark{0.16f, 0.2f, 0.3f, 1};
constexpr Color kPage{0.82f, 0.85f, 0.9f, 1};
constexpr Color kCard{1, 1, 1, 1};
constexpr Color kClear{0, 0, 0, 0};

// The screen's parts: the header, the tabs, the pages and the deliveries row.
constexpr float kMargin = 16, kBodyTop = 126, kBodyBottom = 68, kCartWidth = 340;
// A catalogue entry's cell, widened to share its row.
constexpr Vector2 kEntryCell{220, 236};
// Shared by the cart line's template and the cart's grid cell, so that both change together.
constexpr float kCartLineHeight = 52;

// The plain overload takes a GameObject itself; the template below serves components, so layout
// code can pass either one as a parent.
Transform* tf(GameObject& g) { return &g.transform(); }
template <class C>
Transform* tf(C& c) {
    return &c.transform();
}
template <class C>
Ref<GameObject> obj(C& c) {
    return Ref<GameObject>(c.gameObject());
}

// Despite the name, the colour stays as it is. Only the raycast target is switched off, so the
// image no longer takes taps meant for what lies under or around it.
Image& clear(Image& img) {
    img.raycastTarget = false;
    return img;
}

// The root carries both the background image and the Button, so the whole card is one tap target.
// From the top it holds the icon at 8 to 104, the title to 136, the unit cost to 162, the quantity
// row to 200 and the price band from 206.
void buildProductItem(GameObject& root) {
    WidgetKit k(root.engine());
    Transform* t = &root.transform();
    root.AddComponent<RectTransform>().sizeDelta = kEntryCell;
    root.AddComponent<Image>().color = kCard;
    auto& entry = root.AddComponent<BuyButton>();
    entry.button = &root.AddComponent<Button>();
    auto& icon = clear(k.panel("icon", t, {TC, {0, 8}, {96, 96}}, kWhite));
    icon.preserveAspect = true;
    entry.icon = &icon;
    entry.productTitle = k.label("productTitle", t, {TC, {0, 106}, {204, 30}}, "", 20, TextAnchor::MiddleCenter, kInk);
    k.label("unitPriceCaption", t, {TL, {12, 138}, {96, 24}}, "UNIT COST", 15, TextAnchor::MiddleLeft, kGrey);
    entry.unitPriceText = k.label("unitPriceText", t, {TR, {-12, 138}, {100, 24}}, "0.00$", 17,
                                  TextAnchor::MiddleRight, kInk);
    // The quantity of boxes.
    const Color step{0.25f, 0.28f, 0.34f, 1};
    // The minus and plus buttons are given no action here; the BuyButton component receives
    // references to them instead.
    entry.minusQuantityBtn = k.button("minusQuantityBtn", t, {TL, {12, 166}, {44, 34}}, "-", nullptr, {}, step, 24);
    entry.productQuantityText =
        k.label("productQuantityText", t, {TC, {0, 166}, {60, 34}}, "1", 22, TextAnchor::MiddleCenter, kInk);
    entry.addQuantityBtn = k.button("addQuantityBtn", t, {TR, {-12, 166}, {44, 34}}, "+", nullptr, {}, step, 24);
    // The price of that quantity on a band the entry's tap goes through.
    auto& band = clear(k.panel("priceBand", t, {}, kButtonColor));
    // The top inset of 236 - 30 = 206 leaves a band 30 high at the foot of the card, and the zero
    // side insets let it follow the card when its cell is widened.
    WidgetKit::inset(band.gameObject(), 0, kEntryCell.y - 30, 0, 0);
    entry._price = k.label("_price", tf(band), {ML, {10, 0}, {110, 28}}, "0$", 18, TextAnchor::MiddleLeft);
    k.label("addToCartCaption", tf(band), {MR, {-10, 0}, {96, 28}}, "ADD TO CART", 14, TextAnchor::MiddleRight);
}

// The width of 312 is what the cart leaves for a line: 340, less 8 on each side of the scroll view
// and 6 of padding on each side of the grid. Name, times sign and quantity end at 208, and the
// price starts at 210.
void buildCartItem(GameObject& root) {
    WidgetKit k(root.engine());
    Transform* t = &root.transform();
    root.AddComponent<RectTransform>().sizeDelta = {312, kCartLineHeight};
    root.AddComponent<Image>().color = kCard;
    auto& line = root.AddComponent<CartItem>();
    line.cartItemName = k.label("cartItemName", t, {ML, {10, 0}, {140, 44}}, "", 18, TextAnchor::MiddleLeft, kInk);
    k.label("cartItemTimes", t, {ML, {152, 0}, {14, 44}}, "x", 16, TextAnchor::MiddleCenter, kGrey);
    line.cartItemQuantity = k.label("cartItemQuantity", t, {ML, {168, 0}, {40, 44}}, "1", 18, TextAnchor::MiddleLeft, kInk);
    line.cartItemPrice = k.label("cartItemPrice", t, {MR, {-10, 0}, {92, 44}}, "0$", 18, TextAnchor::MiddleRight, kInk);
}

// A scroll view filling parent, inset, whose content is a grid: the returned content.
RectTransform& scrollGrid(WidgetKit& k, const std::string& view, const std::string& content, Transform* parent,
                          float l, float t, float r, float b, Vector2 cell, Vector2 spacing, float padding, int columns) {
    auto& v = k.panel(view, parent, {}, kClear);  // clear, but it takes the drags on its empty part
    WidgetKit::inset(v.gameObject(), l, t, r, b);
    auto& c = *k.group(content, tf(v), {}).GetComponent<RectTransform>();
    // The content hangs from the top edge of the view and spans its width. Its own height starts
    // at 0, and fitHeight is left at its default, unlike in the rack and licence grids.
    c.anchorMin = {0, 0};
    c.anchorMax = {1, 0};
    c.pivot = {0, 0};
    c.anchoredPosition = {0, 0};
    c.sizeDelta = {0, 0};
    auto& grid = c.gameObject().AddComponent<GridLayoutGroup>();
    grid.cellSize = cell;
    grid.spacing = spacing;
    grid.padding = padding;
    grid.columns = columns;
    v.gameObject().AddComponent<ScrollRect>().content = &c;
    // Callers get the content, not the view; BuildMarket reaches the view as the content's parent,
    // so nothing may be put between the two.
    return c;
}

}  // namespace

void RegisterMarketTemplates(Engine& e) {
    e.RegisterTemplate(kProductItemTemplate, buildProductItem);
    e.RegisterTemplate(kCartItemTemplate, buildCartItem);
}

// The button lambdas capture ui and market by reference, so both must live as long as the buttons
// can be pressed. The local name market refers to the component on shopPanel, which stays there
// after this function returns.
void BuildMarket(Engine& e, UIManager& ui, Image& shopPanel) {
    WidgetKit k(e);
    Transform* shop = tf(shopPanel);
    const Object* u = &ui;
    auto& market = shopPanel.gameObject().AddComponent<MarketItemsScript>();
    const Object* m = &market;
    market.mainMarketPanel = obj(shopPanel);

    // The header: title, balance with its money-added pop-up, close.
    k.label("shopPanelTitle", shop, {TL, {20, 12}, {320, 48}}, "SUPPLY MARKET", 30, TextAnchor::MiddleLeft, kInk);
    // The right offset of 80 clears the close button, which takes 12 + 56 = 68 from the right
    // edge, and leaves a gap of 12.
    auto& cash = k.panel("cashPanel", shop, {TR, {-80, 12}, {310, 48}}, kDark);
    k.label("cashCaption", tf(cash), {ML, {12, 0}, {110, 40}}, "BALANCE", 18, TextAnchor::MiddleLeft);
    market.cashText = k.label("cashText", tf(cash), {MR, {-12, 0}, {176, 40}}, "0.00$", 24, TextAnchor::MiddleRight, kGold);
    k.button("HideShopPanel", shop, {TR, {-12, 12}, {56, 48}}, "X", u, [&ui] { ui.HideShopPanel(); },
             Color{0.75f, 0.15f, 0.15f, 1}, 26);
    // Placed between the header, which ends at 60, and the pages, which begin at 126, so the
    // pop-up covers neither.
    auto& added = clear(k.panel("addMoneyAnimObj", shop, {TR, {-80, 66}, {160, 44}}, Color{0.1f, 0.5f, 0.2f, 0.95f}));
    market.addMoneyAnimObj = obj(added);
    market.addMoneyTxt = k.label("addMoneyTxt", tf(added), {MC, {0, 0}, {150, 40}}, "0$", 24);

    // The tabs: products and racks (the shop), then licences; the open page's tab is framed
    // and its section underlined.
    GameObject& tabs = k.group("shopBtnsParent", shop, {TL, {kMargin, 66}, {590, 56}});
    market.shopBtnsParent = &tabs;
    // The frames are made before the tab buttons so that the buttons lie over them. A 172 x 42
    // button set 4 in from a 180 x 50 frame leaves a gold rim 4 wide.
    auto frame = [&](const char* name, float x, float w, float h, float y = 0) {
        return obj(clear(k.panel(name, tf(tabs), {TL, {x, y}, {w, h}}, kGold)));
    };
    market.productBtnHighlighter = frame("productBtnHighlighter", 0, 180, 50);
    market.furnitureBtnHighlighter = frame("furnitureBtnHighlighter", 190, 180, 50);
    market.licenceBtnHighlighter = frame("licenceBtnHighlighter", 410, 180, 50);
    // This underline runs beneath both shop tabs, 190 + 180 = 370 wide, and ends at 52 + 4 = 56,
    // the height of the tab group.
    market.mainShopBtnHighlighter = frame("mainShopBtnHighlighter", 0, 370, 4, 52);
    market.mainLicenceBtnHighlighter = frame("mainLicenceBtnHighlighter", 410, 180, 4, 52);
    const Color tab{0.2f, 0.3f, 0.55f, 1};
    k.button("OpenProductPanel", tf(tabs), {TL, {4, 4}, {172, 42}}, "PRODUCTS", m, [&market] { market.OpenProductPanel(); },
             tab, 20);
    k.button("OpenFurniturePanel", tf(tabs), {TL, {194, 4}, {172, 42}}, "RACKS", m,
             [&market] { market.OpenFurniturePanel(); }, tab, 20);
    k.button("OpenLicencePanel", tf(tabs), {TL, {414, 4}, {172, 42}}, "LICENCES", m,
             [&market] { market.OpenLicencePanel(); }, tab, 20);

    // The products page (the HUD's items page) and the cart beside it.
    // The cart is part of the page, so the HUD's page switch hides it with the entries.
    auto& items = k.panel("itemsPanel", shop, {}, kClear);
    WidgetKit::inset(items.gameObject(), kMargin, kBodyTop, kMargin, kBodyBottom);
    // Both objects refer to the same page, so hiding it through either one hides it for the other
    // as well.
    ui.itemsPanel = market.productsPanel = obj(items);
    RectTransform& entries = scrollGrid(k, "productScrollView", "productItemTransform", tf(items), 0, 0,
                                        kCartWidth + 12, 0, kEntryCell, {12, 12}, 12, 0);
    // The page colour goes on the scroll view because the items panel behind it is clear, which
    // leaves the 12 wide gap beside the cart unpainted.
    entries.transform().parent()->gameObject().GetComponent<Image>()->color = kPage;
    market.productItemTransform = obj(entries);
    market.productItemTemplate = e.FindTemplate(kProductItemTemplate);

    auto& cart = k.panel("cartPanel", tf(items), {}, kDark);
    // Anchored along the whole right edge: the height follows the page, since sizeDelta adds 0 to
    // it, while the width stays at kCartWidth.
    if (auto* rt = cart.gameObject().GetComponent<RectTransform>()) {
        rt->anchorMin = {1, 0};
        rt->anchorMax = {1, 1};
        rt->pivot = {1, 0};
        rt->anchoredPosition = {0, 0};
        rt->sizeDelta = {kCartWidth, 0};
    }
    market.cartPanel = obj(cart);
    k.label("cartTitle", tf(cart), {TC, {0, 8}, {300, 36}}, "CART", 24);
    // The bottom inset of 126 keeps the lines clear of the total and the BUY button. The button
    // reaches 12 + 52 = 64 up from the bottom and the total 70 + 44 = 114, which leaves 12
    // between.
    RectTransform& lines = scrollGrid(k, "cartScrollView", "cartItemTransform", tf(cart), 8, 50, 8, 126,
                                      {0, kCartLineHeight}, {0, 6}, 6, 1);
    market.cartItemTransform = obj(lines);
    market.cartItemTemplate = e.FindTemplate(kCartItemTemplate);
    k.label("cartTotalCaption", tf(cart), {BL, {16, -70}, {120, 44}}, "TOTAL", 22, TextAnchor::MiddleLeft);
    market.cartTotalPriceText =
        k.label("cartTotalPriceText", tf(cart), {BR, {-16, -70}, {190, 44}}, "0$", 26, TextAnchor::MiddleRight, kGold);
    k.button("BuyFromCart", tf(cart), {BC, {0, -12}, {308, 52}}, "BUY", m, [&market] { market.BuyFromCart(); }, kGreen, 24);

    // The rack page: a rewarded ad unlocks each rack; unlocked ones cannot be pressed again.
    auto& furniture = k.panel("furniturePanel", shop, {}, kPage);
    WidgetKit::inset(furniture.gameObject(), kMargin, kBodyTop, kMargin, kBodyBottom);
    ui.furniturePanel = market.furniturePanel = obj(furniture);
    k.label("furnitureTitle", tf(furniture), {TL, {16, 8}, {700, 36}}, "MORE RACKS: WATCH AN AD TO UNLOCK ONE", 22,
            TextAnchor::MiddleLeft, kInk);
    GameObject& racks = k.group("rackButtons", tf(furniture), {});
    WidgetKit::inset(racks, 12, 52, 12, 12);
    auto& rackGrid = racks.AddComponent<GridLayoutGroup>();
    rackGrid.cellSize = {260, 124};
    rackGrid.spacing = {12, 12};
    rackGrid.columns = 4;
    // This grid gets its size from the inset above and has no ScrollRect, so racks beyond what the
    // page can hold would have no way to be scrolled to.
    rackGrid.fitHeight = false;
    auto& lock = furniture.gameObject().AddComponent<DisableShopButtons>();
    // One button is made per title, and the index links everything: it is the number passed to
    // BuyRackNo and the button's position in lock.buttons. The lambda copies i, because the loop
    // variable is gone by the time of a press.
    for (int i = 0; i < int(std::size(kRackTitles)); ++i) {
        const std::string name = "BuyRackNo" + std::to_string(i);
        auto& b = k.button(name, tf(racks), {}, "", u, [&ui, i] { ui.BuyRackNo(i); }, Color{0.55f, 0.2f, 0.75f, 1});
        k.label(name + "Title", tf(b), {TC, {0, 16}, {240, 40}}, kRackTitles[i], 24);
        k.label(name + "Caption", tf(b), {BC, {0, -16}, {240, 32}}, "WATCH AN AD", 18, TextAnchor::MiddleCenter, kGold);
        lock.buttons.emplace_back(b);
    }

    // The licence page: each licence lists more of the catalogue; an owned one reads OWNED.
    auto& licences = k.panel("licencePanel", shop, {}, kPage);
    WidgetKit::inset(licences.gameObject(), kMargin, kBodyTop, kMargin, kBodyBottom);
    market.licencePanel = obj(licences);
    GameObject& cards = k.group("licenceButtons", tf(licences), {});
    WidgetKit::inset(cards, 12, 12, 12, 12);
    auto& cardGrid = cards.AddComponent<GridLayoutGroup>();
    cardGrid.cellSize = {360, 144};
    cardGrid.spacing = {12, 12};
    cardGrid.columns = 3;
    cardGrid.fitHeight = false;
    // The index is the licence number for the button, its glow and its price, so the three lists
    // filled at the end of the loop must stay in step. MarketItemsScript::kListedByLicence needs
    // an entry for each price.
    for (int i = 0; i < int(std::size(kLicencePrices)); ++i) {
        const std::string n = std::to_string(i);
        // The grid places this empty cell, so the glow and the card can overlap inside it. The
        // card is inset by 5 on each side, 350 x 134 in a 360 x 144 cell, which leaves the glow
        // showing as a rim.
        GameObject& cell = k.group("licenceCell" + n, tf(cards), {});
        auto& glow = clear(k.panel("licenceBtnHighlighetrs" + n, tf(cell), {}, kGold));
        WidgetKit::inset(glow.gameObject(), 0, 0, 0, 0);
        auto& card = k.button("BuyLicence" + n, tf(cell), {}, "", m, [&market, i] { market.BuyLicence(i); },
                              Color{0.85f, 0.9f, 1.f, 1});
        WidgetKit::inset(card.gameObject(), 5, 5, 5, 5);
        // The first label is the one that comes to read OWNED.
        k.label("licencePrice" + n, tf(card), {BC, {0, -10}, {300, 40}},
                kLicencePrices[i] == 0 ? std::string("FREE") : std::to_string(kLicencePrices[i]) + "$", 26,
                TextAnchor::MiddleCenter, kInk);
        k.label("licenceTitle" + n, tf(card), {TC, {0, 10}, {300, 40}}, "LICENCE " + n, 26, TextAnchor::MiddleCenter,
                kInk);
        k.label("licenceListed" + n, tf(card), {MC, {0, 0}, {300, 30}},
                "LISTS " + std::to_string(MarketItemsScript::kListedByLicence[i]) + " PRODUCTS", 18,
                TextAnchor::MiddleCenter, kGrey);
        market.buyLicenceBtns.emplace_back(card.gameObject());
        market.licenceBtnHighlighetrs.emplace_back(glow.gameObject());
        market.licencePrices.push_back(kLicencePrices[i]);
    }

    // The deliveries row along the bottom.
    auto& nextDelivery = k.panel("marketDeliveryWatingTimeObject", shop, {BL, {kMargin, -12}, {320, 44}}, kDark);
    ui.marketDeliveryWatingTimeObject = obj(nextDelivery);
    ui.marketDeliveryWatingTimeText =
        k.label("marketDeliveryWatingTimeText", tf(nextDelivery), {MC, {0, 0}, {310, 40}}, "", 20);
    auto& pendingBadge = k.panel("marketPendingDeliveryObject", shop, {BL, {346, -12}, {80, 44}},
                                 Color{0.85f, 0.2f, 0.2f, 1});
    ui.marketPendingDeliveryObject = obj(pendingBadge);
    ui.marketPendingDeliveryText =
        k.label("marketPendingDeliveryText", tf(pendingBadge), {MC, {0, 0}, {76, 40}}, "0", 22);
    ui.marketSpeedUpDeliveryBtn = obj(k.button("marketSpeedUpDeliveryBtn", shop, {BL, {440, -12}, {220, 44}},
                                               "SPEED UP (AD)", u, [&ui] { ui.Rewarded(0); },
                                               Color{0.55f, 0.2f, 0.75f, 1}));

    // The pop-up is hidden once its label is in place. The pages, tab frames and licence glows are
    // all left active, so BuildMarket itself does not choose which page is open.
    added.gameObject().SetActive(false);
}

}  // namespace content
