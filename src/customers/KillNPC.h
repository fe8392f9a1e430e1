#pragma once
// A contact zone at the exit: a customer that walks into it goes back to the pool. Customers
// also go back on their own once they stand on the exit point.

#include "platform/core/Component.h"

class KillNPC : public eng::Component {
    ENGINE_CLASS(KillNPC)
public:
    void OnTriggerEnter(eng::Collider& other) override;
    void OnCollisionEnter(const eng::Collision& collision) override;

private:
    void Take(eng::GameObject& other);
};
