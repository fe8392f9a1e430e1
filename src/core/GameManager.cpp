/*
 * Runs the store's day: each frame it advances the clock, the sky and the timer that lets
 * customers in, and named timers add reminders, ad breaks and sounds. Nightfall closes the store,
 * and the summary then resets the day's figures until the player starts the next day. It also
 * turns orders into boxes, saves and reloads the boxes on the floor, and settles the bill of the
 * customer at the desk. The bill lives in _total, _recieved, _change and _give, which must be back
 * at zero before the next customer is served.
 */
#include "core/GameManager.h"

#include <algorithm>
#include <cmath>

#include "ads/AdmobAdsContrtoller_Script.h"
#include "ads/ApplovinInitializer.h"
#include "core/MoneyText.h"
#include "core/Pref.h"
#include "core/PrefKeys.h"
#include "core/ProductLIst.h"
#include "hud/ProductWaitingSlider.h"
#include "hud/SoundSystem.h"
#include "hud/UIManager.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Button.h"
#include "platform/core/Engine.h"
#include "platform/core/NumericCast.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/player/FirstPersonController.h"
#include "platform/render/Material.h"
#include "platform/ui/Text.h"
#include "platform/render/Texture2D.h"
#include "customers/NpcCustomer.h"
#include "world/InteractableObjects.h"
#include "world/Product.h"
#include "world/ShelfManager.h"

using namespace eng;

namespace {
// Looked up at each use and null when there is no HUD, so callers test it and the game logic goes
// on without one.
UIManager* hud() { return UIManager::instance.get(); }
}  // namespace

void GameManager::Awake() {
    if (!instance) instance = this;  // a second hub never replaces the first
}

void GameManager::Start() {
    // Only the hub that won in Awake goes on; a second one would zero the day's totals again and
    // start every timer twice.
    if (instance.get() != this) return;
    // 1-2: a fresh balance, the day counter.
    Pref::InisializePrefFloat(Pref::PREF_MONEY_COUNT, 100.f);
    SetDayCounter();
    // 3-4: prices, and the picked price of every product in the log.
    InitializeProdutDictionary();
    for (const Prefab* p : product) {
        if (!p) continue;
        const float picked = productList ? productList->GetProductPickedPrice(p->name) : 0.f;
        Log::Info(p->name + " picked price " + shortestFloat(picked));
    }
    // 5-6: the clock and the timers.
    clockHours = startingTime;
    // Drawn once per start: the birds are first due after 60 seconds and then at this same
    // interval, somewhere from 120 to 180 seconds.
    birdsPeriod_ = Random::Range(120.f, 180.f);
    // The timers name their methods by string, using the names registered in Reflect, so a renamed
    // method needs its string changed in both places.
    InvokeRepeating("AdBreak", 120, 120);
    InvokeRepeating("BirdsSounds", 60, birdsPeriod_);
    Invoke("ShowOpenStoreNotif", 3);
    // 7-8: the day's totals start from zero at every store start.
    PlayerPrefs::SetFloat(Pref::PREF_DAY_SALES, 0);
    PlayerPrefs::SetFloat(Pref::PREF_DAY_PURCHASES, 0);
    // Read after the balance has been initialised, so the first day's profit is measured from the
    // opening balance.
    dayStartBalance = Pref::GetPrefsFloat(Pref::PREF_MONEY_COUNT);
    // 9-11: deliveries, saved boxes, the remaining timers. The pending counts are read now:
    // an order placed before the restore runs raises them and must not come twice.
    pendingAtStart_.clear();
    for (const Prefab* p : product)
        if (p) pendingAtStart_.emplace_back(p, PlayerPrefs::GetInt(PrefKeys::PendingKey(p->name)));
    Invoke("SpwawnPendingDeliveryItems", 5);
    // Must run before the id below is drawn, because NewBoxId avoids the ids that LoadBoxes
    // collects.
    LoadBoxes();
    // The first-play box is a box like any other once the guidance is over.
    if (spawnedBox)
        if (auto* box = spawnedBox->GetComponent<InteractableObjects>(); box && box->boxId.empty())
            box->boxId = NewBoxId();
    InvokeRepeating("SetRemainderNo", 45, 90);
    InvokeRepeating("CheckStock", 30, 60);
    InvokeRepeating("CheckStoreState", 5, 10);
    // 12: the first ad network's banner.
    if (AdmobAdsContrtoller_Script* admob = AdmobAdsContrtoller_Script::instance.get()) admob->DisplayBannerAd();
}

// Clock runs before Sky, so the hour that ends the day takes effect in the same frame.
void GameManager::Update() {
    TimerDelay(&GameManager::CustomersPull);
    Clock();
    Sky();
}

// A system may end an application in the background without a quit event, so losing focus is
// treated as the last chance to save.
void GameManager::OnApplicationFocus(bool focus) {
    if (!focus) SaveBoxes();
}

void GameManager::OnApplicationQuit() { SaveBoxes(); }

// Prices ---------------------------------------------------------------------------------------

void GameManager::InitializeProdutDictionary() {
    for (const Prefab* p : product) {
        if (!p) continue;
        if (productPrices.count(p->name)) {
            // A repeated template would stop the whole start-up; keep the first and go on.
            Log::Error("Duplicate product template '" + p->name + "' in the product list; keeping the first");
            continue;
        }
        // The preference key is the bare product name, the same one SetProductPrice writes. A
        // product with no stored price gets 5.
        productPrices.emplace(p->name, Pref::GetFiniteFloat(p->name, 5.f));
    }
}

// Asks the catalogue and not productPrices; without a catalogue every price is 0.
float GameManager::GetProductPrice(const std::string& name) const {
    return productList ? productList->GetProductPickedPrice(name) : 0.f;
}

// Writes the store and the map together so that they agree. A name the map lacks is added to it,
// and the store is not flushed here.
void GameManager::SetProductPrice(const std::string& name, float value) {
    PlayerPrefs::SetFloat(name, value);
    productPrices[name] = value;
}

// The day ----------------------------------------------------------------------------------------

void GameManager::SetDayCounter() {
    // The stored count starts at 0, so a count of 0 shows as "DAY 1".
    if (hud()) hud()->UpdateTextValue(hud()->dayCounterText, "DAY " + std::to_string(Pref::GetDaysCount() + 1));
}

void GameManager::Clock() {
    // The clock stands still from nightfall until OnSummaryClickOkay clears dayEnded.
    if (dayEnded) return;
    if (!(clockTimer > clockHourCycle)) {
        clockTimer += Time::deltaTime();
    } else {
        // The hour turns in the first frame after the timer has passed clockHourCycle, and
        // whatever it ran over is dropped, not carried into the next hour.
        clockTimer = 0;
        clockHours += 1;
    }
    // Hour 23 plus 1 gives 24, which becomes 0 here before it is shown, so the display goes from
    // 23 to 00.
    if (clockHours >= 24) clockHours = 0;
    // The time elapsed within the hour is shown where minutes would be: hour 7 with the timer at 5
    // reads "07:05".
    if (hud())
        hud()->SetTextValueClockCanvas(FormatD2(saturateCast<int>(clockHours)) + ":" +
                                       FormatD2(saturateCast<int>(clockTimer)));
}

void GameManager::SetSky(Texture2D* texture) {
    if (skyMaterial) skyMaterial->SetTexture("_Tex", texture);
}

std::string GameManager::GetSkyName() const {
    if (!skyMaterial) return "";
    const Texture2D* t = skyMaterial->GetTexture("_Tex");
    return t ? t->name : "";
}

