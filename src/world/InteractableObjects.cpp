/*
 * Runs the behaviour of the aimed-at world objects from one component that branches on `type`.
 * Start fills boxes and shelves and shuts the store from the board; after that only a desk works
 * per frame, sending queued customers to their places, serving the head and switching the waiting
 * signs. Shelves and boxes share one placing routine, which saves the product name and count under
 * the object's id, and a shelf reads both back at the next Start. Whether the store is open is
 * kept in the GameManager, so the board changes it there and reads it from there.
 */
#include "world/InteractableObjects.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "core/MoneyText.h"
#include "core/PrefKeys.h"
#include "core/ProductLIst.h"
#include "customers/NpcCustomer.h"
#include "hud/SoundSystem.h"
#include "hud/UIManager.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Tween.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/Highlight.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "world/Product.h"

using namespace eng;

namespace {
// Either manager can be absent, so callers test the pointer before using it.
GameManager* hub() { return GameManager::instance.get(); }
UIManager* hud() { return UIManager::instance.get(); }

void show(const InteractableObjects::Obj& o, bool on) {
    if (o) o->SetActive(on);
}

void highlight(const InteractableObjects::Obj& face, bool on) {
    if (!face) return;
    if (auto* h = face->GetComponent<Highlight>()) h->SetHighlighted(on);
}

// Null both for an unset reference and for an object without the component, so one test covers
// both.
NpcCustomer* customerOf(const InteractableObjects::Obj& o) { return o ? o->GetComponent<NpcCustomer>() : nullptr; }
}  // namespace

// Engine hooks -----------------------------------------------------------------------------------

void InteractableObjects::Start() {
    // Has to come before the price tag is set below, because the tag reads the first product on
    // the shelf.
    LoadAndGenerateProduct();
    // Every start of the game finds the store closed.
    if (type == Type::board) CloseTheStore();
    show(cardOnCashier, false);
    if (type == Type::Shelf) {
        UpdateProductPrice();
        if (GameManager* gm = hub()) {
            // The token is kept so that OnDisable can leave the broadcast; the flag tells a real
            // subscription from the token's initial 0.
            priceToken_ = gm->UpdatePrice.subscribe(this, [this] { UpdateProductPrice(); });
            priceSubscribed_ = true;
        }
    }
}

void InteractableObjects::Update() {
    if (type != Type::desk) return;
    // Targets are written before arrival is tested, so a customer who has just become the head is
    // given its new place in the same frame.
    UpdateCustomerPosition();
    DealingWithCustomer();
    CheckIfNoCustomer();
}

void InteractableObjects::OnDisable() {
    // Leaves the price broadcast for good: enabling the shelf again does not rejoin it.
    if (!priceSubscribed_) return;
    priceSubscribed_ = false;
    if (GameManager* gm = hub()) gm->UpdatePrice.unsubscribe(priceToken_);
}

// Interactable -----------------------------------------------------------------------------------

void InteractableObjects::Interact() {
    show(highLight, true);
    if (highlightEffect) highlightEffect->SetHighlighted(true);
    if (type == Type::board) {
        // Without a manager the store counts as closed, and the closed sign lights up.
        const bool closed = !hub() || hub()->storeState == GameManager::StoreState::closed;
        highlight(closed ? closedSign : openSign, true);
    }
}

void InteractableObjects::UnInteract() {
    show(highLight, false);
    if (highlightEffect) highlightEffect->SetHighlighted(false);
    if (type == Type::board) {
        // Both faces go dark, because the store can change state while the board is aimed at and
        // either face may have been lit.
        highlight(openSign, false);
        highlight(closedSign, false);
    }
}

void InteractableObjects::Open() {
    if (type != Type::door) return;
    if (doorOpen_) {
        Close();
        return;
    }
    // A relative turn: the -120 here and the +120 in Close cancel out, so after any number of uses
    // a closed door is back at its authored angle.
    transform().Rotate({0, -120, 0});
    doorOpen_ = true;
}

void InteractableObjects::Close() {
    // Only an open door turns back, so the door never leaves its two poses.
    if (type != Type::door || !doorOpen_) return;
    transform().Rotate({0, 120, 0});
    doorOpen_ = false;
}

