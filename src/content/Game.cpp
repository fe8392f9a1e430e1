/*
 * Sets the game up on an engine and lets a host watch and drive it. start fills a ContentStore the
 * engine keeps and registers the templates and scenes built from it, so it has to run before a
 * scene is loaded. Calls that need the store make the engine current and go through the
 * GameManager and UIManager instances, and without them give an empty, zero or false answer. Host
 * steps write themselves to the recorder before they act, while the view functions copy state into
 * plain structs. Aiming and the player view share lookScale, so their look units agree.
 */
#include "content/Game.h"

#include "content/Catalogue.h"
#include "content/CatalogueData.h"
#include "content/ContentStore.h"
#include "content/CrossPromotion.h"
#include "content/HudLayout.h"
#include "content/MarketLayout.h"
#include "content/SceneList.h"
#include "content/SkyArt.h"
#include "content/SoundArt.h"
#include "content/StoreCustomers.h"
#include "ads/StartMenu.h"
#include "content/StoreRacks.h"
#include "content/StoreScene.h"
#include "core/GameManager.h"
#include "core/Pref.h"
#include "core/PrefKeys.h"
#include "core/ProductLIst.h"
#include "customers/NpcCustomer.h"
#include "hud/MarketItemsScript.h"
#include "hud/UIManager.h"
#include "platform/physics/Collider.h"
#include "platform/core/LayerMask.h"
#include "platform/core/TextFormat.h"
#include "platform/physics/Physics.h"
#include "platform/player/FirstPersonController.h"
#include "platform/player/FirstPersonLook.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/Camera.h"
#include "platform/ui/UISystem.h"
#include "world/InteractableObjects.h"
#include "world/PlayerInteract.h"
#include "world/Product.h"
#include "world/ShelfManager.h"
#include "world/ShelfRewardCheck.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <memory>