// Later calls override earlier ones within a frame. On whole hours, 7 and 8 show the sunrise, 9 to
// 20 the day, 21 the sunset, and 22 to 6 the night.
void GameManager::Sky() {
    if (clockHours >= 7 && clockHours < 22) {
        SetSky(sunRise);
        timeOfDay = TimeOfDayGame::day;
        if (clockHours > 8) SetSky(day);
        if (clockHours > 20) SetSky(sunSet);
    } else if (!dayEnded) {
        // Set first, so this branch runs once per night: Sky skips it from the next frame on, and
        // Clock stops too.
        dayEnded = true;
        SetSky(night);
        timeOfDay = TimeOfDayGame::night;
        // Only the state changes here, which is enough to stop CustomersPull. The signs and
        // isStoreOpen follow when CheckTodaySummary calls CloseStore.
        storeState = StoreState::closed;
        checkIfCustomersStill();
        if (hud()) {
            hud()->TurnOffAllNotifications();
            if (hud()->dayEndPanel) hud()->dayEndPanel->SetActive(true);
        }
    }
}

// Decides whether the summary can open. Sky asks at nightfall and CustomersPush after each
// departure, so the summary waits for the last customer to be gone.
void GameManager::checkIfCustomersStill() {
    bool anyInside = false;
    // A destroyed customer leaves an empty reference in the list; it does not count as someone
    // inside, or the summary would wait for it forever.
    for (auto& c : customers) anyInside = anyInside || bool(c);
    if (!customers.empty() && anyInside) {
        if (hud() && hud()->nextDaySummonBtn) hud()->nextDaySummonBtn->gameObject().SetActive(false);
        return;
    }
    if (hud()) {
        hud()->SetExperienceAnim(2);
        if (hud()->nextDaySummonBtn) hud()->nextDaySummonBtn->gameObject().SetActive(false);
        hud()->TurnOffAllNotifications();
    }
    CheckTodaySummary();
}

void GameManager::CheckTodaySummary() {
    if (hud() && hud()->dayEndPanel) hud()->dayEndPanel->SetActive(false);
    // The summary closes the store, state included: without it, one opened while the store was
    // open would leave customers coming in under the closed sign.
    CloseStore();
    if (fps) fps->IsIdle = false;
    // Fills in the texts before the panel appears, and resets the figures it has shown.
    GetAmountValues();
    if (hud() && hud()->dayEndSummryPanel) hud()->dayEndSummryPanel->SetActive(true);
}

void GameManager::GetAmountValues() {
    const float balance = Pref::GetPrefsFloat(Pref::PREF_MONEY_COUNT);
    if (UIManager* u = hud()) {
        u->UpdateTextValue(u->totalExpTxt, std::to_string(Pref::GetShopLevel() + 1));
        u->UpdateTextValue(u->totalSatisfiedCustTxt, std::to_string(totalCustomersToday));
        u->UpdateTextValue(u->startDayBalanceTxt, MoneyText(dayStartBalance));
        u->UpdateTextValue(u->currentBalanceTxt, MoneyText(balance));
        u->UpdateTextValue(u->totalSalesTxt, MoneyText(Pref::GetPrefsFloat(Pref::PREF_DAY_SALES)));
        u->UpdateTextValue(u->totalPurchasesTxt, MoneyText(Pref::GetPrefsFloat(Pref::PREF_DAY_PURCHASES)));
        // The change in balance since the day began: starting at 100 and ending at 130 shows 30 in
        // green, ending at 80 shows -20 in red. Zero counts as green.
        const float profit = balance - dayStartBalance;
        u->UpdateTextValue(u->totalProfitLossTxt, MoneyText(profit));
        if (u->totalProfitLossTxt) u->totalProfitLossTxt->color = profit < 0 ? Color{1, 0, 0, 1} : Color{0, 1, 0, 1};
    }
    // The figures now belong to the next day. A second call before any trade would therefore show
    // no sales, no purchases and no profit, so this must run once per summary.
    PlayerPrefs::SetFloat(Pref::PREF_DAY_SALES, 0);
    PlayerPrefs::SetFloat(Pref::PREF_DAY_PURCHASES, 0);
    dayStartBalance = balance;
}

void GameManager::OnSummaryClickOkay() {
    // dayEnded and clockHours must be reset together: with the flag cleared but the hour still at
    // 22, Sky would end the day again in the next frame.
    dayEnded = false;
    timeOfDay = TimeOfDayGame::day;
    clockHours = 7;
    todaypurchases = 0;
    totalCustomersToday = 0;
    if (hud()) {
        hud()->TurnOffAllNotifications();
        if (hud()->dayEndSummryPanel) hud()->dayEndSummryPanel->SetActive(false);
    }
    // A short loading overlay, then an interstitial.
    if (ApplovinInitializer* ads = ApplovinInitializer::instance.get()) ads->ShowAdIsLoading();
    // The counter stops at its largest day rather than wrapping.
    PlayerPrefs::SetInt(PrefKeys::DaysCount, std::min(Pref::GetDaysCount() + 1, Pref::MaxDaysCount));
    SetDayCounter();
    // The view must turn again once the summary is gone; true would freeze it until the desk.
    if (fps) fps->IsIdle = false;
    Invoke("ShowOpenStoreNotif", 3);
}

// Called by timer 3 seconds after the store starts and after each summary. It shows the first-play
// guidance or the start-of-day panel, not both.
void GameManager::ShowOpenStoreNotif() {
    UIManager* u = hud();
    if (u) u->TurnOffAllNotifications();
    // Any value but 1 means the guidance is not over, which includes a first run where nothing has
    // been stored yet.
    if (PlayerPrefs::GetInt(PrefKeys::PlayingFirst) != 1) {
        if (u && u->openShopAtFirstNotification) u->openShopAtFirstNotification->SetActive(true);
        if (laptopIndicator) laptopIndicator->SetActive(true);
        if (spawnedBox) {
            spawnedBox->SetActive(true);
        } else {
            Log::Info("First-play box is gone; showing the hint without it");
        }
    } else if (storeState == StoreState::closed) {
        if (u && u->startDayPanel) u->startDayPanel->SetActive(true);
    }
}

// Sets isStoreOpen and storeState as a pair. The board's toggle and the button's attention read
// the flag, while customers and reminders go by the state.
void GameManager::OpenStore() {
    isStoreOpen = true;
    storeState = StoreState::open;
    if (openDoorSign) openDoorSign->SetActive(true);
    if (closeDoorSign) closeDoorSign->SetActive(false);
    SoundSystem::PlayCue(&SoundSystem::ShopOpenClose);
    if (UIManager* u = hud()) {
        u->SetStoreStatusBar(true);
        u->SetStoreButtonAttention(false);
    }
    // Has to follow the state change above, because it hides the panel only when storeState is
    // open.
    HideOpenStoreNotifi();
}

// Leaves the customers inside alone; OnStoreClosed is what sends away those holding nothing.
// Closing a closed store changes no state but plays the sound again.
void GameManager::CloseStore() {
    isStoreOpen = false;
    storeState = StoreState::closed;
    if (openDoorSign) openDoorSign->SetActive(false);
    if (closeDoorSign) closeDoorSign->SetActive(true);
    SoundSystem::PlayCue(&SoundSystem::ShopOpenClose);
    if (hud()) hud()->SetStoreStatusBar(false);
}

void GameManager::ManuallOpenStore() {
    // Decided by isStoreOpen, the flag every other open and close path keeps.
    if (isStoreOpen) {
        CloseStore();
    } else {
        OpenStore();
    }
}

void GameManager::JustOpenStore() { OpenStore(); }

