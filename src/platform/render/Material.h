#pragma once
// Surface settings shared by renderers: a colour and textures by property name ("_MainTex",
// the sky's "_Tex"). Textures are referenced, not owned; a destroyed one reads as absent.

#include <map>
#include <string>
#include <string_view>

#include "platform/core/MathTypes.h"
#include "platform/core/MethodTable.h"
#include "platform/core/Object.h"
#include "platform/render/Texture2D.h"

namespace eng {

class Material : public Object {
    ENGINE_CLASS(Material)
public:
    std::string name;
    std::string shader;  // which program the front end draws it with ("Skybox", "Unlit", ...)
    Color color{1, 1, 1, 1};

    Material() = default;
    explicit Material(std::string name, std::string shader = {}) : name(std::move(name)), shader(std::move(shader)) {}

    /// Sets (or, with nullptr, clears) a texture property.
    void SetTexture(std::string_view property, const Texture2D* texture);
    /// The texture of a property, or nullptr.
    const Texture2D* GetTexture(std::string_view property) const;
    bool HasTexture(std::string_view property) const { return GetTexture(property) != nullptr; }
    const Texture2D* mainTexture() const { return GetTexture("_MainTex"); }
    void SetColor(std::string_view property, const Color& c);
    /// The colour of a property ("_Color" is `color`); white when unset.
    Color GetColor(std::string_view property) const;
    /// Counts changes, so a renderer knows to rebind.
    unsigned version() const { return version_; }

private:
    std::map<std::string, Ref<const Texture2D>, std::less<>> textures_;
    std::map<std::string, Color, std::less<>> colors_;
    unsigned version_ = 1;
};

}  // namespace eng
