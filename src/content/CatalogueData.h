#pragma once
// The authored product catalogue as plain data: what each product is called, costs and looks
// like. Scene building turns each row into a template, an icon and a catalogue entry.
//
// Rows are in market order. The market lists the first N rows for the licence bought
// (7, 20, 30, ... 90), so each row's `licence` is the first licence that lists it and the
// rows never go back to a lower licence.

#include <span>
#include <string_view>

#include "core/ShelfType.h"
#include "hud/MarketItemsScript.h"

/// Primitive a product is drawn as. Cylinders and capsules stand upright (axis along y).
enum class PrimitiveShape : int { box = 0, cylinder = 1, sphere = 2, capsule = 3 };

/// Linear colour, each channel 0..1.
struct Rgb {
    float r = 0, g = 0, b = 0;
};

/// Size in metres along x (width), y (height) and z (depth); for cylinders, capsules and
/// spheres x is the diameter.
struct Size3 {
    float x = 0, y = 0, z = 0;
};

struct ProductSpec {
    /// Template name: the product's identity in keys, boxes and shelves.
    const char* templateName;
    /// Title the player reads in the market.
    const char* title;
    /// Cost of one unit to the store, dollars.
    float unitCost;
    /// Reference market price, dollars.
    float marketPrice;
    /// Sale price until the player picks one, dollars.
    float salePrice;
    /// Rack kind the product goes on.
    ShelfType shelf;
    /// Units in one delivered box.
    int boxSize;
    /// First licence whose market list includes this product.
    int licence;
    PrimitiveShape shape;
    Size3 size;
    /// Body colour.
    Rgb color;
    /// Label, cap or leaf colour.
    Rgb accent;
};

/// How many rows the market lists for each licence 0..8 (the market's own table); the catalogue
/// is authored to match.
inline constexpr const auto& kLicenceListCounts = MarketItemsScript::kListedByLicence;

/// Every product, in market order.
std::span<const ProductSpec> CatalogueProducts();

/// The row whose template name is exactly name, or nullptr.
const ProductSpec* FindProductSpec(std::string_view name);