void GameManager::HideOpenStoreNotifi() {
    if (storeState == StoreState::open && hud() && hud()->startDayPanel) hud()->startDayPanel->SetActive(false);
}

void GameManager::CheckStoreState() {
    // Repeats every 10 seconds, so the button asks for attention again while the store stays
    // closed; OpenStore clears it at once.
    if (hud()) hud()->SetStoreButtonAttention(!isStoreOpen);
}

void GameManager::OnStoreClosed() {
    // Those holding products still go to the checkout.
    const std::vector<Ref<GameObject>> inside = customers;
    // The loop walks a copy because CustomersPush erases from customers: a departure that reached
    // it during the loop would invalidate the iterators.
    for (const auto& c : inside) {
        NpcCustomer* customer = c ? c->GetComponent<NpcCustomer>() : nullptr;
        if (customer && customer->boughtProducts.empty()) customer->Leave();
    }
}

void GameManager::EnableControl() {
    if (fps) fps->IsIdle = true;
}

void GameManager::DisableControl() {
    if (fps) fps->IsIdle = false;
}

// Shows the rack and turns the player to face it. It does not write the ShelfUnlockedKey
// preference that SetRemainderNo reads. A number out of range or an empty entry is logged and
// changes nothing.
void GameManager::UnlockShelf(int no) {
    if (no < 0 || no >= int(shelfs_new.size()) || !shelfs_new[std::size_t(no)]) {
        Log::Error("UnlockShelf: no rack number " + std::to_string(no));
        return;
    }
    GameObject& rack = *shelfs_new[std::size_t(no)];
    rack.SetActive(true);
    if (player) {
        Vector3 target = rack.transform().position();
        target.y = player->transform().position().y;  // turn, don't tilt
        player->transform().LookAt(target);
    }
}

// The range test is written so that NaN fails it as well, since every comparison with NaN is
// false. An hour of 24 is accepted, and Clock turns it into 0 the next time it runs past its
// day-end check.
void GameManager::SetClockHours(float hours) {
    // Only an hour the clock can show; anything else would print as "-03:00" or worse.
    if (!(hours >= 0 && hours <= 24)) {
        Log::Error("SetClockHours: " + shortestFloat(hours) + " is not an hour from 0 to 24; the clock stays at " +
                   shortestFloat(clockHours));
        return;
    }
    clockHours = hours;
}

void GameManager::SetRemainderNo() {
    if (storeState != StoreState::open || dayEnded) return;
    // Three tries look at each of the racks 1 to 3 once, starting after the last one shown. From
    // 2, with rack 3 unlocked and rack 1 locked, it passes 3, wraps to 1 and shows that; the next
    // call starts at 2. With all three unlocked it ends with the reminder hidden.
    for (int tries = 0; tries < 3; ++tries) {
        remainderNo = remainderNo >= 3 ? 1 : remainderNo + 1;
        if (PlayerPrefs::GetInt(PrefKeys::ShelfUnlockedKey(remainderNo)) != 1) {
            CheckForRackToShow(remainderNo);
            return;
        }
        HidePurchaseRemainderNotification();
    }
}

// SetRemainderNo passes only 1 to 3, so the text for 0 needs a direct call. Other numbers show
// nothing.
void GameManager::CheckForRackToShow(int no) {
    switch (no) {
        case 0:
            ShowPurchaseRemainderNotification("YOU HAVE NOT UNLOCKED GROCERY RACK YET, UNLOCK IT TO STORE DRY PRODUCTS.");
            break;
        case 1:
            ShowPurchaseRemainderNotification("YOU HAVE NOT UNLOCKED FRUIT RACK YET, UNLOCK IT TO STORE VEG PRODUCTS.");
            break;
        case 2:
            ShowPurchaseRemainderNotification("YOU HAVE NOT UNLOCKED FRIDGE YET, UNLOCK IT TO STORE COOL PRODUCTS.");
            break;
        case 3:
            ShowPurchaseRemainderNotification(
                "YOU HAVE NOT UNLOCKED FREEZER YET, UNLOCK IT TO STORE FREEZED PRODUCTS.");
            break;
        default:
            break;
    }
}

void GameManager::ShowPurchaseRemainderNotification(std::string text) {
    UIManager* u = hud();
    if (!u) return;
    u->TurnOffAllNotifications();
    u->UpdateTextValue(u->remainderNotiText, text);
    if (u->purchaseRemainderNotiObject) u->purchaseRemainderNotiObject->SetActive(true);
    // Ten seconds is well inside the 90 between reminders, so one is gone before the next is due.
    Invoke("HidePurchaseRemainderNotification", 10);
}

void GameManager::HidePurchaseRemainderNotification() {
    if (hud() && hud()->purchaseRemainderNotiObject) hud()->purchaseRemainderNotiObject->SetActive(false);
}

void GameManager::BirdsSounds() {
    // The timer keeps running through the night; only the sound is skipped.
    if (timeOfDay != TimeOfDayGame::day) return;
    SoundSystem::PlayCue(&SoundSystem::BirdsChirping);
}

// Deliveries and boxes ---------------------------------------------------------------------------

void GameManager::AddProductToWaiting(const Prefab* p, float price, int no, RoutineHandle cor) {
    // Orders queue up in the order they were placed, each with the handle of its countdown routine
    // so that it can be stopped later.
    waitingProducts.push_back(WaitingProduct{p, price, no, std::move(cor)});
}

// Points into the vector, so the result must not be kept across a call that adds or removes an
// order. Null means nothing is waiting.
const WaitingProduct* GameManager::ReturnFirstProduct() const {
    return waitingProducts.empty() ? nullptr : &waitingProducts.front();
}

// Stops the countdown of the oldest order but leaves the order in the list;
// RemoveProductsFromWaiting takes it out. The HUD does the stopping, so without one nothing
// happens.
void GameManager::StopWaitingRoutine() {
    if (waitingProducts.empty() || !hud()) return;
    hud()->StopRoutineHelper(waitingProducts.front().cor);
}

void GameManager::RemoveProductsFromWaiting() {
    if (!waitingProducts.empty()) waitingProducts.erase(waitingProducts.begin());
}

// Takes out the first order with this number wherever it stands in the queue and reports whether
// there was one. It does not stop the order's countdown.
bool GameManager::RemoveWaitingProduct(int no) {
    auto it = std::find_if(waitingProducts.begin(), waitingProducts.end(),
                           [no](const WaitingProduct& w) { return w.no == no; });
    if (it == waitingProducts.end()) return false;
    waitingProducts.erase(it);
    return true;
}

int GameManager::CurrentWaitingProducts() const { return int(waitingProducts.size()); }

float GameManager::WaitingDeliveryTime() const { return timeWaitingDelivery; }

void GameManager::GenerateBuyingProductQuiry(const Prefab* p) {
    if (!waitingProductForInstantiat || !rectWaitingProduct) {
        Log::Error("GenerateBuyingProductQuiry: no deliveries list to show the countdown in");
        return;
    }
    GameObject& entry = gameObject().engine().Instantiate(*waitingProductForInstantiat, &rectWaitingProduct->transform());
    // Without a product or a catalogue the entry still appears, only with no icon.
    if (auto* slider = entry.GetComponent<ProductWaitingSlider>())
        slider->SetIconForQuiry(p && productList ? productList->GetProductSprite(p->name) : nullptr);
}

