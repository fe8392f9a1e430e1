/*
 * Runs the market screen: each showing empties the cart and the product list, refills the list
 * from the catalogue up to the stored licence level and redraws the balance. Product entries call
 * AddToCartItems and then UpdateCartTotalPrice, which keep the lines and the running total
 * separately; BuyFromCart tests that total before BUYYY orders box by box through the HUD.
 * Licences and the balance live in stored preferences, so they are read again at each use and the
 * texts are redrawn after a purchase. Only the component held in instance sets the screen up.
 */
#include "hud/MarketItemsScript.h"

#include <iterator>

#include "core/GameManager.h"
#include "core/MoneyText.h"
#include "core/Pref.h"
#include "core/PrefKeys.h"
#include "core/ProductLIst.h"
#include "hud/BuyButton.h"
#include "hud/CartItem.h"
#include "hud/SoundSystem.h"
#include "hud/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/core/NumericCast.h"
#include "platform/core/Prefab.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace eng;

// An unset reference is skipped, so the page methods can switch their parts without testing each
// one.
void MarketItemsScript::Show(const Obj& o, bool on) {
    if (o) o->SetActive(on);
}

const ProductLIst* MarketItemsScript::Catalogue() {
    // The hub's list comes first; a hub without a list falls through to the HUD's. The result is
    // null when there is no HUD either, so callers test it before use.
    if (GameManager* gm = GameManager::instance.get(); gm && gm->productList) return gm->productList;
    if (UIManager* ui = UIManager::instance.get()) return ui->ProductLIst_;
    return nullptr;
}

void MarketItemsScript::Awake() {
    if (instance && instance.get() != this) {
        // The object is destroyed only at the frame's end, so a duplicate's OnEnable and Start may
        // still run; both compare instance again and leave the shared state alone.
        Destroy(&gameObject());
        return;
    }
    instance = this;
    // The result is dropped: a mismatch is logged and the screen still runs, so later code has to
    // test sizes and references itself.
    CheckLicenceTables();
}

void MarketItemsScript::OnEnable() {
    if (instance.get() != this) return;
    ClearCartItems();
    // UpdateProductList only appends, so without this a second showing would list each product
    // twice.
    ClearProductItems();
    CheckForUnlockedLicence();
    UpdateProductList();
    // Opened after the list is filled: the page is switched off and on again, and an entry beneath
    // it then gets an OnEnable with its product already set, which is where it works out its box
    // price.
    OpenProductPanel();
    UpdateCashText();
}

void MarketItemsScript::Start() {
    if (instance.get() != this) return;
    // A stored 1 leaves the hint, the laptop indicator and the notifications as they are.
    if (PlayerPrefs::GetInt(PrefKeys::PlayingFirst) == 1) return;
    // The first-play guidance led here: the laptop's hint has done its work.
    UIManager* ui = UIManager::instance.get();
    GameManager* gm = GameManager::instance.get();
    if (ui) Show(ui->openShopAtFirstNotification, false);
    if (gm) Show(gm->laptopIndicator, false);
    if (gm && gm->storeState == GameManager::StoreState::closed && ui) {
        // Cleared first, so that turning the notifications off cannot hide the panel shown next.
        ui->TurnOffAllNotifications();
        Show(ui->startDayPanel, true);
    }
}

// Pages ----------------------------------------------------------------------------------------

void MarketItemsScript::OpenProductPanel() {
    // Each page starts from everything off, shopBtnsParent included, so each one must switch that
    // parent back on with its own parts. This is the one page that also shows the cart.
    TurnOffAllHighlighters();
    TurnOffAllPanels();
    Show(shopBtnsParent, true);
    Show(mainShopBtnHighlighter, true);
    Show(productBtnHighlighter, true);
    Show(productsPanel, true);
    Show(cartPanel, true);
}

void MarketItemsScript::OpenFurniturePanel() {
    TurnOffAllHighlighters();
    TurnOffAllPanels();
    Show(shopBtnsParent, true);
    // The product and furniture pages share this highlighter; the licence page lights
    // mainLicenceBtnHighlighter instead.
    Show(mainShopBtnHighlighter, true);
    Show(furnitureBtnHighlighter, true);
    Show(furniturePanel, true);
}

