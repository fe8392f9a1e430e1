#pragma once
// One line of the market's cart: a product, how many boxes of it and what they cost. The line
// only holds its values; the market adds, shows and buys the lines.

#include <string>

#include "platform/core/Component.h"

namespace eng {
class Prefab;
class Text;
}  // namespace eng

class CartItem : public eng::Component {
    ENGINE_CLASS(CartItem)
public:
    eng::Ref<eng::Text> cartItemName;
    const eng::Prefab* productTemplate = nullptr;
    eng::Ref<eng::Text> cartItemPrice;
    eng::Ref<eng::Text> cartItemQuantity;
    /// Price of one unit: one delivered box.
    float itemPrice = 0;
    /// Boxes on this line.
    int itemQtny = 0;

    static void Reflect(eng::MethodTable& m);
};
