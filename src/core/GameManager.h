#pragma once
// The store scene's hub: the running day (clock, sky, open and closed, the day end and its
// summary, the day counter, rack reminders), the start-up order of the store scene, and the
// shared state of the store core (checkout amounts, customer pool, waiting deliveries, prices).

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EnumName.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Prefab.h"
#include "core/WaitingProduct.h"

namespace eng {
class FirstPersonController;
class Material;
class Texture2D;
class Text;
}  // namespace eng
class ProductLIst;
class ShelfManager;
class InteractableObjects;
class NpcCustomer;

class GameManager : public eng::Component {
    ENGINE_CLASS(GameManager)
public:
    enum class StoreState { open = 0, closed = 1 };
    enum class TimeOfDayGame { day = 0, night = 1 };
    friend constexpr std::string_view EnumName(StoreState s) { return eng::EnumNameIn(s, {"open", "closed"}); }
    friend constexpr std::string_view EnumName(TimeOfDayGame t) { return eng::EnumNameIn(t, {"day", "night"}); }

    static inline eng::Ref<GameManager> instance;

    // Fields in the game's order; "authored" ones are set by the scene.
    std::vector<eng::Ref<ShelfManager>> shelfes;
    std::vector<const eng::Prefab*> product;
    std::vector<eng::Ref<eng::GameObject>> customers;
    eng::Ref<eng::FirstPersonController> fps;
    eng::Ref<eng::GameObject> player;
    eng::Ref<InteractableObjects> cashierInteractableScript;
    eng::Ref<eng::GameObject> killNPC;
    StoreState storeState = StoreState::closed;
    ProductLIst* productList = nullptr;
    std::vector<eng::Ref<eng::GameObject>> customerSpawnPose;
    eng::Ref<eng::GameObject> generateProcutPose;
    std::vector<const eng::Prefab*> boxTemplates;
    std::vector<eng::Ref<eng::GameObject>> trashBoxes;
    std::set<std::string> loadedBoxIds;
    std::vector<eng::Ref<eng::GameObject>> customersObjectPooling;
    eng::Ref<eng::GameObject> dummyDebitCard;
    std::map<std::string, float> productPrices;
    float _recieved = 0, _total = 0, _change = 0, _give = 0;
    float startingTime = 7;
    float clockHourCycle = 10;
    float clockTimer = 0;
    float clockHours = 0;
    eng::Event<> UpdatePrice;
    eng::Texture2D* day = nullptr;
    eng::Texture2D* sunRise = nullptr;
    eng::Texture2D* night = nullptr;
    eng::Texture2D* sunSet = nullptr;
    eng::Material* skyMaterial = nullptr;
    TimeOfDayGame timeOfDay = TimeOfDayGame::day;
    float timeWaitingDelivery = 120;
    eng::Ref<eng::GameObject> addMoneyAnimObject;
    eng::Ref<eng::Text> addMoneyText;
    eng::Ref<eng::GameObject> SubtractMoneyAnimObject;
    eng::Ref<eng::Text> subMoneyText;
    eng::Ref<eng::GameObject> rectWaitingProduct;
    const eng::Prefab* waitingProductForInstantiat = nullptr;
    std::vector<eng::Ref<eng::GameObject>> shelfs_new;
    std::vector<WaitingProduct> waitingProducts;
    float dayStartBalance = 0;
    float todaypurchases = 0;
    int totalCustomersToday = 0;
    eng::Ref<eng::GameObject> closeDoorSign, openDoorSign;
    int availableProducts = 0;
    eng::Ref<eng::GameObject> laptopIndicator, boxIndicator, shelfIndicator, deskIndicator, toOpenBoxAnim,
        toInteractAnim;
    eng::Ref<eng::GameObject> spawnedBox;
    bool dayEnded = false;
    bool isStoreOpen = false;
    int remainderNo = 0;
    float delayTimeToGenerateCustomer = 2;
    float timer = 0;

    // Engine hooks.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focus) override;
    void OnApplicationQuit() override;

