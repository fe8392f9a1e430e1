/*
 * Keeps a scene object's active state and component list and reports changes in either to the
 * engine, except for prototypes, which change silently.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace eng {

GameObject::GameObject(Engine& engine, std::string n, int id, bool prototype)
    : name(std::move(n)), engine_(&engine), id_(id), prototype_(prototype), transform_(*this) {}

GameObject::~GameObject() {
    for (auto& c : components_) c->markDeadFromOwner();
    markDead();
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    // Must be read before the flag flips, because hierarchyActiveChanged compares it with the new
    // state. Under an inactive parent both are false, so the engine is not told.
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    hierarchyActiveChanged(was);
}

void GameObject::hierarchyActiveChanged(bool wasActive) {
    if (prototype_) return;
    const bool now = activeInHierarchy();
    if (now != wasActive) engine_->hierarchyActivated(*this, now);
}

void GameObject::attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    // Taken before the move, which leaves c null.
    Component& ref = *c;
    components_.push_back(std::move(c));
    if (!prototype_) engine_->componentAttached(ref);
}

bool GameObject::isDestroyedComponent(const Component& c) { return !c.alive(); }

}  // namespace eng
