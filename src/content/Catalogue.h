#pragma once
// Turns the authored catalogue rows into product templates, icons, box templates and the
// catalogue asset.

namespace eng {
class Engine;
}

namespace content {
class ContentStore;

/// Registers every product and box template and fills the catalogue of store.
void BuildCatalogue(eng::Engine& e, ContentStore& store);
/// The box-size index for a box of this many units (the nearest box that holds them).
int BoxIndexForUnits(const ContentStore& store, int units);

}  // namespace content