    // Prices.
    /// Fills productPrices from the store, default 5, in template order.
    void InitializeProdutDictionary();
    /// The picked sale price of a product.
    float GetProductPrice(const std::string& name) const;
    /// Stores value under the product's bare name and in the dictionary.
    void SetProductPrice(const std::string& name, float value);

    // The day.
    /// "DAY " + completed days + 1.
    void SetDayCounter();
    void ShowOpenStoreNotif();
    /// The HUD's store button: opens a closed store, closes an open one.
    void ManuallOpenStore();
    void JustOpenStore();
    void HideOpenStoreNotifi();
    void CheckStoreState();
    /// Closing at the store board: customers holding nothing leave.
    void OnStoreClosed();
    /// Starts the summary once no customer is left in the store.
    void checkIfCustomersStill();
    void CheckTodaySummary();
    void GetAmountValues();
    /// Confirms the summary and starts the next day.
    void OnSummaryClickOkay();
    void EnableControl();
    void DisableControl();
    void UnlockShelf(int no);
    void SetRemainderNo();
    void CheckForRackToShow(int no);
    void ShowPurchaseRemainderNotification(std::string text);
    void HidePurchaseRemainderNotification();
    void BirdsSounds();

    // Deliveries and boxes.
    /// Appends an order to the waiting queue.
    void AddProductToWaiting(const eng::Prefab* product, float price, int no, eng::RoutineHandle cor);
    /// The head of the queue, or nullptr when nothing waits.
    const WaitingProduct* ReturnFirstProduct() const;
    /// Stops the head's delivery routine through the HUD; nothing when nothing waits.
    void StopWaitingRoutine();
    /// Removes the head of the queue, if there is one.
    void RemoveProductsFromWaiting();
    /// Removes the order numbered no wherever it stands (a delivery finishing its own order,
    /// which after a speed-up need not be the head); false when none has that number.
    bool RemoveWaitingProduct(int no);
    int CurrentWaitingProducts() const;
    float WaitingDeliveryTime() const;
    /// A countdown entry with the product's icon in the deliveries list.
    void GenerateBuyingProductQuiry(const eng::Prefab* product);
    /// A full box of the product at the delivery point, saved at once with the box list.
    void GenerateBoxProduct(const eng::Prefab* product, float price, int boxSize);
    /// The first template in product with this name; null for none.
    const eng::Prefab* ProductTemplate(const std::string& name) const;
    /// The box template of a box size; null when the size is out of range or its template unset.
    const eng::Prefab* BoxTemplate(int size) const;
    /// The box size of a product template; 0 without one or without its Product.
    static int BoxSizeOf(const eng::Prefab* product);
    /// Starts again, free, every delivery counted under "Pending_" when the store started.
    void SpwawnPendingDeliveryItems();
    /// Puts back the boxes of the saved box list.
    void LoadBoxes();
    /// Writes every box in the store to the box list and flushes.
    void SaveBoxes();

    // Customer flow, the stock reminder, thrown boxes and the ad break.
    using Action = void (GameManager::*)();
    /// The spawn timer of the per-frame update: runs action each time more than
    /// delayTimeToGenerateCustomer seconds have gathered (every 2 s and a frame).
    void TimerDelay(Action action);
    /// One spawn attempt: while the store is open in daytime, a customer from the pool (not
    /// the one returned last while others wait) goes shopping from an entry point.
    void CustomersPull();
    /// A customer at the exit goes back to the pool; the last one out may end the day.
    void CustomersPush(eng::GameObject& customer);
    /// The exit point's position.
    eng::Vector3 KillNPC() const;
    /// Shows the low-stock reminder for 10 s while the open store has 4 or fewer products out.
    void CheckStock();
    void HideStockPanel();
    /// Destroys every thrown box except one the player carries, and empties the list.
    void EmptyTrashNow();
    /// Starts the ad-break countdown when the device has a connection.
    void AdBreak();

