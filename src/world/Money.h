#pragma once
// The cash a customer holds out at the desk: a tap takes it and opens the change panel.

#include "platform/core/Component.h"

class Money : public eng::Component {
    ENGINE_CLASS(Money)
public:
    /// Hides the cash, draws the amount handed over, lowers the customer's hand and opens
    /// the change panel for a cash payment.
    void OnMouseDown() override;
};
