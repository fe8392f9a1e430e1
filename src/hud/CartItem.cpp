/*
 * Enters the cart line's texts, product template, box price and box count in the method table;
 * there is no other behaviour here.
 */
#include "hud/CartItem.h"

#include "platform/core/Prefab.h"
#include "platform/ui/Text.h"

void CartItem::Reflect(eng::MethodTable& m) {
    m.field("cartItemName", &CartItem::cartItemName);
    m.field("productTemplate", &CartItem::productTemplate);
    m.field("cartItemPrice", &CartItem::cartItemPrice);
    m.field("cartItemQuantity", &CartItem::cartItemQuantity);
    m.field("itemPrice", &CartItem::itemPrice);
    m.field("itemQtny", &CartItem::itemQtny);
}
