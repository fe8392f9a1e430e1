#pragma once
// Reaching the store's world objects from tests: shelves and racks by name, customers placed
// at the desk with the cash and card they pay with, products made from their templates; how far
// apart two turns are and the outline's two colours.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/GameManager.h"
#include "customers/NpcCustomer.h"
#include "platform/core/Engine.h"
#include "platform/core/MathTypes.h"
#include "platform/physics/BoxCollider.h"
#include "world/CreditCard.h"
#include "world/InteractableObjects.h"
#include "world/Money.h"
#include "world/ShelfManager.h"

namespace storetest {

/// An outline's colour: green where what is in hand may go, red where it may not.
inline const eng::Color kGreen{0, 1, 0, 1}, kRed{1, 0, 0, 1};

/// The angle in degrees between two rotations (either sign of a quaternion is the same turn).
inline float angleBetween(const eng::Quaternion& a, const eng::Quaternion& b) {
    return glm::degrees(2.f * std::acos(std::min(1.f, std::fabs(glm::dot(a, b)))));
}

/// The interactable object of the scene object named name (a shelf, the board, the door...).
inline InteractableObjects& interactable(eng::Engine& e, const std::string& name) {
    eng::GameObject* go = nullptr;
    for (auto& o : e.objects())
        if (o->alive() && o->name == name) go = o.get();
    if (!go) throw std::runtime_error("no object " + name);
    auto* io = go->GetComponent<InteractableObjects>();
    if (!io) throw std::runtime_error(name + " is not interactable");
    return *io;
}

inline InteractableObjects& desk() { return *GameManager::instance->cashierInteractableScript; }

/// A product object made from its template, standing at where.
inline eng::GameObject& product(eng::Engine& e, const std::string& name, eng::Vector3 where = {0, 0, 0}) {
    const eng::Prefab* p = e.FindTemplate(name);
    if (!p) throw std::runtime_error("no template " + name);
    return e.Instantiate(*p, where, eng::Quaternion(1, 0, 0, 0));
}

/// A customer standing still at the checkout on where, holding the given products.
inline NpcCustomer& customerAt(eng::Engine& e, const std::string& name, eng::Vector3 where,
                               std::vector<eng::GameObject*> holding = {}) {
    eng::GameObject& go = e.CreateGameObject(name);
    go.transform().setPosition(where);
    auto& c = go.AddComponent<NpcCustomer>();
    // Held where it is put: its own step would send it off shopping.
    c.setEnabled(false);
    c.customerState = NpcCustomer::CustomerState::CheckOut;
    c.target = where;
    c._money = 500;
    for (auto* p : holding) c.boughtProducts.emplace_back(p);
    return c;
}

/// The cash (entry 0) and the card (entry 1) a customer pays with, hidden, held where the
/// desk seat sees them: over the front edge of the counter before the customer.
inline void givePayment(eng::Engine& e, NpcCustomer& c) {
    const eng::Vector3 at = c.transform().position() + eng::Vector3(0, 1.15f, 0.4f);
    for (int i = 0; i < 2; ++i) {
        eng::GameObject& held = e.CreateGameObject(c.gameObject().name + (i == 0 ? "Cash" : "Card"), &c.transform());
        held.transform().setPosition(at);
        held.AddComponent<eng::BoxCollider>(eng::Vector3(0), eng::Vector3(0.16f, 0.02f, 0.08f));
        if (i == 0) {
            held.AddComponent<Money>();
        } else {
            held.AddComponent<CreditCard>();
        }
        held.SetActive(false);
        c.methodPayemet.emplace_back(held);
    }
}

/// The customer holds out its cash or its card, as paying does once its behaviour is in.
inline void holdOut(NpcCustomer& c, bool cash) {
    c.paymentMethodNo = cash ? 0 : 1;
    for (std::size_t i = 0; i < c.methodPayemet.size(); ++i)
        if (c.methodPayemet[i]) c.methodPayemet[i]->SetActive(int(i) == c.paymentMethodNo);
}

/// The world position of queue place i of the desk.
inline eng::Vector3 queuePlace(std::size_t i) { return desk().customerPlaceHolderDesk.at(i)->transform().position(); }

}  // namespace storetest