// Null when no pose is set; PlayerInteract::FocusCam takes that as a target that cannot be sat at.
Transform* InteractableObjects::GetTransform() { return camPoseCashier ? &camPoseCashier->transform() : nullptr; }

InteractableObjects::State InteractableObjects::GetInteractableState() {
    // A shelf without slots counts as full, since 0 >= 0. The answer is also kept in `state`.
    state = productPlacedShelf.size() >= productsPlaceHolderShelf.size() ? State::full : State::empty;
    return state;
}

// Slots, price tag, saving and restoring ---------------------------------------------------------

bool InteractableObjects::place(std::vector<Obj>& products, const std::vector<Obj>& slots, GameObject& product) {
    // A full shelf or box refuses before anything changes: the product never lies outside a slot.
    if (products.size() >= slots.size()) return false;
    // Index and slot number are the same thing: with 3 products already in the list the new one
    // gets i = 3 and so the fourth slot.
    products.emplace_back(product);
    const std::size_t i = products.size() - 1;
    // An unset slot still takes the product: it is counted and saved but stays where it was.
    if (const Obj& slot = slots[i]) {
        product.transform().setPosition(slot->transform().position());
        product.transform().setRotation(slot->transform().rotation());
    }
    // As a child the product travels with the box when the box is carried.
    product.transform().SetParent(&transform());
    // Comes after the append, because the count written is the size of the list.
    SaveProducts();
    return true;
}

bool InteractableObjects::PlaceTheProductOnTheShelf(GameObject& product) {
    // A refused product makes no sound and leaves the list and the saved values alone.
    if (!place(productPlacedShelf, productsPlaceHolderShelf, product)) return false;
    SoundSystem::PlayCue(&SoundSystem::ItemPlacement);
    return true;
}

bool InteractableObjects::PlaceTheProductOnTheBox(GameObject& product) {
    return place(productPlacedBox, productsPlaceHolderBox, product);
}

void InteractableObjects::UpdateProductPrice() {
    // The first product speaks for the whole shelf: PlayerInteract adds a product only when its
    // name matches the first one's.
    const GameObject* first = productPlacedShelf.empty() ? nullptr : productPlacedShelf.front().get();
    if (!first) {
        // The icon keeps the picture of the product it showed last.
        if (priceTag) priceTag->text = " - $";
        return;
    }
    const ProductLIst* list = hub() ? hub()->productList : nullptr;
    // Without a product list the price shown is that of 0 and the icon loses its picture.
    if (priceTag) priceTag->text = MoneyText(list ? list->GetProductPickedPrice(first->name) : 0.f);
    if (icon) icon->sprite = list ? list->GetProductSprite(first->name) : nullptr;
}

void InteractableObjects::SaveProducts() {
    const int id = objectId();
    const std::vector<Obj>* products = type == Type::Shelf ? &productPlacedShelf
                                       : type == Type::box ? &productPlacedBox
                                                           : nullptr;
    // Other types hold no products, so the call does nothing for them.
    if (!products) return;
    // Three cases: a live first product writes name and count, an emptied shelf writes only a
    // count of 0, and an emptied box, or a list whose first product is gone, writes nothing.
    const GameObject* first = products->empty() ? nullptr : products->front().get();
    if (first) {
        // Name and count belong together: the restore takes the template from the name and the
        // number of copies from the count.
        PlayerPrefs::SetString(PrefKeys::ShelfProductKey(id), first->name);
        PlayerPrefs::SetInt(PrefKeys::ShelfCountKey(id), int(products->size()));
    } else if (type == Type::Shelf && products->empty()) {
        // An emptied shelf keeps the name of what it held.
        PlayerPrefs::SetInt(PrefKeys::ShelfCountKey(id), 0);
    }
}

int InteractableObjects::LoaldProductCount() { return PlayerPrefs::GetInt(PrefKeys::ShelfCountKey(objectId()), 0); }

std::string InteractableObjects::LoaldProductName() {
    return PlayerPrefs::GetString(PrefKeys::ShelfProductKey(objectId()), "");
}

