/*
 * Drives the store's on-screen interface and the rules behind its buttons: payment keypad, price
 * setting, shop pages, notices, paid deliveries and experience. Most calls end in two
 * null-tolerant helpers, Show for objects and UpdateTextValue for labels, so an unassigned
 * reference is skipped. Money, level, experience and per-product pending counts live in the saved
 * preferences, while the fields here hold the working copy that is drawn. An order goes through
 * queueDelivery into the delivery routine, which charges, waits and hands the box to GameManager;
 * SpeedUp takes the same closing steps early. A product name has to be set before the price panel
 * opens, because the panel loads and saves by that name.
 */
#include "hud/UIManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "ads/AdmobAdsContrtoller_Script.h"
#include "ads/ApplovinInitializer.h"
#include "core/MoneyText.h"
#include "core/Pref.h"
#include "core/PrefKeys.h"
#include "core/ProductLIst.h"
#include "hud/MarketItemsScript.h"
#include "hud/SoundSystem.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Button.h"
#include "platform/core/Engine.h"
#include "platform/core/NumericCast.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/core/TextFormat.h"
#include "core/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/time/Routine.h"
#include "world/InteractableObjects.h"
#include "world/PlayerInteract.h"

using namespace eng;


// The latest UIManager to wake becomes the shared instance and replaces an earlier one.
void UIManager::Awake() { instance = this; }

// The balance label is left out because Update fills it. The last call matters beyond drawing: it
// loads shopLevelNo, which SetExperienceAnim multiplies by when it works out an award.
void UIManager::Start() {
    HideButtonInterract();
    HideButtonLeaveDesk();
    HideButtonThrow();
    UpdateTextValue(textReceivedMoeny, 0.f);
    UpdateTextValue(textTotalMoeny, 0.f);
    UpdateTextValue(textChangeMoeny, 0.f);
    UpdateTextValue(textGiveMoeny, 0.f);
    SetShopLevelAndExperience();
}

void UIManager::Update() {
    // Read from the store's memory every frame, so any change of the balance shows at once.
    const float balance = Pref::GetPrefsFloat(Pref::PREF_MONEY_COUNT);
    if (!canvasTextMoney) return;
    // The label is redrawn when the balance or the label's own text has changed. The floats are
    // compared by their bytes, so a NaN balance matches itself instead of forcing a redraw every
    // frame. balanceShown_ makes the first draw happen whatever shownBalance_ holds.
    if (balanceShown_ && std::memcmp(&balance, &shownBalance_, sizeof balance) == 0 &&
        canvasTextMoney->text == shownBalanceText_)
        return;
    UpdateTextValue(canvasTextMoney, balance);
    balanceShown_ = true;
    shownBalance_ = balance;
    // Read back from the label rather than formatted again, so text written by
    // SetTextValueMoneyCanvas differs from this copy and is replaced by the real balance at the
    // next Update.
    shownBalanceText_ = canvasTextMoney->text;
}

// The null test here is what lets callers pass optional scene objects without checking them first.
void UIManager::Show(const Obj& o, bool on) {
    if (o) o->SetActive(on);
}

// A missing label reads as empty text, which ParseKeypadText turns into 0.
std::string UIManager::TextOf(const Label& l) const { return l ? l->text : std::string(); }

// Values ---------------------------------------------------------------------------------------

void UIManager::UpdateTextValue(const Label& label, float value) {
    if (label) label->text = MoneyText(value);
}
// Whole amounts get fixed cents: 5 becomes "5.00$". The argument's type picks the overload, so a
// literal 0 lands here while 0.f goes through MoneyText.
void UIManager::UpdateTextValue(const Label& label, int value) {
    if (label) label->text = std::to_string(value) + ".00$";
}
void UIManager::UpdateTextValue(const Label& label, const std::string& value) {
    if (label) label->text = value;
}
void UIManager::SetTextValueMoneyCanvas(float v) { UpdateTextValue(canvasTextMoney, v); }
void UIManager::SetTextValueRecieved(float v) { UpdateTextValue(textReceivedMoeny, v); }
void UIManager::SetTextValueTotal(float v) { UpdateTextValue(textTotalMoeny, v); }
void UIManager::SetTextValueTotalCard(float v) { UpdateTextValue(textTotalCashierCard, v); }
void UIManager::SetTextValueChange(float v) { UpdateTextValue(textChangeMoeny, v); }
void UIManager::SetTextValueGive(float v) { UpdateTextValue(textGiveMoeny, v); }
void UIManager::SetTextValueClockCanvas(std::string text) { UpdateTextValue(clock, text); }

// Exact change counts as enough: with 3.50 due, giving 3.50 turns the text green and 3.25 turns it
// red.
void UIManager::GiveColor(float change, float give) {
    if (textGiveMoeny) textGiveMoeny->color = give >= change ? Color{0, 1, 0, 1} : Color{1, 0, 0, 1};
}

// Interaction buttons --------------------------------------------------------------------------

void UIManager::ShowButtonInterract() { Show(_interractButton, true); }
void UIManager::HideButtonInterract() { Show(_interractButton, false); }
void UIManager::ShowButtonThrow() { Show(_throwButton, true); }
// Also clears both box buttons, which ShowButtonThrow does not bring back; ShowBoxOpenButton or
// ShowBoxCloseButton has to be called again for the next box.
void UIManager::HideButtonThrow() {
    Show(_throwButton, false);
    Show(_openBoxButton, false);
    Show(_closeBoxButton, false);
}
// This method and ShowBoxCloseButton each hide the other's button, so one of the two shows at a
// time.
void UIManager::ShowBoxOpenButton() {
    Show(_openBoxButton, true);
    Show(_closeBoxButton, false);
}
void UIManager::ShowBoxCloseButton() {
    Show(_openBoxButton, false);
    Show(_closeBoxButton, true);
}
void UIManager::ShowButtonLeaveDesk() { Show(_leaveButton, true); }
void UIManager::HideButtonLeaveDesk() { Show(_leaveButton, false); }

