#pragma once
// Every world object the player aims at and uses: a box of products, a shelf of a rack, the
// cashier desk with its queue, the store board, the door, the laptop, the trash bin. `type`
// says which; the fields of other types stay unset.
//
// Sections: fields · engine hooks · the Interactable operations · slots, price tag, saving and
// restoring · store board · box lid · desk queue and serving.

#include <string>
#include <vector>

#include "core/ShelfType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "world/Interactable.h"

namespace eng {
class Animation;
class Highlight;
class Image;
class Text;
}  // namespace eng

class InteractableObjects : public eng::Component, public Interactable {
    ENGINE_CLASS(InteractableObjects)
public:
    using Obj = eng::Ref<eng::GameObject>;

    // Fields in the game's order, all authored unless said otherwise.
    Type type = Type::box;
    /// Last answer of GetInteractableState (shelves).
    State state = State::empty;
    /// Box: its products in slot order, and its slots.
    std::vector<Obj> productPlacedBox;
    std::vector<Obj> productsPlaceHolderBox;
    /// Box: the product it was filled with (set by the delivery before the box's first frame).
    const eng::Prefab* _mainProduct = nullptr;
    /// Box: plays the lid's "Open" and "Close" clips.
    eng::Ref<eng::Animation> anim;
    /// Box: its identifier in the saved box list.
    std::string boxId;
    /// Box: marked once emptied for the trash.
    bool isEmptyNow = false;
    /// Desk: places for the served customer's products, the queue places (place i for the
    /// i-th queued customer), the queue (head first), the seat's camera pose, the customer
    /// served, where scanned products go and the card shown on the desk.
    std::vector<Obj> productsPlaceHolderDesk;
    std::vector<Obj> customerPlaceHolderDesk;
    std::vector<Obj> customersDesk;
    Obj camPoseCashier;
    Obj targetCustomer;
    Obj checkOutPose;
    Obj cardOnCashier;
    /// Shelf: the rack it belongs to (it carries the rack's ShelfManager).
    Obj shelfModel;
    /// Shelf: its products in slot order, and its slots.
    std::vector<Obj> productPlacedShelf;
    std::vector<Obj> productsPlaceHolderShelf;
    /// Shown while the object is aimed at, when set.
    Obj highLight;
    /// Shelf: the price tag and the picture of the product on it.
    eng::Ref<eng::Text> priceTag;
    eng::Ref<eng::Image> icon;
    /// Board: its two faces, each with a highlight.
    Obj openSign, closedSign;
    /// Outline while aimed at, when set.
    eng::Ref<eng::Highlight> highlightEffect;
    /// Box: the lid is open.
    bool isBoxOpen = false;
    /// Box: carried while empty, from the pick-up to the throw.
    bool isBeingCarried = false;
    /// Shelf: the kind of products it takes.
    ShelfType shelfType = ShelfType::dry;

    // Engine hooks.
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // Interactable.
    /// Shows the highlight and the outline; the board also lights the face that matches the store.
    void Interact() override;
    void UnInteract() override;
    /// Door: turns a closed door open, and an open one closed.
    void Open() override;
    /// Door: turns an open door closed.
    void Close() override;
    /// The desk's camera pose.
    eng::Transform* GetTransform() override;
    Type GetInteractableType() override { return type; }

    /// Shelf: full when it holds as many products as it has slots.
    State GetInteractableState();

    // Slots, price tag, saving and restoring.
    /// Puts a product into the next free slot of the shelf, saves and plays the placement
    /// sound; a full shelf refuses it and nothing changes. True when placed.
    bool PlaceTheProductOnTheShelf(eng::GameObject& product);
    /// The same for a box, without a sound.
    bool PlaceTheProductOnTheBox(eng::GameObject& product);
    /// The tag shows the first product's picked price (" - $" when empty) and the icon its picture.
    void UpdateProductPrice();
    /// Stores the first product's name and the count under the object's id.
    void SaveProducts();
    /// The stored count ("{id}Count"), 0 when absent.
    int LoaldProductCount();
    /// The stored product name ("{id}product"), "" when absent.
    std::string LoaldProductName();
    /// Fills a box with its product, or a shelf with what it held when the game last ran.
    void LoadAndGenerateProduct();

    // Store board.
    /// Opens a closed store, closes an open one.
    void BoardInteract();
    void OpenTheStore();
    void CloseTheStore();

    // Box lid.
    void OpenBox();
    void CloseBox();

    // Desk queue and serving.
    /// Appends a customer to the queue unless it is in it.
    void AddCustomerToCashier(eng::GameObject& customer);
    /// Sends each queued customer at the checkout to its place; customers beyond the last
    /// place wait on the last one.
    void UpdateCustomerPosition();
    /// Lays out the products of the head of the queue once it stands on its place, or asks
    /// it for its payment once.
    void DealingWithCustomer();
    /// Turns the customer to face the player's camera (horizontally).
    void RotateToLookAT(eng::GameObject& customer);
    /// The desk indicator while a customer waits on place 0, else the waiting caption.
    void CheckIfNoCustomer();
    void HideCard();
    /// Whether the head of the desk queue stands on its place.
    bool headArrived() const;

    static void Reflect(eng::MethodTable& m);

private:
    bool place(std::vector<Obj>& products, const std::vector<Obj>& slots, eng::GameObject& product);
    int typeNumber() { return int(GetInteractableType()); }
    int stateNumber() { return int(GetInteractableState()); }

    bool doorOpen_ = false;
    bool priceSubscribed_ = false;
    eng::Event<>::Token priceToken_ = 0;
};