void InteractableObjects::LoadAndGenerateProduct() {
    Engine& e = gameObject().engine();
    if (type == Type::box) {
        // A box that was given no product stays empty.
        if (!_mainProduct) return;
        // One product for each slot: a box starts full, whatever count is stored under its id.
        for (const Obj& slot : productsPlaceHolderBox) {
            const Vector3 at = slot ? slot->transform().position() : transform().position();
            GameObject& p = e.Instantiate(*_mainProduct, at, Quaternion(1, 0, 0, 0), &transform());
            // Appended directly and not through place(), so filling the box writes nothing to the
            // preferences.
            productPlacedBox.emplace_back(p);
        }
        return;
    }
    if (type != Type::Shelf) return;
    // The templates come from the manager, so without it the shelf stays empty and its saved
    // values stay untouched.
    GameManager* gm = hub();
    if (!gm) return;
    // Never more than the slots: a save from a bigger shelf (or a damaged one) must not pile
    // products outside the shelf. A count below 0 restores nothing.
    for (std::size_t i = 0; i < productsPlaceHolderShelf.size() && int(i) < LoaldProductCount(); ++i) {
        // A stored count of 5 on a shelf with 4 slots gives 4 products; a count of 2 fills slots 0
        // and 1.
        const std::string name = LoaldProductName();
        const Prefab* productTemplate = gm->ProductTemplate(name);
        // The stored name is the same on each pass, so a name without a template leaves the whole
        // shelf empty.
        if (!productTemplate) continue;
        const Obj& slot = productsPlaceHolderShelf[i];
        const Vector3 at = slot ? slot->transform().position() : transform().position();
        // Restored products stand unturned, unlike those the player places.
        GameObject& p = e.Instantiate(*productTemplate, at, Quaternion(1, 0, 0, 0), &transform());
        productPlacedShelf.emplace_back(p);
    }
}

// Store board ------------------------------------------------------------------------------------

void InteractableObjects::BoardInteract() {
    GameManager* gm = hub();
    if (!gm) return;
    if (gm->storeState == GameManager::StoreState::closed) {
        OpenTheStore();
    } else {
        CloseTheStore();
    }
}

void InteractableObjects::OpenTheStore() {
    // The turn takes 1 s, while the state, signs and HUD below change at once.
    DORotate(transform(), {0, 180, 0}, 1.f);
    GameManager* gm = hub();
    if (gm) {
        // The open state is recorded twice and both records must change together: BoardInteract
        // and the board's highlight read storeState, the desk seat reads isStoreOpen.
        gm->storeState = GameManager::StoreState::open;
        show(gm->openDoorSign, true);
        show(gm->closeDoorSign, false);
    }
    SoundSystem::PlayCue(&SoundSystem::ShopOpenClose);
    if (gm) gm->isStoreOpen = true;
    if (UIManager* u = hud()) {
        u->SetStoreStatusBar(true);
        u->SetStoreButtonAttention(false);
    }
    if (gm) gm->HideOpenStoreNotifi();
}

void InteractableObjects::CloseTheStore() {
    // The board is not turned back: it shows its open face until the next opening turns it again.
    GameManager* gm = hub();
    if (gm) {
        show(gm->openDoorSign, false);
        show(gm->closeDoorSign, true);
        // Set before OnStoreClosed, so that call already meets a closed storeState, while
        // isStoreOpen still holds its earlier value.
        gm->storeState = GameManager::StoreState::closed;
        gm->OnStoreClosed();
    }
    // Plays when the game starts too, because Start closes the store through this method.
    SoundSystem::PlayCue(&SoundSystem::ShopOpenClose);
    if (gm) gm->isStoreOpen = false;
    if (UIManager* u = hud()) u->SetStoreStatusBar(false);
}

// Box lid ----------------------------------------------------------------------------------------

void InteractableObjects::OpenBox() {
    if (anim) anim->Play("Open");
    // The shelf rules read this flag and not the animation, so the lid counts as open at once,
    // even while the clip runs or when no animation is set.
    isBoxOpen = true;
    if (UIManager* u = hud()) u->ShowBoxCloseButton();
    SoundSystem::PlayCue(&SoundSystem::BoxOpening);
}