// Each call adds to what the buttons already carry and does not clear an earlier box. Call
// RemoveListeners before switching boxes, or one press can reach both.
void UIManager::AddListeners(InteractableObjects& obj) {
    // Bound to the box: a box destroyed while listed is simply not called.
    Ref<InteractableObjects> box(obj);
    if (_openBoxButton)
        if (auto* b = _openBoxButton->GetComponent<Button>()) b->onClick.AddListener([box] { box->OpenBox(); }, &obj);
    if (_closeBoxButton)
        if (auto* b = _closeBoxButton->GetComponent<Button>()) b->onClick.AddListener([box] { box->CloseBox(); }, &obj);
}

// Takes no box argument because it clears the whole listener list of both buttons. The loop goes
// over pointers so the object handles are not copied.
void UIManager::RemoveListeners() {
    for (const Obj* o : {&_openBoxButton, &_closeBoxButton})
        if (*o)
            if (auto* b = (*o)->GetComponent<Button>()) b->onClick.RemoveAllListeners();
}

// Player control -------------------------------------------------------------------------------

void UIManager::DisableController() {
    // Joystick and camera look are switched as a pair and the calls are not counted: a single
    // EnableController undoes any number of disables.
    Show(_joyStick, false);
    if (cameraLook) cameraLook->setEnabled(false);
}
void UIManager::EnableController() {
    Show(_joyStick, true);
    if (cameraLook) cameraLook->setEnabled(true);
}

// Payment panels and keypad --------------------------------------------------------------------

void UIManager::ShowChnagePanel() {
    // The leave button is hidden for as long as the panel is open, and HideChnagePanel brings it
    // back. The card panel follows the same pairing, so each Show needs its matching Hide or the
    // player is left without the button.
    Show(_cashierChange, true);
    HideButtonLeaveDesk();
    SoundSystem::PlayCue(&SoundSystem::CashTrayOpen);
}
void UIManager::HideChnagePanel() {
    Show(_cashierChange, false);
    ShowButtonLeaveDesk();
}
void UIManager::ShowCardPanel() {
    Show(_cashierCard, true);
    HideButtonLeaveDesk();
    SoundSystem::PlayCue(&SoundSystem::CashTrayOpen);
}
void UIManager::HideCardPanel() {
    Show(_cashierCard, false);
    ShowButtonLeaveDesk();
}
// cashierCard and cashierCash are a separate pair from _cashierCard and _cashierChange, which the
// panel methods above switch. Choosing the method does not open a panel.
void UIManager::SetMethodPayementCard() {
    Show(cashierCard, true);
    Show(cashierCash, false);
}
void UIManager::SetMethodPayementCash() {
    Show(cashierCash, true);
    Show(cashierCard, false);
}

// Keys are appended unchecked, so the text can pass through forms such as "1." or even "1.2.3".
// Validation waits until ParseKeypadText reads the whole entry.
void UIManager::AddNumber(std::string num) {
    if (textCardTotal) textCardTotal->text += num;
    SoundSystem::PlayCue(&SoundSystem::PosButtonTap);
}

// pop_back on an empty string is undefined behaviour, hence the test. The key sound plays even
// when there is nothing to delete.
void UIManager::DeleteLastDigit() {
    if (textCardTotal && !textCardTotal->text.empty()) textCardTotal->text.pop_back();
    SoundSystem::PlayCue(&SoundSystem::PosButtonTap);
}

void UIManager::ResetCardTotal() {
    if (textCardTotal) textCardTotal->text.clear();
    SoundSystem::PlayCue(&SoundSystem::PosButtonTap);
}

// GetCardTotal is what was typed on the keypad; GetCashierTotal is the amount label filled by
// SetTextValueTotalCard. Both are display text, so compare amounts through GetCardTotalFloat
// rather than by string.
std::string UIManager::GetCardTotal() const { return TextOf(textCardTotal); }
std::string UIManager::GetCashierTotal() const { return TextOf(textTotalCashierCard); }

// Returns 0 for anything it refuses, so a caller cannot tell a bad entry from a typed zero.
// "12.50" has one point and four digits and gives 12.5, while "-5" stops at the minus sign and
// gives 0.
float UIManager::ParseKeypadText(const std::string& text) {
    // Whole text, no locale: digits with at most one point and at least one digit.
    int points = 0, digits = 0;
    for (char c : text) {
        if (c == '.') {
            ++points;
        } else if (c >= '0' && c <= '9') {
            ++digits;
        } else {
            return 0;
        }
    }
    // "1.2.3" fails on its two points; "." and the empty text fail for want of a digit.
    if (points > 1 || digits == 0) return 0;
    float v = 0;
    if (!parseFloatStrict(text, v)) return 0;  // also refuses values outside float range
    return v;
}

// Rounded to cents so the typed amount can be compared with a price without stray float digits.
float UIManager::GetCardTotalFloat() const {
    return ProductLIst::RoundToTwoDecimalPlaces(ParseKeypadText(TextOf(textCardTotal)));
}

float UIManager::GetLastEnterCardText() const { return GetCardTotalFloat(); }

// Shop panel -----------------------------------------------------------------------------------

