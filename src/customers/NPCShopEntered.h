#pragma once
// On a customer: the door chime as it walks into the store. It sounds on every other passage
// through the entrance zone, unless another zone was touched in between.

#include "platform/core/Component.h"

class NPCShopEntered : public eng::Component {
    ENGINE_CLASS(NPCShopEntered)
public:
    /// Whether the last zone passed was the entrance and it chimed.
    bool played = false;

    /// The entrance chimes when it did not last time; any other zone resets the chime.
    void OnTriggerEnter(eng::Collider& other) override;
};
