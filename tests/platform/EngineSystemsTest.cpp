// The engine's systems: every one made with the engine, in frame order, and only ever looked
// up afterwards; game data the engine keeps outlives the objects that use it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <typeindex>
#include <vector>

#include "platform/ads/AdStandIns.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/Tween.h"
#include "platform/animation/TweenSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/net/WebRequests.h"
#include "platform/physics/Physics.h"
#include "platform/physics/WorldTaps.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UISystem.h"
#include "support/PhysicsTestScene.h"

using namespace eng;

namespace {

// The order platform/EngineSystems.h documents.
const std::vector<std::type_index> kFrameOrder = {
    typeid(UISystem), typeid(TweenSystem), typeid(AnimationSystem), typeid(AudioSystem),
    typeid(Physics),  typeid(WorldTaps),   typeid(NavMesh),         typeid(WebRequests),
    typeid(AdStandIns),
};

// Copies the addresses in the engine's order, so two lists are equal only if the same objects
// stand in the same places. The engine still owns the systems; the pointers are good only while it
// lives.
std::vector<Subsystem*> systemsOf(const Engine& e) {
    std::vector<Subsystem*> out;
    for (auto& s : e.systems()) out.push_back(s.get());
    return out;
}

// Both lookups, the one that returns a reference and the one that returns a pointer, must lead to
// the object at that place in the list taken at the start.
template <class S>
void expectLookup(Engine& e, const std::vector<Subsystem*>& made, std::size_t index) {
    EXPECT_EQ(&e.system<S>(), made[index]) << typeid(S).name();
    EXPECT_EQ(e.findSystem<S>(), made[index]) << typeid(S).name();
}

}  // namespace

TEST(EngineSystemsTest, EveryOneExistsFromTheStartInFrameOrder) {
    Engine e;
    // An assert, not an expect: with fewer systems than expected, the loop below would index past
    // the end.
    ASSERT_EQ(e.systems().size(), kFrameOrder.size());
    for (std::size_t i = 0; i < kFrameOrder.size(); ++i) {
        const Subsystem& s = *e.systems()[i];
        // typeid applied to a reference gives the type of the actual object, so this compares the
        // concrete system and not Subsystem.
        EXPECT_EQ(std::type_index(typeid(s)), kFrameOrder[i]) << "place " << i;
    }
}

TEST(EngineSystemsTest, WhatUsedToMakeSystemsOnlyFindsThem) {
    Engine e;
    // Taken before anything uses a system, to be compared with the list at the end.
    const std::vector<Subsystem*> made = systemsOf(e);
    // Everything that once made a system on first use: widgets, sounds, tweens, animators, clip
    // players, colliders, bodies, surfaces, agents, the static queries, frames and a scene load.
    e.RegisterScene("Room", [](Engine& en) {
        testscene::Floor(en);
        GameObject& ui = en.CreateGameObject("Hud");
        ui.AddComponent<Canvas>();
        ui.AddComponent<AudioSource>();
        ui.AddComponent<Animator>();
        ui.AddComponent<Animation>();
        GameObject& box = testscene::Box(en, "Box", {0, 1, 0});
        DOMove(box.transform(), {1, 1, 0}, 0.5f);
        en.CreateGameObject("Walker").AddComponent<NavMeshAgent>();
    });
    // Index 0 is the one scene registered above; loading it builds the objects that use the
    // systems.
    e.LoadScene(0);
    RaycastHit hit;
    // The results of the two queries are not checked. They are called only because static
    // functions have to find their system by themselves.
    Physics::Raycast(Vector3(0, 5, 0), Vector3(0, -1, 0), hit);
    NavMeshHit onMesh;
    NavMesh::SamplePosition({0, 0, 0}, onMesh, 1.f);
    for (int i = 0; i < 3; ++i) e.Step();

    EXPECT_EQ(systemsOf(e), made) << "no system was made, moved or replaced";
    // The numbers are places in kFrameOrder, so a change to that list means changing them here as
    // well.
    expectLookup<UISystem>(e, made, 0);
    expectLookup<TweenSystem>(e, made, 1);
    expectLookup<AnimationSystem>(e, made, 2);
    expectLookup<AudioSystem>(e, made, 3);
    expectLookup<Physics>(e, made, 4);
    expectLookup<WorldTaps>(e, made, 5);
    expectLookup<NavMesh>(e, made, 6);
    expectLookup<WebRequests>(e, made, 7);
    expectLookup<AdStandIns>(e, made, 8);
}

TEST(EngineSystemsTest, ATypeOffTheListIsNeverMade) {
    struct Stray : Subsystem {};
    Engine e;
    // The two lookups differ for an unknown type: findSystem answers null, while system, which
    // returns a reference and so has no null to give, throws.
    EXPECT_EQ(e.findSystem<Stray>(), nullptr);
    EXPECT_THROW(e.system<Stray>(), std::logic_error);
    // Neither failed lookup may leave a new system behind.
    EXPECT_EQ(e.systems().size(), kFrameOrder.size());
}

namespace {

// Writes to the trace when it is destroyed. The trace is only pointed to, so it has to outlive the
// engine that keeps this object.
struct Catalogue {
    std::vector<std::string>* trace;
    std::string name = "catalogue";
    ~Catalogue() { trace->push_back("catalogue gone"); }
};

class Shelf : public Component {
    ENGINE_CLASS(Shelf)
public:
    Catalogue* catalogue = nullptr;
    // Reads the catalogue's name while the shelf is being destroyed, which is valid only if the
    // catalogue still exists. The pointer is not checked, so it must be set before the object
    // goes.
    void OnDestroy() override { catalogue->trace->push_back("shelf saw " + catalogue->name); }
};

}  // namespace

TEST(EngineSystemsTest, KeptDataOutlivesTheObjectsThatUseIt) {
    // Declared outside the block, because the destructors that run at the block's end still write
    // to it.
    std::vector<std::string> trace;
    {
        Engine e;
        // The engine takes ownership and hands back a reference, which the shelf can hold without
        // owning anything.
        Catalogue& kept = e.keep(std::make_unique<Catalogue>(&trace));
        e.CreateGameObject("Shelf").AddComponent<Shelf>().catalogue = &kept;
        EXPECT_TRUE(trace.empty());
    }
    // The order is the point: the shelf's line comes first, with the name still readable, and only
    // then does the catalogue go.
    EXPECT_EQ(trace, (std::vector<std::string>{"shelf saw catalogue", "catalogue gone"}));
}
