// Building the navigation mesh: the triangles of every surface's colliders are rasterized per
// tile by Recast into layers, which Detour's tile cache keeps so obstacles can be carved into
// a tile again later without the source geometry.

#include "platform/navigation/NavMeshBuild.h"

#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/physics/Collider.h"
#include "platform/navigation/NavMeshSurface.h"

namespace eng::nav_detail {

namespace {

constexpr int kLayersPerTile = 4;

// World-space triangles of all surfaces in flat arrays. Triangle i has its indices at tris[i * 3]
// and its bounds at triMinMax[i * 4], so both arrays must grow together.
struct Geometry {
    std::vector<float> verts;  // x, y, z
    std::vector<int> tris;
    std::vector<float> triMinMax;  // per triangle: min x, min z, max x, max z
    float bmin[3] = {0, 0, 0}, bmax[3] = {0, 0, 0};
};

bool gather(Engine& engine, Geometry& g) {
    std::vector<Collider*> colliders;
    for (auto* surface : engine.FindObjectsOfType<NavMeshSurface>())
        if (surface->isActiveAndEnabled())
            for (Collider* c : surface->CollectColliders()) colliders.push_back(c);
    // A collider under two surfaces counts once; creation order keeps builds alike.
    std::sort(colliders.begin(), colliders.end(), [](const Collider* a, const Collider* b) { return a->order() < b->order(); });
    // unique drops only neighbouring repeats, so it relies on the sort above.
    colliders.erase(std::unique(colliders.begin(), colliders.end()), colliders.end());

    std::vector<Vector3> verts;
    std::vector<int> tris;
    for (Collider* c : colliders) c->AppendWorldTriangles(verts, tris);
    if (tris.empty()) return false;

    g.verts.reserve(verts.size() * 3);
    for (const auto& v : verts) g.verts.insert(g.verts.end(), {v.x, v.y, v.z});
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        int a = tris[i], b = tris[i + 1], c = tris[i + 2];
        // With a = (0,0,0), b = (1,0,0), c = (0,0,1) the test below gives 0 * 0 - 1 * 1 = -1, so b
        // and c swap; the new order gives +1, a normal pointing up.
        const Vector3 e0 = verts[std::size_t(b)] - verts[std::size_t(a)];
        const Vector3 e1 = verts[std::size_t(c)] - verts[std::size_t(a)];
        // Recast takes the normal as e0 x e1; faces may come either way round, so all face up.
        if (e0.z * e1.x - e0.x * e1.z < 0) std::swap(b, c);
        g.tris.insert(g.tris.end(), {a, b, c});
        const Vector3& va = verts[std::size_t(a)];
        const Vector3& vb = verts[std::size_t(b)];
        const Vector3& vc = verts[std::size_t(c)];
        g.triMinMax.insert(g.triMinMax.end(), {std::min({va.x, vb.x, vc.x}), std::min({va.z, vb.z, vc.z}),
                                               std::max({va.x, vb.x, vc.x}), std::max({va.z, vb.z, vc.z})});
    }
    rcCalcBounds(g.verts.data(), int(verts.size()), g.bmin, g.bmax);
    return true;
}

// Rasterizes one tile and hands its layers to the tile cache.
bool buildTile(rcContext& ctx, const rcConfig& base, const Geometry& g, int tx, int ty, State& s) {
    rcConfig cfg = base;
    // World length of a tile's side. The box below adds the border on both sides: with cs 0.25,
    // tileSize 40 and borderSize 5, tile 1 runs from 10 - 1.25 = 8.75 to 20 + 1.25 = 21.25 past
    // g.bmin, which is the 50 cells of cfg.width.
    const float tcs = float(cfg.tileSize) * cfg.cs;
    cfg.bmin[0] = g.bmin[0] + float(tx) * tcs - float(cfg.borderSize) * cfg.cs;
    cfg.bmin[2] = g.bmin[2] + float(ty) * tcs - float(cfg.borderSize) * cfg.cs;
    cfg.bmax[0] = g.bmin[0] + float(tx + 1) * tcs + float(cfg.borderSize) * cfg.cs;
    cfg.bmax[2] = g.bmin[2] + float(ty + 1) * tcs + float(cfg.borderSize) * cfg.cs;

    std::vector<int> tris;
    const int ntris = int(g.tris.size() / 3);
    for (int i = 0; i < ntris; ++i) {
        const float* mm = &g.triMinMax[std::size_t(i) * 4];
        // Only x and z are compared, and a triangle that just touches the box is kept. One that
        // spans several tiles goes into each of them.
        if (mm[2] < cfg.bmin[0] || mm[0] > cfg.bmax[0] || mm[3] < cfg.bmin[2] || mm[1] > cfg.bmax[2]) continue;
        tris.insert(tris.end(), {g.tris[std::size_t(i) * 3], g.tris[std::size_t(i) * 3 + 1], g.tris[std::size_t(i) * 3 + 2]});
    }
    // A tile without geometry is a success with no layers; returning false would end the whole
    // build.
    if (tris.empty()) return true;
    const int nt = int(tris.size() / 3);
    const int nv = int(g.verts.size() / 3);

    // These three local types free their Recast object on every return path, including the early
    // failures.
    struct Heightfield {
        rcHeightfield* p = rcAllocHeightfield();
        ~Heightfield() { rcFreeHeightField(p); }
    } solid;
    struct Compact {
        rcCompactHeightfield* p = rcAllocCompactHeightfield();
        ~Compact() { rcFreeCompactHeightfield(p); }
    } chf;
    struct Layers {
        rcHeightfieldLayerSet* p = rcAllocHeightfieldLayerSet();
        ~Layers() { rcFreeHeightfieldLayerSet(p); }
    } lset;
    if (!solid.p || !chf.p || !lset.p) return false;
    if (!rcCreateHeightfield(&ctx, *solid.p, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return false;
    // Area 0 is unwalkable. Only triangles within the slope limit are marked walkable, but the
    // steep ones are rasterized too, so they still block.
    std::vector<unsigned char> areas(std::size_t(nt), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, g.verts.data(), nv, tris.data(), nt, areas.data());
    if (!rcRasterizeTriangles(&ctx, g.verts.data(), nv, tris.data(), areas.data(), nt, *solid.p, cfg.walkableClimb))
        return false;
    // The filters change which spans count as walkable, so they must run before the compact
    // heightfield, which takes over walkable spans only. The first lets agents step onto low
    // obstacles, the other two remove ledges and places with too little headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid.p);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid.p);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid.p);
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid.p, *chf.p)) return false;
    // Shrinks the floor by the agent's radius, so a path can treat the agent as a point and still
    // keep its body off the walls.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf.p)) return false;
    if (!rcBuildHeightfieldLayers(&ctx, *chf.p, cfg.borderSize, cfg.walkableHeight, *lset.p)) return false;

    // Layers past the limit are left out, which keeps the total within the maxTiles that buildMesh
    // gives the cache.
    const int nlayers = std::min(lset.p->nlayers, kLayersPerTile);
    for (int i = 0; i < nlayers; ++i) {
        const rcHeightfieldLayer& layer = lset.p->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        header.ty = ty;
        header.tlayer = i;
        std::copy(layer.bmin, layer.bmin + 3, header.bmin);
        std::copy(layer.bmax, layer.bmax + 3, header.bmax);
        // The header stores these sizes in single bytes; a layer is tileSize cells wide without
        // its border, and the clamp to 200 in buildMesh keeps that within 255.
        header.width = (unsigned char)layer.width;
        header.height = (unsigned char)layer.height;
        header.minx = (unsigned char)layer.minx;
        header.maxx = (unsigned char)layer.maxx;
        header.miny = (unsigned char)layer.miny;
        header.maxy = (unsigned char)layer.maxy;
        header.hmin = (unsigned short)layer.hmin;
        header.hmax = (unsigned short)layer.hmax;
        unsigned char* data = nullptr;
        int size = 0;
        if (dtStatusFailed(dtBuildTileCacheLayer(&s.compressor, &header, layer.heights, layer.areas, layer.cons, &data, &size)))
            return false;
        // Once added, the cache owns data and frees it because of the flag; after a failed add it
        // is still ours to free.
        if (dtStatusFailed(s.tileCache->addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            dtFree(data);
            return false;
        }
    }
    return true;
}

}  // namespace

// Gathers the triangles, sets up the cache and the mesh on one tile grid, stores every tile's
// layers, makes polygons from them and last opens the query on the finished mesh. The crowd is not
// created here.
bool buildMesh(Engine& engine, const NavMeshBuildSettings& st, State& s) {
    Geometry g;
    if (!gather(engine, g)) return false;

    rcConfig cfg{};
    cfg.cs = std::max(0.01f, st.cellSize);
    cfg.ch = std::max(0.01f, st.cellHeight);
    cfg.walkableSlopeAngle = st.agentMaxSlope;
    // Height and radius round up and climb rounds down, so whole cells never promise more room
    // than the agent has. With cells of 0.25, height 1.8 becomes 8, climb 0.4 becomes 1 and radius
    // 0.3 becomes 2.
    cfg.walkableHeight = int(std::ceil(st.agentHeight / cfg.ch));
    cfg.walkableClimb = int(std::floor(st.agentClimb / cfg.ch));
    cfg.walkableRadius = int(std::ceil(st.agentRadius / cfg.cs));
    cfg.maxEdgeLen = int(12.f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = std::clamp(st.tileSize, 16, 200);
    // Erosion eats inward from the edge of the rasterized area, so the border must be wider than
    // the radius or tiles would show gaps at their seams.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    // Room above the highest surface for an agent to stand on it.
    g.bmax[1] += st.agentHeight;
    cfg.bmin[1] = g.bmin[1];
    cfg.bmax[1] = g.bmax[1];

    int gw = 0, gh = 0;
    rcCalcGridSize(g.bmin, g.bmax, cfg.cs, &gw, &gh);
    // Rounds up so a partly filled last tile counts: 100 cells at tileSize 40 give (100 + 39) / 40
    // = 3.
    const int tw = (gw + cfg.tileSize - 1) / cfg.tileSize;
    const int th = (gh + cfg.tileSize - 1) / cfg.tileSize;

    s.tileCache.reset(dtAllocTileCache());
    if (!s.tileCache) return false;
    dtTileCacheParams tcp{};
    std::copy(g.bmin, g.bmin + 3, tcp.orig);
    tcp.cs = cfg.cs;
    tcp.ch = cfg.ch;
    tcp.width = cfg.tileSize;
    tcp.height = cfg.tileSize;
    // These three are in world units, unlike the cell counts in cfg.
    tcp.walkableHeight = st.agentHeight;
    tcp.walkableRadius = st.agentRadius;
    tcp.walkableClimb = st.agentClimb;
    tcp.maxSimplificationError = cfg.maxSimplificationError;
    tcp.maxTiles = tw * th * kLayersPerTile;
    tcp.maxObstacles = std::max(1, st.maxObstacles);
    // The cache keeps pointers to these members of s, so s must not move while the cache lives.
    if (dtStatusFailed(s.tileCache->init(&tcp, &s.alloc, &s.compressor, &s.meshProcess))) return false;

    s.navMesh.reset(dtAllocNavMesh());
    if (!s.navMesh) return false;
    // Tile and polygon numbers share 22 bits of a 32-bit reference, leaving 10 for the salt that
    // Detour needs. A 3 by 3 grid needs 36 slots, rounded to 64: 6 bits for tiles and 16 for
    // polygons.
    const int tileBits = std::min(int(dtIlog2(dtNextPow2(unsigned(tw * th * kLayersPerTile)))), 14);
    dtNavMeshParams nmp{};
    // Same origin and tile size as the cache, so tx and ty name the same place in both.
    std::copy(g.bmin, g.bmin + 3, nmp.orig);
    nmp.tileWidth = float(cfg.tileSize) * cfg.cs;
    nmp.tileHeight = float(cfg.tileSize) * cfg.cs;
    nmp.maxTiles = 1 << tileBits;
    nmp.maxPolys = 1 << (22 - tileBits);
    if (dtStatusFailed(s.navMesh->init(&nmp))) return false;

    rcContext ctx(false);
    for (int ty = 0; ty < th; ++ty)
        for (int tx = 0; tx < tw; ++tx)
            if (!buildTile(ctx, cfg, g, tx, ty, s)) return false;
    for (int ty = 0; ty < th; ++ty)
        for (int tx = 0; tx < tw; ++tx) s.tileCache->buildNavMeshTilesAt(tx, ty, s.navMesh.get());

    s.query.reset(dtAllocNavMeshQuery());
    if (!s.query || dtStatusFailed(s.query->init(s.navMesh.get(), 2048))) return false;
    // Matches the flag FloorPolys puts on each polygon; searches with this filter skip polygons
    // without it.
    s.filter.setIncludeFlags(kWalkFlag);
    s.filter.setExcludeFlags(0);
    s.agentRadius = st.agentRadius;
    s.agentClimb = st.agentClimb;
    // Counts grid positions, including empty ones, not layers.
    s.tiles = tw * th;
    return true;
}

}  // namespace eng::nav_detail