void UIManager::ShowShopPanel() {
    // Only this way of opening the shop starts the ad step; ShowMarketFurniturePanel shows the
    // same panel without it. Opening here also returns to the items page, whichever page was open
    // last.
    if (ApplovinInitializer* ads = ApplovinInitializer::instance.get()) ads->ShowAdIsLoading();
    Show(shopPanel, true);
    OpenItemsPanel();
}
void UIManager::HideShopPanel() { Show(shopPanel, false); }
void UIManager::OpenItemsPanel() {
    Show(furniturePanel, false);
    Show(itemsPanel, true);
}
void UIManager::OpenFurniturePanel() {
    Show(itemsPanel, false);
    Show(furniturePanel, true);
}
// The generic page switch is the fallback for a shop panel that carries no MarketItemsScript.
void UIManager::ShowMarketFurniturePanel() {
    Show(shopPanel, true);
    // The market's own page opener, which also marks its tab.
    MarketItemsScript* market = shopPanel ? shopPanel->GetComponent<MarketItemsScript>() : nullptr;
    if (market) {
        market->OpenFurniturePanel();
    } else {
        OpenFurniturePanel();
    }
}

// Price panel ----------------------------------------------------------------------------------

void UIManager::ShowPetPriceButton() { Show(priceButton, true); }

// Clearing the name also disarms UpdatePricePanelValue, which saves nothing while the name is
// empty.
void UIManager::HidePetPriceButton() {
    Show(priceButton, false);
    productName.clear();
}

// Call SetProductName first: each lookup below goes by productName. Without a product list the
// prices count as 0 and the icon is cleared.
void UIManager::ShowPricePanel() {
    // The price is read before the slider moves, and the slider moves silently: opening the
    // panel for one product never saves what the slider held for another.
    const ProductLIst* list = ProductLIst_;
    const float market = list ? list->GetProductMarketPrice(productName) : 0.f;
    const float picked = list ? list->GetProductPickedPrice(productName) : 0.f;
    if (sliderPrice) {
        // The slider reaches a quarter above the market price: a market price of 4.00 gives a
        // range of 0 to 5.00. The range is set before the value so that the saved price is placed
        // on this product's scale, not the previous one's.
        sliderPrice->SetRangeWithoutNotify(0, market * 1.25f);
        sliderPrice->SetValueWithoutNotify(picked);
    }
    Show(pricePanel, true);
    if (icon) icon->sprite = list ? list->GetProductSprite(productName) : nullptr;
    DisableController();
    // The labels show the saved price, also one beyond the slider's end.
    if (!productName.empty()) drawPriceLabels(picked, picked);
}

// Every slider move is saved at once, so closing the panel without confirming does not restore the
// old price. The early return keeps a slider event that comes after closing from saving under an
// empty name.
void UIManager::UpdatePricePanelValue() {
    if (productName.empty() || !ProductLIst_) return;
    const float value = sliderPrice ? sliderPrice->value() : 0.f;
    ProductLIst_->SaveProProductPickedPrice(productName, value);
    // The price is read back after saving, so the profit label reflects what the list really
    // holds.
    drawPriceLabels(value, ProductLIst_->GetProductPickedPrice(productName));
}

// The price label follows the slider, while profit is taken from the stored price. With a stored
// price of 5 and a cost of 3.2 the profit is 1.8; a stored price of 3 gives -0.2, shown as a loss
// and not cut off at 0.
void UIManager::drawPriceLabels(float sliderValue, float stored) {
    const ProductLIst* list = ProductLIst_;
    const float cost = list ? list->GetProductOriginalPrice(productName) : 0.f;
    UpdateTextValue(textPrice, FormatF2(sliderValue));
    UpdateTextValue(textCost, FormatF2(cost));
    UpdateTextValue(textProfit, FormatF2(stored - cost));
    UpdateTextValue(textMarketPrice, FormatF2(list ? list->GetProductMarketPrice(productName) : 0.f));
}

// The price itself was saved while the slider moved; confirming closes the panel and announces the
// change. HidePricePanel has already emptied productName by the time the event is raised, so
// listeners cannot learn from it which product changed.
void UIManager::ConfermEnterPrice() {
    HidePricePanel();
    if (GameManager* gm = GameManager::instance.get()) gm->UpdatePrice.raise();
}

// Undoes the DisableController of ShowPricePanel, except at the checkout desk. If there is no
// GameManager, player or PlayerInteract, the player counts as not seated and gets the controls
// back.
void UIManager::HidePricePanel() {
    // Seated at the desk, the seat keeps the controls off.
    GameManager* gm = GameManager::instance.get();
    const PlayerInteract* seat = gm && gm->player ? gm->player->GetComponent<PlayerInteract>() : nullptr;
    if (!seat || !seat->isOnCheckOutTable) EnableController();
    productName.clear();
    Show(pricePanel, false);
}

void UIManager::SetProductName(std::string name) { productName = std::move(name); }
void UIManager::SetTextValueProductCost(std::string value) { UpdateTextValue(textCost, value); }
void UIManager::SetTextValueProductProfit(std::string value) { UpdateTextValue(textProfit, value); }
void UIManager::SetTextValueProductMarketPrice(std::string value) { UpdateTextValue(textMarketPrice, value); }
void UIManager::SetTextValueProductPrice(std::string value) { UpdateTextValue(textPrice, value); }

// Rewarded ads and racks -----------------------------------------------------------------------

// Without the second network's controller (a store played on its own) no ad is asked for.
void UIManager::Rewarded(int no) {
    if (ApplovinInitializer* ads = ApplovinInitializer::instance.get()) ads->ShowRewardedAd(no);
}

// Rack numbers start at 0 and reward numbers are one higher, so rack 0 asks for reward 1. Adding 1
// to the largest int would overflow, which is undefined behaviour. Nothing is unlocked here;
// RackPurchaseCallback does that.
void UIManager::BuyRackNo(int no) {
    if (no == std::numeric_limits<int>::max()) return;  // no reward number follows it
    Rewarded(no + 1);
}

