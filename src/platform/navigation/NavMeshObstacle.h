#pragma once
// A box that carves the navigation mesh, for racks and other furniture the player moves. The
// carve follows the object once it has stood still for carvingTimeToStationary seconds (at
// once when carveOnlyStationary is off); only yaw turns the box.

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace eng {

class NavMesh;

class NavMeshObstacle : public Component {
    ENGINE_CLASS(NavMeshObstacle)
public:
    Vector3 center{0, 0, 0};  // object space
    Vector3 size{1, 1, 1};    // object space, scaled by the object
    bool carving = true;
    bool carveOnlyStationary = true;
    float carvingTimeToStationary = 0.5f;
    float carvingMoveThreshold = 0.1f;

    NavMeshObstacle() = default;
    NavMeshObstacle(const Vector3& center, const Vector3& size) : center(center), size(size) {}
    ~NavMeshObstacle() override;

    /// Whether the mesh has this obstacle carved into it where it stands now.
    bool carved() const { return ref_ != 0; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class NavMesh;
    NavMesh* nav_ = nullptr;
    unsigned ref_ = 0;  // tile cache obstacle, 0 for none
    int generation_ = -1;
    Vector3 carvedCenter_{0}, carvedHalf_{0};
    float carvedYaw_ = 0;
    Vector3 seenCenter_{0}, seenHalf_{0};
    float seenYaw_ = 0;
    float stillTime_ = 0;
};

}  // namespace eng