namespace content {

using namespace eng;

namespace {

Texture2D* skyTexture(ContentStore& store, SkyKind kind, const char* name) {
    static std::map<int, PixelImage> cache;  // the same pictures for every engine of the process
    auto it = cache.find(int(kind));
    // MakeSky runs the first time a kind is asked for; another engine finds the pixels here and
    // just has its own store keep a texture of them.
    if (it == cache.end()) it = cache.emplace(int(kind), MakeSky(kind)).first;
    return store.keepPicture(name, it->second);
}

// The hub and the HUD are single instances: the engine is made current so that the stored
// values read are its own.
GameManager* hub(Engine& engine) {
    engine.makeCurrent();
    return GameManager::instance.get();
}

UIManager* hud(Engine& engine) {
    engine.makeCurrent();
    return UIManager::instance.get();
}

// The catalogue the store registered at start, with the engine made current.
ProductLIst* catalogueOf(Engine& engine) {
    engine.makeCurrent();
    // The cast gives nullptr both when no such asset is registered and when it is of another type.
    return dynamic_cast<ProductLIst*>(engine.FindAsset("ProductLIst"));
}

// What a host does through this interface is one step of a recording; a replay takes the same
// step, so what the step sets off inside is muted.
void recordStep(Engine& engine, const std::vector<std::string>& words) {
    // Without a recorder for the host nothing is written. Callers that mute do so after this call,
    // so the step itself stays outside the mute.
    if (FrameRecorder* r = engine.hostRecorder()) r->hostAction(words);
}

}  // namespace

void Game::start(Engine& engine) {
    // The engine takes ownership, so the reference stays good for the catalogue pointer and the
    // scene builders registered below.
    ContentStore& store = engine.keep(std::make_unique<ContentStore>());
    BuildCatalogue(engine, store);
    engine.RegisterAsset("ProductLIst", &store.catalogue);

    store.sky[0] = skyTexture(store, SkyKind::sunrise, "sunRise");
    store.sky[1] = skyTexture(store, SkyKind::day, "day");
    store.sky[2] = skyTexture(store, SkyKind::sunset, "sunSet");
    store.sky[3] = skyTexture(store, SkyKind::night, "night");
    store.materials.push_back(std::make_unique<Material>("SkyMaterial", "Skybox"));
    // The pointer is to the heap object rather than the vector's slot, so later additions to
    // materials do not invalidate it.
    store.skyMaterial = store.materials.back().get();
    store.skyMaterial->SetTexture("_Tex", store.sky[0]);

    // The clips are synthesized once per process and shared by every engine's copy.
    static const std::vector<SoundClip> clips = [] {
        std::vector<SoundClip> all;
        for (int i = 0; i < kSoundCueCount; ++i) all.push_back(MakeCueClip(i));
        return all;
    }();
    for (const SoundClip& c : clips)
        store.clips.push_back(std::make_unique<AudioClip>(c.name, kSoundSampleRate, 1, c.samples));

    RegisterCustomerTemplates(engine, store);
    RegisterCrossPromoPages(engine);
    RegisterMarketTemplates(engine);
    // The builder refers to the store, which the engine keeps, and holds its own copy of the build
    // function.
    for (const NamedScene& scene : SceneList())
        engine.RegisterScene(scene.name, [&store, build = scene.build](Engine& e) { build(e, store); }, scene.idBlock);
}

std::vector<std::string> Game::sceneNames() {
    std::vector<std::string> names;
    for (const NamedScene& scene : SceneList()) names.emplace_back(scene.name);
    return names;
}

// The lambda around closeTopPanel drops its result, so as a step it does not tell whether a panel
// closed.
const std::vector<HostStep>& Game::hostSteps() {
    // By name: a recording's refusal of an unknown step lists them in this order.
    static const std::vector<HostStep> steps = {
        {"closeTopPanel", [](eng::Engine& e) { closeTopPanel(e); }},
        {"confirmSummary", confirmSummary},
        {"openStore", openStore},
        {"startRemoteConfig", startRemoteConfig},
        {"stockShelves", stockShelves},
        {"takeDeskSeat", takeDeskSeat},
        {"unlockEveryRack", unlockEveryRack},
    };
    return steps;
}

// A key may appear more than once, and the order of such entries matters: shelfPlaceDownBtn has to
// stay ahead of _interractButton for E to put a rack down.
const std::vector<KeyBinding>& Game::keyBindings() {
    static const std::vector<KeyBinding> bindings = {
        // While a rack is being placed E puts it down rather than interacting.
        {"e", "shelfPlaceDownBtn"},
        {"e", "_interractButton"},
        {"q", "_throwButton"},
        {"f", "_openBoxButton"},
        {"f", "_closeBoxButton"},
        {"t", "takeBackBtn"},
        {"r", "shelfRotateBtn"},
        {"p", "priceButton"},
        {"r", "shelfPickupBtn"},
        {"x", "shelfCancelPlaceBtn"},
        // The card keypad, while it is up.
        {"0", "AddNumber0"},
        {"1", "AddNumber1"},
        {"2", "AddNumber2"},
        {"3", "AddNumber3"},
        {"4", "AddNumber4"},
        {"5", "AddNumber5"},
        {"6", "AddNumber6"},
        {"7", "AddNumber7"},
        {"8", "AddNumber8"},
        {"9", "AddNumber9"},
        {".", "AddNumber."},
        {"backspace", "DeleteLastDigit"},
        {"return", "ConfermCard"},
    };
    return bindings;
}

const std::vector<std::string>& Game::gameKeys() {
    static const std::vector<std::string> keys = {"k", "tab"};
    return keys;
}

bool Game::storeRunning(Engine& engine) { return hub(engine) != nullptr; }

bool Game::takeSettingsRequest(Engine& engine) {
    engine.makeCurrent();
    StartMenu* menu = StartMenu::instance.get();
    if (!menu || !menu->settingsRequested) return false;
    // Reading the request clears it, so one request is reported once however often the host polls.
    menu->settingsRequested = false;
    return true;
}

// Says whether the view follows look input as far as the HUD goes: the camera look is enabled and
// neither a modal panel nor a promotion page covers it. The controller's own IsIdle is not part of
// this, so aimAt, lookToward and playerView test it as well.
bool Game::lookActive(Engine& engine) {
    UIManager* ui = hud(engine);
    Component* look = ui ? ui->cameraLook.get() : nullptr;
    return look && look->isActiveAndEnabled() && !ModalPanelShown(*ui) && !CrossPromoPageShown(engine);
}

void Game::openStore(Engine& engine) {
    recordStep(engine, {"host", "openStore"});
    FrameRecorder::Mute mute(engine.recorder());
    GameManager* gm = hub(engine);
    // A store that is already open is left alone, though the step has been recorded by then.
    if (gm && !gm->isStoreOpen) gm->ManuallOpenStore();
}

// Goes by the summary panel being on screen, not by the manager's dayEnded flag, which storeView
// reports separately.
bool Game::dayOver(Engine& engine) {
    UIManager* ui = hud(engine);
    return ui && ui->dayEndSummryPanel && ui->dayEndSummryPanel->activeInHierarchy();
}

void Game::confirmSummary(Engine& engine) {
    recordStep(engine, {"host", "confirmSummary"});
    FrameRecorder::Mute mute(engine.recorder());
    if (GameManager* gm = hub(engine)) gm->OnSummaryClickOkay();
}

bool Game::modalPanelShown(Engine& engine) {
    UIManager* ui = hud(engine);
    // The promotion pages are checked even without a HUD, since they do not belong to it.
    return (ui && ModalPanelShown(*ui)) || CrossPromoPageShown(engine);
}

bool Game::closeTopPanel(Engine& engine) {
    recordStep(engine, {"host", "closeTopPanel"});
    FrameRecorder::Mute mute(engine.recorder());
    UIManager* ui = hud(engine);
    if (!ui) return false;
    const std::vector<Ref<GameObject>> panels = ModalPanels(*ui);
    // Walked from the back because the last panel in the list is the top one; the first active
    // panel met decides the result.
    for (auto it = panels.rbegin(); it != panels.rend(); ++it) {
        GameObject* panel = it->get();
        if (!panel || !panel->activeInHierarchy()) continue;
        // Only the top panel closes; the summary waits for its button.
        if (panel == ui->shopPanel.get()) {
            ui->HideShopPanel();
            return true;
        }
        if (panel == ui->pricePanel.get()) {
            ui->HidePricePanel();
            return true;
        }
        // Another panel is on top, so nothing closes, even when the shop or price panel is open
        // beneath it.
        return false;
    }
    return false;
}

float Game::clockHourSeconds(Engine& engine) {
    GameManager* gm = hub(engine);
    return gm ? gm->clockHourCycle : 0.f;
}

namespace {

// The player's PlayerInteract, or nullptr when the store, the player or the component is missing;
// callers use that as their test for a player being there.
PlayerInteract* seat(Engine& engine) {
    GameManager* gm = hub(engine);
    return gm && gm->player ? gm->player->GetComponent<PlayerInteract>() : nullptr;
}

// Where a tap reaches an object: the middle of its collider's bounds on screen, when no widget
// takes a tap there and the camera's ray through it meets that collider first, as a world tap's
// does.
bool tapPoint(Engine& engine, const Camera& cam, const GameObject& go, Vector2& at) {
    if (!go.activeInHierarchy()) return false;
    const auto* col = go.GetComponent<Collider>();
    if (!col || !col->isActiveAndEnabled()) return false;
    const Vector3 p = cam.WorldToScreenPoint(col->bounds().center);
    // z is the depth in front of the camera, and the negated test also turns away NaN. The far
    // edges are excluded: on a screen 1280 wide, x = 1279.9 passes and 1280 does not.
    if (!(p.z > 0) || p.x < 0 || p.y < 0 || p.x >= float(engine.screenWidth()) || p.y >= float(engine.screenHeight()))
        return false;
    const Vector2 point{p.x, p.y};
    if (auto* ui = engine.findSystem<UISystem>(); ui && ui->HitTest(point)) return false;
    RaycastHit hit;
    // The collider itself is compared, so another collider in front blocks the tap even when it
    // belongs to the same object.
    if (!Physics::Raycast(cam.ScreenPointToRay(point), hit, cam.farClipPlane) || hit.collider.get() != col)
        return false;
    // Written on success alone; deskView passes its payment field straight in and relies on a
    // failed try leaving it as it was.
    at = point;
    return true;
}

}  // namespace

namespace {

// Degrees of turn for one unit of look input, across and up: the look's sensitivity, negative
// up when it inverts.
Vector2 lookScale(const GameObject* player) {
    const auto* fpl = player ? player->GetComponent<FirstPersonLook>() : nullptr;
    // A missing look component or a sensitivity of 0 counts as 1, which keeps lookFor from
    // dividing by zero.
    const float sens = fpl && fpl->sensitivity != 0 ? fpl->sensitivity : 1.f;
    return {sens, fpl && fpl->invertY ? -sens : sens};
}

// The look input that turns the player's aim from where it is onto a direction.
Vector2 lookFor(const GameManager& gm, const FirstPersonController& fps, const Vector3& dir) {
    // Yaw is measured from +z toward +x: the direction (0, 0, 1) gives 0 and (1, 0, 0) gives 90.
    const float yaw = glm::degrees(std::atan2(dir.x, dir.z));
    // Pitch is negative upward. The clamp is there because rounding can push a unit vector's y
    // slightly past 1, where asin gives NaN.
    const float pitch = glm::degrees(-std::asin(std::clamp(dir.y, -1.f, 1.f)));
    const Vector2 scale = lookScale(gm.player.get());
    // remainder picks the shorter way round: from yaw 350 to 10 the difference of -340 becomes 20,
    // which is 10 units at a sensitivity of 2. Pitch falls as the view rises, so the vertical part
    // is current minus wanted: from 0 to -30 is 30 degrees up.
    return {std::remainder(yaw - fps.yaw(), 360.f) / scale.x, (fps.pitch() - pitch) / scale.y};
}

// Skips disabled colliders, where GetComponent in tapPoint takes the one it finds and gives up if
// that is disabled.
const Collider* firstCollider(const GameObject& go) {
    for (const Collider* c : go.GetComponents<Collider>())
        if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

// aimLook's checks and look, toward the collider's centre or (point) a point of it.
bool aimAt(Engine& engine, GameObject& target, const Vector3* point, Vector2& look, std::string& why) {
    const PlayerInteract* p = seat(engine);
    const Camera* cam = p ? p->cam.get() : nullptr;
    GameManager* gm = hub(engine);
    FirstPersonController* fps = gm ? gm->fps.get() : nullptr;
    if (!cam || !fps) return why = "there is no player in the store", false;
    const std::string who = "object " + std::to_string(target.id()) + " '" + target.name + "'";
    if (!target.activeInHierarchy()) return why = who + " is inactive", false;
    const Collider* col = firstCollider(target);
    if (!col) return why = who + " has no enabled collider", false;
    // The ray below is cast with this same mask and could not hit such a target; testing it first
    // gives the caller the real reason.
    if (!LayerMask::Contains(p->targetLayer, target.layer)) return why = who + " is not on a layer the aim takes", false;
    if (!Game::lookActive(engine) || fps->IsIdle)
        return why = "the player's look is off (the desk seat or a panel has the view)", false;
    const Vector3 from = cam->transform().position();
    const Vector3 to = (point ? *point : col->bounds().center) - from;
    const float distance = glm::length(to);
    // Guards the division that follows, which would otherwise yield a direction of NaN or
    // infinity.
    if (!(distance > 1e-4f)) return why = "the camera is at the centre of " + who, false;
    const Vector3 dir = to / distance;
    // The ray as it will run once the view has turned. What the player carries turns with the
    // view and stays under the aim, so where it hangs now does not count.
    const Transform* self = gm->player ? &gm->player->transform() : nullptr;
    // Climbs from the object hit toward the root and reports whether the player is among its
    // ancestors or is the object itself; without a player nothing counts as carried.
    auto carried = [self](const GameObject* go) {
        for (const Transform* t = go ? &go->transform() : nullptr; t && self; t = t->parent())
            if (t == self) return true;
        return false;
    };
    RaycastHit hit;
    Vector3 origin = from;
    float left = p->rayDistance;
    bool reached = false;
    // At most eight carried hits are passed through, which bounds the loop however many colliders
    // the player holds.
    for (int i = 0; i < 8 && left > 0; ++i) {
        reached = Physics::Raycast(origin, dir, hit, left, p->targetLayer);
        if (!reached || !carried(hit.gameObject())) break;
        // Restarts a millimetre beyond the carried collider so that it is not hit again, and takes
        // the way covered off the reach: with 3 m of reach and a hit at 0.5 m, the next ray starts
        // at 0.501 m with 2.499 m left.
        const float past = hit.distance + 1e-3f;
        origin += dir * past;
        left -= past;
        // Cleared so that running out of tries or reach right after a carried hit counts as a
        // miss, not as having reached the target.
        reached = false;
    }
    if (!reached)
        return why = who + " is beyond the aim's " + shortestFloat(p->rayDistance) + " m: its " +
                     (point ? "point" : "centre") + " is " + shortestFloat(distance) + " m away",
               false;
    // Objects are compared, not hierarchies: a hit on a collider of the target's child or parent
    // is reported as another object in the way.
    if (GameObject* first = hit.gameObject(); first != &target)
        return why = "the aim at " + who + " hits object " + std::to_string(first ? first->id() : 0) + " '" +
                     (first ? first->name : std::string()) + "' first",
               false;
    const float pitch = glm::degrees(-std::asin(std::clamp(dir.y, -1.f, 1.f)));
    // Refused here because a look outside the controller's pitch range could not bring the aim
    // onto the target.
    if (pitch < fps->minPitch || pitch > fps->maxPitch) return why = who + " is too far above or below the view", false;
    look = lookFor(*gm, *fps, dir);
    return true;
}

}  // namespace

bool Game::aimLook(Engine& engine, GameObject& target, Vector2& look, std::string& why) {
    return aimAt(engine, target, nullptr, look, why);
}

// Just the direction comes from the point; the checks on the target, its layer and what the ray
// meets first are those of aimLook.
bool Game::aimLookAt(Engine& engine, GameObject& target, const Vector3& point, Vector2& look, std::string& why) {
    return aimAt(engine, target, &point, look, why);
}

// Gives the turn toward a point with no ray and no check of the pitch limits, so the result does
// not promise that the point is visible or the pitch reachable. look stays unchanged when false is
// returned.
bool Game::lookToward(Engine& engine, const Vector3& point, Vector2& look) {
    const PlayerInteract* p = seat(engine);
    const Camera* cam = p ? p->cam.get() : nullptr;
    GameManager* gm = hub(engine);
    const FirstPersonController* fps = gm ? gm->fps.get() : nullptr;
    if (!cam || !fps || !lookActive(engine) || fps->IsIdle) return false;
    const Vector3 to = point - cam->transform().position();
    const float distance = glm::length(to);
    if (!(distance > 1e-4f)) return false;
    look = lookFor(*gm, *fps, to / distance);
    return true;
}

bool Game::seatedAtDesk(Engine& engine) {
    const PlayerInteract* p = seat(engine);
    return p && p->isOnCheckOutTable;
}

void Game::takeDeskSeat(Engine& engine) {
    recordStep(engine, {"host", "takeDeskSeat"});
    FrameRecorder::Mute mute(engine.recorder());
    if (PlayerInteract* p = seat(engine)) p->CustomFocus();
}

DeskView Game::deskView(Engine& engine) {
    // The panel flags are filled in first and are returned even when no customer is being served.
    DeskView view;
    if (const UIManager* ui = hud(engine)) {
        view.changePanel = ui->_cashierChange && ui->_cashierChange->activeInHierarchy();
        view.cardPanel = ui->_cashierCard && ui->_cashierCard->activeInHierarchy();
    }
    GameManager* gm = hub(engine);
    const InteractableObjects* desk = gm ? gm->cashierInteractableScript.get() : nullptr;
    const GameObject* served = desk ? desk->targetCustomer.get() : nullptr;
    const NpcCustomer* customer = served ? served->GetComponent<NpcCustomer>() : nullptr;
    if (!customer) return view;
    // Looked up only now: finding the main camera walks the whole scene.
    const Camera* cam = Camera::main();
    if (!cam) return view;
    for (const Ref<GameObject>& p : customer->boughtProducts) {
        Vector2 at;
        // Products that a tap cannot reach are left out, so the list may be shorter than what the
        // customer bought and its positions do not match boughtProducts.
        if (p && tapPoint(engine, *cam, *p, at)) view.products.push_back(at);
    }
    for (const Ref<GameObject>& held : customer->methodPayemet) {
        // The first payment object a tap can reach ends the search, and its screen point goes
        // directly into the view.
        if (held && tapPoint(engine, *cam, *held, view.payment)) {
            view.paymentHeldOut = true;
            break;
        }
    }
    return view;
}

// Amounts are in hundredths, which keeps sums exact, and run from large to small. Taking the
// largest that fits while walking down makes 6.30 from 500, 100, 25 and 5.
const std::vector<ChangeButton>& Game::changeButtons() {
    static const std::vector<ChangeButton> buttons = {
        {"Give50", 5000}, {"Give20", 2000},  {"Give10", 1000},  {"Give5", 500},     {"Give1", 100},
        {"Give0.50", 50}, {"Give0.25", 25}, {"Give0.10", 10}, {"Give0.05", 5}, {"Give0.01", 1},
    };
    return buttons;
}

void Game::setRemoteOptions(Engine& engine, const RemoteOptions& options) {
    recordStep(engine, {"remote", options.configUrl, options.storeWebHost});
    // The options are just stored here; they reach a manager when startRemoteConfig creates one,
    // and a manager that is already live keeps its earlier ones.
    if (ContentStore* store = engine.kept<ContentStore>()) store->remote = options;
}

void Game::startRemoteConfig(Engine& engine) {
    recordStep(engine, {"host", "startRemoteConfig"});
    FrameRecorder::Mute mute(engine.recorder());
    // AddRemoteManager returns the engine's live manager if there is one, so repeating this step
    // makes no second.
    if (ContentStore* store = engine.kept<ContentStore>()) AddRemoteManager(engine, store->remote);
}

namespace {

// The first product's name stands for the whole list; an empty list or a first entry that is gone
// gives an empty string.
std::string firstName(const std::vector<Ref<GameObject>>& products) {
    const GameObject* first = products.empty() ? nullptr : products.front().get();
    return first ? first->name : std::string();
}

ShelfView shelfOf(const InteractableObjects& io) {
    const GameObject& go = io.gameObject();
    const Collider* col = firstCollider(go);
    ShelfView s;
    s.id = go.id();
    s.kind = int(io.shelfType);
    s.product = firstName(io.productPlacedShelf);
    s.count = int(io.productPlacedShelf.size());
    s.slots = int(io.productsPlaceHolderShelf.size());
    // Without an enabled collider the object's own position serves as the centre, and the size is
    // zero.
    s.centre = col ? col->bounds().center : go.transform().position();
    s.size = col ? col->bounds().size() : Vector3(0);
    Vector3 front = -go.transform().forward();  // racks face their -z
    front.y = 0;
    // Dropping y leaves a horizontal direction. A rack facing straight up or down would leave
    // nothing to normalize, so facing then keeps its default.
    if (glm::length(front) > 1e-4f) s.facing = glm::normalize(front);
    return s;
}

BoxView boxOf(const InteractableObjects& io, const GameObject* carried) {
    const GameObject& go = io.gameObject();
    const Collider* col = firstCollider(go);
    BoxView b;
    b.id = go.id();
    b.product = firstName(io.productPlacedBox);
    b.count = int(io.productPlacedBox.size());
    b.open = io.isBoxOpen;
    // carried is nullptr when the hands are empty, and then no box matches.
    b.carried = &go == carried;
    b.position = col ? col->bounds().center : go.transform().position();
    return b;
}

// The live, active interactable of that id and type, or nullptr.
const InteractableObjects* interactable(Engine& engine, int id, Interactable::Type type) {
    // The engine is made current before the lookup, as in hub and hud. An unknown id, an inactive
    // object and another type all give nullptr.
    engine.makeCurrent();
    const GameObject* go = engine.FindById(id);
    const auto* io = go && go->activeInHierarchy() ? go->GetComponent<InteractableObjects>() : nullptr;
    return io && io->type == type ? io : nullptr;
}

}  // namespace

bool Game::shelfView(Engine& engine, int id, ShelfView& shelf) {
    const InteractableObjects* io = interactable(engine, id, Interactable::Type::Shelf);
    // The caller's struct is left as it was when the shelf is not found.
    if (io) shelf = shelfOf(*io);
    return io != nullptr;
}

bool Game::boxView(Engine& engine, int id, BoxView& box) {
    const InteractableObjects* io = interactable(engine, id, Interactable::Type::box);
    if (!io) return false;
    const PlayerInteract* p = seat(engine);
    box = boxOf(*io, p ? p->pickedObject.get() : nullptr);
    return true;
}

PlayerView Game::playerView(Engine& engine) {
    PlayerView v;
    GameManager* gm = hub(engine);
    const FirstPersonController* fps = gm ? gm->fps.get() : nullptr;
    const PlayerInteract* p = seat(engine);
    // Until the manager, player, controller and PlayerInteract are all there, the default view
    // goes back with present not set.
    if (!gm || !gm->player || !fps || !p) return v;
    v.present = true;
    v.id = gm->player->id();
    v.feet = gm->player->transform().position();
    // Without a camera the eye falls back to the feet position.
    v.eye = p->cam ? p->cam->transform().position() : v.feet;
    v.yaw = fps->yaw();
    v.pitch = fps->pitch();
    const Vector2 scale = lookScale(gm->player.get());
    // Lets a host turn degrees into look input by dividing: 30 degrees at a scale of 2 is 15
    // units. The vertical scale is negative when the look is inverted.
    v.lookScaleX = scale.x;
    v.lookScaleY = scale.y;
    v.seated = p->isOnCheckOutTable;
    v.lookActive = lookActive(engine) && !fps->IsIdle;
    v.grounded = fps->isGrounded();
    // An id of 0 stands for nothing carried, and likewise for nothing aimed at below.
    v.carried = p->pickedObject ? p->pickedObject->id() : 0;
    v.aimed = p->newtarget ? p->newtarget->id() : 0;
    return v;
}

StoreView Game::storeView(Engine& engine) {
    StoreView v;
    GameManager* gm = hub(engine);
    if (!gm) return v;
    v.present = true;
    v.open = gm->storeState == GameManager::StoreState::open;
    v.dayEnded = gm->dayEnded;
    // This and the stored values after it belong to the current engine, which hub has set above.
    v.balance = Pref::GetPrefsFloat(Pref::PREF_MONEY_COUNT);
    v.licence = PlayerPrefs::GetInt(PrefKeys::LicenceLevel);
    for (const WaitingProduct& w : gm->waitingProducts)
        if (w.product) v.deliveries.push_back(w.product->name);
    // References whose customer is gone stay out of the count.
    for (const Ref<GameObject>& c : gm->customers) v.customersInside += c ? 1 : 0;
    const PlayerInteract* p = seat(engine);
    const GameObject* carried = p ? p->pickedObject.get() : nullptr;
    for (const InteractableObjects* io : engine.FindObjectsOfType<InteractableObjects>()) {
        const GameObject& go = io->gameObject();
        const Collider* col = firstCollider(go);
        const Vector3 at = col ? col->bounds().center : go.transform().position();
        // The seat is where the cashier camera stands, so it is set apart from deskAt and keeps
        // its default when the desk has no such pose.
        if (io->type == Interactable::Type::desk && io->camPoseCashier) v.seatAt = io->camPoseCashier->transform().position();
        switch (io->type) {
            case Interactable::Type::Shelf: v.shelves.push_back(shelfOf(*io)); break;
            case Interactable::Type::box: v.boxes.push_back(boxOf(*io, carried)); break;
            // The laptop, bin and desk have one place each in the view, so with several in a scene
            // the last one visited is reported; shelves and boxes are collected in full.
            case Interactable::Type::laptop:
                v.laptop = go.id();
                v.laptopAt = at;
                break;
            case Interactable::Type::trashbin:
                v.bin = go.id();
                // The bin reports its object's position, while the laptop and desk report the
                // middle of their collider.
                v.binAt = go.transform().position();
                break;
            case Interactable::Type::desk:
                v.desk = go.id();
                v.deskAt = at;
                break;
            default: break;
        }
    }
    return v;
}

std::vector<int> Game::deskQueue(Engine& engine, bool* headWaiting) {
    std::vector<int> ids;
    // Cleared before the early return, so the caller's flag is defined even when there is no desk.
    if (headWaiting) *headWaiting = false;
    GameManager* gm = hub(engine);
    const InteractableObjects* desk = gm ? gm->cashierInteractableScript.get() : nullptr;
    if (!desk) return ids;
    // The desk's own order is kept and entries that are gone are skipped, so the first id is the
    // foremost customer still there.
    for (const Ref<GameObject>& c : desk->customersDesk)
        if (c) ids.push_back(c->id());
    if (headWaiting) *headWaiting = desk->headArrived();
    return ids;
}

std::vector<ProductInfo> Game::catalogue(Engine& engine) {
    std::vector<ProductInfo> out;
    const ProductLIst* list = catalogueOf(engine);
    if (!list) return out;
    // Read after catalogueOf, which has made the engine current. The manager may be missing; the
    // entry is still listed, but boxUnits keeps its default.
    const GameManager* gm = GameManager::instance.get();
    for (const ItemList& item : list->products) {
        const Prefab* t = item.productTemplate;
        if (!t) continue;
        ProductInfo info;
        info.name = t->name;
        const Product* product = t->GetComponent<Product>();
        if (product) info.kind = int(product->type);
        info.cost = item.productOriginalPrice;
        info.market = item.productMarketPrice;
        // The sale price is looked up by the template's name, the same key that salePrice takes.
        info.sale = list->GetProductPickedPrice(t->name);
        if (const Prefab* box = gm && product ? gm->BoxTemplate(product->boxSize) : nullptr)
            if (const auto* io = box->GetComponent<InteractableObjects>())
                info.boxUnits = int(io->productsPlaceHolderBox.size());
        out.push_back(std::move(info));
    }
    return out;
}

float Game::salePrice(Engine& engine, const std::string& product) {
    const ProductLIst* list = catalogueOf(engine);
    return list ? list->GetProductPickedPrice(product) : 0.f;
}

int Game::listedProducts(int licence) {
    const auto& listed = MarketItemsScript::kListedByLicence;
    // A licence below 0 or past the end of the table lists nothing.
    return licence >= 0 && licence < int(std::size(listed)) ? listed[licence] : 0;
}

const std::vector<int>& Game::licencePrices() {
    static const std::vector<int> prices(std::begin(kLicencePrices), std::end(kLicencePrices));
    return prices;
}

DayFigures Game::figures(Engine& engine) {
    GameManager* gm = hub(engine);
    DayFigures f;
    f.sales = Pref::GetPrefsFloat(Pref::PREF_DAY_SALES);
    f.purchases = Pref::GetPrefsFloat(Pref::PREF_DAY_PURCHASES);
    f.balance = Pref::GetPrefsFloat(Pref::PREF_MONEY_COUNT);
    // The stored level counts from 0 and the one reported from 1, so a stored 0 is shown as 1.
    f.shopLevel = Pref::GetShopLevel() + 1;
    f.customers = gm ? gm->totalCustomersToday : 0;
    return f;
}

void Game::unlockEveryRack(Engine& engine) {
    recordStep(engine, {"host", "unlockEveryRack"});
    engine.makeCurrent();
    // This writes stored values and touches no rack in the scene. The 1 is what stockShelves
    // compares with, so unlocking has to come first if these racks are to be stocked.
    for (int rack = 0; rack < kLockableRacks; ++rack) PlayerPrefs::SetInt(PrefKeys::ShelfUnlockedKey(rack), 1);
    PlayerPrefs::SetInt(PrefKeys::LicenceLevel, Pref::MaxLicenceLevel);
    PlayerPrefs::SetInt(PrefKeys::PlayingFirst, 1);
}

// Writes what the shelves hold into the stored values and places no products itself. The choice
// depends on the licence and rack locks stored at that moment.
void Game::stockShelves(Engine& engine) {
    recordStep(engine, {"host", "stockShelves"});
    FrameRecorder::Mute mute(engine.recorder());
    engine.makeCurrent();
    // What the market lists for the licence bought: the first entries of the catalogue.
    const std::size_t listed = std::size_t(listedProducts(PlayerPrefs::GetInt(PrefKeys::LicenceLevel)));
    // emplace does not replace an existing entry, so each kind keeps its earliest product in
    // catalogue order.
    std::map<ShelfType, std::string> firstOfKind;
    if (const ProductLIst* catalogue = catalogueOf(engine))
        for (std::size_t i = 0; i < listed && i < catalogue->products.size(); ++i) {
            const Prefab* t = catalogue->products[i].productTemplate;
            // The kind a shelf checks is the product's own.
            if (const Product* p = t ? t->GetComponent<Product>() : nullptr) firstOfKind.emplace(p->type, t->name);
        }
    for (ShelfManager* rack : engine.FindObjectsOfType<ShelfManager>(true)) {
        const auto* lock = rack->gameObject().GetComponent<ShelfRewardCheck>();
        // Racks without a ShelfRewardCheck have no lock and are stocked in any case; the others
        // need their stored value to be 1.
        if (lock && PlayerPrefs::GetInt(PrefKeys::ShelfUnlockedKey(lock->shelfNo)) != 1) continue;
        for (const Ref<InteractableObjects>& ref : rack->shelfList) {
            const InteractableObjects* shelf = ref.get();
            if (!shelf || shelf->type != Interactable::Type::Shelf) continue;
            const auto kind = firstOfKind.find(shelf->shelfType);
            // No listed product fits this kind of shelf, so its stored contents stay as they are.
            if (kind == firstOfKind.end()) continue;
            PlayerPrefs::SetString(PrefKeys::ShelfProductKey(shelf->objectId()), kind->second);
            // A shelf is stored as full, one product per placeholder: 12 placeholders store a
            // count of 12.
            PlayerPrefs::SetInt(PrefKeys::ShelfCountKey(shelf->objectId()), int(shelf->productsPlaceHolderShelf.size()));
        }
    }
}

}  // namespace content
