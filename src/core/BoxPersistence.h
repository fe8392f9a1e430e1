#pragma once
// Keeps one object's position in the preference store under its product's name. Nothing in the
// store carries one yet; whoever adds it calls LoadPos to restore the position and DeleteBox to
// forget it. The position is written whenever the application quits.

#include <string>

#include "platform/core/Component.h"

class BoxPersistence : public eng::Component {
    ENGINE_CLASS(BoxPersistence)
public:
    /// Authored: the name the keys are made from.
    std::string productName;
    /// The key prefix, productName + "k" once LoadPos has run, empty before.
    std::string positionKey;

    /// Nothing: a position comes back only through LoadPos.
    void Start() override {}
    void OnApplicationQuit() override { SavePosition(); }

    /// Makes the key prefix from productName, then LoadPosition.
    void LoadPos();
    /// Moves the object to the stored position, when there is one.
    void LoadPosition();
    /// Stores the object's position under the prefix and flushes.
    void SavePosition();
    /// Deletes the stored position and flushes.
    void DeleteBox();

    static void Reflect(eng::MethodTable& m);
};
