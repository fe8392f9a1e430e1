#pragma once
// One catalogue entry, authored with the catalogue. The template's name is the product's
// name everywhere in the game (keys, boxes, shelves, the checkout).

#include <string>

namespace eng {
class MethodTable;
class Prefab;
class Sprite;
}  // namespace eng

struct ItemList {
    /// Title shown in the market's product list.
    std::string productShortName;
    /// The product's template; an entry without one never matches a lookup.
    const eng::Prefab* productTemplate = nullptr;
    /// Icon of the product (market, price panel, price tags, waiting deliveries).
    const eng::Sprite* productSprite = nullptr;
    /// Cost of one unit to the store; the market sells a box at 6 times this.
    float productOriginalPrice = 0;
    /// Reference market price; the price slider runs from 0 to 1.25 times this.
    float productMarketPrice = 0;
    /// Sale price until the player picks one; then the last price picked in this run.
    float productPickedPrice = 0;

    static constexpr const char* kClassName = "ItemList";
    /// Its fields, for the simulator's `get`.
    static void Reflect(eng::MethodTable& m);
};