void MarketItemsScript::OpenLicencePanel() {
    TurnOffAllHighlighters();
    TurnOffAllPanels();
    Show(shopBtnsParent, true);
    Show(mainLicenceBtnHighlighter, true);
    Show(licenceBtnHighlighter, true);
    Show(licencePanel, true);
}

void MarketItemsScript::TurnOffAllHighlighters() {
    // A highlighter added to the screen must be listed here too, or it stays lit when another page
    // opens. The loop runs over addresses, so no reference is copied.
    for (const Obj* o : {&mainShopBtnHighlighter, &mainLicenceBtnHighlighter, &productBtnHighlighter,
                         &furnitureBtnHighlighter, &licenceBtnHighlighter})
        Show(*o, false);
}

void MarketItemsScript::TurnOffAllPanels() {
    for (const Obj* o : {&productsPanel, &furniturePanel, &cartPanel, &licencePanel, &shopBtnsParent}) Show(*o, false);
}

void MarketItemsScript::CloseMarketPlace() { Show(mainMarketPanel, false); }

// The catalogue page ---------------------------------------------------------------------------

void MarketItemsScript::UpdateProductList() {
    // Read as stored: a level outside the table lists nothing.
    const int level = PlayerPrefs::GetInt(PrefKeys::LicenceLevel);
    if (level < 0 || level >= int(std::size(kListedByLicence))) return;
    const ProductLIst* list = Catalogue();
    if (!list || !productItemTemplate || !productItemTransform) return;
    // The smaller of the licence's allowance and the catalogue's size: level 1 allows 20, but a
    // catalogue of 15 products gives 15, which keeps the index below within range.
    const std::size_t n = std::min(std::size_t(kListedByLicence[level]), list->products.size());
    for (std::size_t i = 0; i < n; ++i) {
        const ItemList& item = list->products[i];
        GameObject& entry = Instantiate(*productItemTemplate, &productItemTransform->transform());
        // Title, icon and unit price are filled here once. Quantity and box price are left to the
        // entry's own OnEnable, which does nothing until product is set.
        if (auto* b = entry.GetComponent<BuyButton>()) {
            if (b->productTitle) b->productTitle->text = item.productShortName;
            b->productName = item.productShortName;
            b->product = item.productTemplate;
            if (b->icon) b->icon->sprite = item.productSprite;
            if (b->unitPriceText) b->unitPriceText->text = MoneyText(item.productOriginalPrice);
        }
        // Kept even when the entry has no BuyButton, so that ClearProductItems can still remove
        // it.
        productItemsList.emplace_back(entry);
    }
}

namespace {

// Gone from the screen at once, so the list's new entries take their places (and their
// indices) in the same frame; destroyed at the frame's end.
void discard(const Ref<GameObject>& o) {
    GameObject* go = o.get();
    // An empty reference is passed over, so a list may hold objects that are already gone.
    if (!go) return;
    go->SetActive(false);
    go->transform().SetParent(nullptr, false);
    Destroy(go);
}

}  // namespace

void MarketItemsScript::ClearProductItems() {
    // The objects have to be discarded before the clear below, which by itself would drop the
    // references and leave the entries on the page.
    for (const Obj& o : productItemsList) discard(o);
    productItemsList.clear();
}

// The cart -------------------------------------------------------------------------------------

void MarketItemsScript::AddToCartItems(std::string itemName, const Prefab* productTemplate, float itemOrgPrice,
                                       float itemPrice, int itemQuantity) {
    // itemOrgPrice is the price of one box and itemPrice that of the whole line: three boxes at 15
    // arrive as 15, 45 and 3. The line shows 45 but stores 15, because BUYYY pays per box.
    if (!cartItemTemplate || !cartItemTransform) return;
    GameObject& line = Instantiate(*cartItemTemplate, &cartItemTransform->transform());
    line.name = itemName;
    if (auto* c = line.GetComponent<CartItem>()) {
        if (c->cartItemName) c->cartItemName->text = itemName;
        c->productTemplate = productTemplate;
        if (c->cartItemPrice) c->cartItemPrice->text = FormatG7(itemPrice) + "$";
        c->itemPrice = itemOrgPrice;
        if (c->cartItemQuantity) c->cartItemQuantity->text = std::to_string(itemQuantity);
        c->itemQtny = itemQuantity;
    }
    cartItemsList.emplace_back(line);
}

