/*
 * Turns what the camera looks at into what the player can do. Update casts a ray each frame and
 * keeps the object it hits in newtarget; the button operations then act on newtarget and on
 * pickedObject, the box in the hands. Stocking moves products between the lists of the two
 * InteractableObjects, sitting at the desk moves the camera with tweens, and furnishing moves
 * currentShelfModel across the floor until it is put down or cancelled. isPlacingShelf and
 * isOnCheckOutTable tell the per-frame rules which of these is going on, so leaving a mode has to
 * clear its flag.
 */
#include "world/PlayerInteract.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/ShelfType.h"
#include "customers/NpcCustomer.h"
#include "hud/SoundSystem.h"
#include "hud/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/player/FirstPersonController.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/Highlight.h"
#include "world/InteractableObjects.h"
#include "world/Product.h"
#include "world/ShelfManager.h"

using namespace eng;

namespace {

GameManager* hub() { return GameManager::instance.get(); }
UIManager* hud() { return UIManager::instance.get(); }

void show(const Ref<GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

// An unset reference and an object without the component both give null, so callers need one test.
InteractableObjects* interactableOf(const Ref<GameObject>& o) {
    return o ? o->GetComponent<InteractableObjects>() : nullptr;
}

InteractableObjects* shelfOf(const Ref<GameObject>& o) {
    InteractableObjects* io = interactableOf(o);
    return io && io->type == Interactable::Type::Shelf ? io : nullptr;
}

// The guidance markers switch only until the first use of a shelf while carrying.
bool guiding() { return PlayerPrefs::GetInt(PrefKeys::PlayingFirst) != 1; }

void guide(const Ref<GameObject>& marker, bool on) {
    if (guiding()) show(marker, on);
}

// The kind of a product object, or -1 for one that has none.
int kindOf(const Ref<GameObject>& product) {
    const Product* p = product ? product->GetComponent<Product>() : nullptr;
    return p ? int(p->type) : -1;
}

// Shelves and boxes hold products of one name, so the first one identifies the contents.
const GameObject* firstOf(const std::vector<Ref<GameObject>>& products) {
    return products.empty() ? nullptr : products.front().get();
}

bool hasRoom(const InteractableObjects& box) { return box.productPlacedBox.size() < box.productsPlaceHolderBox.size(); }

constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kRed{1, 0, 0, 1};

// Each angle brought into [0, 360).
Vector3 wrapped(Vector3 euler) {
    for (int i = 0; i < 3; ++i) {
        // fmod keeps the sign of its argument: -450 gives -90, which the next line lifts to 270.
        euler[i] = std::fmod(euler[i], 360.f);
        if (euler[i] < 0) euler[i] += 360.f;
        // A tiny negative angle plus 360 can round to exactly 360 in a float, which lies outside
        // the range, so it becomes 0.
        if (euler[i] >= 360.f) euler[i] = 0;
    }
    return euler;
}

// The nearest whole number, an exact half going to the even neighbour.
float nearestEven(float v) {
    const float below = std::floor(v), rest = v - below;
    if (rest < 0.5f) return below;
    if (rest > 0.5f) return below + 1;
    // 2.5 gives 2 and 3.5 gives 4. floor goes down for negatives as well: -1.5 has below = -2 and
    // rest 0.5, and stays at -2.
    return std::fmod(below, 2.f) == 0 ? below : below + 1;
}

// Where a rack's customers stand, in the world, in the rack's order.
std::vector<Vector3> standsOf(const GameObject& rack) {
    // An unset stand still gets an entry, the origin, so index i means the same stand in the lists
    // taken before and after a move.
    std::vector<Vector3> out;
    if (const auto* m = rack.GetComponent<ShelfManager>())
        for (const auto& p : m->shelfPositions) out.push_back(p ? p->transform().position() : Vector3(0));
    return out;
}

Collider* floorSpaceOf(const GameObject& rack) {
    const auto* m = rack.GetComponent<ShelfManager>();
    // Null when the rack has no manager or no floor collider; the overlap tests then report that
    // nothing is in the way.
    return m && m->unPlaceableCol ? m->unPlaceableCol->GetComponent<Collider>() : nullptr;
}

void obstacleOn(const Ref<GameObject>& rack, bool on) {
    if (auto* o = rack ? rack->GetComponent<NavMeshObstacle>() : nullptr) o->setEnabled(on);
}

constexpr const char* kNoFloorSpace = "No unplaceable collider found on the current shelf.";
constexpr float kPlacingFieldOfView = 85, kWalkingFieldOfView = 60;
constexpr float kFloorRayLength = 5, kNearest = 3, kFarthest = 4;
// Boxes that only touch do not overlap: a rack may stand flush against a wall or another rack.
constexpr float kTouching = 0.005f;

}  // namespace

std::string PlayerInteract::WrongShelfMessage(int kind) {
    // Takes a plain number because kindOf can answer -1; a number that matches no rack gets the
    // last message.
    switch (kind) {
        case int(ShelfType::dry): return "Place These Items In Dry Rack";
        case int(ShelfType::veg): return "Place These Items In Fruit Rack";
        case int(ShelfType::fridge): return "Place These Items In Fridge";
        case int(ShelfType::freezer): return "Place These Items In Freezer";
        default: return "Unable To Place These Items";
    }
}

// Null with empty hands, and also when the held object has no InteractableObjects.
InteractableObjects* PlayerInteract::carried() const { return interactableOf(pickedObject); }

// The per-frame step ------------------------------------------------------------------------------

void PlayerInteract::Start() { TurnOffAllUnplaceAbleCols(); }

void PlayerInteract::Update() {
    // Runs first, so the buttons of a box destroyed since the last frame are gone before the steps
    // below set the HUD.
    handsGone();
    state = pickedObject ? Interactable::State::full : Interactable::State::empty;
    // Has to precede rackUnderAim and takeBackButton, which read the newtarget it sets.
    aim();
    rackUnderAim();
    if (GameManager* gm = hub(); gm && hud()) show(hud()->emptyTrashBtn, !gm->trashBoxes.empty());
    deskButtons();
    takeBackButton();
    ChangeShelfPos();
}

void PlayerInteract::handsGone() {
    if (pickedObject) {
        carrying_ = true;
        return;
    }
    // carrying_ remembers that something was held, so the HUD is cleared once, on the change from
    // held to empty, and not on every frame with empty hands.
    if (!carrying_) return;
    carrying_ = false;
    if (UIManager* u = hud()) {
        u->HideButtonThrow();
        u->RemoveListeners();
    }
}

void PlayerInteract::aim() {
    UIManager* u = hud();
    // Stays null without a camera too, which is then handled like aiming at nothing.
    GameObject* hitObject = nullptr;
    if (cam) {
        const Transform& c = cam->transform();
        if (Physics::Raycast(c.position(), c.forward(), hit, rayDistance, targetLayer)) hitObject = hit.gameObject();
    }
    if (hitObject) {
        newtarget = hitObject;
        Log::Info("Object Ray Casted Tag :" + hitObject->name);
        if (InteractableObjects* io = interactableOf(newtarget)) {
            // Left out while a rack is being placed, when the outline shows whether the rack fits.
            if (!isPlacingShelf) io->Interact();
            // Only a shelf with a product on it offers the price button; for other targets, and
            // during placement, the button is hidden.
            const GameObject* first = io->type == Interactable::Type::Shelf ? firstOf(io->productPlacedShelf) : nullptr;
            if (first && !isPlacingShelf) {
                if (u) {
                    u->productName = first->name;
                    u->ShowPetPriceButton();
                }
            } else if (u) {
                u->HidePetPriceButton();
            }
        }
        // With no earlier target the new one stands in for it, so the name test below succeeds at
        // once.
        if (!oldtarget) oldtarget = newtarget;
        // Targets are told apart by name: two shelves of one name count as one.
        if (oldtarget->name == newtarget->name) {
            if (InteractableObjects* shelf = shelfOf(oldtarget)) {
                shelfRules(*shelf);
            } else if (!isOnCheckOutTable && u) {
                u->ShowButtonInterract();
            }
        } else if (InteractableObjects* old = interactableOf(oldtarget)) {
            // This frame only lets go of the old target. The shelf rules or the button for the new
            // one follow in the next frame, when both names agree.
            old->UnInteract();
            if (u) u->HidePetPriceButton();
            oldtarget = newtarget;
        }
    } else if (newtarget) {
        if (InteractableObjects* io = interactableOf(newtarget)) {
            io->UnInteract();
            // Clearing it makes this happen once and not on every frame spent looking at nothing.
            // oldtarget stays, to be compared with the next hit.
            newtarget = nullptr;
            if (u) {
                u->HideButtonInterract();
                u->HidePetPriceButton();
            }
        }
    } else if (newtarget.token()) {
        // Destroyed while aimed at: there is nothing to let go of, but its buttons go.
        newtarget.reset();
        if (u) {
            u->HideButtonInterract();
            u->HidePetPriceButton();
        }
    }

    // The keys are read whatever the ray hits, so a box can also be thrown while nothing is aimed
    // at.
    if (Input::GetKeyDown("tab")) ThrowPickedObject();
    if (Input::GetKeyDown("k")) {
        Log::Info("Key K");
        UnFocusCam();
    }
}

void PlayerInteract::shelfRules(InteractableObjects& shelf) {
    UIManager* u = hud();
    GameManager* gm = hub();
    InteractableObjects* box = carried();
    // Stocked means a carried box with at least one product, whether its lid is open or closed.
    const bool stocked = box && !box->productPlacedBox.empty();
    const int kind = stocked ? kindOf(box->productPlacedBox.front()) : -1;
    const bool rightKind = stocked && kind == int(shelf.shelfType);

    if (box && (!stocked || !box->isBoxOpen)) {
        // An empty or closed box has nothing to hand over, so no button is offered.
        if (u) u->HideButtonInterract();
    } else if (stocked) {
        // Over a shelf of another kind the button goes too: a placement there is refused.
        if (u) rightKind ? u->ShowButtonInterract() : u->HideButtonInterract();
        // The lid is open here, since a closed box took the branch above, so the guidance moves on
        // from opening the box to using the shelf.
        if (rightKind && gm) {
            guide(gm->toOpenBoxAnim, false);
            guide(gm->toInteractAnim, true);
        }
    }

    if (stocked) {
        // The colour depends on the kind alone: a closed box already shows whether its products
        // belong here.
        if (shelf.highlightEffect) shelf.highlightEffect->outlineColor = rightKind ? kGreen : kRed;
        if (!rightKind) {
            if (u) u->ShowWrongShelfNotification(WrongShelfMessage(kind));
            // One timer, restarted every frame: the message goes 5 s after the last look.
            CancelInvoke("HideNotification");
            Invoke("HideNotification", 5);
        }
        return;
    }
    // With empty hands or an empty box nothing can mismatch, so a red left from an earlier look is
    // taken back.
    if (shelf.highlightEffect) shelf.highlightEffect->outlineColor = kGreen;
    // The mark is made when an open, empty box is held over a shelf. isEmptyNow keeps it to one
    // time, until TakeBackPlacedProducts fills the box again.
    if (box && box->isBoxOpen && !box->isEmptyNow) {
        // Emptied: from now on it is trash, and no longer in the saved box list.
        box->isEmptyNow = true;
        box->gameObject().tag = "PreBox";
        if (gm) gm->DeleteBoxPrefs(box->gameObject());
    }
}

void PlayerInteract::rackUnderAim() {
    UIManager* u = hud();
    InteractableObjects* shelf = shelfOf(newtarget);
    // The remembered rack is not cleared when the aim leaves it, because StartShelfPlacement still
    // needs it. During placement it is not replaced either, or the rack being moved would change
    // as the aim crossed another one.
    if (shelf && !pickedObject && !isPlacingShelf) {
        currentShelfModel = shelf->shelfModel;
        currentCol = currentShelfModel ? floorSpaceOf(*currentShelfModel) : nullptr;
        // The collider covers the whole rack, but the outline is that of the single shelf aimed
        // at; it later shows the green or red of the placement.
        currentShelfHighligter = shelf->highlightEffect;
        if (u) show(u->shelfPickupBtn, true);
    } else if (u) {
        show(u->shelfPickupBtn, false);
    }
}

void PlayerInteract::deskButtons() {
    UIManager* u = hud();
    if (!u) return;
    show(u->shopBtn, !isOnCheckOutTable);
    GameManager* gm = hub();
    const InteractableObjects* desk = gm ? gm->cashierInteractableScript.get() : nullptr;
    // Uses the same arrival test as the desk's own signs, so the button and the notice appear for
    // the customer that the desk is serving.
    const bool waiting = !isOnCheckOutTable && desk && desk->headArrived() && !isPlacingShelf;
    show(u->dealCustomersBtn, waiting);
    show(u->customersWatingNoti, waiting);
}

void PlayerInteract::takeBackButton() {
    // Asks the same function that TakeBackPlacedProducts uses, so the button and the operation
    // cannot disagree about what is allowed.
    show(takeBackBtn, bool(takeBackProduct(carried(), shelfOf(newtarget))));
}

Ref<GameObject> PlayerInteract::takeBackProduct(const InteractableObjects* box,
                                                const InteractableObjects* shelf) {
    // Only into a carried box with room, from a shelf of the box's product.
    if (!box || !shelf || shelf->productPlacedShelf.empty() || !hasRoom(*box)) return nullptr;
    // The last product is the candidate; TakeBackPlacedProducts relies on this when it removes the
    // end of the list.
    const Ref<GameObject>& product = shelf->productPlacedShelf.back();
    if (!product) return nullptr;
    const GameObject* inBox = firstOf(box->productPlacedBox);
    // An empty box takes any product. A box whose first entry has been destroyed takes none,
    // because there is no name left to compare.
    if (!box->productPlacedBox.empty() && (!inBox || inBox->name != product->name)) return nullptr;
    return product;
}

// Operations bound to the HUD and keys ------------------------------------------------------------

void PlayerInteract::IntercatWithObject() {
    InteractableObjects* io = interactableOf(newtarget);
    if (!io) return;
    switch (io->GetInteractableType()) {
        case Interactable::Type::box:
            if (pickedObject) {
                // With a box in the hands, aiming at another one only drops the first; picking up
                // the second needs another press.
                ThrowPickedObject();
            } else {
                PickUpObject();
            }
            break;
        case Interactable::Type::Shelf:
            if (pickedObject) PlaceProducts();
            break;
        case Interactable::Type::desk:
            // A carried box is dropped at the desk.
            FocusCam();
            // With empty hands this only hides the guidance markers and clears leftover buttons.
            ThrowPickedObject();
            break;
        case Interactable::Type::board: io->BoardInteract(); break;
        // Open also closes an open door, so the door needs no second operation.
        case Interactable::Type::door: io->Open(); break;
        case Interactable::Type::laptop:
            if (UIManager* u = hud()) u->ShowShopPanel();
            break;
        case Interactable::Type::product:
        case Interactable::Type::money:
        case Interactable::Type::trashbin: break;
    }
}

void PlayerInteract::PickUpObject() {
    GameManager* gm = hub();
    UIManager* u = hud();
    if (newtarget) {
        pickedObject = newtarget;
        carrying_ = true;
        Transform& t = pickedObject->transform();
        if (placeHolder) {
            Transform& hold = placeHolder->transform();
            t.SetParent(&hold);
            // The world pose is set after the parenting, so the box lands exactly on the holder
            // whatever pose it had before.
            t.setPosition(hold.position());
            t.setRotation(hold.rotation());
        }
        // Kinematic while held, so that gravity and collisions do not pull the box out of the
        // hands; ThrowPickedObject undoes it.
        if (auto* body = pickedObject->GetComponent<Rigidbody>()) body->isKinematic = true;
        SoundSystem::PlayCue(&SoundSystem::BoxPick);
        if (u) u->ShowButtonThrow();
        InteractableObjects* box = carried();
        // The lid keeps its state between pick-ups, so the HUD offers closing for an open box and
        // opening for a closed one; only the closed one gets the hint to open it.
        if (box && box->isBoxOpen) {
            if (u) u->ShowBoxCloseButton();
            if (gm) guide(gm->toOpenBoxAnim, false);
        } else {
            if (u) u->ShowBoxOpenButton();
            if (gm) {
                guide(gm->toInteractAnim, false);
                guide(gm->toOpenBoxAnim, true);
                guide(gm->shelfIndicator, true);
            }
        }
        if (box && box->productPlacedBox.empty()) box->isBeingCarried = true;
        // The listeners belong to this box. ThrowPickedObject removes them, or handsGone does if
        // the box vanishes.
        if (box && u) u->AddListeners(*box);
    }
    // Stands outside the target test, so it runs at each call until the first use of a shelf, even
    // when nothing was picked up.
    if (guiding()) {
        if (gm) {
            show(gm->boxIndicator, false);
            show(gm->laptopIndicator, false);
        }
        if (u) show(u->openShopAtFirstNotification, false);
        // With the store still shut, the start-day panel takes the place of the other
        // notifications.
        if (gm && u && gm->storeState == GameManager::StoreState::closed) {
            u->TurnOffAllNotifications();
            show(u->startDayPanel, true);
        }
    }
}

void PlayerInteract::ThrowPickedObject() {
    if (GameManager* gm = hub()) {
        guide(gm->toOpenBoxAnim, false);
        guide(gm->toInteractAnim, false);
        guide(gm->shelfIndicator, false);
        guide(gm->boxIndicator, false);
    }
    // Needed before the early return: for a box that was destroyed in the hands, it removes the
    // buttons and listeners that the return would leave behind.
    handsGone();
    if (!pickedObject) return;
    GameObject& box = *pickedObject;
    box.transform().SetParent(nullptr, true);
    if (auto* body = box.GetComponent<Rigidbody>()) {
        // Has to come before AddForce, because a kinematic body does not respond to forces.
        body->isKinematic = false;
        // A continuous force over one physics step: a weak push, not an impulse.
        body->AddForce(box.transform().forward() * throwForce, ForceMode::Force);
    }
    if (UIManager* u = hud()) {
        u->HideButtonThrow();
        u->RemoveListeners();
    }
    SoundSystem::PlayCue(&SoundSystem::BoxThrow);
    auto* io = box.GetComponent<InteractableObjects>();
    if (io && io->productPlacedBox.empty()) {
        io->isBeingCarried = false;
        // An empty box dropped while aiming at the bin is not listed. Anywhere else it joins
        // trashBoxes, and a non-empty list is what makes Update show the empty-trash button.
        const InteractableObjects* aimed = interactableOf(newtarget);
        if (aimed && aimed->type == Interactable::Type::trashbin) {
            Log::Info("Can't Add");
        } else if (GameManager* gm = hub()) {
            gm->trashBoxes.emplace_back(box);
        }
    }
    pickedObject = nullptr;
    // Cleared together with the reference, so handsGone does not take the same buttons away again
    // in the next frame.
    carrying_ = false;
}

void PlayerInteract::PlaceProducts() {
    if (GameManager* gm = hub()) {
        guide(gm->toOpenBoxAnim, false);
        guide(gm->boxIndicator, false);
        guide(gm->toInteractAnim, false);
        guide(gm->shelfIndicator, false);
    }
    // Set after the markers are hidden: guide does nothing once this value is 1, and they would
    // stay on screen.
    PlayerPrefs::SetInt(PrefKeys::PlayingFirst, 1);
    InteractableObjects* shelf = shelfOf(newtarget);
    InteractableObjects* box = carried();
    if (!shelf || !box) return;
    if (shelf->GetInteractableState() == Interactable::State::full) {
        if (box->productPlacedBox.empty()) Log::Error("That's It");
        return;
    }
    if (box->productPlacedBox.empty()) return;
    // Copied and not bound by reference, because pop_back below destroys the list's own entry.
    const Ref<GameObject> product = box->productPlacedBox.back();
    if (!product) return;
    // Refused over a shelf of another kind, whatever pressed the button.
    if (kindOf(product) != int(shelf->shelfType)) return;
    const GameObject* first = firstOf(shelf->productPlacedShelf);
    // A shelf holds one product name, that of its first product; an empty shelf takes any product
    // of its kind.
    if (first && first->name != product->name) return;
    // Taken from the end, so the remaining products keep the indexes that match their slots.
    box->productPlacedBox.pop_back();
    // Cannot be refused here: the state test above found a free slot, so the product taken from
    // the box is sure to get a place.
    shelf->PlaceTheProductOnTheShelf(*product);
    // Placing does not touch the tag; without this call the first product on an empty shelf would
    // leave it showing " - $".
    shelf->UpdateProductPrice();
}

void PlayerInteract::TakeBackPlacedProducts() {
    handsGone();
    InteractableObjects* box = carried();
    InteractableObjects* shelf = shelfOf(newtarget);
    // Null unless a box is carried, it has room and the shelf's last product matches it, so both
    // pointers are valid below.
    const Ref<GameObject> product = takeBackProduct(box, shelf);
    if (!product) return;
    shelf->productPlacedShelf.pop_back();
    // A removal does not pass through place(), which saves by itself, so it is saved here; taking
    // the last product stores a count of 0.
    shelf->SaveProducts();
    box->PlaceTheProductOnTheBox(*product);
    // Either mark identifies a box that shelfRules turned into trash.
    if (box->isEmptyNow || box->gameObject().CompareTag("PreBox")) {
        // Holding products again, it is a box like any other and is saved with them.
        box->isEmptyNow = false;
        box->gameObject().tag = "Box";
        if (GameManager* gm = hub())
            if (const Prefab* productTemplate = gm->ProductTemplate(product->name))
                box->_mainProduct = productTemplate;
    }
}

void PlayerInteract::HideNotification() {
    if (UIManager* u = hud()) u->HideWrongShelfNotification();
}

// The desk seat ----------------------------------------------------------------------------------

void PlayerInteract::FocusCam() {
    if (!newtarget) return;
    GameManager* gm = hub();
    // After the day has ended the seat is only a seat: the store stays shut until the next day.
    if (gm && !gm->isStoreOpen && !gm->dayEnded) gm->JustOpenStore();
    auto* target = newtarget->GetComponent<InteractableObjects>();
    // Only a target with a camera pose can be sat at; for others the camera stays where it is.
    Transform* pose = target ? target->GetTransform() : nullptr;
    if (!cam || !pose) return;
    // Sitting down again before the last leave ended: that leave must not stand the player up
    // 0.8 s later, nor pull the camera back.
    stopCamera();
    Transform& c = cam->transform();
    c.SetParent(pose, true);
    // Both handles are kept, so stopCamera can end the move and the turn, which run side by side
    // for 0.7 s.
    camMove_ = DOMove(c, pose->position(), 0.7f).SetEase(Ease::InQuad);
    camTurn_ = DORotate(c, wrapped(pose->eulerAngles()), 0.7f).SetEase(Ease::InQuad);
    if (gm && gm->fps) gm->fps->IsIdle = false;
    if (UIManager* u = hud()) {
        u->DisableController();
        u->ShowButtonLeaveDesk();
    }
    show(deskLayer, true);
    // The player counts as seated from the press and not from the camera's arrival, so the walking
    // buttons go at once.
    isOnCheckOutTable = true;
}

void PlayerInteract::UnFocusCam() {
    // Ends a sit-down still under way and an earlier leave, so only one routine is left to give
    // the controls back.
    stopCamera();
    leaving_ = StartCoroutine(LeaveDesk());
}

void PlayerInteract::stopCamera() {
    if (leaving_.running()) StopCoroutine(leaving_);
    // Killing the tweens leaves the camera where it is, and the next move starts from there.
    camMove_.Kill();
    camTurn_.Kill();
}

Routine PlayerInteract::LeaveDesk() {
    if (cam && camHolder) cam->transform().SetParent(&camHolder->transform(), true);
    if (UIManager* u = hud()) u->HideButtonLeaveDesk();
    show(deskLayer, false);
    if (cam && camHolder)
        camMove_ = DOMove(cam->transform(), camHolder->transform().position(), 0.7f).SetEase(Ease::InQuad);
    // 0.1 s longer than the camera's 0.7 s move, so the controls come back only after it has
    // arrived.
    co_await WaitForSeconds{0.8f};
    if (UIManager* u = hud()) u->EnableController();
    // Cleared after the wait: until then deskButtons keeps the shop and customer buttons hidden,
    // as it does for a seated player.
    isOnCheckOutTable = false;
}

void PlayerInteract::CustomFocus() {
    GameManager* gm = hub();
    // Sets the target by hand, so the desk can be used without aiming at it; what follows is the
    // same pair of calls as for a desk in IntercatWithObject.
    newtarget = gm && gm->cashierInteractableScript ? Obj(gm->cashierInteractableScript->gameObject()) : Obj();
    FocusCam();
    ThrowPickedObject();
}

// Furniture placement ----------------------------------------------------------------------------

void PlayerInteract::StartShelfPlacement() {
    // Filled by rackUnderAim when the aim meets a shelf with free hands; without a rack there is
    // nothing to place.
    if (!currentShelfModel) return;
    // The floor colliders are switched on for the length of the placement, so the overlap test has
    // something to meet.
    TurnOnAllUnplaceAbleCols();
    const Transform& t = currentShelfModel->transform();
    // Pose and layer are recorded before anything changes: CancelPlace needs the pose,
    // endPlacement the layer, and ChangeShelfPos overwrites both while the rack is being moved.
    shelfLastPos = t.position();
    shelfLastRot = t.rotation();
    originalLayer = currentShelfModel->layer;
    isPlacingShelf = true;
    if (UIManager* u = hud()) {
        show(u->shelfRotateBtn, true);
        show(u->shelfPlaceDownBtn, true);
        show(u->shelfCancelPlaceBtn, true);
    }
    if (cam) cam->fieldOfView = kPlacingFieldOfView;
    // Customers walk through where a lifted rack was; it carves the mesh again once put down.
    obstacleOn(currentShelfModel, false);
}

void PlayerInteract::ChangeShelfPos() {
    if (!isPlacingShelf || !currentShelfModel) return;
    GameObject& rack = *currentShelfModel;
    // The rack's own object only: its shelves stay where the aim can reach them.
    rack.layer = LayerMask::IgnoreRaycast;
    if (!cam) return;
    const Transform& c = cam->transform();
    RaycastHit floor;
    // With no floor within 5 units along the view, as when looking up, the rack stays where it
    // last stood.
    if (!Physics::Raycast(c.position(), glm::normalize(c.forward()), floor, kFloorRayLength, floorLayer)) return;
    const Vector3 from = c.position(), at = rack.transform().position();
    // The rack's own height goes in as y, so the distance is measured to where the rack would
    // stand and not to the floor point.
    const Vector3 p = SnapPlacementPoint(from.x, from.y, from.z, floor.point.x, at.y, floor.point.z);
    moveRack({p.x, at.y, p.z}, rack.transform().rotation());
    if (Highlight* outline = currentShelfHighligter.get()) {
        outline->SetHighlighted(true);
        // Tested after the move, so the colour speaks of the place where the rack now stands.
        outline->outlineColor = IsCollidingWithWalls() ? kRed : kGreen;
    }
}

Vector3 PlayerInteract::SnapPlacementPoint(float cx, float cy, float cz, float hx, float hy, float hz) const {
    const Vector3 c(cx, cy, cz);
    Vector3 p(hx, hy, hz);
    // Measured in three dimensions: the camera's height above the rack counts.
    const float d = glm::length(p - c);
    if (d < kNearest || d > kFarthest) {
        const float keep = d < kNearest ? kNearest : kFarthest;
        // Camera (0, 2, 0) and point (6, 0, 0) give d = 6.32, so the point is pulled in to 4 units
        // and x becomes 6 / 6.32 * 4 = 3.79. A point on the camera has no direction and falls back
        // to the camera's position, which avoids dividing by 0.
        const Vector3 to = d > 0.00001f ? c + (p - c) / d * keep : c;
        // Only x and z are taken over, so the height passed in comes back unchanged.
        p.x = to.x;
        p.z = to.z;
    }
    // A step of 0 or less switches the grid off and keeps the division below from meeting 0.
    if (snapAmount > 0) {
        // With a step of 0.5, x = 3.79 is 7.59 steps, rounds to 8 and gives 4.0. The grid comes
        // after the range limit, so the result can lie slightly outside that range.
        p.x = nearestEven(p.x / snapAmount) * snapAmount;
        p.z = nearestEven(p.z / snapAmount) * snapAmount;
    }
    return p;
}

bool PlayerInteract::IsCollidingWithWalls() {
    Collider* col = currentCol.get();
    if (!col) {
        Log::Info(kNoFloorSpace);
        // A rack without a floor collider counts as fitting, so PlaceShelf accepts it anywhere.
        return false;
    }
    // The collider takes its rack's name the first time, as it always has; the test itself
    // tells colliders apart by identity, so racks of one template still meet each other.
    if (currentShelfModel) {
        std::string& name = col->gameObject().name;
        const std::string prefix = currentShelfModel->name + "_";
        // rfind from position 0 tests only the start of the name, so "col" under rack "A" becomes
        // "A_col" once and stays so, although this runs every frame.
        if (name.rfind(prefix, 0) != 0) name = prefix + name;
    }
    return overlapsOthers(*col);
}

bool PlayerInteract::overlapsOthers(const Collider& floorSpace) const {
    OrientedBox box;
    // A box collider is tested with its own turn; another shape is tested by its bounds, which can
    // be larger than the shape itself.
    if (const auto* b = dynamic_cast<const BoxCollider*>(&floorSpace)) {
        box = b->worldBox();
    } else {
        const Bounds bounds = floorSpace.bounds();
        box.center = bounds.center;
        box.halfExtents = bounds.extents;
    }
    // A half extent of 0.5 becomes 0.495, and one of 0.003 becomes 0 instead of turning negative.
    box.halfExtents = glm::max(box.halfExtents - Vector3(kTouching), Vector3(0));
    // Only the Unplaceable layer is asked, triggers included. The rack's own collider lies in that
    // layer as well, hence the identity test in the loop.
    for (const Collider* other : Physics::OverlapBox(box.center, box.halfExtents, box.orientation,
                                                     LayerMask::GetMask("Unplaceable"), QueryTriggerInteraction::Collide))
        if (other != &floorSpace) return true;
    return false;
}

int PlayerInteract::WouldOverlap(GameObject& rack, float x, float z, float angle) {
    const Collider* col = floorSpaceOf(rack);
    // No collider means no overlap, the same answer as in IsCollidingWithWalls.
    if (!col) {
        Log::Info(kNoFloorSpace);
        return 0;
    }
    // Every switch as it was, to be put back after the test.
    std::vector<std::pair<GameObject*, bool>> switches;
    if (roomCol) switches.emplace_back(roomCol.get(), roomCol->activeSelf());
    if (GameManager* gm = hub())
        for (const auto& r : gm->shelfs_new)
            if (const auto* m = r ? r->GetComponent<ShelfManager>() : nullptr; m && m->unPlaceableCol)
                switches.emplace_back(m->unPlaceableCol.get(), m->unPlaceableCol->activeSelf());
    TurnOnAllUnplaceAbleCols();
    Transform& t = rack.transform();
    // The local pose is stored, so putting it back needs no conversion through the parent and
    // leaves no rounding behind.
    const Vector3 position = t.localPosition();
    const Quaternion rotation = t.localRotation();
    // The rack is only borrowed for the test: from here to the restoring lines there must be no
    // early return. Its height stays, while the angle replaces its whole turn.
    t.setPosition({x, t.position().y, z});
    t.setRotation(QuaternionEuler({0, angle, 0}));
    const bool overlaps = overlapsOthers(*col);
    t.setLocalPosition(position);
    t.setLocalRotation(rotation);
    for (auto& [o, on] : switches) o->SetActive(on);
    return overlaps ? 1 : 0;
}

void PlayerInteract::RotateShelf() {
    if (!isPlacingShelf || !currentShelfModel) return;
    const Transform& t = currentShelfModel->transform();
    // Multiplying on the right turns the rack about its own vertical axis, and the steps add up:
    // with an angle of 90 four presses bring it back to the start.
    const Quaternion turned = t.rotation() * QuaternionEuler({0, rotationAngle, 0});
    moveRack(t.position(), turned);
}

void PlayerInteract::PlaceShelf() {
    if (!isPlacingShelf) return;
    // A refusal leaves the placement running, so the player can move the rack on or cancel.
    if (!currentShelfModel || IsCollidingWithWalls()) {
        Log::Info("Can't");
        return;
    }
    endPlacement();
}

void PlayerInteract::CancelPlace() {
    if (!isPlacingShelf) return;
    // Goes back through moveRack, so customers whose targets followed the rack return with it.
    if (currentShelfModel) moveRack(shelfLastPos, shelfLastRot);
    endPlacement();
}

void PlayerInteract::endPlacement() {
    if (currentShelfModel) currentShelfModel->layer = originalLayer;
    isPlacingShelf = false;
    if (UIManager* u = hud()) {
        show(u->shelfRotateBtn, false);
        show(u->shelfPlaceDownBtn, false);
        show(u->shelfCancelPlaceBtn, false);
    }
    // Needs the rack, so it has to come before the reference is cleared.
    obstacleOn(currentShelfModel, true);
    currentShelfModel = nullptr;
    currentCol = nullptr;
    // Here too the outline goes off before its reference is dropped; afterwards it could no longer
    // be reached from here.
    if (currentShelfHighligter) currentShelfHighligter->SetHighlighted(false);
    currentShelfHighligter = nullptr;
    if (cam) cam->fieldOfView = kWalkingFieldOfView;
    TurnOffAllUnplaceAbleCols();
}

void PlayerInteract::moveRack(const Vector3& position, const Quaternion& rotation) {
    // Not tested here: the callers make sure that currentShelfModel is set.
    GameObject& rack = *currentShelfModel;
    // Read before the pose changes; the second list is read after it, and equal indexes pair the
    // old point with the new one.
    const std::vector<Vector3> before = standsOf(rack);
    rack.transform().setPosition(position);
    rack.transform().setRotation(rotation);
    GameManager* gm = hub();
    // The rack has already moved by now; without a manager or stands there is just nobody to
    // redirect.
    if (!gm || before.empty()) return;
    const std::vector<Vector3> after = standsOf(rack);
    // A customer's target is a copy of the point it walks to: one still bound for this rack
    // goes where the point went.
    for (const auto& c : gm->customers) {
        auto* customer = c ? c->GetComponent<NpcCustomer>() : nullptr;
        if (!customer || customer->customerState != NpcCustomer::CustomerState::Shoping) continue;
        for (std::size_t i = 0; i < before.size(); ++i) {
            // Compared for exact equality, which an unchanged copy meets; a customer bound for
            // another rack does not match. Height is left out.
            if (customer->target.x == before[i].x && customer->target.z == before[i].z) {
                customer->target = after[i];
                // Stops at the first match: the new target could equal the old position of a later
                // stand, and the customer would be moved on a second time.
                break;
            }
        }
    }
}

// These two take no argument, so that each switch can be registered and called by its own name.
void PlayerInteract::TurnOnAllUnplaceAbleCols() { showUnplaceableCols(true); }

void PlayerInteract::TurnOffAllUnplaceAbleCols() { showUnplaceableCols(false); }

void PlayerInteract::showUnplaceableCols(bool on) {
    // The room's own collider is switched together with those of the racks, so walls and racks
    // both count while placing.
    show(roomCol, on);
    if (GameManager* gm = hub())
        for (const auto& r : gm->shelfs_new)
            if (const auto* m = r ? r->GetComponent<ShelfManager>() : nullptr) show(m->unPlaceableCol, on);
}

void PlayerInteract::Reflect(MethodTable& m) {
    m.add("IntercatWithObject", &PlayerInteract::IntercatWithObject);
    m.add("PickUpObject", &PlayerInteract::PickUpObject);
    m.add("ThrowPickedObject", &PlayerInteract::ThrowPickedObject);
    m.add("PlaceProducts", &PlayerInteract::PlaceProducts);
    m.add("TakeBackPlacedProducts", &PlayerInteract::TakeBackPlacedProducts);
    m.add("HideNotification", &PlayerInteract::HideNotification);
    m.add("FocusCam", &PlayerInteract::FocusCam);
    m.add("UnFocusCam", &PlayerInteract::UnFocusCam);
    m.add("CustomFocus", &PlayerInteract::CustomFocus);
    m.add("StartShelfPlacement", &PlayerInteract::StartShelfPlacement);
    m.add("RotateShelf", &PlayerInteract::RotateShelf);
    m.add("PlaceShelf", &PlayerInteract::PlaceShelf);
    m.add("CancelPlace", &PlayerInteract::CancelPlace);
    m.add("IsCollidingWithWalls", &PlayerInteract::IsCollidingWithWalls);
    m.add("TurnOnAllUnplaceAbleCols", &PlayerInteract::TurnOnAllUnplaceAbleCols);
    m.add("TurnOffAllUnplaceAbleCols", &PlayerInteract::TurnOffAllUnplaceAbleCols);
    m.add("SnapPlacementPoint", &PlayerInteract::SnapPlacementPoint);
    m.add("WouldOverlap", &PlayerInteract::WouldOverlap);
    // The carrying flag, the camera tweens and the leave routine are internal state and are not
    // registered.
    m.field("targetLayer", &PlayerInteract::targetLayer);
    m.field("cam", &PlayerInteract::cam);
    m.field("camHolder", &PlayerInteract::camHolder);
    m.field("rayDistance", &PlayerInteract::rayDistance);
    m.field("throwForce", &PlayerInteract::throwForce);
    m.field("placeHolder", &PlayerInteract::placeHolder);
    m.field("pickedObject", &PlayerInteract::pickedObject);
    m.field("state", &PlayerInteract::state);
    m.field("newtarget", &PlayerInteract::newtarget);
    m.field("oldtarget", &PlayerInteract::oldtarget);
    m.field("isOnCheckOutTable", &PlayerInteract::isOnCheckOutTable);
    m.field("isPlacingShelf", &PlayerInteract::isPlacingShelf);
    m.field("rotationAngle", &PlayerInteract::rotationAngle);
    m.field("currentShelfModel", &PlayerInteract::currentShelfModel);
    m.field("currentShelfHighligter", &PlayerInteract::currentShelfHighligter);
    m.field("floorLayer", &PlayerInteract::floorLayer);
    m.field("snapAmount", &PlayerInteract::snapAmount);
    m.field("originalLayer", &PlayerInteract::originalLayer);
    m.field("roomCol", &PlayerInteract::roomCol);
    m.field("shelfLastPos", &PlayerInteract::shelfLastPos);
    m.field("shelfLastRot", &PlayerInteract::shelfLastRot);
    m.field("currentCol", &PlayerInteract::currentCol);
    m.field("deskLayer", &PlayerInteract::deskLayer);
    m.field("takeBackBtn", &PlayerInteract::takeBackBtn);
}
