/*
 * Looks the sky texture up afresh on each call.
 */
#include "platform/render/Skybox.h"

namespace eng {

const Texture2D* Skybox::skyTexture() const {
    const Material* m = material.get();
    return m ? m->GetTexture("_Tex") : nullptr;
}

}  // namespace eng