void MarketItemsScript::UpdateCartTotalPrice(float itemPrice) {
    // A running sum, not worked out from the lines, so each added line needs one call with its
    // whole price: lines of 45 and 30 make 75.
    cartTotalPrice += itemPrice;
    if (cartTotalPriceText) cartTotalPriceText->text = FormatG7(cartTotalPrice) + "$";
}

void MarketItemsScript::ClearCartItems() {
    // The total must go back to 0 together with the lines; a leftover amount would be added to the
    // next cart and could make BuyFromCart refuse it.
    cartTotalPrice = 0;
    if (cartTotalPriceText) cartTotalPriceText->text = FormatG7(0) + "$";
    for (const Obj& o : cartItemsList) discard(o);
    cartItemsList.clear();
}

void MarketItemsScript::BuyFromCart() {
    // The balance must exceed the total: a cart of 75 is refused at a balance of exactly 75.
    // Written as a negated less-than, the test also refuses a total that is not a number.
    if (cartItemsList.empty() || !(cartTotalPrice < Pref::GetPrefsFloat(Pref::PREF_MONEY_COUNT))) return;
    BUYYY();
}

void MarketItemsScript::BUYYY() {
    UIManager* ui = UIManager::instance.get();
    GameManager* gm = GameManager::instance.get();
    // In float arithmetic a cart whose total passed can still leave a last box uncovered: a
    // refused box starts no delivery (and so is given no number), and is not counted here.
    float spent = 0;
    for (const Obj& o : cartItemsList) {
        const CartItem* line = o ? o->GetComponent<CartItem>() : nullptr;
        if (!line) continue;
        for (int unit = 0; unit < line->itemQtny; ++unit) {
            if (!ui) break;
            // The serial number tells whether the order went through: if it was 4 and is still 4
            // after BuyProduct, the box was refused; if it changed, the box is added to the sums.
            const int numbered = ui->srNo;
            ui->BuyProduct(line->itemPrice, line->productTemplate);
            // Goes on instead of stopping, so a cheaper box on a later line can still be bought
            // with what is left.
            if (ui->srNo == numbered) continue;
            spent += line->itemPrice;
            if (gm) gm->todaypurchases += line->itemPrice;
        }
    }
    // One sum for the whole cart: if two of three boxes at 15 were accepted, it is 30, not 45.
    if (gm) gm->ShowSubtractMoneyAnim(saturateCast<int>(spent));
    SoundSystem::PlayCue(&SoundSystem::CashTrayOpen);
    // Only after the loop, which still reads prices and templates from the lines. The balance text
    // follows the orders so that it shows what they left.
    ClearCartItems();
    UpdateCashText();
}

// Licences -------------------------------------------------------------------------------------

void MarketItemsScript::CheckForUnlockedLicence() {
    for (std::size_t i = 0; i < buyLicenceBtns.size(); ++i) {
        const int no = int(i);
        // A licence is owned when the value under its key equals its own number: licence 3 needs a
        // stored 3, and licence 0 counts as owned whenever its value reads 0. BuyLicence writes
        // the same pairing.
        if (PlayerPrefs::GetInt(PrefKeys::LicenceUnlockedKey(no)) != no) continue;
        // Done before the button is looked up, so an owned licence loses its highlighter even when
        // its button is missing.
        if (i < licenceBtnHighlighetrs.size()) Show(licenceBtnHighlighetrs[i], false);
        GameObject* btn = buyLicenceBtns[i].get();
        if (!btn) continue;
        if (auto* b = btn->GetComponent<Button>()) b->interactable = false;
        // The label is found by position: another child placed in front of it would leave the old
        // text standing.
        if (Transform* first = btn->transform().GetChild(0))
            if (auto* t = first->gameObject().GetComponent<Text>()) t->text = "OWNED";
        if (auto* img = btn->GetComponent<Image>()) img->color = Color{1, 1, 1, 1};
    }
}