void GameManager::GenerateBoxProduct(const Prefab* p, float /*price*/, int boxSize) {
    if (!p) {
        Log::Error("GenerateBoxProduct: no product; no box made");
        return;
    }
    // The size is an index into boxTemplates. Product and template are both checked before
    // anything is created, so a failed call leaves no half-made box behind.
    const Prefab* boxTemplate = BoxTemplate(boxSize);
    if (!boxTemplate) {
        Log::Error("GenerateBoxProduct: box size " + std::to_string(boxSize) + " of " + p->name +
                   " has no box template; no box made");
        return;
    }
    Engine& e = gameObject().engine();
    GameObject& box =
        e.Instantiate(*boxTemplate, generateProcutPose ? &generateProcutPose->transform() : nullptr);
    // Before the box's first frame, when it fills itself with its product.
    if (auto* io = box.GetComponent<InteractableObjects>()) {
        io->_mainProduct = p;
        io->boxId = NewBoxId();
    }
    SoundSystem::PlayCue(&SoundSystem::OrderArrival);
    if (PlayerPrefs::GetInt(PrefKeys::PlayingFirst) != 1 && boxIndicator) boxIndicator->SetActive(true);
    // A box paid for is on the list at once, not only at the next focus loss.
    SaveBoxes();
}

// Turns a saved product name back into its template for LoadBoxes. Empty entries are passed over,
// and the first match wins.
const Prefab* GameManager::ProductTemplate(const std::string& name) const {
    auto it =
        std::find_if(product.begin(), product.end(), [&](const Prefab* p) { return p && p->name == name; });
    return it == product.end() ? nullptr : *it;
}

// Null for a size outside the list and also for an empty entry in it, so callers need only one
// test.
const Prefab* GameManager::BoxTemplate(int size) const {
    return size >= 0 && size < int(boxTemplates.size()) ? boxTemplates[std::size_t(size)] : nullptr;
}

// A missing product or one without a Product component gives 0, which BoxTemplate still accepts as
// an index, so callers check the product first.
int GameManager::BoxSizeOf(const Prefab* product) {
    const Product* p = product ? product->GetComponent<Product>() : nullptr;
    return p ? p->boxSize : 0;
}

std::string GameManager::NewBoxId() const {
    // A launch on the same seed draws the same texts again: never one a box already has.
    std::set<std::string> taken = loadedBoxIds;
    Engine& e = gameObject().engine();
    // Live boxes are checked on top of the loaded ids, which covers boxes made since the start.
    // Ids in loadedBoxIds are not taken out again here, so a loaded box that was thrown away still
    // keeps its id reserved.
    for (const auto& o : e.objects())
        if (auto* io = o->alive() ? o->GetComponent<InteractableObjects>() : nullptr; io && !io->boxId.empty())
            taken.insert(io->boxId);
    std::string id = e.random().guid();
    while (taken.count(id)) id = e.random().guid();
    return id;
}

void GameManager::SpwawnPendingDeliveryItems() {
    UIManager* u = hud();
    // Empties the list while taking it, so a second call orders nothing. This happens before the
    // HUD test: without a HUD the orders are not placed by a later call either.
    const auto pending = std::exchange(pendingAtStart_, {});
    if (!u) return;
    // One order per pending unit: a count of 2 places two separate orders for that product.
    for (const auto& [p, count] : pending)
        for (int i = 0; i < count; ++i) u->BuyProductModified(0, p);
}

void GameManager::SaveBoxes() {
    // Only boxes that can be read back; the first-play box until the guidance is over comes
    // back as the first-play box, not from the list.
    const bool guidanceOver = PlayerPrefs::GetInt(PrefKeys::PlayingFirst) == 1;
    std::vector<InteractableObjects*> boxes;
    // Boxes are found by tag, so an object without the "Box" tag is not saved even if it carries
    // the right component.
    for (GameObject* go : gameObject().engine().FindGameObjectsWithTag("Box")) {
        if (!guidanceOver && spawnedBox.get() == go) continue;
        if (auto* io = go->GetComponent<InteractableObjects>()) boxes.push_back(io);
    }
    // Entries are numbered from 0 without gaps, which also closes the holes DeleteBoxPrefs leaves.
    // Going from five boxes to three leaves the old entries 3 and 4 in the store, but LoadBoxes
    // stops at the count and does not read them.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const int n = int(i);
        const InteractableObjects& box = *boxes[i];
        const Vector3 at = box.transform().position();
        PlayerPrefs::SetString(PrefKeys::BoxIdKey(n), box.boxId);
        PlayerPrefs::SetFloat(PrefKeys::BoxPosXKey(n), at.x);
        PlayerPrefs::SetFloat(PrefKeys::BoxPosYKey(n), at.y);
        PlayerPrefs::SetFloat(PrefKeys::BoxPosZKey(n), at.z);
        // A box with no product is saved with an empty name, for which LoadBoxes finds no template
        // and makes no box.
        PlayerPrefs::SetString(PrefKeys::BoxProductNameKey(n), box._mainProduct ? box._mainProduct->name : "");
        Log::Error("SAVED>>>  ProductName_" + PlayerPrefs::GetString(PrefKeys::BoxProductNameKey(n)) + "BoxID" +
                   PlayerPrefs::GetString(PrefKeys::BoxIdKey(n)));
    }
    // The count last: a list cut short by a crash never names entries that were not written.
    PlayerPrefs::SetInt(PrefKeys::BoxCount, int(boxes.size()));
    PlayerPrefs::Save();
}

void GameManager::LoadBoxes() {
    Engine& e = gameObject().engine();
    const int count = PlayerPrefs::GetInt(PrefKeys::BoxCount, 0);
    for (int i = 0; i < count; ++i) {
        const std::string id = PlayerPrefs::GetString(PrefKeys::BoxIdKey(i));
        const Vector3 at(PlayerPrefs::GetFloat(PrefKeys::BoxPosXKey(i)), PlayerPrefs::GetFloat(PrefKeys::BoxPosYKey(i)),
                         PlayerPrefs::GetFloat(PrefKeys::BoxPosZKey(i)));
        const std::string name = PlayerPrefs::GetString(PrefKeys::BoxProductNameKey(i));
        // Skips an id that has already been brought back, so neither a repeated entry nor a second
        // call to LoadBoxes makes the same box twice.
        if (loadedBoxIds.count(id)) continue;
        const Prefab* productTemplate = ProductTemplate(name);
        if (!productTemplate) {  // a deleted entry too: its name reads empty
            Log::Error("Product not found: " + name);
            continue;
        }
        // The size is not saved with the box but read from the product again, so a product whose
        // boxSize has changed comes back in the matching box.
        const int size = BoxSizeOf(productTemplate);
        const Prefab* boxTemplate = BoxTemplate(size);
        if (!boxTemplate) {
            Log::Error("LoadBoxes: box size " + std::to_string(size) + " of " + name + " has no box template");
            continue;
        }
        GameObject& box = e.Instantiate(*boxTemplate, at, Quaternion(1, 0, 0, 0));
        if (auto* io = box.GetComponent<InteractableObjects>()) {
            // Set right after creation, as in GenerateBoxProduct, because the box fills itself
            // from its product in its first frame.
            io->_mainProduct = productTemplate;
            io->boxId = id;
        }
        // Recorded only once the box exists, so an entry skipped above can still be loaded by a
        // later call.
        loadedBoxIds.insert(id);
        Log::Error("LOADED>>> ProductName_" + name + "BoxID" + id);
    }
}

// Customer flow, stock reminder, thrown boxes, ad break ------------------------------------------

void GameManager::TimerDelay(Action action) {
    // Counts frame time and calls the action in the first frame after the delay has been passed,
    // then starts again from 0. It runs whether the store is open or not, so the action has to
    // check for itself.
    if (timer <= delayTimeToGenerateCustomer) {
        timer += Time::deltaTime();
    } else {
        timer = 0;
        (this->*action)();
    }
}

