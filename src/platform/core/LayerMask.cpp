/*
 * Translates between layer names and indexes through one fixed table, and builds bit masks from
 * names.
 */
#include "platform/core/LayerMask.h"

#include <array>

namespace eng {

namespace {
// Engines' built-in layers keep their usual indexes; the store's own layers take free ones.
constexpr std::array<std::string_view, LayerMask::kLayerCount> kNames = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI",
    "Unplaceable", "Player", "NPC", "Furniture", "Floor", "Interactable", "Wall", "Product",
};
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Slots 14 to 31 have no initializer and stay empty, so an empty name would otherwise match a
    // layer.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (kNames[std::size_t(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return std::string(kNames[std::size_t(layer)]);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (auto n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1 << l;
    return mask;
}

}  // namespace eng