void MarketItemsScript::BuyLicence(int no) {
    // Tested before the price is looked up; a number outside the table is logged and changes
    // nothing.
    if (no < 0 || no >= int(licencePrices.size())) {
        Log::Error("BuyLicence: no licence number " + std::to_string(no));
        return;
    }
    const int price = licencePrices[std::size_t(no)];
    // A balance equal to the price is enough here, unlike in the cart: a licence at 100 can be
    // bought with exactly 100.
    if (Pref::GetPrefsFloat(Pref::PREF_MONEY_COUNT) < float(price)) return;
    // Two records with different readers: this key marks the licence as owned for
    // CheckForUnlockedLicence, while LicenceLevel decides how many products are listed, 20 at
    // level 1 and 30 at level 2.
    PlayerPrefs::SetInt(PrefKeys::LicenceUnlockedKey(no), no);
    PlayerPrefs::SetInt(PrefKeys::LicenceLevel, no);
    Pref::DecreaseFloatPref(Pref::PREF_MONEY_COUNT, float(price));
    if (GameManager* gm = GameManager::instance.get()) gm->ShowSubtractMoneyAnim(price);
    SoundSystem::PlayCue(&SoundSystem::CashTrayOpen);
    // These redraws read the stored values, so they must come after the writes above.
    CheckForUnlockedLicence();
    ClearProductItems();
    UpdateProductList();
    UpdateCashText();
}

bool MarketItemsScript::CheckLicenceTables() const {
    bool ok = true;
    auto fail = [&](const std::string& why) {
        Log::Error("Market licences: " + why);
        ok = false;
    };
    // The price list sets the expected count for the other two. A failure does not end the checks,
    // so one run logs every mismatch it finds.
    const std::size_t n = licencePrices.size();
    if (buyLicenceBtns.size() != n)
        fail(std::to_string(buyLicenceBtns.size()) + " licence buttons for " + std::to_string(n) + " prices");
    if (licenceBtnHighlighetrs.size() != n)
        fail(std::to_string(licenceBtnHighlighetrs.size()) + " highlighters for " + std::to_string(n) + " prices");
    for (std::size_t i = 0; i < buyLicenceBtns.size(); ++i) {
        const GameObject* b = buyLicenceBtns[i].get();
        // The order matters: the button is tested before it is used, and its first child before
        // that child's text is looked for.
        if (!b || !b->GetComponent<Button>() || !b->GetComponent<Image>() || !b->transform().GetChild(0) ||
            !b->transform().GetChild(0)->gameObject().GetComponent<Text>())
            fail("licence button " + std::to_string(i) + " lacks its button, image or first label");
    }
    for (std::size_t i = 0; i < licenceBtnHighlighetrs.size(); ++i)
        if (!licenceBtnHighlighetrs[i]) fail("licence " + std::to_string(i) + " has no highlighter");
    return ok;
}

// Balance --------------------------------------------------------------------------------------

void MarketItemsScript::UpdateCashText() {
    // Nothing here watches the balance, so code that changes it has to call this for the text to
    // follow.
    if (cashText) cashText->text = MoneyText(Pref::GetPrefsFloat(Pref::PREF_MONEY_COUNT));
}

void MarketItemsScript::ShowMarketAddMoneyAnim(int text) {
    Show(addMoneyAnimObj, true);
    if (addMoneyTxt) addMoneyTxt->text = std::to_string(text) + "$";
    // The target is named by a string, so renaming HideAddMoney means changing this text as well.
    Invoke("HideAddMoney", 1);
}

void MarketItemsScript::HideAddMoney() { Show(addMoneyAnimObj, false); }