void GameManager::CustomersPull() {
    if (storeState != StoreState::open || timeOfDay != TimeOfDayGame::day) return;
    // Random::Range leaves out its upper bound for integers: with 4 in the pool, k is 0, 1 or 2.
    // CustomersPush adds to the end, so with others waiting the customer who has just left is not
    // the next to come in.
    const int n = int(customersObjectPooling.size());
    if (n == 0) return;
    // The last one in the pool waits while others do; a pool of one gives its only customer.
    const int k = n > 1 ? Random::Range(0, n - 1) : 0;
    const GameObject* entry =
        customerSpawnPose.empty() ? nullptr : customerSpawnPose[std::size_t(Random::Range(0, int(customerSpawnPose.size())))].get();
    Ref<GameObject> picked = customersObjectPooling[std::size_t(k)];
    customersObjectPooling.erase(customersObjectPooling.begin() + k);
    GameObject* customer = picked.get();
    if (!customer) return;  // a destroyed customer leaves the pool for good
    // State, money, destination and position are all set before SetActive(true), so a reused
    // customer does not begin its first active frame with what was left from its last visit.
    if (auto* npc = customer->GetComponent<NpcCustomer>()) {
        npc->customerState = NpcCustomer::CustomerState::Shoping;
        npc->_money = 500;
        npc->ResetDistination();
    }
    if (entry) customer->transform().setPosition(entry->transform().position());
    customers.push_back(picked);
    customer->SetActive(true);
}

void GameManager::CustomersPush(GameObject& customer) {
    customer.SetActive(false);
    // Taken off the list before checkIfCustomersStill is asked; otherwise the last customer would
    // count as still inside and the summary would not open.
    auto inStore = std::find_if(customers.begin(), customers.end(), [&](const Ref<GameObject>& c) { return c.get() == &customer; });
    if (inStore != customers.end()) customers.erase(inStore);
    checkIfCustomersStill();
    // A customer pushed twice must not be in the pool twice, or CustomersPull could send in
    // someone who is already in the store.
    const bool pooled = std::any_of(customersObjectPooling.begin(), customersObjectPooling.end(),
                                    [&](const Ref<GameObject>& c) { return c.get() == &customer; });
    if (!pooled) customersObjectPooling.emplace_back(customer);
}

Vector3 GameManager::KillNPC() const { return killNPC ? killNPC->transform().position() : Vector3(0); }

// Warns when four products or fewer are left on the counted shelves. The total is taken last, so
// availableProducts is refreshed here only while the store is open. The timer asks every 60
// seconds, and the panel goes after 10.
void GameManager::CheckStock() {
    if (dayEnded || storeState != StoreState::open || GetTotalProducts() > 4) return;
    if (UIManager* u = hud()) {
        u->TurnOffAllNotifications();
        if (u->outOfStockRemainder) u->outOfStockRemainder->SetActive(true);
    }
    Invoke("HideStockPanel", 10);
}

void GameManager::HideStockPanel() {
    if (hud() && hud()->outOfStockRemainder) hud()->outOfStockRemainder->SetActive(false);
}

void GameManager::EmptyTrashNow() {
    for (const auto& entry : trashBoxes) {
        GameObject* box = entry.get();
        if (!box) continue;
        // The box in the player's hands stays there; thrown again, it joins the list again.
        const auto* io = box->GetComponent<InteractableObjects>();
        if (io && io->isBeingCarried) continue;
        Destroy(box);
    }
    // Drops every entry, including those of boxes already destroyed, after the loop has finished
    // walking the list.
    trashBoxes.clear();
    if (UIManager* u = hud()) {
        u->ShowWhatUnlockedNotification("CLEARED TRASH");
        u->SetExperienceAnim(1.5f);
    }
}

void GameManager::AdBreak() {
    // Offline there is no break at all; the timer simply tries again 120 seconds later.
    if (!Engine::current().application().online()) return;
    if (UIManager* u = hud()) u->ShowAdBreak();
}

// Checkout ---------------------------------------------------------------------------------------

void GameManager::SetTotal(float value) {
    // Adds to the bill instead of replacing it: 2.50 and then 1.25 makes 3.75. The total therefore
    // has to be cleared after each customer.
    _total += value;
    if (UIManager* u = hud()) {
        u->SetTextValueTotal(_total);
        u->SetTextValueTotalCard(_total);
    }
}

void GameManager::RemoveProduct(GameObject& product) {
    GameObject* served = cashierInteractableScript ? cashierInteractableScript->targetCustomer.get() : nullptr;
    NpcCustomer* customer = served ? served->GetComponent<NpcCustomer>() : nullptr;
    if (!customer) return;
    auto& list = customer->boughtProducts;
    // Compares the object itself and not its name, so with two of the same product only the
    // scanned one leaves the list. Once the list is empty, OnStoreClosed treats the customer as
    // holding nothing.
    auto it = std::find_if(list.begin(), list.end(), [&](const Ref<GameObject>& p) { return p.get() == &product; });
    if (it != list.end()) list.erase(it);
}

// Falls back to the origin when the desk or its checkout pose is missing.
Vector3 GameManager::CheckOutPos() const {
    const InteractableObjects* desk = cashierInteractableScript.get();
    return desk && desk->checkOutPose ? desk->checkOutPose->transform().position() : Vector3(0);
}

// Null when there is no desk, nobody at it, or the one there has no NpcCustomer. Callers take null
// as nobody being served and still finish the sale.
NpcCustomer* GameManager::servedCustomer() const {
    GameObject* served = cashierInteractableScript ? cashierInteractableScript->targetCustomer.get() : nullptr;
    return served ? served->GetComponent<NpcCustomer>() : nullptr;
}

void GameManager::CustomerHandMoney() {
    if (NpcCustomer* c = servedCustomer()) c->Pay();
}

void GameManager::CustomerUnHandMoney() {
    if (NpcCustomer* c = servedCustomer()) c->UnPay();
}

// The customer pays the bill plus 1 and a random part r, rounded to cents. A total of 12.35 with r
// 0.5 gives 12.35 + 1.5 = 13.85. As SetReceied draws r from 0 to 0.9, the change due lies between
// about 1.00 and 1.90.
float GameManager::CashHandedOver(float total, float r) {
    // Each step in single precision, as the bill itself is kept.
    const float a = r + 1.f;
    const float b = total + a;
    const float v = b * 100.f;
    // Halves to even, written out so the FPU's rounding mode plays no part.
    float whole = std::floor(v);
    const float frac = v - whole;
    // An exact half goes to the even neighbour: 1384.5 stays at 1384, while 1385.5 becomes 1386.
    if (frac > 0.5f || (frac == 0.5f && std::fmod(whole, 2.f) != 0.f)) whole += 1.f;
    return whole / 100.f;
}

void GameManager::SetReceied() {
    const float r = Random::Range(0.f, 0.9f);
    _recieved = CashHandedOver(_total, r);
    // The change is worked out from the amount just stored, so 13.85 received on a bill of 12.35
    // leaves 1.50 to give back. _total must be complete before this runs.
    SetChange(_recieved - _total);
    if (UIManager* u = hud()) u->SetTextValueRecieved(_recieved);
}

void GameManager::SetChange(float value) {
    _change = ProductLIst::RoundToTwoDecimalPlaces(value);
    if (UIManager* u = hud()) u->SetTextValueChange(_change);
}

