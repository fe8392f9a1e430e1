#pragma once
// One product of the market's catalogue page: its icon, name and unit cost, a quantity of boxes
// chosen with plus and minus, the price of that quantity, and the entry itself as the button
// that puts the quantity in the cart. A box costs six times the product's unit cost.

#include <string>

#include "platform/core/Component.h"

namespace eng {
class Button;
class Image;
class Prefab;
class Text;
}  // namespace eng

class BuyButton : public eng::Component {
    ENGINE_CLASS(BuyButton)
public:
    /// The product's short name, shown and used as the cart line's name.
    std::string productName;
    /// The product template: its name is the catalogue key.
    const eng::Prefab* product = nullptr;
    eng::Ref<eng::Text> _price;
    eng::Ref<eng::Button> button;
    eng::Ref<eng::Image> icon;
    eng::Ref<eng::Text> productTitle;
    eng::Ref<eng::Text> unitPriceText;
    /// The quantity stepper; an entry without all three adds single boxes.
    eng::Ref<eng::Text> productQuantityText;
    eng::Ref<eng::Button> addQuantityBtn;
    eng::Ref<eng::Button> minusQuantityBtn;
    /// Price of the chosen quantity.
    float productPrice = 0;
    int productQuantity = 1;

    /// Binds the entry's tap and, when it has the stepper, plus and minus.
    void Start() override;
    /// Back to one box at its price each time the entry shows; nothing before its product is set.
    void OnEnable() override;

    /// Adds the chosen quantity to the cart when its price is below the balance.
    void AddToCartThisItem();
    /// One box more.
    void AddProductPrice();
    /// One box fewer, never below one.
    void MinusProductPrice();

    /// Six times the product's unit cost.
    float BoxPrice() const;

    static void Reflect(eng::MethodTable& m);

private:
    void drawQuantity();
    void drawPrice();
};
