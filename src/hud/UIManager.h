#pragma once
// The HUD: every widget the game code touches, small show/hide and value operations the rest
// of the game calls, timed notifications, and the shop level and experience progression.

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace eng {
class Prefab;
class Text;
class Image;
class Slider;
class Button;
}  // namespace eng
class ProductLIst;
class InteractableObjects;

class UIManager : public eng::Component {
    ENGINE_CLASS(UIManager)
public:
    static inline eng::Ref<UIManager> instance;

    using Obj = eng::Ref<eng::GameObject>;
    using Label = eng::Ref<eng::Text>;

    // Widgets, in the game's order; all set by the scene.
    Obj _interractButton, _throwButton, _openBoxButton, _closeBoxButton, _leaveButton;
    Obj wrongShelfNotiObject;
    Label wrongShelfNotiText;
    Obj _joyStick;
    eng::Ref<eng::Component> cameraLook;
    Obj _cashierChange, _cashierCard;
    Label canvasTextMoney, clock, dayCounterText, storeStatusText;
    eng::Ref<eng::Image> storeStatusColor;
    Label textReceivedMoeny, textTotalMoeny, textChangeMoeny, textGiveMoeny, textCardTotal, textTotalCashierCard;
    Obj cashierCard, cashierCash, watingForCustomerText, pricePanel, priceButton;
    eng::Ref<eng::Image> icon;
    Label textCost, textPrice, textMarketPrice, textProfit;
    eng::Ref<eng::Slider> sliderPrice;
    Obj shopPanel;
    ProductLIst* ProductLIst_ = nullptr;  // the catalogue (named after its type in the scene)
    Obj productDeliveryPanel;
    std::string productName;
    Obj dayEndPanel;
    eng::Ref<eng::Button> nextDaySummonBtn;
    Obj dealCustomersBtn, shopBtn, dayEndSummryPanel;
    Label startDayBalanceTxt, currentBalanceTxt, totalSalesTxt, totalPurchasesTxt, totalProfitLossTxt,
        totalSatisfiedCustTxt, totalExpTxt;
    Obj startDayPanel, openShopAtFirstNotification, purchaseRemainderNotiObject, outOfStockRemainder;
    Label remainderNotiText;
    Obj customersWatingNoti, emptyTrashBtn, storeStateBtn;
    Obj marketDeliveryWatingTimeObject;
    Label marketDeliveryWatingTimeText;
    Obj marketPendingDeliveryObject;
    Label marketPendingDeliveryText;
    Obj marketSpeedUpDeliveryBtn;
    Obj shelfPickupBtn, shelfRotateBtn, shelfPlaceDownBtn, shelfCancelPlaceBtn;
    Obj furniturePanel, itemsPanel;
    int srNo = 0;
    Label waitingTime, pendingDeliveriesText;
    int totalPendingDeliveries = 0;
    Obj adBreak;
    Label adBreakText;
    Obj adNotAvailable, rewardedNotiObject;
    Label rewardedNotiText, shopLevelText;
    eng::Ref<eng::Slider> shopExperienceSlider;
    Obj expAnim;
    Label expAnimText;
    int shopLevelNo = 0;
    float currentExperience = 0;
    float maxExperience = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Values.
    /// Two decimals and "$".
    void UpdateTextValue(const Label& label, float value);
    /// "F2" of the integer and "$".
    void UpdateTextValue(const Label& label, int value);
    /// The text unchanged.
    void UpdateTextValue(const Label& label, const std::string& value);
    void SetTextValueMoneyCanvas(float v);
    void SetTextValueRecieved(float v);
    void SetTextValueTotal(float v);
    void SetTextValueTotalCard(float v);
    void SetTextValueChange(float v);
    void SetTextValueGive(float v);
    void SetTextValueClockCanvas(std::string text);
    /// Green when give covers change, else red.
    void GiveColor(float change, float give);

    // Interaction buttons.
    void ShowButtonInterract();
    void HideButtonInterract();
    void ShowButtonThrow();
    void HideButtonThrow();
    void ShowBoxOpenButton();
    void ShowBoxCloseButton();
    void ShowButtonLeaveDesk();
    void HideButtonLeaveDesk();
    /// The open-box and close-box buttons now open and close this (carried) box.
    void AddListeners(InteractableObjects& obj);
    /// Removes every code-added tap handler of both box buttons.
    void RemoveListeners();

    // Player control.
    void DisableController();
    void EnableController();

    // Payment panels and card keypad.
    void ShowChnagePanel();
    void HideChnagePanel();
    void ShowCardPanel();
    void HideCardPanel();
    void SetMethodPayementCard();
    void SetMethodPayementCash();
    void AddNumber(std::string num);
    void DeleteLastDigit();
    void ResetCardTotal();
    std::string GetCardTotal() const;
    std::string GetCashierTotal() const;
    /// The keypad text as cents, or 0 when it is not a plain decimal number.
    float GetCardTotalFloat() const;
    float GetLastEnterCardText() const;

    // Shop panel.
    void ShowShopPanel();
    void HideShopPanel();
    void OpenItemsPanel();
    void OpenFurniturePanel();
    void ShowMarketFurniturePanel();