void GameManager::SetGive(float value) {
    _give += value;
    if (UIManager* u = hud()) {
        // Both sides are rounded first, because sums of cents in floats drift and an exact match
        // could otherwise be missed.
        u->GiveColor(ProductLIst::RoundToTwoDecimalPlaces(_change), ProductLIst::RoundToTwoDecimalPlaces(_give));
        u->SetTextValueGive(_give);
    }
    // The sound follows the single amount tapped, not the sum so far: 0.25 sounds like a coin, 1
    // or more like a note.
    SoundSystem::PlayCue(value < 1 ? &SoundSystem::CurrencyCoinTap : &SoundSystem::CurrencyNoteTap);
}

// Clears only what was counted out. The change due stays in _change, so the player can start
// counting again for the same customer.
void GameManager::ResetChange() {
    _give = 0;
    if (UIManager* u = hud()) u->SetTextValueGive(_give);
    SoundSystem::PlayCue(&SoundSystem::PosButtonTap);
}

void GameManager::PlayReaction(Reaction reaction) const {
    const NpcCustomer* c = servedCustomer();
    // With nobody at the desk the male voice is used, so a reaction is heard in any case.
    const bool male = !c || c->genderType == NpcCustomer::GenderType::Male;
    switch (reaction) {
        case Reaction::good:
            SoundSystem::PlayCue(male ? &SoundSystem::ReactionMaleGood : &SoundSystem::ReactionFeMaleGood);
            break;
        case Reaction::normal:
            SoundSystem::PlayCue(male ? &SoundSystem::ReactionMaleNormal : &SoundSystem::ReactionFeMaleNormal);
            break;
        case Reaction::bad:
            SoundSystem::PlayCue(male ? &SoundSystem::ReactionMaleBad : &SoundSystem::ReactionFeMaleBad);
            break;
    }
}

// Compares with ==, so callers pass both amounts already rounded to two decimals. For change of
// 1.50, giving 2.00 is good, 1.50 normal and 1.00 bad.
GameManager::Reaction GameManager::ReactionTo(float give, float change) {
    return give > change ? Reaction::good : give == change ? Reaction::normal : Reaction::bad;
}

void GameManager::ConfermChange() {
    UIManager* u = hud();
    // Only the open change panel settles: a second tap after the sale must not count another
    // customer or award experience again.
    if (!u || !u->_cashierChange || !u->_cashierChange->activeInHierarchy()) return;
    // M is the balance, G what was counted out and C the change due, all rounded alike so the
    // comparisons below do not turn on float noise.
    const float M = ProductLIst::RoundToTwoDecimalPlaces(Pref::GetPrefsFloat(Pref::PREF_MONEY_COUNT));
    const float G = ProductLIst::RoundToTwoDecimalPlaces(_give);
    const float C = ProductLIst::RoundToTwoDecimalPlaces(_change);
    NpcCustomer* customer = servedCustomer();
    // With a balance of 100 and 1.50 due, counting out 1.50 or 2.00 settles the sale here, while
    // 1.00 falls to the next branch and leaves the panel open.
    if (M >= G && G >= C) {
        Log::Info(shortestFloat(G) + " === " + shortestFloat(C));
        PlayReaction(ReactionTo(G, C));
        if (G > C) {
            if (customer) customer->ShowHappyEmoji();
            u->SetExperienceAnim(0.5f);
        } else {
            if (customer) customer->ShowNormalEmoji();
            u->SetExperienceAnim(1);
        }
        // The change leaves the balance and the cash comes in: 100 - 1.50 + 13.85 = 112.35, up by
        // exactly the bill of 12.35. Anything given beyond the change due comes out of the
        // player's profit, while the day's sales count the bill alone.
        Pref::DecreaseFloatPref(Pref::PREF_MONEY_COUNT, _give);
        Pref::IncreaseFloatPref(Pref::PREF_MONEY_COUNT, _recieved);
        Pref::IncreaseFloatPref(Pref::PREF_DAY_SALES, _total);
        // Must come before FinishCashSale, which zeroes the amounts. A plain cast of a float
        // outside the range of int is undefined in C++, hence saturateCast.
        ShowAddMoneyAnim(saturateCast<int>(_recieved));
        FinishCashSale();
        SoundSystem::PlayCue(&SoundSystem::PosButtonTap);
    } else if (M >= G) {
        // Too little change: the panel stays open to add more or start again.
        PlayReaction(Reaction::bad);
        if (customer) customer->ShowAngryEmoji();
    } else if (M < C) {
        // The balance cannot cover the change: the customer leaves without it.
        PlayReaction(Reaction::bad);
        // The whole amount received is kept, as no change is paid out. With a balance of 1.00 and
        // 1.50 due, counting out 1.50 ends here.
        Pref::IncreaseFloatPref(Pref::PREF_MONEY_COUNT, _recieved);
        Pref::IncreaseFloatPref(Pref::PREF_DAY_SALES, _total);
        ShowAddMoneyAnim(saturateCast<int>(_recieved));
        FinishCashSale();
        SoundSystem::PlayCue(&SoundSystem::PosButtonTap);
    }
    // Otherwise more was counted out than the balance holds although it covers the change:
    // nothing happens until the player starts again.
}

// The ending shared by both ways a cash sale can settle. Money must already be booked and the
// amounts read, because they are zeroed here before the customer leaves.
void GameManager::FinishCashSale() {
    SoundSystem::PlayCue(&SoundSystem::CashTrayOpen);
    totalCustomersToday += 1;
    _recieved = _total = _change = _give = 0;
    UIManager* u = hud();
    if (u) {
        u->SetTextValueGive(0);
        u->SetTextValueChange(0);
        u->SetTextValueTotal(0);
        u->SetTextValueRecieved(0);
    }
    if (NpcCustomer* c = servedCustomer()) {
        // While this is set, ServedCustomerLeft returns at once: a paid sale is cleaned up here,
        // and that method is for customers who go without paying.
        settling_ = true;
        c->Leave();
        settling_ = false;
    }
    if (cashierInteractableScript) cashierInteractableScript->HideCard();
    if (u) u->HideChnagePanel();
}

void GameManager::ConfermCard() {
    UIManager* u = hud();
    // Only the open card panel settles, as with the change panel.
    if (!u || !u->_cashierCard || !u->_cashierCard->activeInHierarchy()) return;
    const float typed = u->GetCardTotalFloat();
    const float total = ProductLIst::RoundToTwoDecimalPlaces(_total);
    // The typed amount has to equal the bill to the cent. On a mismatch only the button sound
    // plays, and the panel and the bill stay as they are for another try.
    if (typed == total) {
        Log::Info(shortestFloat(total) + " === " + shortestFloat(typed));
        // No cash changed hands, so both are 0 and the normal voice plays.
        PlayReaction(ReactionTo(ProductLIst::RoundToTwoDecimalPlaces(_give),
                                ProductLIst::RoundToTwoDecimalPlaces(_change)));
        ShowAddMoneyAnim(saturateCast<int>(_total));
        SoundSystem::PlayCue(&SoundSystem::CashTrayOpen);
        totalCustomersToday += 1;
        if (dummyDebitCard) dummyDebitCard->SetActive(false);
        u->SetExperienceAnim(1);
        Pref::IncreaseFloatPref(Pref::PREF_MONEY_COUNT, _total);
        Pref::IncreaseFloatPref(Pref::PREF_DAY_SALES, _total);
        // Zeroed only after the pop-up, the balance and the day's sales have used _total. By card
        // the balance grows by exactly the bill, since no change is involved.
        _recieved = _total = _change = _give = 0;
        u->SetTextValueGive(0);
        u->SetTextValueChange(0);
        u->ResetCardTotal();
        u->SetTextValueRecieved(0);
        if (cashierInteractableScript) cashierInteractableScript->HideCard();
        if (NpcCustomer* c = servedCustomer()) {
            // Keeps ServedCustomerLeft from treating a paid departure as an abandoned one, as in
            // FinishCashSale.
            settling_ = true;
            c->Leave();
            settling_ = false;
        }
        u->HideCardPanel();
    }
    SoundSystem::PlayCue(&SoundSystem::PosButtonTap);
}

