#pragma once
// A scene object: name, tag, layer, active flag, stable id, transform and components.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace eng {

class Component;
class Engine;

class GameObject : public Object {
public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    GameObject(Engine& engine, std::string name, int id, bool prototype);
    ~GameObject() override;
    const char* className() const override { return "GameObject"; }

    /// Stable id: authored objects keep theirs across runs; runtime objects use another range.
    int id() const { return id_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Engine& engine() const { return *engine_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    /// Whether this object was destroyed or its destruction was requested.
    bool destroying() const { return destroyRequested_; }
    /// A template's prototype: never awakened, never listed, never found.
    bool isPrototype() const { return prototype_; }

    /// Adds a component; its creation hooks run now, or with the rest of a building scene.
    template <class T, class... A>
    T& AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        // Only components that define a per-frame hook join the frame's update lists.
        c->setFrameHooks(!std::is_same_v<decltype(&T::Update), void (Component::*)()>,
                         !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>);
        attach(std::move(c));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = ComponentCast::as<T>(*c); t && !isDestroyedComponent(*c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = ComponentCast::as<T>(*c); t && !isDestroyedComponent(*c)) out.push_back(t);
        return out;
    }
    /// First T on this object or below (depth first); inactive children only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* ch : transform_.children())
            if (auto* t = ch->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() {
        for (Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Engine;
    friend class Transform;
    friend class Component;
    void attach(std::unique_ptr<Component> c);
    void hierarchyActiveChanged(bool wasActive);
    static bool isDestroyedComponent(const Component& c);
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto* ch : transform_.children()) ch->gameObject().collectInChildren<T>(out, includeInactive);
    }

    Engine* engine_;
    int id_;
    bool prototype_;
    bool activeSelf_ = true;
    bool destroyRequested_ = false;
    bool dontDestroyOnLoad_ = false;
    std::uint64_t order_ = 0;  // creation order
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace eng
