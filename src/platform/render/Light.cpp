/*
 * Gives a light's direction and picks the one to draw with, searching the current engine's lights
 * on each call.
 */
#include "platform/render/Light.h"

#include "platform/core/Engine.h"

namespace eng {

Vector3 Light::direction() const { return transform().forward(); }

Light* Light::main() {
    for (auto* l : Engine::current().FindObjectsOfType<Light>())
        if (l->type == Type::Directional && l->isActiveAndEnabled()) return l;
    return nullptr;
}

}  // namespace eng