void GameManager::ShowAddMoneyAnim(int amount) {
    if (addMoneyAnimObject) addMoneyAnimObject->SetActive(true);
    if (addMoneyText) addMoneyText->text = std::to_string(amount) + "$";
    Invoke("HideAddMoney", 1);
}

void GameManager::HideAddMoney() {
    if (addMoneyAnimObject) addMoneyAnimObject->SetActive(false);
}

// Has its own object, text and hide timer, so it can be on screen together with the pop-up for
// money earned.
void GameManager::ShowSubtractMoneyAnim(int amount) {
    if (SubtractMoneyAnimObject) SubtractMoneyAnimObject->SetActive(true);
    if (subMoneyText) subMoneyText->text = std::to_string(amount) + "$";
    Invoke("HideSubMoney", 1);
}

void GameManager::HideSubMoney() {
    if (SubtractMoneyAnimObject) SubtractMoneyAnimObject->SetActive(false);
}

void GameManager::ServedCustomerLeft(GameObject& customer) {
    InteractableObjects* desk = cashierInteractableScript.get();
    // Acts only on the customer at the desk who goes before a sale is settled. Anyone else leaving
    // the store must not touch the bill in progress.
    if (settling_ || !desk || desk->targetCustomer.get() != &customer) return;
    // Sent out before paying (closing the store at the board sends away whoever holds nothing,
    // the served customer included once all its products are scanned): nothing of its bill
    // may reach the next customer.
    desk->targetCustomer = nullptr;
    // SetTotal adds to _total, so a leftover of 3.75 would be charged to the next customer on top
    // of their own products.
    _recieved = _total = _change = _give = 0;
    if (UIManager* u = hud()) {
        u->SetTextValueRecieved(0);
        u->SetTextValueTotal(0);
        u->SetTextValueTotalCard(0);
        u->SetTextValueChange(0);
        u->SetTextValueGive(0);
        u->UpdateTextValue(u->textCardTotal, std::string());
        // Tests activeSelf, not activeInHierarchy, so a panel that is switched on under a hidden
        // parent is closed too and does not reappear with it.
        if (u->_cashierChange && u->_cashierChange->activeSelf()) u->HideChnagePanel();
        if (u->_cashierCard && u->_cashierCard->activeSelf()) u->HideCardPanel();
        if (u->cashierCash) u->cashierCash->SetActive(false);
        if (u->cashierCard) u->cashierCard->SetActive(false);
    }
    if (auto* c = customer.GetComponent<NpcCustomer>()) {
        // Customers are reused through the pool, so the payment in hand and the paying pose have
        // to be undone or they would come back with them on the next visit.
        for (const Ref<GameObject>& held : c->methodPayemet)
            if (held) held->SetActive(false);
        if (c->anim) c->anim->SetBool("HandMoney", false);
    }
    if (dummyDebitCard) dummyDebitCard->SetActive(false);
    desk->HideCard();
}

// Stock and thrown boxes -----------------------------------------------------------------------

void GameManager::CheckForEmptyBoxes() {
    // From the end, so the entries still to look at keep their indexes.
    for (int i = int(trashBoxes.size()) - 1; i >= 0; --i) RemoveIfEmpty(i);
}

// "Empty" here means that the box object has been destroyed and its reference reads null, not that
// a box holds no products. In a list of box, null, null, box, walking from index 3 down removes 2
// and then 1, and neither removal shifts an index still to be visited.
void GameManager::RemoveIfEmpty(int index) {
    if (index < 0 || index >= int(trashBoxes.size())) {
        Log::Info("Index out of range.");
        return;
    }
    if (!trashBoxes[std::size_t(index)]) {
        trashBoxes.erase(trashBoxes.begin() + index);
    } else {
        Log::Info("Element at index " + std::to_string(index) + " is not null.");
    }
}

// Counts the products standing on the shelves of the racks in shelfes, not those still in boxes,
// and keeps the result in availableProducts as well.
int GameManager::GetTotalProducts() {
    int total = 0;
    for (const auto& rack : shelfes) {
        if (!rack) continue;
        for (const auto& shelf : rack->shelfList)
            if (shelf) total += int(shelf->productPlacedShelf.size());
    }
    availableProducts = total;
    return total;
}

// The saved box list -----------------------------------------------------------------------------

void GameManager::DeleteBoxPrefs(GameObject& box) {
    const auto* io = box.GetComponent<InteractableObjects>();
    const std::string id = io ? io->boxId : std::string();
    // The stored count is not lowered: deleting entry 1 of 4 leaves a count of 4 with a hole at 1,
    // so the entries after it can still be reached.
    const int count = PlayerPrefs::GetInt(PrefKeys::BoxCount, 0);
    for (int i = 0; i < count; ++i) {
        const std::string key = PrefKeys::BoxIdKey(i);
        // HasKey comes first so that a hole left by an earlier deletion is never taken for a
        // match. The search ends at the first entry with this id.
        if (!PlayerPrefs::HasKey(key) || PlayerPrefs::GetString(key) != id) continue;
        // The hole stays until the next save rewrites the whole list.
        PlayerPrefs::DeleteKey(key);
        PlayerPrefs::DeleteKey(PrefKeys::BoxPosXKey(i));
        PlayerPrefs::DeleteKey(PrefKeys::BoxPosYKey(i));
        PlayerPrefs::DeleteKey(PrefKeys::BoxPosZKey(i));
        PlayerPrefs::DeleteKey(PrefKeys::BoxProductNameKey(i));
        break;
    }
    PlayerPrefs::Save();
}