    // Checkout.
    /// Adds a scanned product's price to the bill; both total texts show the new total.
    void SetTotal(float value);
    /// A scanned product leaves the list of the customer being served, if one is.
    void RemoveProduct(eng::GameObject& product);
    /// Where scanned products go: the desk's checkout position.
    eng::Vector3 CheckOutPos() const;
    /// The served customer holds out its cash or card.
    void CustomerHandMoney();
    /// The served customer lowers the hand that held its payment out.
    void CustomerUnHandMoney();
    /// Draws the cash the served customer hands over, 1.00 to 1.90 above the bill, and the
    /// change due; the HUD shows both.
    void SetReceied();
    /// The cash handed over for a bill when the draw is r (0 to 0.9): bill + r + 1 to the
    /// cent, in single precision, halves to even.
    static float CashHandedOver(float total, float r);
    /// The change due, rounded to cents; the HUD's change text shows it.
    void SetChange(float value);
    /// A note or coin of the change panel counted out: the give text and its colour, the
    /// coin or note sound.
    void SetGive(float value);
    /// Starts counting the change again from 0.
    void ResetChange();
    /// Settles a cash payment from the change counted out; acts only while the change panel
    /// is shown.
    void ConfermChange();
    /// Settles a card payment when the typed amount is the bill to the cent; acts only while
    /// the card panel is shown.
    void ConfermCard();
    /// The money-gained pop-up with amount and "$" for a second.
    void ShowAddMoneyAnim(int amount);
    void HideAddMoney();
    /// The money-spent pop-up with amount and "$" for a second.
    void ShowSubtractMoneyAnim(int amount);
    void HideSubMoney();
    /// A customer left the desk queue: when it is the one being served and its payment is not
    /// settled, the bill, the payment panels and what it held out are cleared, so the next
    /// customer pays only for its own products.
    void ServedCustomerLeft(eng::GameObject& customer);

    // Stock and thrown boxes.
    /// Drops the destroyed boxes from trashBoxes, keeping the order of the rest.
    void CheckForEmptyBoxes();
    /// Drops entry index when its box is destroyed; otherwise logs why it stays.
    void RemoveIfEmpty(int index);
    /// Products on every shelf of every rack (a missing rack or shelf holds none); kept in
    /// availableProducts.
    int GetTotalProducts();

    // The saved box list.
    /// Deletes the five keys of the box's entry (the first whose id matches and exists) and
    /// flushes; "BoxCount" stays and later entries keep their indexes.
    void DeleteBoxPrefs(eng::GameObject& box);

    /// Read-outs for the simulator and tests.
    float GetClockHours() const { return clockHours; }
    float GetClockTimer() const { return clockTimer; }
    bool IsDayEnded() const { return dayEnded; }
    int GetStoreState() const { return int(storeState); }
    int GetTimeOfDay() const { return int(timeOfDay); }
    float GetDayStartBalance() const { return dayStartBalance; }
    int GetTotalCustomersToday() const { return totalCustomersToday; }
    /// Moves the clock to an hour from 0 to 24 (tools and tests: screenshots at sunset, a
    /// short day); any other value leaves the clock alone with an error line.
    void SetClockHours(float hours);
    /// The sky picture now on the sky material, or "".
    std::string GetSkyName() const;

    static void Reflect(eng::MethodTable& m);

private:
    // Checkout.
    /// The served customer, or nullptr.
    NpcCustomer* servedCustomer() const;
    enum class Reaction { good, normal, bad };
    /// Good when more change was given than due, normal for exact change, bad for too little.
    static Reaction ReactionTo(float give, float change);
    /// The served customer's voice for a reaction (the male one without a customer).
    void PlayReaction(Reaction reaction) const;
    /// Shared end of a cash sale: the tray, the count, the amounts and texts back at 0, the
    /// customer out, the change panel closed.
    void FinishCashSale();
    bool settling_ = false;  // a finished sale sends its customer out

    void Clock();
    void Sky();
    void OpenStore();
    void CloseStore();
    void SetSky(eng::Texture2D* texture);
    /// A new GUID text from the game's random source that no box has.
    std::string NewBoxId() const;
    float birdsPeriod_ = 0;
    /// The "Pending_" counts as the store started, in product order: orders placed before the
    /// restore runs must not be delivered twice.
    std::vector<std::pair<const eng::Prefab*, int>> pendingAtStart_;
};
