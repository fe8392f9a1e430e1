// The navigation subsystem: builds, obstacle carving, the crowd, and the agents' exact arrival.
//
// Sections: subsystem · queries · obstacles · agents (placing, walking, arriving, held up).

#include "platform/navigation/NavMesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <DetourCommon.h>
#include <glm/gtc/constants.hpp>

#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshBuild.h"
#include "platform/navigation/NavMeshWorld.h"

namespace eng {

using namespace nav_detail;

namespace {

// Half extents of the search box around a point, in x, y, z: the near one reaches 2 to each side
// and 4 up and down.
constexpr float kSearchNear[3] = {2.f, 4.f, 2.f};
constexpr float kSearchFar[3] = {10.f, 10.f, 10.f};

// Distance on the floor plane; height is left out so that a base offset or uneven floor does not
// count.
float dist2D(const float* a, const float* b) { return std::hypot(a[0] - b[0], a[2] - b[2]); }
float dist2D(const float* a, const Vector3& b) { return std::hypot(a[0] - b.x, a[2] - b.z); }

void toArr(const Vector3& v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

// Nearest polygon, first close by, then further out.
bool nearest(const State& s, const float* pos, dtPolyRef& ref, float* out) {
    // False means there is no mesh or nothing within the far box; callers then must not use out.
    if (!s.query) return false;
    ref = 0;
    s.query->findNearestPoly(pos, kSearchNear, &s.filter, &ref, out);
    if (!ref) s.query->findNearestPoly(pos, kSearchFar, &s.filter, &ref, out);
    return ref != 0;
}

bool lookingForPath(const dtCrowdAgent& ag) {
    return ag.targetState == DT_CROWDAGENT_TARGET_REQUESTING || ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

// Subsystem ------------------------------------------------------------------------------------

NavMesh::NavMesh(Engine& engine) : engine_(&engine), s_(std::make_unique<State>()) {}

NavMesh::~NavMesh() {
    // Agents and obstacles are not owned here. Their back pointers and crowd or cache handles are
    // cleared so none refers to the destroyed subsystem.
    for (auto* a : agents_) a->nav_ = nullptr, a->crowdIndex_ = -1;
    for (auto* o : obstacles_) o->nav_ = nullptr, o->ref_ = 0;
}

void NavMesh::afterUpdate() { step(engine_->clock().deltaTime); }

void NavMesh::sceneLoaded() {
    if (dirty_) Build();
}

bool NavMesh::hasMesh() const { return s_->navMesh != nullptr; }
int NavMesh::tileCount() const { return s_->tiles; }

int NavMesh::obstacleCount() const {
    int n = 0;
    // Counts obstacles the tile cache has accepted, including ones whose tiles are still waiting
    // to be rebuilt.
    for (auto* o : obstacles_) n += o->ref_ != 0;
    return n;
}

bool NavMesh::upToDate() const {
    if (!s_->tileCache) return true;
    for (auto* o : obstacles_) {
        if (!o->carving) continue;
        if (!o->ref_ || o->generation_ != generation_) return false;
        // Compares the pose noted by the last updateObstacles pass with the carved one, so an
        // obstacle that has moved but is still waiting to settle counts as not up to date.
        if (glm::length(o->seenCenter_ - o->carvedCenter_) > o->carvingMoveThreshold || o->seenYaw_ != o->carvedYaw_ ||
            o->seenHalf_ != o->carvedHalf_)
            return false;
    }
    return s_->cacheDone;
}

bool NavMesh::Build() {
    dirty_ = false;
    // Raised before anything is rebuilt: handles stamped with an older generation belong to a
    // crowd or tile cache that is gone and must not be passed to the new one.
    ++generation_;
    // Everything in the old crowd goes with it; agents and obstacles are put back below.
    for (auto* a : agents_) a->crowdIndex_ = -1, a->placed_ = false, a->requested_ = false;
    for (auto* o : obstacles_) o->ref_ = 0, o->generation_ = -1;
    // Built to the side and swapped in whole. A failed build swaps in an empty state, so the old
    // mesh does not survive it and agents fall back to walking straight.
    auto fresh = std::make_unique<State>();
    const bool ok = buildMesh(*engine_, settings, *fresh);
    if (!ok) fresh = std::make_unique<State>();
    s_ = std::move(fresh);
    if (!ok) return false;

    s_->crowd.reset(dtAllocCrowd());
    // Without a crowd the build still counts as a success: queries work on the mesh, and agents
    // walk straight.
    if (!s_->crowd || !s_->crowd->init(std::max(1, settings.maxAgents), 1.f, s_->navMesh.get())) {
        s_->crowd.reset();
        return true;
    }
    // Slot 0 is the one applyAgentParams selects through obstacleAvoidanceType; filter 0 below
    // matches its queryFilterType in the same way.
    dtObstacleAvoidanceParams p = *s_->crowd->getObstacleAvoidanceParams(0);
    p.velBias = 0.5f;
    // One ring of candidate velocities, not refined further: shoppers at walking pace need no
    // more, and the sampling is most of the crowd's cost.
    p.adaptiveDivs = 5;
    p.adaptiveRings = 2;
    p.adaptiveDepth = 1;
    s_->crowd->setObstacleAvoidanceParams(0, &p);
    dtQueryFilter* f = s_->crowd->getEditableFilter(0);
    f->setIncludeFlags(kWalkFlag);
    f->setExcludeFlags(0);

    // Obstacles standing now are carved before anyone walks.
    for (auto* o : obstacles_) o->stillTime_ = o->carvingTimeToStationary;
    // Each round queues as many carve requests as the cache accepts, then rebuilds tiles until the
    // cache reports done, which makes room for the next round. Both loops are bounded, so an
    // obstacle that can never be added does not hang the build.
    for (int guard = 0; guard < 64; ++guard) {
        updateObstacles(0);
        bool done = false;
        for (int i = 0; i < 10000 && !done; ++i) s_->tileCache->update(0, s_->navMesh.get(), &done);
        s_->cacheDone = done;
        if (upToDate()) break;
    }
    return true;
}

void NavMesh::step(float dt) {
    if (dirty_) Build();
    if (s_->tileCache) {
        // Requests go in before the tile updates, so a change can reach the mesh in the same step,
        // before any agent is prepared. Tiles beyond the budget wait for later steps.
        updateObstacles(dt);
        bool done = false;
        for (int i = 0; i < kTileBudget && !done; ++i) s_->tileCache->update(dt, s_->navMesh.get(), &done);
        s_->cacheDone = done;
    }
    // Keeps bad values out of crowdTime_: once NaN, it would never compare as due again.
    if (!(dt >= 0) || !std::isfinite(dt)) dt = 0;
    // A hook can switch agents off while this runs; walk a copy and skip the ones that left.
    const auto list = agents_;
    for (auto* a : list) prepareAgent(*a);
    // The crowd steers at its own rate; between its steps walking agents coast on along their
    // last velocity, so they still move every frame.
    crowdTime_ += dt;
    // With a crowdStep of 1/15 s and frames of 1/60 s, the fourth frame brings crowdTime_ to about
    // 0.0667 and the crowd steers. The small slack stops rounding in the sum from delaying that by
    // a frame.
    const bool due = !(crowdStep > 0) || crowdTime_ + 1e-6f >= crowdStep;
    // Taken before the reset below: the crowd update and finishAgent both need the whole time
    // since the last steering.
    const float crowdDt = crowdTime_;
    if (due) {
        if (s_->crowd && crowdDt > 0) s_->crowd->update(crowdDt, nullptr);
        crowdTime_ = 0;
    }
    for (auto* a : list) {
        if (a->nav_ != this) continue;
        const bool inCrowd = a->crowdIndex_ >= 0 && s_->crowd;
        // Agents outside the crowd move every frame by the frame's time. Those in it take the
        // crowd's result when it has steered and coast otherwise.
        if (!inCrowd) finishAgent(*a, dt, dt);
        else if (due) finishAgent(*a, crowdDt, dt);
        else coastAgent(*a, dt);
    }
}

// Queries --------------------------------------------------------------------------------------

bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance) {
    NavMesh& nav = Engine::current().system<NavMesh>();
    if (nav.dirty_) nav.Build();
    hit = {};
    const State& s = *nav.s_;
    if (!s.query || !(maxDistance > 0)) return false;
    // These are the half extents of a box, whose corners lie further out than maxDistance; hence
    // the length check below. With maxDistance 2, a point 1.5 away in both x and z is inside the
    // box but 2.12 away, so it is refused.
    float pos[3], ext[3] = {maxDistance, maxDistance, maxDistance}, out[3];
    toArr(source, pos);
    dtPolyRef ref = 0;
    s.query->findNearestPoly(pos, ext, &s.filter, &ref, out);
    if (!ref) return false;
    const Vector3 p(out[0], out[1], out[2]);
    const float d = glm::length(p - source);
    if (d > maxDistance) return false;
    hit.position = p;
    hit.distance = d;
    hit.hit = true;
    return true;
}

// Snaps both ends to the mesh, finds the chain of polygons between them and pulls it straight into
// corners. The corners start and end on the mesh, not at the raw from and to.
bool NavMesh::calculatePath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners) {
    if (dirty_) Build();
    corners.clear();
    if (!s_->query) return false;
    float a[3], b[3], na[3], nb[3];
    toArr(from, a);
    toArr(to, b);
    dtPolyRef ra = 0, rb = 0;
    if (!nearest(*s_, a, ra, na) || !nearest(*s_, b, rb, nb)) return false;
    constexpr int kMax = 256;
    dtPolyRef path[kMax];
    int n = 0;
    if (dtStatusFailed(s_->query->findPath(ra, rb, na, nb, &s_->filter, path, &n, kMax)) || n == 0) return false;
    float end[3] = {nb[0], nb[1], nb[2]};
    // When the goal cannot be reached, or the chain does not fit in kMax polygons, the path ends
    // on some other polygon. The end is then moved onto that polygon, so the caller gets false
    // together with the corners of the partial way.
    const bool complete = path[n - 1] == rb;
    if (!complete) s_->query->closestPointOnPoly(path[n - 1], nb, end, nullptr);
    float pts[kMax * 3];
    int np = 0;
    s_->query->findStraightPath(na, end, path, n, pts, nullptr, nullptr, &np, kMax);
    for (int i = 0; i < np; ++i) corners.emplace_back(pts[i * 3], pts[i * 3 + 1], pts[i * 3 + 2]);
    return complete;
}

// Obstacles ------------------------------------------------------------------------------------

void NavMesh::add(NavMeshObstacle& o) {
    if (o.nav_ == this) return;
    o.nav_ = this;
    o.ref_ = 0;
    // No build has generation -1, so the next updateObstacles carves it without waiting for it to
    // stand still.
    o.generation_ = -1;
    o.stillTime_ = 0;
    obstacles_.push_back(&o);
}

void NavMesh::remove(NavMeshObstacle& o) {
    if (o.nav_ != this) return;
    // Only a handle from the current build is valid in this tile cache. The removal is a request;
    // the tiles are rebuilt by later cache updates.
    if (o.ref_ && s_->tileCache && o.generation_ == generation_) s_->tileCache->removeObstacle(o.ref_);
    o.ref_ = 0;
    o.nav_ = nullptr;
    std::erase(obstacles_, &o);
}

// Tracks two poses per obstacle: the seen one restarts the standing-still timer when the obstacle
// moves, and the carved one is what the tile cache holds. A new carve is requested when the
// present pose differs from the carved one and the obstacle has settled.
void NavMesh::updateObstacles(float dt) {
    dtTileCache* tc = s_->tileCache.get();
    if (!tc) return;
    for (auto* o : obstacles_) {
        const bool want = o->carving;
        if (!want) {
            if (o->ref_ && o->generation_ == generation_) tc->removeObstacle(o->ref_);
            o->ref_ = 0;
            continue;
        }
        const Transform& t = o->transform();
        // Absolute values, so a mirrored object does not give a negative box size.
        const Vector3 scale = glm::abs(t.lossyScale());
        Vector3 c = t.TransformPoint(o->center);
        Vector3 half = glm::abs(o->size) * scale * 0.5f;
        const Vector3 fwd = t.rotation() * Vector3(0, 0, 1);
        // Only the heading is kept, since the carved box turns about the vertical axis alone.
        // Facing +z gives 0, facing +x gives pi/2; any tilt is dropped.
        const float yaw = std::atan2(fwd.x, fwd.z);
        // Agents keep their radius from the box, and the box reaches a step below the floor.
        half.x += s_->agentRadius;
        half.z += s_->agentRadius;
        // A box centred at y 1 with half height 1 and a climb of 0.4 spans -0.4 to 2, so its
        // centre becomes 0.8 and its half height 1.2. The top stays where it was.
        const float lo = c.y - half.y - s_->agentClimb, hi = c.y + half.y;
        c.y = (lo + hi) * 0.5f;
        half.y = (hi - lo) * 0.5f;

        auto differs = [o](const Vector3& ca, const Vector3& ha, float ya, const Vector3& cb, const Vector3& hb, float yb) {
            float dy = std::fabs(ya - yb);
            // Takes the short way round the circle: yaws of 3.1 and -3.1 are 6.2 apart as numbers
            // but only about 0.08 as angles.
            dy = std::min(dy, glm::two_pi<float>() - dy);
            return glm::length(ca - cb) > o->carvingMoveThreshold || glm::length(ha - hb) > 1e-3f || dy > 0.01f;
        };
        // The seen pose moves only when a limit is passed, so slow drift adds up against it
        // instead of slipping through in small steps.
        if (differs(c, half, yaw, o->seenCenter_, o->seenHalf_, o->seenYaw_)) {
            o->seenCenter_ = c;
            o->seenHalf_ = half;
            o->seenYaw_ = yaw;
            o->stillTime_ = 0;
        } else {
            o->stillTime_ += dt;
        }
        const bool current = o->ref_ && o->generation_ == generation_;
        if (current && !differs(c, half, yaw, o->carvedCenter_, o->carvedHalf_, o->carvedYaw_)) continue;
        // An obstacle with no valid carve, whether new, after a rebuild or after a failed add,
        // does not wait to be stationary.
        const bool settled = !o->carveOnlyStationary || o->stillTime_ >= o->carvingTimeToStationary || !current;
        if (!settled) continue;
        if (current) {
            if (dtStatusFailed(tc->removeObstacle(o->ref_))) continue;  // the request queue is full: next frame
            o->ref_ = 0;
        }
        float cc[3], hh[3];
        toArr(c, cc);
        toArr(half, hh);
        dtObstacleRef ref = 0;
        // On failure ref_ stays 0, so the next pass sees the obstacle as not carved and tries
        // again. The carved pose is recorded only once the request was accepted.
        if (dtStatusFailed(tc->addBoxObstacle(cc, hh, yaw, &ref)) || !ref) continue;
        o->ref_ = ref;
        o->generation_ = generation_;
        o->carvedCenter_ = c;
        o->carvedHalf_ = half;
        o->carvedYaw_ = yaw;
    }
}

// Agents ---------------------------------------------------------------------------------------

void NavMesh::add(NavMeshAgent& a) {
    if (a.nav_ == this) return;
    a.nav_ = this;
    a.crowdIndex_ = -1;
    // Joining the crowd is left to prepareAgent, which places any agent that is not yet placed.
    a.placed_ = false;
    agents_.push_back(&a);
}

void NavMesh::remove(NavMeshAgent& a) {
    if (a.nav_ != this) return;
    // The slot may be freed only in the crowd that gave it out; after a rebuild the same index
    // could belong to another agent.
    if (a.crowdIndex_ >= 0 && s_->crowd && a.generation_ == generation_) s_->crowd->removeAgent(a.crowdIndex_);
    a.crowdIndex_ = -1;
    a.nav_ = nullptr;
    a.velocity_ = Vector3(0);
    std::erase(agents_, &a);
}

bool NavMesh::agentPathPending(const NavMeshAgent& a) const {
    if (a.crowdIndex_ < 0 || !s_->crowd) return false;
    const dtCrowdAgent* ag = s_->crowd->getAgent(a.crowdIndex_);
    return ag && lookingForPath(*ag);
}

void NavMesh::applyAgentParams(NavMeshAgent& a) {
    if (a.crowdIndex_ < 0) return;
    // The applied values mirror what the crowd was last given, so it is updated only when one of
    // them changes. A new parameter that should take effect while walking needs a mirror here as
    // well.
    if (a.appliedSpeed_ == a.speed && a.appliedAccel_ == a.acceleration && a.appliedRadius_ == a.radius &&
        a.appliedHeight_ == a.height && a.appliedGhost_ == a.ghost_ && a.appliedArrived_ == a.arrived_)
        return;
    dtCrowdAgentParams p{};
    p.radius = std::max(0.01f, a.radius);
    p.height = std::max(0.01f, a.height);
    p.maxAcceleration = std::max(0.f, a.acceleration);
    p.maxSpeed = std::max(0.f, a.speed);
    // With almost no query range a ghost finds no neighbours to avoid or be pushed by. Otherwise a
    // radius of 0.3 looks 3.6 around itself.
    p.collisionQueryRange = a.ghost_ ? 0.01f : p.radius * 12.f;
    p.pathOptimizationRange = p.radius * 30.f;
    p.separationWeight = 2.f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    // Held up too long: it walks through the others for a while.
    if (!a.ghost_) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    // Standing on its spot it is pinned there every step: steering it would be wasted (the
    // others still steer round it).
    if (a.arrived_) p.updateFlags = 0;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    s_->crowd->updateAgentParameters(a.crowdIndex_, &p);
    a.appliedSpeed_ = a.speed;
    a.appliedAccel_ = a.acceleration;
    a.appliedRadius_ = a.radius;
    a.appliedHeight_ = a.height;
    a.appliedGhost_ = a.ghost_;
    a.appliedArrived_ = a.arrived_;
}

bool NavMesh::joinCrowd(NavMeshAgent& a, const Vector3& pos) {
    if (!s_->crowd) return false;
    float p[3], onMesh[3];
    // The transform sits baseOffset above the mesh, so the offset comes off before the search and
    // is added back wherever a crowd position is written.
    toArr(pos - Vector3(0, a.baseOffset, 0), p);
    dtPolyRef ref = 0;
    if (!nearest(*s_, p, ref, onMesh)) return false;
    dtCrowdAgentParams params{};
    params.radius = std::max(0.01f, a.radius);
    params.height = std::max(0.01f, a.height);
    params.maxSpeed = a.speed;
    params.maxAcceleration = a.acceleration;
    params.collisionQueryRange = params.radius * 12.f;
    params.pathOptimizationRange = params.radius * 30.f;
    const int idx = s_->crowd->addAgent(onMesh, &params);
    // The crowd is full. The agent walks straight for now, and prepareAgent tries again at each
    // step.
    if (idx < 0) return false;
    a.crowdIndex_ = idx;
    a.generation_ = generation_;
    // Makes the mirror differ from an ordinary speed, so applyAgentParams sends the full set; the
    // parameters given to addAgent carry no steering flags.
    a.appliedSpeed_ = -1;
    a.requested_ = false;
    applyAgentParams(a);
    return true;
}

void NavMesh::placeAgent(NavMeshAgent& a, const Vector3& pos) {
    if (a.crowdIndex_ >= 0 && s_->crowd && a.generation_ == generation_) s_->crowd->removeAgent(a.crowdIndex_);
    a.crowdIndex_ = -1;
    a.generation_ = generation_;
    a.placed_ = true;
    // Recorded so that the next prepareAgent does not take this position for an outside move and
    // place the agent again.
    a.written_ = pos;
    a.requested_ = false;
    a.noProgressTime_ = 0;
    // Infinity lets the first measured distance count as progress.
    a.bestRemaining_ = std::numeric_limits<float>::infinity();
    joinCrowd(a, pos);
    // Put down exactly on its destination: it has arrived.
    if (a.hasDestination_ && pos.x == a.destination_.x && pos.z == a.destination_.z) arrive(a);
    else a.arrived_ = false;
}

void NavMesh::prepareAgent(NavMeshAgent& a) {
    const Vector3 pos = a.transform().position();
    // Moved by someone else (or not placed yet, or the mesh was rebuilt): start from there.
    if (!a.placed_ || pos != a.written_ || a.generation_ != generation_) placeAgent(a, pos);
    // Far from the mesh it walks straight on, joining the crowd once it comes near.
    if (a.crowdIndex_ < 0 && !a.arrived_ && !joinCrowd(a, pos)) return;
    if (a.crowdIndex_ < 0) return;
    // Runs before the arrived check so that a fresh arrival still gets its steering flags cleared.
    applyAgentParams(a);
    if (a.arrived_) return;
    if (!a.hasDestination_ || a.isStopped) {
        // Dropped once, on the first step after stopping or losing the destination; requested_
        // guards against repeats.
        if (a.requested_) s_->crowd->resetMoveTarget(a.crowdIndex_);
        a.requested_ = false;
        return;
    }
    if (a.requested_) return;
    float d[3], onMesh[3];
    toArr(a.destination_, d);
    dtPolyRef ref = 0;
    // The target is the mesh point nearest to the destination. If none is found or the request is
    // refused, requested_ stays false and the next step asks again.
    if (nearest(*s_, d, ref, onMesh) && s_->crowd->requestMoveTarget(a.crowdIndex_, ref, onMesh)) a.requested_ = true;
}

void NavMesh::arrive(NavMeshAgent& a) {
    Transform& t = a.transform();
    float y = a.destination_.y + a.baseOffset;
    if (a.crowdIndex_ >= 0 && s_->crowd) {
        dtCrowdAgent* ag = s_->crowd->getEditableAgent(a.crowdIndex_);
        if (a.requested_) s_->crowd->resetMoveTarget(a.crowdIndex_);
        // The pin is where the crowd has the agent, while the transform goes to the destination's
        // x and z. finishAgent later restores the pin and leaves the transform alone.
        std::copy(ag->npos, ag->npos + 3, a.pinPos_);
        a.pinRef_ = ag->corridor.getFirstPoly();
        dtVset(ag->vel, 0, 0, 0);
        dtVset(ag->dvel, 0, 0, 0);
        y = ag->npos[1] + a.baseOffset;
    }
    t.setPosition(Vector3(a.destination_.x, y, a.destination_.z));
    // Read back rather than copied from the value set: under a parent, the trip through local
    // space can change the last bits, and prepareAgent compares exactly. A mismatch would place
    // the agent anew on the next step.
    a.written_ = t.position();
    a.arrived_ = true;
    a.requested_ = false;
    a.velocity_ = Vector3(0);
    a.remaining_ = 0;
    a.noProgressTime_ = 0;
    if (a.ghost_) {
        // Walking through others ends with the arrival, and the crowd is told at once.
        a.ghost_ = false;
        applyAgentParams(a);
    }
}

void NavMesh::walkStraight(NavMeshAgent& a, float dt) {
    Transform& t = a.transform();
    const Vector3 pos = t.position();
    Vector3 to = a.destination_ + Vector3(0, a.baseOffset, 0);
    Vector3 d = to - pos;
    d.y = 0;
    const float len = glm::length(d);
    a.remaining_ = len;
    const float thr = std::max(a.stoppingDistance, kArriveEpsilon);
    const float stepLen = std::max(0.f, a.speed) * dt;
    // A step that would reach or pass the destination also arrives: at speed 3 and dt 0.02 the
    // step is 0.06, enough for the last 0.055. Past this check len is above kArriveEpsilon, so
    // dividing by it below is fine.
    if (len <= thr || stepLen >= len) {
        arrive(a);
        return;
    }
    const Vector3 next = pos + d / len * stepLen;
    t.setPosition(Vector3(next.x, pos.y, next.z));
    a.written_ = t.position();
    a.velocity_ = dt > 0 ? d / len * a.speed : Vector3(0);
}

void NavMesh::turnAgent(NavMeshAgent& a, const Vector3& vel, float dt) {
    // The limit is on squared speed, so below 0.01 per second the heading is left alone; the
    // direction of so small a velocity is mostly noise.
    if (!a.updateRotation || !(dt > 0) || vel.x * vel.x + vel.z * vel.z <= 1e-4f) return;
    Transform& t = a.transform();
    const float want = std::atan2(vel.x, vel.z);
    const Vector3 fwd = t.rotation() * Vector3(0, 0, 1);
    const float have = std::atan2(fwd.x, fwd.z);
    // Folds the difference into -pi to pi, so the agent turns the shorter way: from -3.0 to 3.0 it
    // turns by about -0.28, not 6.0.
    float diff = std::remainder(want - have, glm::two_pi<float>());
    const float maxTurn = glm::radians(std::max(0.f, a.angularSpeed)) * dt;
    diff = std::clamp(diff, -maxTurn, maxTurn);
    // Built from the heading alone, so any pitch or roll on the transform is removed while it
    // turns.
    t.setRotation(glm::angleAxis(have + diff, Vector3(0, 1, 0)));
}

// Moves only the transform. The crowd keeps its own position, and finishAgent overwrites the
// coasted one after the next steering, so errors do not add up.
void NavMesh::coastAgent(NavMeshAgent& a, float dt) {
    if (a.arrived_ || !a.hasDestination_ || a.isStopped || !(dt > 0)) return;
    Transform& t = a.transform();
    const Vector3 v = a.velocity_;
    t.setPosition(t.position() + Vector3(v.x, 0, v.z) * dt);
    a.written_ = t.position();
    turnAgent(a, v, dt);
}

// dt is the time the agent was moved for, which feeds walkStraight and the held-up timer; frameDt
// is this frame alone and limits the turn.
void NavMesh::finishAgent(NavMeshAgent& a, float dt, float frameDt) {
    Transform& t = a.transform();
    if (a.crowdIndex_ < 0 || !s_->crowd) {
        a.velocity_ = Vector3(0);
        if (a.hasDestination_ && !a.arrived_ && !a.isStopped) walkStraight(a, dt);
        return;
    }
    dtCrowdAgent* ag = s_->crowd->getEditableAgent(a.crowdIndex_);
    if (a.arrived_) {
        // An arrived agent stays an obstacle for the others but is never pushed off its spot.
        if (!s_->query->isValidPolyRef(a.pinRef_, &s_->filter)) {
            // Rebuilding a tile invalidates its polygon references, so the pin is looked up again
            // on the changed mesh.
            dtPolyRef ref = 0;
            float out[3];
            if (nearest(*s_, a.pinPos_, ref, out)) a.pinRef_ = ref, std::copy(out, out + 3, a.pinPos_);
        }
        // The crowd update may have moved the agent, so corridor, position and velocities are all
        // put back.
        if (a.pinRef_) ag->corridor.reset(a.pinRef_, a.pinPos_);
        dtVcopy(ag->npos, a.pinPos_);
        dtVset(ag->vel, 0, 0, 0);
        dtVset(ag->dvel, 0, 0, 0);
        a.velocity_ = Vector3(0);
        return;
    }
    const Vector3 vel(ag->vel[0], ag->vel[1], ag->vel[2]);
    auto writePos = [&] {
        t.setPosition(Vector3(ag->npos[0], ag->npos[1] + a.baseOffset, ag->npos[2]));
        a.written_ = t.position();
    };
    if (!a.hasDestination_ || a.isStopped) {
        a.velocity_ = vel;
        // A stopping agent may still be slowing down or be pushed by others, so its transform
        // keeps following the crowd.
        writePos();
        return;
    }

    // Arrived: near the destination, or near the end of the path to a point it cannot reach.
    const float thr = std::max(a.stoppingDistance, kArriveEpsilon);
    // Until a path has been found the corridor's target is not that of this destination, so it
    // counts neither for arrival nor for the distance left.
    const bool valid = a.requested_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID;
    if (dist2D(ag->npos, a.destination_) <= thr || (valid && dist2D(ag->npos, ag->corridor.getTarget()) <= thr)) {
        arrive(a);
        return;
    }

    // Distance left: through the next corners, then straight on to the end.
    float rem = 0;
    if (valid) {
        const float* from = ag->npos;
        for (int i = 0; i < ag->ncorners; ++i) {
            rem += dtVdist(from, &ag->cornerVerts[i * 3]);
            from = &ag->cornerVerts[i * 3];
        }
        // The crowd knows only the next few corners. If the last of them is the path's end the sum
        // is complete; otherwise the rest is taken as a straight line and may be too short.
        const bool ends = ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END);
        if (!ends) rem += dtVdist(from, ag->corridor.getTarget());
    } else {
        rem = dist2D(ag->npos, a.destination_);
    }
    a.remaining_ = rem;

