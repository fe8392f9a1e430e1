#pragma once
// What the player's aim talks to: every world object it can aim at and use answers these, and
// says what kind of object it is.

#include <string_view>

#include "platform/core/EnumName.h"

namespace eng {
class Transform;
}

class Interactable {
public:
    /// What an interactable object is; the aim dispatches on it.
    enum class Type : int {
        box = 0,
        Shelf = 1,
        desk = 2,
        board = 3,
        product = 4,
        money = 5,
        door = 6,
        laptop = 7,
        trashbin = 8,
    };
    /// Whether a shelf (or the player's hands) has room left.
    enum class State : int { empty = 0, full = 1 };
    friend constexpr std::string_view EnumName(Type t) {
        return eng::EnumNameIn(t, {"box", "Shelf", "desk", "board", "product", "money", "door", "laptop", "trashbin"});
    }
    friend constexpr std::string_view EnumName(State s) { return eng::EnumNameIn(s, {"empty", "full"}); }

    virtual ~Interactable() = default;

    /// The object is being aimed at (every frame while it is).
    virtual void Interact() = 0;
    /// The aim left the object.
    virtual void UnInteract() = 0;
    virtual void Open() = 0;
    virtual void Close() = 0;
    /// The camera pose at this object (the desk's seat).
    virtual eng::Transform* GetTransform() = 0;
    virtual Type GetInteractableType() = 0;
};