// Takes the zero-based index into shelfs_new, not the shifted reward number that BuyRackNo sends.
void UIManager::RackPurchaseCallback(int no) {
    GameManager* gm = GameManager::instance.get();
    // A number without a rack (UnlockShelf refuses it) writes nothing and earns nothing.
    if (!gm || no < 0 || no >= int(gm->shelfs_new.size()) || !gm->shelfs_new[std::size_t(no)]) {
        Log::Error("RackPurchaseCallback: no rack number " + std::to_string(no));
        return;
    }
    // Saved only after the index has passed the checks, so no unlock key is stored for a rack that
    // does not exist. The award follows last: at shop level 2 it is 2 * 2.5 * 1.5 = 7.5
    // experience.
    PlayerPrefs::SetInt(PrefKeys::ShelfUnlockedKey(no), 1);
    gm->UnlockShelf(no);
    HideShopPanel();
    SetExperienceAnim(1.5f);
}

// Uses a different ad controller from Rewarded, and does nothing when that controller is absent.
void UIManager::ShowRewardedInterAd(int no) {
    if (AdmobAdsContrtoller_Script* admob = AdmobAdsContrtoller_Script::instance.get())
        admob->ShowRewardedInterstitialAd(no);
}

// Notifications --------------------------------------------------------------------------------

void UIManager::ShowWrongShelfNotification(std::string text) {
    // No timer is set, so this notice stays until HideWrongShelfNotification is called, unlike the
    // unlock notice below.
    Show(wrongShelfNotiObject, true);
    UpdateTextValue(wrongShelfNotiText, text);
}
void UIManager::HideWrongShelfNotification() { Show(wrongShelfNotiObject, false); }
void UIManager::ShowWhatUnlockedNotification(std::string text) {
    UpdateTextValue(rewardedNotiText, text);
    Show(rewardedNotiObject, true);
    // The method is called by name after 3 seconds. The compiler does not check the string, so
    // renaming the method means changing this text and its entry in Reflect too.
    Invoke("HideNotificationUnlocked", 3);
}
void UIManager::HideNotificationUnlocked() { Show(rewardedNotiObject, false); }
void UIManager::ShowAdBreak() { StartCoroutine(AdBreakTimer()); }

// Runs as a coroutine, so play goes on between the steps. Each text stays for one second, and the
// ad step begins about 3 seconds after the start.
Routine UIManager::AdBreakTimer() {
    Show(adBreak, true);
    UpdateTextValue(adBreakText, std::string("AD BREAK IN 3"));
    co_await WaitForSeconds{1};
    UpdateTextValue(adBreakText, std::string("AD BREAK IN 2"));
    co_await WaitForSeconds{1};
    UpdateTextValue(adBreakText, std::string("AD BREAK IN 1"));
    co_await WaitForSeconds{1};
    Show(adBreak, false);
    // The loading overlay, then the interstitial decision; without the network the break ends here.
    if (ApplovinInitializer* ads = ApplovinInitializer::instance.get()) ads->ShowAdIsLoading();
}
void UIManager::ShowAdNotAvailable() {
    Show(adNotAvailable, true);
    Invoke("HideAdNotAvailable", 3);
}
void UIManager::HideAdNotAvailable() { Show(adNotAvailable, false); }
// Covers the five day and stock notices listed here. The wrong-shelf, unlock and ad notices are
// left alone and have their own hide methods.
void UIManager::TurnOffAllNotifications() {
    Show(openShopAtFirstNotification, false);
    Show(startDayPanel, false);
    Show(dayEndPanel, false);
    Show(purchaseRemainderNotiObject, false);
    Show(outOfStockRemainder, false);
}

// Deliveries -----------------------------------------------------------------------------------

namespace {
// Looked up afresh at each use because the delivery routine sleeps between steps, and the manager
// may be gone when it wakes.
GameManager* hub() { return GameManager::instance.get(); }

// Keeps a saved count of undelivered units per product, keyed by the product's name, so two
// prefabs with the same name would share one count.
void AddToPending(const Prefab* product, int delta) {
    const std::string key = PrefKeys::PendingKey(product->name);
    // The sum is made in long long so it cannot overflow, then limited to 0 through the largest
    // int: a stored 0 lowered by 1 stays 0.
    const long long next = (long long)PlayerPrefs::GetInt(key) + delta;
    PlayerPrefs::SetInt(key, int(std::clamp(next, 0LL, (long long)std::numeric_limits<int>::max())));
}
}  // namespace

// A new order: it is charged and added to the saved pending count.
void UIManager::BuyProduct(float productPrice, const Prefab* product) {
    queueDelivery(productPrice, product, true,
                  "BuyProduct: no product or no store to deliver to; nothing bought");
}

// Puts back an order that was paid for earlier, so neither the balance nor the saved pending count
// changes.
void UIManager::BuyProductModified(float productPrice, const Prefab* product) {
    queueDelivery(productPrice, product, false,
                  "BuyProductModified: no product or no store to deliver to; nothing restored");
}

void UIManager::queueDelivery(float productPrice, const Prefab* product, bool paid,
                              std::string_view refused) {
    // Checked before the routine starts, because it reads the product's name for the saved count
    // as soon as an order is accepted.
    if (!product || !hub()) {
        Log::Error(refused);
        return;
    }
    // The routine runs up to its first wait inside this call, so charging and counting are
    // finished on return. A handle that is no longer running therefore means the order was
    // refused.
    RoutineHandle cor = StartCoroutine(delivery(productPrice, product, paid));
    // Refused at its first step: no record, no badge, no number.
    if (!cor.running()) return;
    // The record keeps the handle, so SpeedUp can have this unit's routine stopped later.
    hub()->AddProductToWaiting(product, productPrice, srNo, cor);
    ShowProductDeliveryPanel();
    // Raised last, since both the routine and the record must see the same number. A refused order
    // returns earlier and uses none up.
    srNo += 1;
}

// Returns the bare routine: the waiting record, the delivery panel and the next order number
// belong to queueDelivery and do not come with it. The same holds for BuyModified.
Routine UIManager::BuyBuyBuy(float productPrice, const Prefab* product) {
    return delivery(productPrice, product, true);
}