    // Held up: not 10 cm closer for a while (jostling in a crowd counts, walking round does not).
    if (dt > 0) {
        // With a best of 5.0, a distance of 6.2 makes 6.2 the new best, but the timer runs on.
        // From a best of 5.0, 4.95 is not progress, while 4.85 is and resets the timer.
        if (rem > a.bestRemaining_ + 1.f) a.bestRemaining_ = rem;  // a new way round
        if (rem < a.bestRemaining_ - 0.1f) a.bestRemaining_ = rem, a.noProgressTime_ = 0;
        else a.noProgressTime_ += dt;
    }
    if (a.noProgressTime_ >= kPlaceAfter) {
        float d[3], out[3];
        toArr(a.destination_, d);
        dtPolyRef ref = 0;
        if (nearest(*s_, d, ref, out)) {
            // The crowd's position is moved before arrive() because arrive() takes the pin from
            // it. If no mesh is near the destination, the pin stays where the agent was held up.
            ag->corridor.reset(ref, out);
            dtVcopy(ag->npos, out);
        }
        arrive(a);
        return;
    }
    // Once through the others it stays so until it arrives or is sent elsewhere.
    if (!a.ghost_ && a.noProgressTime_ >= kGhostAfter) {
        // The timer is not reset here, so without progress the agent is placed once it reaches
        // kPlaceAfter, 2.5 s after this.
        a.ghost_ = true;
        applyAgentParams(a);
    }

    // Also the velocity coastAgent moves by until the crowd steers again.
    a.velocity_ = vel;
    writePos();
    // Uses the frame's own time: the coasting frames before this one already turned the agent for
    // theirs.
    turnAgent(a, vel, frameDt);
}

}  // namespace eng
