#pragma once
// An object template: a builder that makes a fresh object tree. Its prototype (built once,
// never awakened or listed) lets code read the template's components without making one.

#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace eng {

class Engine;

class Prefab : public Object {
public:
    using Builder = std::function<void(GameObject& root)>;
    Prefab(Engine& engine, std::string name, Builder build)
        : name(std::move(name)), build(std::move(build)), engine_(&engine) {}
    const char* className() const override { return "Prefab"; }

    const std::string name;
    const Builder build;

    /// The template's own object, for reading its components; never in play.
    GameObject& prototype() const;
    /// A component of the template's root, for reading what the template makes.
    template <class T>
    T* GetComponent() const {
        return prototype().GetComponent<T>();
    }

private:
    Engine* engine_;
    mutable GameObject* prototype_ = nullptr;
};

}  // namespace eng
