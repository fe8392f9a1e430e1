#pragma once
// What the 3D pass draws in one frame, gathered from the scene: camera, light, sky and one item
// per visible mesh or sprite. Plain data, so gathering and drawing stay apart.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace eng {
class Mesh;
}

namespace app {

using TextureId = std::uint32_t;  // a GL texture name; 0 is plain white

/// How a sprite meets the sprite masks.
enum class MaskMode : std::uint8_t { None, Inside, Outside };

struct DrawItem {
    const eng::Mesh* mesh = nullptr;
    TextureId texture = 0;
    glm::mat4 model{1};
    glm::vec4 color{1};
    glm::vec4 uvRect{0, 0, 1, 1};  // texture offset and scale (row 0 at the top)
    bool unlit = false;            // sprites and boards keep their colours
    int sortingOrder = 0;          // among see-through items: lower first
    MaskMode mask = MaskMode::None;
    std::uint64_t group = 0;       // the object the shape is part of (0: none); see chooseDetail
};

struct OutlineItem {
    const eng::Mesh* mesh = nullptr;
    glm::mat4 model{1};
    glm::vec4 color{1};
    float width = 1;  // pixels
};

struct MaskItem {
    glm::mat4 model{1};  // the unit quad placed over the mask's sprite
    TextureId texture = 0;
    glm::vec4 uvRect{0, 0, 1, 1};
    float alphaCutoff = 0.2f;
};

struct DrawList {
    glm::mat4 view{1};
    glm::mat4 projection{1};
    glm::vec3 cameraPosition{0};
    glm::vec4 clearColor{0.4f, 0.6f, 0.9f, 1};
    TextureId sky = 0;       // 0: the clear colour is the background
    glm::vec4 skyTint{1};
    glm::vec3 lightDirection{0.3f, -1, 0.4f};  // where the light travels
    glm::vec3 lightColor{1};
    glm::vec3 ambient{0.4f};
    std::vector<DrawItem> items;
    std::vector<OutlineItem> outlines;
    std::vector<MaskItem> masks;

    void clear() {
        items.clear();
        outlines.clear();
        masks.clear();
    }
};

/// Whether a box in a shape's own space lies wholly outside the view of modelViewProj (beyond
/// one side of the view, or nearer than its near plane or farther than its far one).
bool outsideView(const glm::vec3& boxMin, const glm::vec3& boxMax, const glm::mat4& modelViewProj);

/// Drops the items wholly outside the view of viewProj, keeping the others in their order:
/// software GL would transform every vertex of them only to clip it away. boundsOf gives a
/// mesh's box in its own space (false: keep the item).
template <class BoundsOf>
void cullOutsideView(std::vector<DrawItem>& items, const glm::mat4& viewProj, BoundsOf&& boundsOf) {
    std::erase_if(items, [&](const DrawItem& d) {
        glm::vec3 lo, hi;
        return d.mesh && boundsOf(*d.mesh, lo, hi) && outsideView(lo, hi, viewProj * d.model);
    });
}

/// Swaps each item's mesh for its coarsest stand-in (eng::Mesh::coarser) that looks the same at
/// the size it is drawn, seen through viewProj; pixelsAtUnitDepth is how many pixels one unit
/// spans at a depth of one. Small round shapes then cost software GL a fraction of their
/// triangles. The items of one group on one mesh all take the stand-in the nearest of them needs.
void chooseDetail(std::vector<DrawItem>& items, const glm::mat4& viewProj, float pixelsAtUnitDepth);

/// Orders items for drawing: opaque by (mesh, texture) so each pair is one instanced draw,
/// nearest first within it, then see-through ones by sorting order and distance, farthest
/// first. Returns the number of opaque items (they come first).
std::size_t sortForDrawing(std::vector<DrawItem>& items, const glm::vec3& cameraPosition);

}  // namespace app
