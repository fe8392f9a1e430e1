#pragma once
// Small helpers that author scene objects in a line each: a drawn block (solid unless told
// otherwise), a bare marker, and a world-space board of widgets (price tags, sign faces).

#include <string>

#include "platform/core/Engine.h"
#include "platform/render/Mesh.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace content {

class SceneKit {
public:
    explicit SceneKit(eng::Engine& e) : e(e) {}

    /// A drawn block in its parent's space; solid unless told otherwise. Fixed top-level
    /// fittings shape the walkable floor.
    eng::GameObject& block(const std::string& name, eng::Transform* parent, eng::Vector3 pos, eng::Vector3 size,
                           eng::Color color, bool collide = true,
                           eng::PrimitiveType shape = eng::PrimitiveType::Box);
    /// A drawn shape that never collides.
    eng::GameObject& shape(const std::string& name, eng::Transform* parent, eng::Vector3 pos, eng::Vector3 size,
                           eng::Color color, eng::PrimitiveType shape = eng::PrimitiveType::Box) {
        return block(name, parent, pos, size, color, false, shape);
    }
    /// A bare object marking a place.
    eng::GameObject& marker(const std::string& name, eng::Transform* parent, eng::Vector3 pos);
    /// A world-space board: `size` in millimetres, facing its parent's -z (read from there).
    eng::GameObject& board(const std::string& name, eng::Transform* parent, eng::Vector3 pos, eng::Vector2 size,
                           eng::Color background);
    /// A label across a board, in millimetre units.
    eng::Text& boardText(const std::string& name, eng::GameObject& board, eng::Vector2 offset, eng::Vector2 size,
                         const std::string& text, int fontSize, eng::Color color,
                         eng::TextAnchor align = eng::TextAnchor::MiddleCenter);
    /// A picture on a board, in millimetre units.
    eng::Image& boardImage(const std::string& name, eng::GameObject& board, eng::Vector2 offset, eng::Vector2 size);

    eng::Engine& e;
};

}  // namespace content
