#pragma once
// Customers in the real store: stocking shelves through the save, sending one chosen customer
// in, following it frame by frame, and standing in for the cashier.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "customers/NpcCustomer.h"
#include "platform/core/Engine.h"
#include "support/StoreFixture.h"
#include "world/InteractableObjects.h"
#include "world/ShelfManager.h"

namespace custtest {

/// Shelf ids of the two racks always in the store (and the first lockable one), bottom up.
inline constexpr int kDryA[] = {1000002, 1000003, 1000004, 1000005};
inline constexpr int kDryB[] = {1000007, 1000008, 1000009, 1000010};
inline constexpr int kGrocery[] = {1000012, 1000013, 1000014, 1000015};

struct ShelfStock {
    int id;
    std::string product;
    int count;
};

/// Saves shelf contents and other int preferences, restarts so the store loads them, and runs
/// the first frame.
inline void stock(StoreSim& s, const std::vector<ShelfStock>& shelves,
                  const std::vector<std::pair<std::string, int>>& ints = {}) {
    s.run("setpref int PlayingFirst 1");
    for (const auto& sh : shelves) {
        s.run("setpref string " + std::to_string(sh.id) + "product " + sh.product);
        s.run("setpref int " + std::to_string(sh.id) + "Count " + std::to_string(sh.count));
    }
    for (const auto& [k, v] : ints) s.run("setpref int " + k + " " + std::to_string(v));
    s.run("restart");
    s.run("frames 1");
}

inline GameManager& hub() { return *GameManager::instance; }
inline InteractableObjects& desk() { return *GameManager::instance->cashierInteractableScript; }
inline NpcCustomer& npc(eng::GameObject& go) { return *go.GetComponent<NpcCustomer>(); }

/// The world position of standing point i of rack r (in the hub's list of racks).
inline eng::Vector3 standPoint(int r, int i) {
    return hub().shelfes.at(std::size_t(r))->shelfPositions.at(std::size_t(i))->transform().position();
}

/// Leaves only the given customer in the pool, opens the store by day and sends it in as a spawn
/// does; its first frame (the creation step) runs before this returns.
inline NpcCustomer& sendIn(StoreSim& s, eng::GameObject& customer,
                           const std::function<void(NpcCustomer&)>& beforeFirstFrame = {}) {
    GameManager& gm = hub();
    gm.customersObjectPooling = {eng::Ref<eng::GameObject>(customer)};
    gm.JustOpenStore();
    gm.delayTimeToGenerateCustomer = 1e9f;  // no spawn but this one
    gm.CustomersPull();
    NpcCustomer& c = npc(customer);
    if (beforeFirstFrame) beforeFirstFrame(c);
    s.sim.frames(1);
    return c;
}

/// Runs frames until done() holds, at most maxSeconds of game time; whether it held.
inline bool runUntil(StoreSim& s, const std::function<bool()>& done, double maxSeconds) {
    const long limit = long(maxSeconds * 60.0);
    for (long f = 0; f < limit; ++f) {
        if (done()) return true;
        s.sim.frames(1);
    }
    return done();
}

/// Stands in for the cashier: the head of the queue, once it stands on its place, is sent out
/// with what it holds.
inline void serveHead() {
    InteractableObjects& d = desk();
    if (d.customersDesk.empty() || !d.customersDesk.front()) return;
    NpcCustomer& head = npc(*d.customersDesk.front());
    if (head.IsArrived()) head.Leave();
}

inline bool inPool(const eng::GameObject& c) {
    for (const auto& p : hub().customersObjectPooling)
        if (p.get() == &c) return true;
    return false;
}

inline bool inStore(const eng::GameObject& c) {
    for (const auto& p : hub().customers)
        if (p.get() == &c) return true;
    return false;
}

inline bool queued(const eng::GameObject& c) {
    for (const auto& p : desk().customersDesk)
        if (p.get() == &c) return true;
    return false;
}

}  // namespace custtest
