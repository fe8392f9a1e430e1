/*
 * Stores textures and colours by property name, with "_Color" kept in the public color field
 * instead of the map. Both setters raise the version on each call, even when the value is the
 * same, so a renderer may rebind needlessly but does not miss a set.
 */
#include "platform/render/Material.h"

namespace eng {

void Material::SetTexture(std::string_view property, const Texture2D* texture) {
    if (texture) {
        // An entry is a Ref, so it does not keep the texture alive.
        textures_.insert_or_assign(std::string(property), Ref<const Texture2D>(texture));
    } else if (auto it = textures_.find(property); it != textures_.end()) {
        textures_.erase(it);
    }
    ++version_;
}

const Texture2D* Material::GetTexture(std::string_view property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second.get();
}

void Material::SetColor(std::string_view property, const Color& c) {
    if (property == "_Color") {
        color = c;
    } else {
        colors_.insert_or_assign(std::string(property), c);
    }
    ++version_;
}

Color Material::GetColor(std::string_view property) const {
    if (property == "_Color") return color;
    auto it = colors_.find(property);
    return it == colors_.end() ? Color{} : it->second;
}

}  // namespace eng