// Renaming a member changes the pointer but not the string beside it, which callers by name depend
// on. Show and Catalogue have no entry.
void MarketItemsScript::Reflect(MethodTable& m) {
    m.add("OpenProductPanel", &MarketItemsScript::OpenProductPanel);
    m.add("OpenFurniturePanel", &MarketItemsScript::OpenFurniturePanel);
    m.add("OpenLicencePanel", &MarketItemsScript::OpenLicencePanel);
    m.add("TurnOffAllHighlighters", &MarketItemsScript::TurnOffAllHighlighters);
    m.add("TurnOffAllPanels", &MarketItemsScript::TurnOffAllPanels);
    m.add("CloseMarketPlace", &MarketItemsScript::CloseMarketPlace);
    m.add("UpdateProductList", &MarketItemsScript::UpdateProductList);
    m.add("ClearProductItems", &MarketItemsScript::ClearProductItems);
    m.add("AddToCartItems", &MarketItemsScript::AddToCartItems);
    m.add("UpdateCartTotalPrice", &MarketItemsScript::UpdateCartTotalPrice);
    m.add("GetTotalCartPrice", &MarketItemsScript::GetTotalCartPrice);
    m.add("ClearCartItems", &MarketItemsScript::ClearCartItems);
    m.add("BuyFromCart", &MarketItemsScript::BuyFromCart);
    m.add("BUYYY", &MarketItemsScript::BUYYY);
    m.add("CheckForUnlockedLicence", &MarketItemsScript::CheckForUnlockedLicence);
    m.add("BuyLicence", &MarketItemsScript::BuyLicence);
    m.add("UpdateCashText", &MarketItemsScript::UpdateCashText);
    m.add("ShowMarketAddMoneyAnim", &MarketItemsScript::ShowMarketAddMoneyAnim);
    m.add("HideAddMoney", &MarketItemsScript::HideAddMoney);
    m.add("CheckLicenceTables", &MarketItemsScript::CheckLicenceTables);

    // Fields for `get`, in the game's order.
    m.field("shopBtnsParent", &MarketItemsScript::shopBtnsParent);
    m.field("productsPanel", &MarketItemsScript::productsPanel);
    m.field("furniturePanel", &MarketItemsScript::furniturePanel);
    m.field("licencePanel", &MarketItemsScript::licencePanel);
    m.field("cartPanel", &MarketItemsScript::cartPanel);
    m.field("mainMarketPanel", &MarketItemsScript::mainMarketPanel);
    m.field("mainShopBtnHighlighter", &MarketItemsScript::mainShopBtnHighlighter);
    m.field("mainLicenceBtnHighlighter", &MarketItemsScript::mainLicenceBtnHighlighter);
    m.field("productBtnHighlighter", &MarketItemsScript::productBtnHighlighter);
    m.field("furnitureBtnHighlighter", &MarketItemsScript::furnitureBtnHighlighter);
    m.field("licenceBtnHighlighter", &MarketItemsScript::licenceBtnHighlighter);
    m.field("productItemTemplate", &MarketItemsScript::productItemTemplate);
    m.field("productItemTransform", &MarketItemsScript::productItemTransform);
    m.field("productItemsList", &MarketItemsScript::productItemsList);
    m.field("cartItemTemplate", &MarketItemsScript::cartItemTemplate);
    m.field("cartItemsList", &MarketItemsScript::cartItemsList);
    m.field("cartItemTransform", &MarketItemsScript::cartItemTransform);
    m.field("cartTotalPriceText", &MarketItemsScript::cartTotalPriceText);
    m.field("cartTotalPrice", &MarketItemsScript::cartTotalPrice);
    m.field("buyLicenceBtns", &MarketItemsScript::buyLicenceBtns);
    m.field("licenceBtnHighlighetrs", &MarketItemsScript::licenceBtnHighlighetrs);
    m.field("licencePrices", &MarketItemsScript::licencePrices);
    m.field("cashText", &MarketItemsScript::cashText);
    m.field("addMoneyAnimObj", &MarketItemsScript::addMoneyAnimObj);
    m.field("addMoneyTxt", &MarketItemsScript::addMoneyTxt);
}