// Registers methods and fields under fixed text names, among them those the Invoke and
// InvokeRepeating calls above use. Renaming a member in C++ does not change its string. Internal
// state such as settling_ and pendingAtStart_ is not registered.
void GameManager::Reflect(MethodTable& m) {
    m.add("SetDayCounter", &GameManager::SetDayCounter);
    m.add("ShowOpenStoreNotif", &GameManager::ShowOpenStoreNotif);
    m.add("ManuallOpenStore", &GameManager::ManuallOpenStore);
    m.add("JustOpenStore", &GameManager::JustOpenStore);
    m.add("HideOpenStoreNotifi", &GameManager::HideOpenStoreNotifi);
    m.add("CheckStoreState", &GameManager::CheckStoreState);
    m.add("OnStoreClosed", &GameManager::OnStoreClosed);
    m.add("checkIfCustomersStill", &GameManager::checkIfCustomersStill);
    m.add("CheckTodaySummary", &GameManager::CheckTodaySummary);
    m.add("GetAmountValues", &GameManager::GetAmountValues);
    m.add("OnSummaryClickOkay", &GameManager::OnSummaryClickOkay);
    m.add("EnableControl", &GameManager::EnableControl);
    m.add("DisableControl", &GameManager::DisableControl);
    m.add("UnlockShelf", &GameManager::UnlockShelf);
    m.add("SetRemainderNo", &GameManager::SetRemainderNo);
    m.add("CheckForRackToShow", &GameManager::CheckForRackToShow);
    m.add("ShowPurchaseRemainderNotification", &GameManager::ShowPurchaseRemainderNotification);
    m.add("HidePurchaseRemainderNotification", &GameManager::HidePurchaseRemainderNotification);
    m.add("BirdsSounds", &GameManager::BirdsSounds);
    m.add("AdBreak", &GameManager::AdBreak);
    m.add("CheckStock", &GameManager::CheckStock);
    m.add("HideStockPanel", &GameManager::HideStockPanel);
    m.add("CustomersPull", &GameManager::CustomersPull);
    m.add("EmptyTrashNow", &GameManager::EmptyTrashNow);
    m.add("ReturnFirstProduct", &GameManager::ReturnFirstProduct);
    m.add("StopWaitingRoutine", &GameManager::StopWaitingRoutine);
    m.add("RemoveProductsFromWaiting", &GameManager::RemoveProductsFromWaiting);
    m.add("RemoveWaitingProduct", &GameManager::RemoveWaitingProduct);
    m.add("CurrentWaitingProducts", &GameManager::CurrentWaitingProducts);
    m.add("WaitingDeliveryTime", &GameManager::WaitingDeliveryTime);
    m.add("GenerateBuyingProductQuiry", &GameManager::GenerateBuyingProductQuiry);
    m.add("GenerateBoxProduct", &GameManager::GenerateBoxProduct);
    m.add("SpwawnPendingDeliveryItems", &GameManager::SpwawnPendingDeliveryItems);
    m.add("LoadBoxes", &GameManager::LoadBoxes);
    m.add("SaveBoxes", &GameManager::SaveBoxes);
    m.add("InitializeProdutDictionary", &GameManager::InitializeProdutDictionary);
    m.add("GetProductPrice", &GameManager::GetProductPrice);
    m.add("SetProductPrice", &GameManager::SetProductPrice);
    m.add("GetClockHours", &GameManager::GetClockHours);
    m.add("GetClockTimer", &GameManager::GetClockTimer);
    m.add("IsDayEnded", &GameManager::IsDayEnded);
    m.add("GetStoreState", &GameManager::GetStoreState);
    m.add("GetTimeOfDay", &GameManager::GetTimeOfDay);
    m.add("GetDayStartBalance", &GameManager::GetDayStartBalance);
    m.add("GetTotalCustomersToday", &GameManager::GetTotalCustomersToday);
    m.add("GetSkyName", &GameManager::GetSkyName);
    m.add("SetClockHours", &GameManager::SetClockHours);
    m.add("SetTotal", &GameManager::SetTotal);
    m.add("CustomerHandMoney", &GameManager::CustomerHandMoney);
    m.add("CustomerUnHandMoney", &GameManager::CustomerUnHandMoney);
    m.add("SetReceied", &GameManager::SetReceied);
    // The checkout's settling and its pop-ups.
    m.add("SetChange", &GameManager::SetChange);
    m.add("SetGive", &GameManager::SetGive);
    m.add("ResetChange", &GameManager::ResetChange);
    m.add("ConfermChange", &GameManager::ConfermChange);
    m.add("ConfermCard", &GameManager::ConfermCard);
    m.add("ShowAddMoneyAnim", &GameManager::ShowAddMoneyAnim);
    m.add("HideAddMoney", &GameManager::HideAddMoney);
    m.add("ShowSubtractMoneyAnim", &GameManager::ShowSubtractMoneyAnim);
    m.add("HideSubMoney", &GameManager::HideSubMoney);
    m.add("CheckForEmptyBoxes", &GameManager::CheckForEmptyBoxes);
    m.add("DeleteBoxPrefs", &GameManager::DeleteBoxPrefs);
    m.add("RemoveIfEmpty", &GameManager::RemoveIfEmpty);
    m.add("GetTotalProducts", &GameManager::GetTotalProducts);

    // Fields for `get`, in the game's order.
    m.field("shelfes", &GameManager::shelfes);
    m.field("product", &GameManager::product);
    m.field("customers", &GameManager::customers);
    m.field("fps", &GameManager::fps);
    m.field("player", &GameManager::player);
    m.field("cashierInteractableScript", &GameManager::cashierInteractableScript);
    m.field("killNPC", &GameManager::killNPC);
    m.field("storeState", &GameManager::storeState);
    m.field("productList", &GameManager::productList);
    m.field("customerSpawnPose", &GameManager::customerSpawnPose);
    m.field("generateProcutPose", &GameManager::generateProcutPose);
    m.field("boxTemplates", &GameManager::boxTemplates);
    m.field("trashBoxes", &GameManager::trashBoxes);
    m.field("loadedBoxIds", &GameManager::loadedBoxIds);
    m.field("customersObjectPooling", &GameManager::customersObjectPooling);
    m.field("dummyDebitCard", &GameManager::dummyDebitCard);
    m.field("productPrices", &GameManager::productPrices);
    m.field("_recieved", &GameManager::_recieved);
    m.field("_total", &GameManager::_total);
    m.field("_change", &GameManager::_change);
    m.field("_give", &GameManager::_give);
    m.field("startingTime", &GameManager::startingTime);
    m.field("clockHourCycle", &GameManager::clockHourCycle);
    m.field("clockTimer", &GameManager::clockTimer);
    m.field("clockHours", &GameManager::clockHours);
    m.field("UpdatePrice", &GameManager::UpdatePrice);
    m.field("day", &GameManager::day);
    m.field("sunRise", &GameManager::sunRise);
    m.field("night", &GameManager::night);
    m.field("sunSet", &GameManager::sunSet);
    m.field("skyMaterial", &GameManager::skyMaterial);
    m.field("timeOfDay", &GameManager::timeOfDay);
    m.field("timeWaitingDelivery", &GameManager::timeWaitingDelivery);
    m.field("addMoneyAnimObject", &GameManager::addMoneyAnimObject);
    m.field("addMoneyText", &GameManager::addMoneyText);
    m.field("SubtractMoneyAnimObject", &GameManager::SubtractMoneyAnimObject);
    m.field("subMoneyText", &GameManager::subMoneyText);
    m.field("rectWaitingProduct", &GameManager::rectWaitingProduct);
    m.field("waitingProductForInstantiat", &GameManager::waitingProductForInstantiat);
    m.field("shelfs_new", &GameManager::shelfs_new);
    m.field("waitingProducts", &GameManager::waitingProducts);
    m.field("dayStartBalance", &GameManager::dayStartBalance);
    m.field("todaypurchases", &GameManager::todaypurchases);
    m.field("totalCustomersToday", &GameManager::totalCustomersToday);
    m.field("closeDoorSign", &GameManager::closeDoorSign);
    m.field("openDoorSign", &GameManager::openDoorSign);
    m.field("availableProducts", &GameManager::availableProducts);
    m.field("laptopIndicator", &GameManager::laptopIndicator);
    m.field("boxIndicator", &GameManager::boxIndicator);
    m.field("shelfIndicator", &GameManager::shelfIndicator);
    m.field("deskIndicator", &GameManager::deskIndicator);
    m.field("toOpenBoxAnim", &GameManager::toOpenBoxAnim);
    m.field("toInteractAnim", &GameManager::toInteractAnim);
    m.field("spawnedBox", &GameManager::spawnedBox);
    m.field("dayEnded", &GameManager::dayEnded);
    m.field("isStoreOpen", &GameManager::isStoreOpen);
    m.field("remainderNo", &GameManager::remainderNo);
    m.field("delayTimeToGenerateCustomer", &GameManager::delayTimeToGenerateCustomer);
    m.field("timer", &GameManager::timer);
}
