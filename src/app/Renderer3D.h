#pragma once
// Draws a DrawList: opaque meshes lit by the directional light in one instanced draw per
// (mesh, texture), nearest first within each, then the sky dome where they left the far plane,
// see-through meshes and sprites back to front (sprite masks through the stencil), then the
// highlight outlines.

#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/DrawList.h"
#include "app/Gl.h"
#include "app/PassTimer.h"
#include "platform/core/Object.h"
#include "app/ShaderProgram.h"

namespace app {

struct DrawCount {
    int drawCalls = 0;
    int shapes = 0;
    long triangles = 0;
};

struct RenderStats {
    int drawCalls = 0;
    int instances = 0;  // shapes and sprite masks
    int outsideView = 0;  // shapes left out, wholly outside the view
    DrawCount opaque, sky, seeThrough, outlines;  // see-through counts the masks too
    long triangles() const { return opaque.triangles + sky.triangles + seeThrough.triangles + outlines.triangles; }
};

class Renderer3D {
public:
    Renderer3D() = default;
    ~Renderer3D();
    Renderer3D(const Renderer3D&) = delete;
    Renderer3D& operator=(const Renderer3D&) = delete;

    /// Compiles the shaders; false with error() on failure.
    bool init(GlslTarget target = GlslTarget::Desktop330);
    const std::string& error() const { return error_; }

    /// Draws the list into the current framebuffer of the given size in pixels.
    void render(DrawList& list, int width, int height);
    const RenderStats& stats() const { return stats_; }
    /// A 1x1 white picture.
    GLuint whiteTexture() const { return white_; }
    /// Releases the buffers of meshes that no longer exist.
    void collect();
    /// Times the passes of every frame drawn from now on (none: nullptr).
    void setTimer(PassTimer* timer) { timer_ = timer; }

private:
    struct GpuMesh {
        eng::Ref<const eng::Mesh> mesh;
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        std::size_t vertexCount = 0;
        glm::vec3 boxMin{0}, boxMax{0};  // round the vertices, in the mesh's own space
    };
    struct Instance {
        float model[16];
        float color[4];
        float uvRect[4];
    };
    struct LitUniforms {
        GLint viewProj = -1, lightDir = -1, lightColor = -1, ambient = -1, unlit = -1, tex = -1, cutoff = -1;
    };
    GpuMesh* meshFor(const eng::Mesh* mesh);
    void upload(GpuMesh& g, const eng::Mesh& m);
    void bindInstanceAttributes(std::size_t firstInstance);
    void uploadInstances(const DrawList& list);
    void setFrameUniforms(const ShaderProgram& prog, const LitUniforms& u, const DrawList& list);
    /// Switches to the lit program of a kind (see-through or not, textured or not).
    const LitUniforms& useLit(bool clip, bool textured);
    void buildSkyDome();
    void drawSky(const DrawList& list);
    void drawBatch(GpuMesh& mesh, TextureId texture, std::size_t first, std::size_t count, DrawCount& into);
    void drawMasks(const DrawList& list);
    void drawOutlines(const DrawList& list, int width, int height);

    ShaderProgram lit_[2], clip_[2], sky_, outline_;  // [textured]
    LitUniforms litU_[2], clipU_[2];
    const ShaderProgram* current_ = nullptr;  // the program in use
    GLint uSkyViewProj_ = -1, uSkyTex_ = -1, uSkyTint_ = -1;
    GLint uOutViewProj_ = -1, uOutColor_ = -1, uOutWidth_ = -1, uOutModel_ = -1;
    std::map<const eng::Mesh*, GpuMesh> meshes_;
    GLuint instanceVbo_ = 0;
    std::size_t instanceCapacity_ = 0;
    GLuint skyVao_ = 0, skyVbo_ = 0, skyIbo_ = 0;
    GLsizei skyIndexCount_ = 0;
    GLuint white_ = 0;
    PassTimer* timer_ = nullptr;
    std::vector<Instance> scratch_;
    RenderStats stats_;
    std::string error_;
};

}  // namespace app
