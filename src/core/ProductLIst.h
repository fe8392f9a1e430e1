#pragma once
// The product catalogue: a data asset shared by the store hub and the HUD. Every lookup takes
// a product (template) name, compares it case-sensitively with each entry's template name and
// walks the whole list, so when entries share a name the last one decides. A name that is not
// listed reads as 0, empty or no object, never as an error.

#include <string>
#include <vector>

#include "core/ItemList.h"
#include "platform/core/MethodTable.h"
#include "platform/core/Object.h"

class ProductLIst : public eng::Object {
    ENGINE_CLASS(ProductLIst)

public:
    /// Entries in market order: the market lists the first ones the licence allows.
    std::vector<ItemList> products;

    /// The entry's icon, or nullptr.
    const eng::Sprite* GetProductSprite(const std::string& name) const;
    /// The entry's market title, or "".
    std::string GetProductShortName(const std::string& name) const;
    /// The entry's template, or nullptr.
    const eng::Prefab* GetProductTemplate(const std::string& name) const;
    /// Unit cost, or 0.
    float GetProductOriginalPrice(const std::string& name) const;
    /// Reference market price, or 0.
    float GetProductMarketPrice(const std::string& name) const;
    /// The stored sale price (the entry's default when never saved), or 0 without reading the store.
    float GetProductPickedPrice(const std::string& name) const;
    /// Rounds value to cents and keeps it in every matching entry and in the store; unknown: nothing.
    void SaveProProductPickedPrice(const std::string& name, float value);
    /// Cents, ties to even, computed in double from the float's exact value; |v| >= 1e16 unchanged.
    static float RoundToTwoDecimalPlaces(float value);
    /// The float stored under name + type, value when absent.
    float LoadProductFloatValue(const std::string& name, const std::string& type, float value) const;
    /// Stores value under name + type.
    void SaveProductFloatValue(const std::string& name, const std::string& type, float value);

    static void Reflect(eng::MethodTable& m);

private:
    /// The last entry whose template is named name, or nullptr.
    const ItemList* FindLast(const std::string& name) const;
    // By-name calls reach members only; this forwards to the static rounding.
    float RoundForCall(float value) const { return RoundToTwoDecimalPlaces(value); }
};
