#pragma once
// The card a customer holds out at the desk: a tap takes it and opens the card keypad.

#include "platform/core/Component.h"

class CreditCard : public eng::Component {
    ENGINE_CLASS(CreditCard)
public:
    /// Hides the card, lowers the customer's hand (the card then lies on the desk) and opens
    /// the keypad for a card payment.
    void OnMouseDown() override;
};
