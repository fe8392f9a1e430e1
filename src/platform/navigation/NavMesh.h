#pragma once
// Navigation over Recast/Detour: a tiled mesh of the walkable floor, built from the colliders
// under every active NavMeshSurface (floor, walls) when a scene loads; NavMeshObstacles (racks)
// carve it through Detour's tile cache, so a moved rack only rebuilds the tiles it touches, a
// few per frame. Agents walk it as a Detour crowd and steer around each other.
//
// The subsystem runs after LateUpdate: destinations set in this frame's Update are walked now.
// Arrival is exact: an agent within its stopping distance (or a few centimetres) of its
// destination, or of the nearest reachable point of one off the mesh, is put on the
// destination's x and z; one held up for a few seconds first walks through others, then is
// placed. Without a mesh, agents walk straight to their destinations.

#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/MathTypes.h"

namespace eng {

class NavMeshAgent;
class NavMeshObstacle;

/// How the mesh is built; read at each build.
struct NavMeshBuildSettings {
    float agentRadius = 0.3f;
    float agentHeight = 1.8f;
    float agentClimb = 0.4f;
    float agentMaxSlope = 45.f;  // degrees
    float cellSize = 0.15f;
    float cellHeight = 0.05f;
    int tileSize = 48;  // cells
    int maxObstacles = 256;
    int maxAgents = 256;
};

/// A point found on the mesh.
struct NavMeshHit {
    Vector3 position{0, 0, 0};
    float distance = 0;
    bool hit = false;
};

namespace nav_detail {
struct State;
}

class NavMesh : public Subsystem {
public:
    /// Close enough to count as arrived even with a stopping distance of zero.
    static constexpr float kArriveEpsilon = 0.05f;
    /// Seconds an agent may be held up before it walks through others, and before it is placed.
    static constexpr float kGhostAfter = 1.5f;
    static constexpr float kPlaceAfter = 4.f;
    /// Tile rebuilds done per frame after an obstacle moved.
    static constexpr int kTileBudget = 4;

    explicit NavMesh(Engine& engine);
    ~NavMesh() override;
    /// Walks the agents by the frame's game time (see step).
    void afterUpdate() override;
    /// Builds the mesh of the new scene when it needs one.
    void sceneLoaded() override;

    NavMeshBuildSettings settings;
    /// Seconds between the crowd's steering steps (0: every frame). Walkers coast and turn every
    /// frame in between, so 15 Hz looks as smooth and costs a quarter of steering every frame;
    /// the crowd is the largest part of a busy frame.
    float crowdStep = 1.f / 15.f;

    /// Builds the mesh now from every active NavMeshSurface; false when nothing is walkable.
    bool Build();
    bool hasMesh() const;
    /// Asks for a rebuild at the next step (a surface came or went).
    void markDirty() { dirty_ = true; }
    /// Runs obstacles, tile updates, the crowd and the agents for dt seconds.
    void step(float dt);
    /// Whether every obstacle change has reached the mesh.
    bool upToDate() const;
    /// Tiles of the mesh and obstacles carved into it (for tests and benchmarks).
    int tileCount() const;
    int obstacleCount() const;
    int agentCount() const { return int(agents_.size()); }

    /// Nearest point on the current engine's mesh within maxDistance of source.
    static bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance);
    /// Corners of the shortest path; false when there is none or it stops short of `to`.
    bool calculatePath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners);

    // Used by the components.
    void add(NavMeshAgent& a);
    void remove(NavMeshAgent& a);
    void add(NavMeshObstacle& o);
    void remove(NavMeshObstacle& o);
    bool agentPathPending(const NavMeshAgent& a) const;

private:
    void prepareAgent(NavMeshAgent& a);
    void finishAgent(NavMeshAgent& a, float dt, float frameDt);
    void coastAgent(NavMeshAgent& a, float dt);
    void turnAgent(NavMeshAgent& a, const Vector3& vel, float dt);
    void placeAgent(NavMeshAgent& a, const Vector3& pos);
    bool joinCrowd(NavMeshAgent& a, const Vector3& pos);
    void arrive(NavMeshAgent& a);
    void walkStraight(NavMeshAgent& a, float dt);
    void updateObstacles(float dt);
    void applyAgentParams(NavMeshAgent& a);

    Engine* engine_;
    std::unique_ptr<nav_detail::State> s_;
    std::vector<NavMeshAgent*> agents_;        // registration order
    std::vector<NavMeshObstacle*> obstacles_;  // registration order
    bool dirty_ = true;
    int generation_ = 0;  // counts builds, so agents know when to re-place themselves
    float crowdTime_ = 0;  // game time since the crowd last steered
};

}  // namespace eng
