#pragma once
// Turns the authored catalogue rows into product templates, icons, box templates and the
// catalogue asset.
//
// A product's object stands on its base: its origin is the middle of its bottom face, so it
// stands on whatever slot it is put on. A box is an open-topped carton with two lid flaps and
// its slots laid out on its floor, sized for the largest product delivered in it.

#include "content/CatalogueData.h"
#include "platform/core/MathTypes.h"

namespace eng {
class Engine;
}

namespace content {
class ContentStore;

/// How far a box's lid flaps turn about their hinges when the box opens: over and down its sides.
inline constexpr float kLidOpenDegrees = 200.f;

/// Registers every product and box template and fills the catalogue of store.
void BuildCatalogue(eng::Engine& e, ContentStore& store);
/// The box-size index for a box of this many units (the nearest box that holds them).
int BoxIndexForUnits(const ContentStore& store, int units);

/// A product's outer size in metres: width (x), height (y) and depth (z).
eng::Vector3 ProductExtent(const ProductSpec& p);
/// The widest a product of this kind can be across, either way round (metres).
float LargestFootprint(ShelfType kind);
/// The tallest product of this kind (metres).
float TallestProduct(ShelfType kind);

}  // namespace content
