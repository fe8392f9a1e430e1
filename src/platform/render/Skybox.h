#pragma once
// The sky drawn behind a camera's view: a material whose "_Tex" texture is the sky picture.

#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace eng {

class Skybox : public Component {
    ENGINE_CLASS(Skybox)
public:
    Ref<const Material> material;

    /// The sky picture now on the material, or nullptr.
    const Texture2D* skyTexture() const;
};

}  // namespace eng