Routine UIManager::BuyModified(float productPrice, const Prefab* product) {
    return delivery(productPrice, product, false);
}

// The product is held by plain pointer across both waits, so the prefab must outlive the routine.
Routine UIManager::delivery(float productPrice, const Prefab* product, bool paid) {
    // Copied before the first wait, because srNo moves on as soon as queueDelivery finishes.
    const int no = srNo;  // the number queueDelivery stamps on this unit's record
    // The balance must be strictly above the price: 10.00 does not buy a product costing 10.00.
    // Written as a negated comparison so that a NaN price is refused as well. Restored orders skip
    // the test.
    if (paid && !(productPrice < Pref::GetPrefsFloat(Pref::PREF_MONEY_COUNT))) co_return;
    totalPendingDeliveries += 1;
    // The place in line is fixed when the order is made; later arrivals or speed-ups do not
    // shorten this unit's wait.
    const int n = totalPendingDeliveries;
    // A restored delivery is in the stored count already.
    if (paid) AddToPending(product, 1);
    ShowPendingDeliveriesText();
    if (paid) {
        Pref::DecreaseFloatPref(Pref::PREF_MONEY_COUNT, productPrice);
        Pref::IncreaseFloatPref(Pref::PREF_DAY_PURCHASES, productPrice);
    }
    // Waits one delivery time for each unit ahead, then one more below for its own trip. With a
    // delivery time of 10 seconds, the third order waits 20, starts its countdown, and arrives
    // after 30.
    co_await WaitForSeconds{hub() ? hub()->WaitingDeliveryTime() * float(n - 1) : 0.f};
    // Leaving here keeps the saved pending count as it is, so the undelivered unit still counts as
    // owed.
    if (!hub()) co_return;
    hub()->GenerateBuyingProductQuiry(product);
    co_await WaitForSeconds{hub()->WaitingDeliveryTime()};
    FinishDelivery(product, productPrice, no);
}

// The session count and the saved count must fall together, once for each unit delivered.
// FinishDelivery and SpeedUp both come through here.
void UIManager::LowerPendingCounts(const Prefab* product) {
    totalPendingDeliveries = std::max(0, totalPendingDeliveries - 1);
    AddToPending(product, -1);
}

// The pending count is lowered before the badge is drawn, or the badge would still include the
// unit that has just arrived.
void UIManager::FinishDelivery(const Prefab* product, float productPrice, int no) {
    GameManager* gm = hub();
    if (!gm) return;
    LowerPendingCounts(product);
    ShowPendingDeliveriesText();
    gm->GenerateBoxProduct(product, productPrice, GameManager::BoxSizeOf(product));
    // Its own order: after a speed-up a later order can arrive before an earlier one.
    gm->RemoveWaitingProduct(no);
    // Tested after the record is removed; otherwise the unit just delivered would keep the panel
    // open.
    if (gm->CurrentWaitingProducts() == 0) HideProductDeliveryPanel();
}

// The badge counts the units behind the one now on its way: three pending show "+ 2", and a single
// one hides the badge.
void UIManager::ShowPendingDeliveriesText() {
    const int behind = totalPendingDeliveries - 1;
    const Obj badge = pendingDeliveriesText ? Obj(pendingDeliveriesText->gameObject()) : Obj();
    if (behind <= 0) {
        Show(marketPendingDeliveryObject, false);
        Show(badge, false);
        return;
    }
    Show(badge, true);
    Show(marketPendingDeliveryObject, true);
    const std::string text = "+ " + std::to_string(behind);
    UpdateTextValue(pendingDeliveriesText, text);
    UpdateTextValue(marketPendingDeliveryText, text);
}

// Called for each accepted order, so it may run while everything is already visible.
// HideProductDeliveryPanel switches off the same five objects; keep the two lists in step.
void UIManager::ShowProductDeliveryPanel() {
    if (waitingTime) waitingTime->gameObject().SetActive(true);
    Show(productDeliveryPanel, true);
    Show(marketDeliveryWatingTimeObject, true);
    Show(marketSpeedUpDeliveryBtn, true);
    Show(marketPendingDeliveryObject, true);
}

void UIManager::HideProductDeliveryPanel() {
    Show(productDeliveryPanel, false);
    if (waitingTime) waitingTime->gameObject().SetActive(false);
    Show(marketDeliveryWatingTimeObject, false);
    Show(marketSpeedUpDeliveryBtn, false);
    Show(marketPendingDeliveryObject, false);
}

// The same countdown goes to two labels, on two lines for waitingTime and on one line for the
// market.
void UIManager::SetTime(float time) {
    const std::string left = FormatTime(time);
    UpdateTextValue(waitingTime, "NEXT DELIVERY IN:\n" + left);
    UpdateTextValue(marketDeliveryWatingTimeText, "NEXT DELIVERY IN: " + left);
}

// Fractions are dropped: 125.9 gives 2 minutes and 5 seconds, "02:05". There is no hours part, so
// 3725 gives "62:05". The negated test also sends NaN to "00:00".
std::string UIManager::FormatTime(float time) const {
    // A countdown's last frame can take it just under 0; it never shows a time before "00:00".
    if (!(time > 0)) return "00:00";
    // saturateCast limits a huge time to the int range, where a plain cast would be undefined.
    const int minutes = saturateCast<int>(std::floor(time / 60.f));
    const int seconds = saturateCast<int>(std::floor(std::fmod(time, 60.f)));
    return FormatD2(minutes) + ":" + FormatD2(seconds);
}

// Lets code that holds a handle, but did not start the routine, stop it through the component that
// did.
void UIManager::StopRoutineHelper(RoutineHandle cor) { StopCoroutine(cor); }

