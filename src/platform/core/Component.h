#pragma once
// Base of every behaviour attached to a scene object, with the engine's hooks.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/MethodTable.h"
#include "platform/core/Object.h"
#include "platform/time/Routine.h"

namespace eng {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;
    const char* className() const override { return "Component"; }

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    /// Stable id of the owning object.
    int objectId() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    bool isActiveAndEnabled() const;

    // Engine hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnMouseDown() {}
    virtual void OnApplicationFocus(bool /*focus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Deferred work bound to this component; dropped once it is destroyed.
    /// Calls the named method after delay seconds of game time.
    void Invoke(std::string_view method, float delay);
    /// Calls the named method after firstDelay, then every period seconds.
    void InvokeRepeating(std::string_view method, float firstDelay, float period);
    /// Calls the named method after delay seconds of real time (runs on at time scale 0).
    void InvokeRealtime(std::string_view method, float delay);
    /// Cancels every pending call of this component.
    void CancelInvoke();
    /// Cancels the pending calls of one method.
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;

    /// Starts a routine; it runs synchronously up to its first wait.
    RoutineHandle StartCoroutine(Routine routine);
    /// Stops a routine; harmless when it already ended.
    void StopCoroutine(RoutineHandle& handle);
    void StopAllCoroutines();

    bool awoken() const { return awoken_; }
    /// Whether the class defines Update / LateUpdate (set when the component is added).
    void setFrameHooks(bool update, bool lateUpdate) {
        hasUpdate_ = update;
        hasLateUpdate_ = lateUpdate;
    }
    bool hasUpdate() const { return hasUpdate_; }
    bool hasLateUpdate() const { return hasLateUpdate_; }
    void markDeadFromOwner() { markDead(); }
    bool started() const { return started_; }
    /// Creation order, unique for the run.
    std::uint64_t order() const { return order_; }

private:
    friend class GameObject;
    friend class Engine;
    friend class ComponentCast;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyRequested_ = false;
    bool hasUpdate_ = true;
    bool hasLateUpdate_ = true;
    std::uint64_t order_ = 0;
    mutable std::uint32_t classIndex_ = 0;  // ComponentCast's number for the concrete class
    std::vector<RoutineHandle> routines_;
};

}  // namespace eng
