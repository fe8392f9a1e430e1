/*
 * Keeps a catalogue entry's chosen quantity and price in step and hands them to the cart. Showing
 * the entry starts the price again at one box, plus and minus change it by one box at a time, and
 * the tap passes the result to the market, first as a cart line and then as an addition to the
 * cart total. The box price is looked up in the catalogue at each use, while productPrice is a
 * stored running amount.
 */
#include "hud/BuyButton.h"

#include "core/MoneyText.h"
#include "core/Pref.h"
#include "core/ProductLIst.h"
#include "hud/MarketItemsScript.h"
#include "platform/core/Prefab.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace eng;

float BuyButton::BoxPrice() const {
    // Without a catalogue or a product the price is 0; a unit cost of 2.5 gives 15.
    const ProductLIst* list = MarketItemsScript::Catalogue();
    return list && product ? 6 * list->GetProductOriginalPrice(product->name) : 0.f;
}

void BuyButton::Start() {
    if (button) button->onClick.AddListener([this] { AddToCartThisItem(); }, this);
    if (addQuantityBtn && minusQuantityBtn && productQuantityText) {
        drawQuantity();
        addQuantityBtn->onClick.AddListener([this] { AddProductPrice(); }, this);
        minusQuantityBtn->onClick.AddListener([this] { MinusProductPrice(); }, this);
    }
}

void BuyButton::OnEnable() {
    // Made from its template before the market gives it a product: that first showing waits.
    if (!product) return;
    if (productQuantityText) {
        productQuantity = 1;
        drawQuantity();
    }
    if (const ProductLIst* list = MarketItemsScript::Catalogue()) productName = list->GetProductShortName(product->name);
    // Set after the quantity went back to 1: an amount left from an earlier showing would no
    // longer match it.
    productPrice = BoxPrice();
    drawPrice();
}

void BuyButton::AddToCartThisItem() {
    MarketItemsScript* market = MarketItemsScript::instance.get();
    if (!market) return;
    // Only this entry's price is held against the balance; the cart itself may grow beyond it.
    if (!(productPrice < Pref::GetPrefsFloat(Pref::PREF_MONEY_COUNT))) return;
    // BoxPrice goes along as the price per box, productPrice as that of the whole quantity. The
    // total needs its own call below, or BuyFromCart would test too small an amount.
    market->AddToCartItems(productName, product, BoxPrice(), productPrice, productQuantity);
    market->UpdateCartTotalPrice(productPrice);
}

void BuyButton::AddProductPrice() {
    // Quantity and price move together: with a box at 15, 1 and 15 become 2 and 30.
    if (productQuantity < 1) return;
    ++productQuantity;
    drawQuantity();
    productPrice += BoxPrice();
    drawPrice();
}

void BuyButton::MinusProductPrice() {
    const float box = BoxPrice();
    // From 2 and 30 with a box at 15 this reaches 1 and 15, where both tests refuse a further
    // step.
    if (productQuantity < 2 || !(productPrice > box)) return;
    --productQuantity;
    drawQuantity();
    productPrice -= box;
    drawPrice();
}

void BuyButton::drawQuantity() {
    if (productQuantityText) productQuantityText->text = std::to_string(productQuantity);
}

void BuyButton::drawPrice() {
    if (_price) _price->text = FormatG7(productPrice) + "$";
}

void BuyButton::Reflect(MethodTable& m) {
    m.add("AddToCartThisItem", &BuyButton::AddToCartThisItem);
    m.add("AddProductPrice", &BuyButton::AddProductPrice);
    m.add("MinusProductPrice", &BuyButton::MinusProductPrice);
    m.add("BoxPrice", &BuyButton::BoxPrice);
    m.field("productName", &BuyButton::productName);
    m.field("product", &BuyButton::product);
    m.field("_price", &BuyButton::_price);
    m.field("button", &BuyButton::button);
    m.field("icon", &BuyButton::icon);
    m.field("productTitle", &BuyButton::productTitle);
    m.field("unitPriceText", &BuyButton::unitPriceText);
    m.field("productQuantityText", &BuyButton::productQuantityText);
    m.field("addQuantityBtn", &BuyButton::addQuantityBtn);
    m.field("minusQuantityBtn", &BuyButton::minusQuantityBtn);
    m.field("productPrice", &BuyButton::productPrice);
    m.field("productQuantity", &BuyButton::productQuantity);
}