// Delivers the first waiting unit now, repeating the steps of FinishDelivery without the wait. No
// money moves, since the price was settled when the order was made. The other units keep their own
// timers.
void UIManager::SpeedUp() {
    SetExperienceAnim(1.5f);
    GameManager* gm = hub();
    const WaitingProduct* first = gm ? gm->ReturnFirstProduct() : nullptr;
    if (!first) return;  // the last delivery came while the ad played: the award alone
    // A copy, because the record behind the pointer is removed further down while its product and
    // price are still needed.
    const WaitingProduct head = *first;
    // Stopped before the box is made. If it kept running, the routine would later reach
    // FinishDelivery, make a second box and lower the counts again.
    gm->StopWaitingRoutine();
    LowerPendingCounts(head.product);
    ShowPendingDeliveriesText();
    gm->GenerateBoxProduct(head.product, head.price, GameManager::BoxSizeOf(head.product));
    gm->RemoveProductsFromWaiting();
    if (gm->CurrentWaitingProducts() == 0) HideProductDeliveryPanel();
}

// Store status and level -----------------------------------------------------------------------

void UIManager::SetStoreStatusBar(bool state) {
    if (storeStatusColor) storeStatusColor->color = state ? Color{0, 1, 0, 1} : Color{1, 0, 0, 1};
    UpdateTextValue(storeStatusText, std::string(state ? "STORE OPEN" : "STORE CLOSED"));
}

// Switches only the button's Animator; the button itself stays visible.
void UIManager::SetStoreButtonAttention(bool on) {
    if (!storeStateBtn) return;
    if (auto* anim = storeStateBtn->GetComponent<Animator>()) anim->setEnabled(on);
}

void UIManager::SetShopLevelAndExperience() {
    // The level is read within 0..MaxShopLevel, so the level arithmetic here fits an int.
    static_assert((Pref::MaxShopLevel + 1LL) * 25 <= std::numeric_limits<int>::max());
    // The saved level starts at 0 and the shown level at 1, so a new store reads "SHOP LEVEL 1".
    shopLevelNo = Pref::GetShopLevel() + 1;
    UpdateTextValue(shopLevelText, "SHOP LEVEL " + std::to_string(shopLevelNo));
    currentExperience = Pref::GetCurrentExp();
    // The experience needed grows with the level: 1 * 25 * 1.25 = 31.25 at level 1 and 62.5 at
    // level 2.
    maxExperience = float(double(shopLevelNo * 25) * 1.25);
    if (shopExperienceSlider) {
        // The limits go in before the value, so the experience is placed on the new level's scale
        // after a level-up.
        shopExperienceSlider->setMinValue(0);
        shopExperienceSlider->setMaxValue(maxExperience);
        shopExperienceSlider->setValue(currentExperience);
    }
}

// The award grows with the shop level: level 4 with a multiplier of 1.5 gives 4 * 2.5 * 1.5 = 15
// and the popup "+15EXP". The popup shows a whole number, while the full fraction is saved.
void UIManager::SetExperienceAnim(float xpMultiplier) {
    // Kept finite: an award past the float's range counts as the largest float.
    const float xp = finiteOrLimit(float(shopLevelNo) * 2.5f * xpMultiplier);
    // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) on "+" + std::string.
    std::string popup = "+";
    popup += std::to_string(saturateCast<int>(xp));
    popup += "EXP";
    UpdateTextValue(expAnimText, popup);
    Show(expAnim, true);
    Invoke("HideExpAnim", 1);
    // Saved first and then reloaded, so the level test below works on the new total and on the
    // limit of the current level.
    PlayerPrefs::SetFloat(PrefKeys::CurrentExp, finiteOrLimit(Pref::GetCurrentExp() + xp));
    SetShopLevelAndExperience();
    if (currentExperience >= maxExperience) {
        // Read from the store, where levels start at 0; shopLevelNo is one higher and would skip a
        // level. For example, at level 1 with 30 experience an award of 3.75 makes 33.75, which
        // passes 31.25: level 2 begins with 2.5 of 62.5.
        const int level = Pref::GetShopLevel();
        if (level < Pref::MaxShopLevel) {
            // One level at most per award; the surplus carries into the new level.
            PlayerPrefs::SetInt(PrefKeys::ShopLevel, level + 1);
            PlayerPrefs::SetFloat(PrefKeys::CurrentExp, currentExperience - maxExperience);
        } else {
            // The top level: the bar stays full instead of collecting without end.
            PlayerPrefs::SetFloat(PrefKeys::CurrentExp, maxExperience);
        }
        // Reloaded only after both values are written, because the surplus above is computed from
        // the old level's currentExperience and maxExperience.
        SetShopLevelAndExperience();
    }
}

void UIManager::HideExpAnim() { Show(expAnim, false); }

void UIManager::ExitGame() { Engine::current().application().Quit(); }

