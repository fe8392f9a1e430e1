#pragma once
// Base of everything the engine hands out by reference: scene objects, components and assets.
// A reference (Ref) reads as absent once the object is destroyed, so game code can test
// "does it exist" the way the game's logic expects, and nothing ever reaches freed memory.

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace eng {

class MethodTable;

/// Shared liveness flag; outlives the object so stale references can still ask.
struct LifeToken {
    bool alive = true;
};

/// Thrown when code dereferences a reference to a destroyed object; the frame loop logs it.
class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Object {
public:
    Object() : life_(std::make_shared<LifeToken>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life_->alive = false; }

    /// Class name used by name-based calls and lookups.
    virtual const char* className() const { return "Object"; }
    /// Methods this class can be called by name with (delayed calls, the simulator).
    virtual const MethodTable& methods() const;

    const std::shared_ptr<LifeToken>& life() const { return life_; }
    bool alive() const { return life_->alive; }

protected:
    /// Marks the object dead for every reference while its memory still exists.
    void markDead() { life_->alive = false; }

private:
    std::shared_ptr<LifeToken> life_;
};

/// Throws the MissingReferenceError of a reference whose target is gone.
[[noreturn]] void throwMissingReference();

/// A reference that reads as absent once its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), life_(p ? p->life() : nullptr) {}
    Ref(T& p) : Ref(&p) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& o) : ptr_(o.rawUnchecked()), life_(o.token()) {}

    /// The target, or nullptr when absent.
    T* get() const { return (ptr_ && life_->alive) ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        T* p = get();
        if (!p) throwMissingReference();
        return p;
    }
    T& operator*() const { return *operator->(); }

    /// Two absent references are equal, as are references to the same live object.
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

    T* rawUnchecked() const { return ptr_; }
    const std::shared_ptr<LifeToken>& token() const { return life_; }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> life_;
};

/// Reference cast; absent when the target is absent or not a U.
template <class U, class T>
Ref<U> ref_cast(const Ref<T>& r) {
    return Ref<U>(dynamic_cast<U*>(r.get()));
}

}  // namespace eng