void InteractableObjects::CloseBox() {
    if (anim) anim->Play("Close");
    isBoxOpen = false;
    // The HUD button offers the opposite of what was just done: open after closing, close after
    // opening.
    if (UIManager* u = hud()) u->ShowBoxOpenButton();
    SoundSystem::PlayCue(&SoundSystem::BoxOpening);
}

// Desk queue and serving -------------------------------------------------------------------------

void InteractableObjects::AddCustomerToCashier(GameObject& customer) {
    // Compared by identity and not by name, so two customers of one name can both stand in the
    // queue.
    const bool queued = std::any_of(customersDesk.begin(), customersDesk.end(),
                                    [&](const Obj& c) { return c.get() == &customer; });
    if (!queued) customersDesk.emplace_back(customer);
}

void InteractableObjects::UpdateCustomerPosition() {
    // Also protects the size() - 1 below, which would wrap round to a huge index for an empty
    // list.
    if (customerPlaceHolderDesk.empty()) return;
    for (std::size_t i = 0; i < customersDesk.size(); ++i) {
        NpcCustomer* c = customerOf(customersDesk[i]);
        // A customer in another state keeps its own target but still holds its index, so those
        // behind it do not move up past it.
        if (!c || c->customerState != NpcCustomer::CustomerState::CheckOut) continue;
        // More customers than places: the later ones wait on the last place until one frees.
        const Obj& spot = customerPlaceHolderDesk[std::min(i, customerPlaceHolderDesk.size() - 1)];
        // With 3 places, customers 2, 3 and 4 all get the position of place 2. Because this runs
        // every frame, the queue moves up by itself once the head is removed.
        if (spot) c->target = spot->transform().position();
    }
}

bool InteractableObjects::headArrived() const {
    if (customersDesk.empty()) return false;
    const NpcCustomer* head = customerOf(customersDesk.front());
    // A destroyed head, or one without the component, counts as not arrived, so nobody is served
    // until it leaves the queue.
    return head && head->IsArrived();
}

void InteractableObjects::DealingWithCustomer() {
    if (!headArrived()) return;
    // Both dereferences rest on headArrived, which has just found a non-empty queue, a live head
    // and its NpcCustomer.
    GameObject& head = *customersDesk.front();
    NpcCustomer& customer = *head.GetComponent<NpcCustomer>();
    targetCustomer = &head;
    // Products come before payment: the money branch is reached only when boughtProducts is empty.
    if (!customer.boughtProducts.empty()) {
        RotateToLookAT(head);
        // Scanned products leave the list, so the rest close up onto the first places.
        const std::size_t n = std::min(customer.boughtProducts.size(), productsPlaceHolderDesk.size());
        // Runs every frame while products remain. With 7 products and 5 places the first 5 are
        // laid out, and the other two follow as the list shrinks.
        for (std::size_t i = 0; i < n; ++i) {
            GameObject* p = customer.boughtProducts[i].get();
            const Obj& spot = productsPlaceHolderDesk[i];
            if (!p || !spot) continue;
            p->transform().setPosition(spot->transform().position());
            // Shown after the move, so the product does not appear at its former position first.
            p->SetActive(true);
            if (auto* prod = p->GetComponent<Product>(); prod && prod->highlightEffect)
                prod->highlightEffect->SetHighlighted(true);
            if (auto* col = p->GetComponent<Collider>()) col->setEnabled(true);
        }
    } else if (customer._money > 0) {
        Log::Info("Give me my money man");
        if (GameManager* gm = hub()) gm->CustomerHandMoney();
        // Cleared after the request, so the amount is still set during CustomerHandMoney and the
        // next frame does not ask again.
        customer._money = 0;
    }
}

void InteractableObjects::RotateToLookAT(GameObject& customer) {
    const Camera* cam = Camera::main();
    if (!cam) return;
    const Vector3 c = cam->transform().position();
    Transform& t = customer.transform();
    const Vector3 p = t.position();
    // The height difference is dropped, so the customer turns only about the vertical and does not
    // tip towards the camera.
    const Vector3 d(c.x - p.x, 0, c.z - p.z);
    // With the camera directly above or below there is no direction to face and the present turn
    // stays. The limit applies to the squared length, so it means a distance under 0.00001.
    if (glm::dot(d, d) < 1e-10f) return;
    t.LookAt(p + d);
}