    // The price panel.
    /// Offers the price button: the aim is on a stocked shelf and productName names its product.
    void ShowPetPriceButton();
    /// Takes the price button away and forgets the product.
    void HidePetPriceButton();
    /// Opens the price panel for productName: the slider from 0 to 1.25 x the market price at
    /// the saved sale price and the labels filled without saving anything; walking and looking
    /// stop.
    void ShowPricePanel();
    /// The player moved the price slider: its value is saved as the sale price (to the cent)
    /// and the labels follow. Nothing without a product.
    void UpdatePricePanelValue();
    /// Closes the panel and has every stocked shelf redraw its price tags.
    void ConfermEnterPrice();
    /// Closes the panel, keeping the price the last move saved; gives the controls back unless
    /// the player sits at the desk.
    void HidePricePanel();
    void SetProductName(std::string name);
    void SetTextValueProductCost(std::string value);
    void SetTextValueProductProfit(std::string value);
    void SetTextValueProductMarketPrice(std::string value);
    void SetTextValueProductPrice(std::string value);

    // Rewarded ads and racks.
    /// Asks the rewarded-ad network for reward number no (0 speed-up, 1 to 8 racks 0 to 7, 9
    /// money); without an ad network nothing happens.
    void Rewarded(int no);
    /// The rack buttons: rack no (0 to 7) is unlocked by reward number no + 1.
    void BuyRackNo(int no);
    /// Rack no was earned: it is unlocked and saved, shown in the store, the market closes and
    /// experience is awarded; a number without a rack does nothing.
    void RackPurchaseCallback(int no);
    /// Asks the first ad network for a rewarded interstitial (0 empties the trash, 1 speeds up
    /// a delivery); without it nothing happens.
    void ShowRewardedInterAd(int no);

    // Notifications.
    void ShowWrongShelfNotification(std::string text);
    void HideWrongShelfNotification();
    void ShowWhatUnlockedNotification(std::string text);
    void HideNotificationUnlocked();
    /// Starts the ad-break countdown ("AD BREAK IN 3", 2, 1), which nothing cancels.
    void ShowAdBreak();
    eng::Routine AdBreakTimer();
    void ShowAdNotAvailable();
    void HideAdNotAvailable();
    void TurnOffAllNotifications();

    // Deliveries.
    /// One unit bought: paid now, delivered in a box once the deliveries ahead of it have
    /// arrived and its own countdown has run. A unit the balance does not cover (a price at
    /// or above it) starts nothing: it is not queued, counted or shown.
    void BuyProduct(float productPrice, const eng::Prefab* product);
    /// One unit paid for in an earlier run, delivered the same way free of charge.
    void BuyProductModified(float productPrice, const eng::Prefab* product);
    /// The paid delivery: pay and count, wait for the turn, count down, deliver.
    eng::Routine BuyBuyBuy(float productPrice, const eng::Prefab* product);
    /// The restored delivery: count, wait for the turn, count down, deliver.
    eng::Routine BuyModified(float productPrice, const eng::Prefab* product);
    /// The queued-deliveries badges: "+ " and the deliveries behind the next one, hidden when none.
    void ShowPendingDeliveriesText();
    void ShowProductDeliveryPanel();
    void HideProductDeliveryPanel();
    /// The countdown texts of the HUD and the market.
    void SetTime(float time);
    /// Whole minutes and seconds, "MM:SS" (minutes not capped); "00:00" for no time left.
    std::string FormatTime(float time) const;
    void StopRoutineHelper(eng::RoutineHandle cor);
    /// The speed-up reward: experience, then the next delivery at once, if one waits.
    void SpeedUp();

    // Store status, level and others.
    void SetStoreStatusBar(bool state);
    /// The store button's attention animation on or off.
    void SetStoreButtonAttention(bool on);
    void SetShopLevelAndExperience();
    void SetExperienceAnim(float xpMultiplier);
    void HideExpAnim();
    void ExitGame();
    void InstantiatTimer() {}

    /// Parses a keypad text: digits with at most one "."; anything else (or out of float range) is 0.
    static float ParseKeypadText(const std::string& text);
    static void Reflect(eng::MethodTable& m);

private:
    static void Show(const Obj& o, bool on);
    // The balance as the HUD last wrote it: formatted again only when it would read differently.
    bool balanceShown_ = false;
    float shownBalance_ = 0;
    std::string shownBalanceText_;
    /// The price panel's labels for a slider value and the sale price stored.
    void drawPriceLabels(float sliderValue, float stored);
    /// The end of a delivery: counters down, the box at the delivery point, its order off the
    /// queue, the panel hidden once nothing waits.
    void FinishDelivery(const eng::Prefab* product, float productPrice, int no);
    /// Starts one unit's delivery; only one its first step keeps is recorded, shown and numbered.
    /// Without a product or a store, refused is logged and nothing starts.
    void queueDelivery(float productPrice, const eng::Prefab* product, bool paid, std::string_view refused);
    /// A delivery, paid (balance test, stored count, payment) or restored: wait for the turn,
    /// count down, deliver.
    eng::Routine delivery(float productPrice, const eng::Prefab* product, bool paid);
    /// Counters down by one, never below 0.
    void LowerPendingCounts(const eng::Prefab* product);
    std::string TextOf(const Label& l) const;
};
