#pragma once
// The engine's unit box drawn with only the faces an eye can see. Software GL shades every
// vertex of a mesh before it drops the faces turned away; a box seen from outside shows at most
// three of its six, which halves what the store's hundreds of boxes cost it.

#include <array>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "app/DrawList.h"
#include "platform/render/Mesh.h"

namespace app {

class BoxFaces {
public:
    /// The box with the faces seen from eye, a point in the box's own space (one unit across,
    /// centred on the origin); from inside, or where no face shows, the whole box.
    static const eng::Mesh& seenFrom(const glm::vec3& eye);
    /// Swaps the unit box of each opaque item for the part of it the eye (in the world) sees.
    static void keepSeenFaces(std::vector<DrawItem>& items, const glm::vec3& eye);

private:
    static const std::array<std::unique_ptr<eng::Mesh>, 27>& parts();
};

}  // namespace app