void InteractableObjects::CheckIfNoCustomer() {
    UIManager* u = hud();
    GameManager* gm = hub();
    // One answer drives both signs, so the caption and the indicator cannot contradict each other.
    const bool waiting = headArrived();
    if (u) show(u->watingForCustomerText, !waiting);
    if (gm) show(gm->deskIndicator, waiting);
}

void InteractableObjects::HideCard() { show(cardOnCashier, false); }

void InteractableObjects::Reflect(MethodTable& m) {
    m.add("Interact", &InteractableObjects::Interact);
    m.add("UnInteract", &InteractableObjects::UnInteract);
    m.add("Open", &InteractableObjects::Open);
    m.add("Close", &InteractableObjects::Close);
    // The two enum getters are registered through wrappers that return plain int; asking for the
    // state this way also refreshes the `state` field.
    m.add("GetInteractableType", &InteractableObjects::typeNumber);
    m.add("GetInteractableState", &InteractableObjects::stateNumber);
    m.add("UpdateProductPrice", &InteractableObjects::UpdateProductPrice);
    m.add("SaveProducts", &InteractableObjects::SaveProducts);
    m.add("LoaldProductCount", &InteractableObjects::LoaldProductCount);
    m.add("LoaldProductName", &InteractableObjects::LoaldProductName);
    m.add("LoadAndGenerateProduct", &InteractableObjects::LoadAndGenerateProduct);
    m.add("BoardInteract", &InteractableObjects::BoardInteract);
    m.add("OpenTheStore", &InteractableObjects::OpenTheStore);
    m.add("CloseTheStore", &InteractableObjects::CloseTheStore);
    m.add("OpenBox", &InteractableObjects::OpenBox);
    m.add("CloseBox", &InteractableObjects::CloseBox);
    m.add("UpdateCustomerPosition", &InteractableObjects::UpdateCustomerPosition);
    m.add("DealingWithCustomer", &InteractableObjects::DealingWithCustomer);
    m.add("CheckIfNoCustomer", &InteractableObjects::CheckIfNoCustomer);
    m.add("HideCard", &InteractableObjects::HideCard);
    // The door pose and the price subscription are private bookkeeping and are not registered.
    m.field("type", &InteractableObjects::type);
    m.field("state", &InteractableObjects::state);
    m.field("productPlacedBox", &InteractableObjects::productPlacedBox);
    m.field("productsPlaceHolderBox", &InteractableObjects::productsPlaceHolderBox);
    m.field("_mainProduct", &InteractableObjects::_mainProduct);
    m.field("anim", &InteractableObjects::anim);
    m.field("boxId", &InteractableObjects::boxId);
    m.field("isEmptyNow", &InteractableObjects::isEmptyNow);
    m.field("productsPlaceHolderDesk", &InteractableObjects::productsPlaceHolderDesk);
    m.field("customerPlaceHolderDesk", &InteractableObjects::customerPlaceHolderDesk);
    m.field("customersDesk", &InteractableObjects::customersDesk);
    m.field("camPoseCashier", &InteractableObjects::camPoseCashier);
    m.field("targetCustomer", &InteractableObjects::targetCustomer);
    m.field("checkOutPose", &InteractableObjects::checkOutPose);
    m.field("cardOnCashier", &InteractableObjects::cardOnCashier);
    m.field("shelfModel", &InteractableObjects::shelfModel);
    m.field("productPlacedShelf", &InteractableObjects::productPlacedShelf);
    m.field("productsPlaceHolderShelf", &InteractableObjects::productsPlaceHolderShelf);
    m.field("highLight", &InteractableObjects::highLight);
    m.field("priceTag", &InteractableObjects::priceTag);
    m.field("icon", &InteractableObjects::icon);
    m.field("openSign", &InteractableObjects::openSign);
    m.field("closedSign", &InteractableObjects::closedSign);
    m.field("highlightEffect", &InteractableObjects::highlightEffect);
    m.field("isBoxOpen", &InteractableObjects::isBoxOpen);
    m.field("isBeingCarried", &InteractableObjects::isBeingCarried);
    m.field("shelfType", &InteractableObjects::shelfType);
}
