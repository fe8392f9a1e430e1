/*
 * Makes the store's customers in two steps. RegisterCustomerTemplates prepares the shared animator
 * controller and bubble sprites in the ContentStore and registers a male and a female template,
 * both built by buildCustomer. BuildCustomers then places the entry and exit points, instantiates
 * one customer per row of kCustomers, dresses it and returns it switched off in the pool.
 * Registration has to come first, since without the templates the pool stays empty. The templates
 * read the store through a pointer, so it must outlive their use.
 */
#include "content/StoreCustomers.h"

#include <string>

#include "content/BubbleArt.h"
#include "content/ContentStore.h"
#include "content/SceneKit.h"
#include "customers/KillNPC.h"
#include "customers/NPCShopEntered.h"
#include "customers/NpcCustomer.h"
#include "platform/animation/Animator.h"
#include "platform/core/LayerMask.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/FigureRenderer.h"
#include "platform/render/Highlight.h"
#include "platform/render/SpriteRenderer.h"
#include "world/CreditCard.h"
#include "world/Money.h"

namespace content {

using namespace eng;
using Gender = NpcCustomer::GenderType;
using Hair = FigureRenderer::Hair;
using Lower = FigureRenderer::Lower;

namespace {

// Shared by the navigation agent and the collider so that the two agree. The capsule is 1.75 -
// 0.15 = 1.6 tall with its centre at 0.95, so it spans 0.15 to 1.75 above the floor.
constexpr float kBodyRadius = 0.28f, kBodyHeight = 1.75f, kFeetClear = 0.15f;

// The pictures depend on nothing, so one drawing serves every engine of the process.
const PixelImage& bubblePicture(BubbleFace face) {
    // Drawn on the first call and kept for the rest of the process. The face's number is the
    // index, so this order must follow the values of BubbleFace.
    static const PixelImage pictures[] = {MakeBubble(BubbleFace::Smile), MakeBubble(BubbleFace::Grin),
                                          MakeBubble(BubbleFace::HeartEyes), MakeBubble(BubbleFace::Angry)};
    return pictures[int(face)];
}

// Builds the state graph that all customers share. State and parameter names are plain strings
// that buildCustomer repeats for the FigureRenderer, so a rename has to be made in both places.
std::unique_ptr<AnimatorController> customerController() {
    auto c = std::make_unique<AnimatorController>();
    c->name = "Customer";
    c->parameters.push_back({"Speed", AnimatorParameterType::Float});
    c->parameters.push_back({"HandMoney", AnimatorParameterType::Bool});
    c->states.push_back({"Idle", nullptr, 1.f, 1.f});
    c->states.push_back({"Walk", nullptr, 0.6f, 1.f});
    c->states.push_back({"Pick Up Medium", nullptr, 1.1f, 1.f});
    c->states.push_back({"Hand Money", nullptr, 1.f, 1.f});
    using Mode = AnimatorCondition::Mode;
    // Both directions use 0.1 with strict comparisons, so a speed of exactly 0.1 changes nothing
    // and the current state holds.
    c->transitions.push_back({"Idle", "Walk", {{Mode::Greater, "Speed", 0.1f}}});
    c->transitions.push_back({"Walk", "Idle", {{Mode::Less, "Speed", 0.1f}}});
    // Hand Money is entered from Idle only. A customer still walking when HandMoney is set must
    // first slow below 0.1 and pass through Idle.
    c->transitions.push_back({"Idle", "Hand Money", {{Mode::If, "HandMoney"}}});
    c->transitions.push_back({"Hand Money", "Idle", {{Mode::IfNot, "HandMoney"}}});
    // No transition leads into this state, so it has to be played by name. The way out has no
    // condition and is taken once the state has run through.
    c->transitions.push_back({"Pick Up Medium", "Idle", {}, true, 1.f});
    c->defaultState = "Idle";
    return c;
}

// A reaction bubble over the head, turned to whoever looks at it; hidden until shown.
GameObject& bubble(SceneKit& k, GameObject& root, const std::string& name, Sprite* picture) {
    // The bubble's centre is 0.33 above the 1.75 body height. It is 0.34 across after scaling, so
    // its lower edge is at 1.91, clear of the head.
    GameObject& b = k.marker(name, &root.transform(), {0, 2.08f, 0});
    b.transform().setLocalScale({0.34f, 0.34f, 0.34f});
    auto& sr = b.AddComponent<SpriteRenderer>();
    sr.sprite = picture;
    sr.faceCamera = true;
    sr.sortingOrder = 10;
    b.SetActive(false);
    return b;
}

// What the hand holds out: a tap target a little larger than the thing itself, so it is met
// before the body behind it.
template <class Payment>
GameObject& payment(SceneKit& k, GameObject& root, const std::string& name, Vector3 size, Color color, float tilt) {
    // Starts at the root's origin; placePayments moves it into the hand afterwards.
    GameObject& p = k.marker(name, &root.transform(), {0, 0, 0});
    p.AddComponent<BoxCollider>(Vector3(0), Vector3(0.24f, 0.16f, 0.2f));
    GameObject& shape = k.shape(name + "Shape", &p.transform(), {0, 0, 0}, size, color);
    // Only the visible shape is tilted. The collider is on the parent, so the tap target stays
    // level.
    shape.transform().setLocalEulerAngles({tilt, 0, 0});
    auto& outline = p.AddComponent<Highlight>();
    outline.outlineColor = Color{1.f, 0.85f, 0.2f, 1};
    outline.outlineWidth = 2.5f;
    p.AddComponent<Payment>();
    p.SetActive(false);
    return p;
}

// The cash and the card sit in the hand held out towards the desk.
void placePayments(NpcCustomer& npc, const FigureRenderer& look) {
    // Stores a fixed local position taken from the look as it is now, so it has to be called again
    // after the look changes, as BuildCustomers does.
    const Vector3 hand = look.HandOut() + Vector3(0, 0, 0.05f);
    for (const auto& p : npc.methodPayemet)
        if (p) p->transform().setLocalPosition(hand);
}

// Runs as the template's build function and reads the controller and the bubbles from the store,
// so both must be filled by then. Components come before NpcCustomer because its fields point at
// them.
void buildCustomer(GameObject& root, const ContentStore& store, Gender gender) {
    SceneKit k(root.engine());
    root.tag = "NPC";
    root.layer = LayerMask::NameToLayer("NPC");
    auto& agent = root.AddComponent<NavMeshAgent>();
    // At an acceleration of 8 the full speed of 1.8 is reached in 0.225 seconds, and a full turn
    // takes one second.
    agent.speed = 1.8f;
    agent.acceleration = 8.f;
    agent.angularSpeed = 360.f;
    agent.radius = kBodyRadius;
    agent.height = kBodyHeight;
    // Seen by the entrance and exit zones; moved by its agent, never by the physics. It clears
    // the floor, so the physics has nothing to work out while the customer walks.
    root.AddComponent<CapsuleCollider>(Vector3(0, kFeetClear + (kBodyHeight - kFeetClear) / 2, 0), kBodyRadius,
                                       kBodyHeight - kFeetClear);
    // A trigger reports an overlap only if one side has a Rigidbody. The exit zone has just a
    // collider, so the customer must carry it.
    auto& body = root.AddComponent<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    auto& anim = root.AddComponent<Animator>();
    anim.runtimeAnimatorController = store.customerController;
    root.AddComponent<NPCShopEntered>();
    auto& look = root.AddComponent<FigureRenderer>();
    look.walkFloat = "Speed";
    look.reachState = "Pick Up Medium";
    look.holdBool = "HandMoney";

    auto& npc = root.AddComponent<NpcCustomer>();
    npc.genderType = gender;
    npc.anim = &anim;
    // The indexes follow the order in which RegisterCustomerTemplates fills the array: smile,
    // grin, heart eyes, angry.
    npc.normalEmoji = &bubble(k, root, "normalEmoji", store.bubbles[0]);
    npc.happyEmojies = {&bubble(k, root, "happyEmoji0", store.bubbles[1]),
                        &bubble(k, root, "happyEmoji1", store.bubbles[2])};
    npc.angryEmoji = &bubble(k, root, "angryEmoji", store.bubbles[3]);
    GameObject& cash = payment<Money>(k, root, "Money", {0.15f, 0.02f, 0.075f}, Color{0.35f, 0.7f, 0.35f, 1}, 20);
    GameObject& card = payment<CreditCard>(k, root, "CreditCard", {0.086f, 0.006f, 0.054f}, Color{0.15f, 0.35f, 0.75f, 1}, 55);
    // Cash is entry 0 and the card entry 1; code that picks by index depends on this order.
    npc.methodPayemet = {&cash, &card};
    placePayments(npc, look);
}

// Rows are filled by position, and the five colours share one type, so two swapped colours would
// still compile. Height and build are factors around 1.
struct CustomerPlan {
    Gender gender;
    Color skin, hair, top, bottom, shoes;
    Hair hairStyle;
    Lower lowerStyle;
    float height, build;
};

// Ten customers, men and women, each dressed differently.
const CustomerPlan kCustomers[] = {
    {Gender::Male, {0.93f, 0.76f, 0.62f, 1}, {0.25f, 0.17f, 0.1f, 1}, {0.2f, 0.42f, 0.78f, 1}, {0.2f, 0.22f, 0.3f, 1},
     {0.12f, 0.1f, 0.1f, 1}, Hair::Short, Lower::Trousers, 1.02f, 1.05f},
    {Gender::Female, {0.78f, 0.56f, 0.4f, 1}, {0.1f, 0.07f, 0.05f, 1}, {0.85f, 0.25f, 0.3f, 1}, {0.18f, 0.18f, 0.22f, 1},
     {0.35f, 0.1f, 0.12f, 1}, Hair::Long, Lower::Skirt, 0.95f, 0.92f},
    {Gender::Male, {0.45f, 0.3f, 0.2f, 1}, {0.05f, 0.05f, 0.05f, 1}, {0.95f, 0.75f, 0.2f, 1}, {0.35f, 0.3f, 0.22f, 1},
     {0.9f, 0.9f, 0.9f, 1}, Hair::Bald, Lower::Trousers, 1.05f, 1.12f},
    {Gender::Female, {0.96f, 0.82f, 0.7f, 1}, {0.85f, 0.65f, 0.3f, 1}, {0.3f, 0.7f, 0.55f, 1}, {0.25f, 0.3f, 0.55f, 1},
     {0.15f, 0.15f, 0.2f, 1}, Hair::Bun, Lower::Trousers, 0.97f, 0.95f},
    {Gender::Male, {0.85f, 0.66f, 0.5f, 1}, {0.4f, 0.25f, 0.12f, 1}, {0.3f, 0.3f, 0.32f, 1}, {0.55f, 0.45f, 0.3f, 1},
     {0.4f, 0.25f, 0.15f, 1}, Hair::Short, Lower::Shorts, 0.99f, 1.f},
    {Gender::Female, {0.6f, 0.42f, 0.3f, 1}, {0.2f, 0.1f, 0.08f, 1}, {0.6f, 0.35f, 0.75f, 1}, {0.12f, 0.12f, 0.14f, 1},
     {0.1f, 0.1f, 0.1f, 1}, Hair::Long, Lower::Trousers, 0.98f, 0.94f},
    {Gender::Male, {0.96f, 0.8f, 0.68f, 1}, {0.75f, 0.35f, 0.15f, 1}, {0.15f, 0.5f, 0.3f, 1}, {0.22f, 0.25f, 0.4f, 1},
     {0.2f, 0.2f, 0.22f, 1}, Hair::Short, Lower::Trousers, 0.96f, 0.98f},
    {Gender::Female, {0.88f, 0.7f, 0.55f, 1}, {0.55f, 0.55f, 0.58f, 1}, {0.95f, 0.55f, 0.2f, 1}, {0.45f, 0.2f, 0.3f, 1},
     {0.3f, 0.2f, 0.15f, 1}, Hair::Bun, Lower::Skirt, 0.93f, 0.96f},
    {Gender::Male, {0.7f, 0.5f, 0.36f, 1}, {0.12f, 0.08f, 0.06f, 1}, {0.85f, 0.85f, 0.88f, 1}, {0.1f, 0.15f, 0.3f, 1},
     {0.6f, 0.15f, 0.12f, 1}, Hair::Short, Lower::Trousers, 1.04f, 1.02f},
    {Gender::Female, {0.93f, 0.74f, 0.6f, 1}, {0.35f, 0.2f, 0.1f, 1}, {0.25f, 0.65f, 0.85f, 1}, {0.85f, 0.85f, 0.8f, 1},
     {0.9f, 0.9f, 0.9f, 1}, Hair::Long, Lower::Shorts, 0.96f, 0.93f},
};

// The street outside the door: customers come in from the right and leave to the left, so the
// way in never crosses the exit zone. No entry point shares the exit's x or z.
const Vector3 kEntries[] = {{2.6f, 0, -2.7f}, {4.4f, 0, -3.6f}, {6.1f, 0, -2.3f}};
const Vector3 kExit{-8.6f, 0, -6.3f};

}  // namespace

// The points are made before the templates are looked up, so entries and exit are set even when
// the pool comes back empty.
StoreCustomers BuildCustomers(Engine& e) {
    SceneKit k(e);
    StoreCustomers out;
    for (std::size_t i = 0; i < std::size(kEntries); ++i)
        out.entries.emplace_back(k.marker("CustomerSpawn" + std::to_string(i), nullptr, kEntries[i]));
    GameObject& exitPoint = k.marker("killNPC", nullptr, kExit);
    out.exitPoint = &exitPoint;
    GameObject& zone = k.marker("ExitZone", nullptr, kExit);
    // The box stands on the floor, 2 high and 1 wide each way, covering x -9.1 to -8.1 and z -6.8
    // to -5.8. A customer's capsule, 0.15 to 1.75, fits within its height.
    zone.AddComponent<BoxCollider>(Vector3(0, 1, 0), Vector3(1, 2, 1)).isTrigger = true;
    zone.AddComponent<KillNPC>();

    const Prefab* male = e.FindTemplate(kCustomerMale);
    const Prefab* female = e.FindTemplate(kCustomerFemale);
    if (!male || !female) return out;
    // The ten customers share three entry points in turn: 0, 3, 6 and 9 stand at the first, 1, 4
    // and 7 at the second, 2, 5 and 8 at the third.
    for (std::size_t i = 0; i < std::size(kCustomers); ++i) {
        const CustomerPlan& plan = kCustomers[i];
        // In the pool, each waits switched off at an entry point.
        GameObject& c = e.Instantiate(plan.gender == Gender::Male ? *male : *female,
                                      kEntries[i % std::size(kEntries)], Quaternion(1, 0, 0, 0));
        c.name = "Customer" + std::to_string(i);
        c.SetActive(false);
        // Dereferenced without a check because buildCustomer gives every customer a FigureRenderer
        // and an NpcCustomer.
        auto& look = *c.GetComponent<FigureRenderer>();
        look.skin = plan.skin;
        look.hair = plan.hair;
        look.top = plan.top;
        look.bottom = plan.bottom;
        look.shoes = plan.shoes;
        look.hairStyle = plan.hairStyle;
        look.lowerStyle = plan.lowerStyle;
        look.height = plan.height;
        look.build = plan.build;
        // The template placed the payments for an undressed figure; height and build are set now,
        // so the hand is worked out again.
        placePayments(*c.GetComponent<NpcCustomer>(), look);
        out.pool.emplace_back(c);
    }
    return out;
}

void RegisterCustomerTemplates(Engine& e, ContentStore& store) {
    // The controller pointer stands for the whole set: once it is filled, the bubbles are too, and
    // a later call with the same store skips to registering the templates with its engine.
    if (!store.customerController) {
        store.controllers.push_back(customerController());
        // The vector owns the controller and this is a plain pointer to it. It stays valid when
        // the vector grows, because only the owning pointers move.
        store.customerController = store.controllers.back().get();
        const char* names[] = {"BubbleSmile", "BubbleGrin", "BubbleHeartEyes", "BubbleAngry"};
        for (int i = 0; i < 4; ++i) {
            Texture2D* tex = store.keepPicture(names[i], bubblePicture(BubbleFace(i)));
            // With kBubbleSize pixels to the unit, a picture that many pixels wide is one unit
            // across, so the bubble's local scale is its size in the world.
            store.sprites.push_back(Sprite::Create(*tex, float(kBubbleSize)));
            store.bubbles[i] = store.sprites.back().get();
        }
    }
    // The templates capture this pointer, not a copy of the store, and follow it each time they
    // build a customer.
    const ContentStore* s = &store;
    e.RegisterTemplate(kCustomerMale, [s](GameObject& root) { buildCustomer(root, *s, Gender::Male); });
    e.RegisterTemplate(kCustomerFemale, [s](GameObject& root) { buildCustomer(root, *s, Gender::Female); });
}

}  // namespace content