// Makes methods and fields reachable by text name. Callers depend on the exact strings, unusual
// spellings included, so renaming a member must not change its string unless those callers change
// as well. The three methods scheduled through Invoke are listed here, while the overloaded
// UpdateTextValue and the routine-returning methods are not.
void UIManager::Reflect(MethodTable& m) {
    m.add("SetTextValueMoneyCanvas", &UIManager::SetTextValueMoneyCanvas);
    m.add("SetTextValueRecieved", &UIManager::SetTextValueRecieved);
    m.add("SetTextValueTotal", &UIManager::SetTextValueTotal);
    m.add("SetTextValueTotalCard", &UIManager::SetTextValueTotalCard);
    m.add("SetTextValueChange", &UIManager::SetTextValueChange);
    m.add("SetTextValueGive", &UIManager::SetTextValueGive);
    m.add("SetTextValueClockCanvas", &UIManager::SetTextValueClockCanvas);
    m.add("GiveColor", &UIManager::GiveColor);
    m.add("ShowButtonInterract", &UIManager::ShowButtonInterract);
    m.add("HideButtonInterract", &UIManager::HideButtonInterract);
    m.add("ShowButtonThrow", &UIManager::ShowButtonThrow);
    m.add("HideButtonThrow", &UIManager::HideButtonThrow);
    m.add("ShowBoxOpenButton", &UIManager::ShowBoxOpenButton);
    m.add("ShowBoxCloseButton", &UIManager::ShowBoxCloseButton);
    m.add("ShowButtonLeaveDesk", &UIManager::ShowButtonLeaveDesk);
    m.add("HideButtonLeaveDesk", &UIManager::HideButtonLeaveDesk);
    m.add("RemoveListeners", &UIManager::RemoveListeners);
    m.add("DisableController", &UIManager::DisableController);
    m.add("EnableController", &UIManager::EnableController);
    m.add("ShowChnagePanel", &UIManager::ShowChnagePanel);
    m.add("HideChnagePanel", &UIManager::HideChnagePanel);
    m.add("ShowCardPanel", &UIManager::ShowCardPanel);
    m.add("HideCardPanel", &UIManager::HideCardPanel);
    m.add("SetMethodPayementCard", &UIManager::SetMethodPayementCard);
    m.add("SetMethodPayementCash", &UIManager::SetMethodPayementCash);
    m.add("AddNumber", &UIManager::AddNumber);
    m.add("DeleteLastDigit", &UIManager::DeleteLastDigit);
    m.add("ResetCardTotal", &UIManager::ResetCardTotal);
    m.add("GetCardTotal", &UIManager::GetCardTotal);
    m.add("GetCashierTotal", &UIManager::GetCashierTotal);
    m.add("GetCardTotalFloat", &UIManager::GetCardTotalFloat);
    m.add("GetLastEnterCardText", &UIManager::GetLastEnterCardText);
    m.add("ShowShopPanel", &UIManager::ShowShopPanel);
    m.add("HideShopPanel", &UIManager::HideShopPanel);
    m.add("OpenItemsPanel", &UIManager::OpenItemsPanel);
    m.add("OpenFurniturePanel", &UIManager::OpenFurniturePanel);
    m.add("ShowMarketFurniturePanel", &UIManager::ShowMarketFurniturePanel);
    m.add("ShowPetPriceButton", &UIManager::ShowPetPriceButton);
    m.add("HidePetPriceButton", &UIManager::HidePetPriceButton);
    m.add("ShowWrongShelfNotification", &UIManager::ShowWrongShelfNotification);
    m.add("HideWrongShelfNotification", &UIManager::HideWrongShelfNotification);
    m.add("ShowWhatUnlockedNotification", &UIManager::ShowWhatUnlockedNotification);
    m.add("ShowAdBreak", &UIManager::ShowAdBreak);
    m.add("ShowPricePanel", &UIManager::ShowPricePanel);
    m.add("UpdatePricePanelValue", &UIManager::UpdatePricePanelValue);
    m.add("ConfermEnterPrice", &UIManager::ConfermEnterPrice);
    m.add("HidePricePanel", &UIManager::HidePricePanel);
    m.add("SetProductName", &UIManager::SetProductName);
    m.add("SetTextValueProductCost", &UIManager::SetTextValueProductCost);
    m.add("SetTextValueProductProfit", &UIManager::SetTextValueProductProfit);
    m.add("SetTextValueProductMarketPrice", &UIManager::SetTextValueProductMarketPrice);
    m.add("SetTextValueProductPrice", &UIManager::SetTextValueProductPrice);
    m.add("Rewarded", &UIManager::Rewarded);
    m.add("BuyRackNo", &UIManager::BuyRackNo);
    m.add("RackPurchaseCallback", &UIManager::RackPurchaseCallback);
    m.add("ShowRewardedInterAd", &UIManager::ShowRewardedInterAd);
    m.add("HideNotificationUnlocked", &UIManager::HideNotificationUnlocked);
    m.add("ShowAdNotAvailable", &UIManager::ShowAdNotAvailable);
    m.add("HideAdNotAvailable", &UIManager::HideAdNotAvailable);
    m.add("TurnOffAllNotifications", &UIManager::TurnOffAllNotifications);
    m.add("SetStoreStatusBar", &UIManager::SetStoreStatusBar);
    m.add("SetShopLevelAndExperience", &UIManager::SetShopLevelAndExperience);
    m.add("SetExperienceAnim", &UIManager::SetExperienceAnim);
    m.add("HideExpAnim", &UIManager::HideExpAnim);
    m.add("ExitGame", &UIManager::ExitGame);
    m.add("InstantiatTimer", &UIManager::InstantiatTimer);
    m.add("BuyProduct", &UIManager::BuyProduct);
    m.add("BuyProductModified", &UIManager::BuyProductModified);
    m.add("ShowPendingDeliveriesText", &UIManager::ShowPendingDeliveriesText);
    m.add("ShowProductDeliveryPanel", &UIManager::ShowProductDeliveryPanel);
    m.add("HideProductDeliveryPanel", &UIManager::HideProductDeliveryPanel);
    m.add("SetTime", &UIManager::SetTime);
    m.add("FormatTime", &UIManager::FormatTime);
    m.add("SpeedUp", &UIManager::SpeedUp);

    // Fields for `get`, in the game's order.
    m.field("_interractButton", &UIManager::_interractButton);
    m.field("_throwButton", &UIManager::_throwButton);
    m.field("_openBoxButton", &UIManager::_openBoxButton);
    m.field("_closeBoxButton", &UIManager::_closeBoxButton);
    m.field("_leaveButton", &UIManager::_leaveButton);
    m.field("wrongShelfNotiObject", &UIManager::wrongShelfNotiObject);
    m.field("wrongShelfNotiText", &UIManager::wrongShelfNotiText);
    m.field("_joyStick", &UIManager::_joyStick);
    m.field("cameraLook", &UIManager::cameraLook);
    m.field("_cashierChange", &UIManager::_cashierChange);
    m.field("_cashierCard", &UIManager::_cashierCard);
    m.field("canvasTextMoney", &UIManager::canvasTextMoney);
    m.field("clock", &UIManager::clock);
    m.field("dayCounterText", &UIManager::dayCounterText);
    m.field("storeStatusText", &UIManager::storeStatusText);
    m.field("storeStatusColor", &UIManager::storeStatusColor);
    m.field("textReceivedMoeny", &UIManager::textReceivedMoeny);
    m.field("textTotalMoeny", &UIManager::textTotalMoeny);
    m.field("textChangeMoeny", &UIManager::textChangeMoeny);
    m.field("textGiveMoeny", &UIManager::textGiveMoeny);
    m.field("textCardTotal", &UIManager::textCardTotal);
    m.field("textTotalCashierCard", &UIManager::textTotalCashierCard);
    m.field("cashierCard", &UIManager::cashierCard);
    m.field("cashierCash", &UIManager::cashierCash);
    m.field("watingForCustomerText", &UIManager::watingForCustomerText);
    m.field("pricePanel", &UIManager::pricePanel);
    m.field("priceButton", &UIManager::priceButton);
    m.field("icon", &UIManager::icon);
    m.field("textCost", &UIManager::textCost);
    m.field("textPrice", &UIManager::textPrice);
    m.field("textMarketPrice", &UIManager::textMarketPrice);
    m.field("textProfit", &UIManager::textProfit);
    m.field("sliderPrice", &UIManager::sliderPrice);
    m.field("shopPanel", &UIManager::shopPanel);
    m.field("ProductLIst_", &UIManager::ProductLIst_);
    m.field("productDeliveryPanel", &UIManager::productDeliveryPanel);
    m.field("productName", &UIManager::productName);
    m.field("dayEndPanel", &UIManager::dayEndPanel);
    m.field("nextDaySummonBtn", &UIManager::nextDaySummonBtn);
    m.field("dealCustomersBtn", &UIManager::dealCustomersBtn);
    m.field("shopBtn", &UIManager::shopBtn);
    m.field("dayEndSummryPanel", &UIManager::dayEndSummryPanel);
    m.field("startDayBalanceTxt", &UIManager::startDayBalanceTxt);
    m.field("currentBalanceTxt", &UIManager::currentBalanceTxt);
    m.field("totalSalesTxt", &UIManager::totalSalesTxt);
    m.field("totalPurchasesTxt", &UIManager::totalPurchasesTxt);
    m.field("totalProfitLossTxt", &UIManager::totalProfitLossTxt);
    m.field("totalSatisfiedCustTxt", &UIManager::totalSatisfiedCustTxt);
    m.field("totalExpTxt", &UIManager::totalExpTxt);
    m.field("startDayPanel", &UIManager::startDayPanel);
    m.field("openShopAtFirstNotification", &UIManager::openShopAtFirstNotification);
    m.field("purchaseRemainderNotiObject", &UIManager::purchaseRemainderNotiObject);
    m.field("outOfStockRemainder", &UIManager::outOfStockRemainder);
    m.field("remainderNotiText", &UIManager::remainderNotiText);
    m.field("customersWatingNoti", &UIManager::customersWatingNoti);
    m.field("emptyTrashBtn", &UIManager::emptyTrashBtn);
    m.field("storeStateBtn", &UIManager::storeStateBtn);
    m.field("marketDeliveryWatingTimeObject", &UIManager::marketDeliveryWatingTimeObject);
    m.field("marketDeliveryWatingTimeText", &UIManager::marketDeliveryWatingTimeText);
    m.field("marketPendingDeliveryObject", &UIManager::marketPendingDeliveryObject);
    m.field("marketPendingDeliveryText", &UIManager::marketPendingDeliveryText);
    m.field("marketSpeedUpDeliveryBtn", &UIManager::marketSpeedUpDeliveryBtn);
    m.field("shelfPickupBtn", &UIManager::shelfPickupBtn);
    m.field("shelfRotateBtn", &UIManager::shelfRotateBtn);
    m.field("shelfPlaceDownBtn", &UIManager::shelfPlaceDownBtn);
    m.field("shelfCancelPlaceBtn", &UIManager::shelfCancelPlaceBtn);
    m.field("furniturePanel", &UIManager::furniturePanel);
    m.field("itemsPanel", &UIManager::itemsPanel);
    // Holds the number the next accepted order will get, not that of the last one.
    m.field("srNo", &UIManager::srNo);
    m.field("waitingTime", &UIManager::waitingTime);
    m.field("pendingDeliveriesText", &UIManager::pendingDeliveriesText);
    // The session's count over all products; the saved counts are kept per product by
    // AddToPending.
    m.field("totalPendingDeliveries", &UIManager::totalPendingDeliveries);
    m.field("adBreak", &UIManager::adBreak);
    m.field("adBreakText", &UIManager::adBreakText);
    m.field("adNotAvailable", &UIManager::adNotAvailable);
    m.field("rewardedNotiObject", &UIManager::rewardedNotiObject);
    m.field("rewardedNotiText", &UIManager::rewardedNotiText);
    m.field("shopLevelText", &UIManager::shopLevelText);
    m.field("shopExperienceSlider", &UIManager::shopExperienceSlider);
    m.field("expAnim", &UIManager::expAnim);
    m.field("expAnimText", &UIManager::expAnimText);
    // This and the two fields below are copies from the last SetShopLevelAndExperience. A change
    // made straight to the saved values does not show in them until that method runs again.
    m.field("shopLevelNo", &UIManager::shopLevelNo);
    m.field("currentExperience", &UIManager::currentExperience);
    m.field("maxExperience", &UIManager::maxExperience);
}
