#pragma once
// Layers by name and masks of layers. Layer 2 ("Ignore Raycast") is the layer ray casts always
// skip; the game moves a rack onto it while the rack follows the player's aim.

#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {

struct LayerMask {
    static constexpr int kLayerCount = 32;
    static constexpr int Default = 0;
    static constexpr int IgnoreRaycast = 2;
    static constexpr int AllLayers = ~0;
    /// Every layer but "Ignore Raycast": what rays and taps use unless told otherwise.
    static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycast);

    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int v) : value(v) {}
    constexpr operator int() const { return value; }

    /// The layer of a name in the fixed table, or -1 when there is none.
    static int NameToLayer(std::string_view name);
    /// The name of a layer, or empty for an unnamed or out-of-range one.
    static std::string LayerToName(int layer);
    /// The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    template <class... S>
    static int GetMask(const S&... names) {
        return GetMask({std::string_view(names)...});
    }
    /// Whether a layer is in a mask (out-of-range layers never are).
    static constexpr bool Contains(int mask, int layer) {
        return layer >= 0 && layer < kLayerCount && (mask & (1 << layer)) != 0;
    }
};

}  // namespace eng
