// The 3D pass.
//
// Sections: shaders (lit, sky, outline); set-up and the mesh uploads; per-frame instance data;
// the frame (opaque batches, sky, see-through and sprites with masks, outlines).

#include "app/Renderer3D.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/Mesh.h"

namespace app {

namespace {

// Mesh attributes 0-2, per-instance 3-8.
constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aUvRect;
uniform mat4 uViewProj;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uUnlit;
out vec2 vUv;
out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    // The cofactor matrix turns normals like the inverse transpose and never divides by zero.
    mat3 m = mat3(model);
    mat3 cof = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    vec3 n = cof * aNormal;
    float len = length(n);
    n = len > 0.0 ? n / len : vec3(0.0, 1.0, 0.0);
    // Lit per vertex: the store is flat faces, where that is exact and leaves cheap fragments.
    vec3 light = mix(uAmbient + uLightColor * max(dot(n, -uLightDir), 0.0), vec3(1.0), uUnlit);
    vColor = vec4(aColor.rgb * light, aColor.a);
    // Meshes have v up; pictures are uploaded top row first.
    vUv = aUvRect.xy + vec2(aUv.x, 1.0 - aUv.y) * aUvRect.zw;
    gl_Position = uViewProj * (model * vec4(aPos, 1.0));
}
)";

// Built in four variants by the defines init() puts in front. A pixel whose alpha equals the
// cutoff is discarded too, so even a cutoff of 0 drops fully clear pixels.
constexpr const char* kLitFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform float uAlphaCutoff;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 base = vColor;
#ifdef TEXTURED
    base *= texture(uTex, vUv);
#endif
#ifdef ALPHA_CLIP
    if (base.a <= uAlphaCutoff) discard;
#endif
    fragColor = base;
}
)";

// The sky is a dome round the eye on the far plane: only pixels nothing covers pass.
// Per vertex: its direction and how far round the horizon it is (panorama u).
// The picture does not depend on how fine the dome is; fewer, larger faces cost the software
// rasteriser less.
constexpr int kSkyColumns = 16, kSkyRows = 8;

// Writing w into z makes the depth exactly 1 after the divide, the same value the depth buffer is
// cleared to; drawSky() therefore needs GL_LEQUAL, as GL_LESS would reject the whole sky.
constexpr const char* kSkyVertex = R"(
layout(location = 0) in vec4 aDirU;
uniform mat4 uViewProj;  // the camera's turn and lens, without its position
out vec3 vDir;
out vec2 vUq;
void main() {
    vDir = aDirU.xyz;
    // u times the ring's width, divided back per pixel, stays even along every line from the
    // pole across a face, as on the sphere; u alone would slide sideways across the face.
    float q = length(aDirU.xz);
    vUq = vec2(aDirU.w * q, q);
    gl_Position = (uViewProj * vec4(aDirU.xyz, 1.0)).xyww;
}
)";

// The sky picture is a panorama: once round the horizon across, straight up in row 0. Up and
// down come from the direction itself. Round the horizon, u so found runs evenly along the
// straight edges of the faces rather than round the arc: atan's series (|x| < 0.2) turns it
// into the angle, so the picture is the per-pixel one.
constexpr const char* kSkyFragment = R"(
in highp vec3 vDir;
in highp vec2 vUq;
uniform sampler2D uSky;
uniform vec4 uTint;
layout(location = 0) out vec4 fragColor;
void main() {
    highp float column = vUq.x / max(vUq.y, 1e-20) * SKY_COLUMNS;
    highp float x = (fract(column) * 2.0 - 1.0) * SKY_HALF_TAN;
    highp float x2 = x * x;
    highp float angle = x * (1.0 - x2 * (1.0 / 3.0 - x2 * (0.2 - x2 * (1.0 / 7.0))));
    highp float u = (floor(column) + 0.5 + angle * SKY_PER_ANGLE) / SKY_COLUMNS;
    highp float v = 0.5 - asin(clamp(normalize(vDir).y, -1.0, 1.0)) * 0.31830989;
    fragColor = vec4(texture(uSky, vec2(u, v)).rgb * uTint.rgb, 1.0);
}
)";

// Puts the dome's column count into the shader as constants, so geometry and picture lookup cannot
// drift apart. For 16 columns the half angle is 11.25 degrees, giving SKY_HALF_TAN 0.198912367 and
// SKY_PER_ANGLE 2.546479089. The series in the shader counts on that tangent staying under 0.2: 8
// columns would give 0.414 and a less exact angle.
std::string skyFragmentSource() {
    // A column spans 2 pi / columns round the eye: tan of half of it, and columns per radian.
    const double columnAngle = 2 * 3.14159265358979323846 / kSkyColumns;
    char defines[160];
    std::snprintf(defines, sizeof defines, "#define SKY_COLUMNS %d.0\n#define SKY_HALF_TAN %.9f\n#define SKY_PER_ANGLE %.9f\n",
                  kSkyColumns, std::tan(columnAngle / 2), 1 / columnAngle);
    return defines + std::string(kSkyFragment);
}

// Pushes every vertex away from the object's centre on screen by a fixed number of pixels.
constexpr const char* kOutlineVertex = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform vec2 uWidth;
void main() {
    vec4 c = uViewProj * (uModel * vec4(aPos, 1.0));
    vec4 o = uViewProj * (uModel * vec4(0.0, 0.0, 0.0, 1.0));
    vec2 d = c.xy / c.w - o.xy / max(o.w, 1e-4);
    float l = length(d);
    vec2 dir = l > 1e-6 ? d / l : vec2(0.0);
    c.xy += dir * uWidth * c.w;
    gl_Position = c;
}
)";

constexpr const char* kOutlineFragment = R"(
uniform vec4 uColor;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = uColor; }
)";

struct GpuVertex {
    float p[3], n[3], uv[2];
};

}  // namespace

// Needs the GL context that made these objects to be current still. The zero checks cover objects
// that init() never got to create.
Renderer3D::~Renderer3D() {
    for (auto& [_, g] : meshes_) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
    }
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
    if (skyVbo_) glDeleteBuffers(1, &skyVbo_);
    if (skyIbo_) glDeleteBuffers(1, &skyIbo_);
    if (white_) glDeleteTextures(1, &white_);
}

// Call with a GL context current and before render(). The first shader that fails to build ends it
// with false and its message in error_, before buffers or textures are made.
bool Renderer3D::init(GlslTarget target) {
    // Opaque meshes never discard, which keeps early depth testing on in software renderers.
    // Each kind is built with and without its texture read: a branch on a uniform still pays
    // for the read on every untextured wall and shelf there.
    for (int textured = 0; textured < 2; ++textured) {
        const std::string define = textured ? "#define TEXTURED 1\n" : "";
        if (!lit_[textured].build(kLitVertex, define + kLitFragment, target)) {
            error_ = "lit shader: " + lit_[textured].error();
            return false;
        }
        if (!clip_[textured].build(kLitVertex, define + "#define ALPHA_CLIP 1\n" + kLitFragment, target)) {
            error_ = "see-through shader: " + clip_[textured].error();
            return false;
        }
    }
    if (!sky_.build(kSkyVertex, skyFragmentSource(), target)) {
        error_ = "sky shader: " + sky_.error();
        return false;
    }
    if (!outline_.build(kOutlineVertex, kOutlineFragment, target)) {
        error_ = "outline shader: " + outline_.error();
        return false;
    }
    for (int textured = 0; textured < 2; ++textured) {
        for (auto [prog, u] : {std::pair{&lit_[textured], &litU_[textured]}, std::pair{&clip_[textured], &clipU_[textured]}}) {
            u->viewProj = prog->uniform("uViewProj");
            u->lightDir = prog->uniform("uLightDir");
            u->lightColor = prog->uniform("uLightColor");
            u->ambient = prog->uniform("uAmbient");
            u->unlit = prog->uniform("uUnlit");
            u->tex = prog->uniform("uTex");
            u->cutoff = prog->uniform("uAlphaCutoff");
        }
    }
    uSkyViewProj_ = sky_.uniform("uViewProj");
    uSkyTex_ = sky_.uniform("uSky");
    uSkyTint_ = sky_.uniform("uTint");
    uOutViewProj_ = outline_.uniform("uViewProj");
    uOutColor_ = outline_.uniform("uColor");
    uOutWidth_ = outline_.uniform("uWidth");
    uOutModel_ = outline_.uniform("uModel");

    // Never empty: outline draws read instance attributes too, whatever the frame holds.
    glGenBuffers(1, &instanceVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    instanceCapacity_ = 256 * sizeof(Instance);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    buildSkyDome();

    const unsigned char px[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    return true;
}

// Makes 9 rings of 17 vertices and 224 triangles: 8 rows of 16 columns at two each, less the 32 at
// the poles that would have no area.
void Renderer3D::buildSkyDome() {
    // Rings from straight up (row 0, v = 0) to straight down, each once round from u = 0 to 1
    // with the seam where atan(x, z) jumps, behind the -z axis. The pole rows are fans.
    constexpr int kColumns = kSkyColumns, kRows = kSkyRows;
    constexpr float kPi = 3.14159265358979f;
    std::vector<float> verts;
    for (int r = 0; r <= kRows; ++r) {
        const float lat = kPi / 2 - kPi * float(r) / kRows;
        // One vertex more than there are columns: the last lies where the first does but carries u
        // = 1. Reusing the first, with u = 0, would squeeze the picture backwards into the last
        // column.
        for (int c = 0; c <= kColumns; ++c) {
            const float u = float(c) / kColumns, around = (u - 0.5f) * 2 * kPi;
            // cos of a rounded pi / 2 is not quite zero, so the pole rows get an exact 0 and their
            // vertices truly meet in a point.
            const float ring = r == 0 || r == kRows ? 0.f : std::cos(lat);
            verts.insert(verts.end(), {ring * std::sin(around), std::sin(lat), ring * std::cos(around), u});
        }
    }
    std::vector<std::uint32_t> idx;
    auto at = [](int r, int c) { return std::uint32_t(r * (kColumns + 1) + c); };
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            if (r != 0) idx.insert(idx.end(), {at(r, c), at(r, c + 1), at(r + 1, c + 1)});
            if (r != kRows - 1) idx.insert(idx.end(), {at(r, c), at(r + 1, c + 1), at(r + 1, c)});
        }
    glGenVertexArrays(1, &skyVao_);
    glGenBuffers(1, &skyVbo_);
    glGenBuffers(1, &skyIbo_);
    glBindVertexArray(skyVao_);
    glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(float)), verts.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skyIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(std::uint32_t)), idx.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glBindVertexArray(0);
    skyIndexCount_ = GLsizei(idx.size());
}

// Replaces the whole contents of g from m, for a new mesh and for a changed one alike; the GL
// names in g must already exist. Missing normals become straight up and missing texture
// coordinates 0, so short arrays are never read past their end.
void Renderer3D::upload(GpuMesh& g, const eng::Mesh& m) {
    std::vector<GpuVertex> verts(m.vertices.size());
    for (std::size_t i = 0; i < verts.size(); ++i) {
        const auto& p = m.vertices[i];
        const eng::Vector3 n = i < m.normals.size() ? m.normals[i] : eng::Vector3(0, 1, 0);
        const eng::Vector2 uv = i < m.uv.size() ? m.uv[i] : eng::Vector2(0);
        verts[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}};
    }
    // A bad index would read outside the buffer; such triangles are left out.
    std::vector<std::uint32_t> idx;
    idx.reserve(m.triangles.size());
    // Stops at the last complete triple: with 7 indices it takes two triangles and ignores the
    // seventh.
    for (std::size_t i = 0; i + 2 < m.triangles.size(); i += 3)
        if (m.triangles[i] < verts.size() && m.triangles[i + 1] < verts.size() && m.triangles[i + 2] < verts.size())
            idx.insert(idx.end(), {m.triangles[i], m.triangles[i + 1], m.triangles[i + 2]});

    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(GpuVertex)), verts.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(std::uint32_t)), idx.data(), GL_STATIC_DRAW);
    const auto stride = GLsizei(sizeof(GpuVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, p)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, n)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, uv)));
    // glVertexAttribPointer records the array buffer bound at the time of the call. The mesh's own
    // pointers are set by now, so switching to the instance buffer here affects only attributes 3
    // to 8.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    for (GLuint a = 3; a <= 8; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    bindInstanceAttributes(0);
    g.indexCount = GLsizei(idx.size());
    g.vertexCount = verts.size();
    const eng::Bounds b = m.bounds();
    g.boxMin = b.min();
    g.boxMax = b.max();
}

// Finds the GPU copy of a mesh by its address, building it on first use. A null mesh gives null.
// The stored reference turns empty when its mesh dies, which tells a stale entry from a live one
// at the same address. A change to a live mesh is noticed by its vertex count alone.
Renderer3D::GpuMesh* Renderer3D::meshFor(const eng::Mesh* mesh) {
    if (!mesh) return nullptr;
    auto it = meshes_.find(mesh);
    if (it != meshes_.end() && !it->second.mesh) {
        // The address now holds another mesh: the old one is gone.
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteBuffers(1, &it->second.ibo);
        meshes_.erase(it);
        it = meshes_.end();
    }
    if (it == meshes_.end()) {
        GpuMesh g;
        g.mesh = eng::Ref<const eng::Mesh>(mesh);
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        it = meshes_.emplace(mesh, g).first;
        upload(it->second, *mesh);
    } else if (it->second.vertexCount != mesh->vertices.size()) {
        upload(it->second, *mesh);  // meshes are built once; a changed one is rebuilt whole
    }
    return &it->second;
}

// Frees the buffers of meshes that no longer exist. meshFor() only notices a dead entry when its
// address is asked for again, so the others stay until this runs.
void Renderer3D::collect() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (!it->second.mesh) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

// Points attributes 3 to 8 at firstInstance, because glDrawElementsInstanced() has no argument for
// a starting instance. The mesh's vertex array and instanceVbo_ must both be bound, since the
// calls write into the one and record the other.
void Renderer3D::bindInstanceAttributes(std::size_t firstInstance) {
    const auto stride = GLsizei(sizeof(Instance));
    const std::size_t base = firstInstance * sizeof(Instance);
    // A mat4 fills four attribute slots, one per column: column 2 goes to location 5, 32 bytes
    // into the instance. This needs model to be the first field of Instance.
    for (GLuint col = 0; col < 4; ++col)
        glVertexAttribPointer(3 + col, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + col * 4 * sizeof(float)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(Instance, color)));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(Instance, uvRect)));
}

// Writes the items in their present order, and the batches later find them by position. So the
// list must be culled and sorted before this and left alone after it. With 300 items, mask 0 is
// instance 300.
void Renderer3D::uploadInstances(const DrawList& list) {
    // Items first, then the mask quads, in one buffer for the whole frame.
    scratch_.resize(list.items.size() + list.masks.size());
    auto put = [](Instance& in, const glm::mat4& model, const glm::vec4& color, const glm::vec4& uv) {
        std::memcpy(in.model, glm::value_ptr(model), sizeof in.model);
        std::memcpy(in.color, glm::value_ptr(color), sizeof in.color);
        std::memcpy(in.uvRect, glm::value_ptr(uv), sizeof in.uvRect);
    };
    for (std::size_t i = 0; i < list.items.size(); ++i)
        put(scratch_[i], list.items[i].model, list.items[i].color, list.items[i].uvRect);
    for (std::size_t i = 0; i < list.masks.size(); ++i)
        put(scratch_[list.items.size() + i], list.masks[i].model, glm::vec4(1), list.masks[i].uvRect);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const std::size_t bytes = scratch_.size() * sizeof(Instance);
    // Grows to twice the need: 300 instances outgrow the first 256 and make room for 600, so a
    // slowly growing scene seldom has to raise it again.
    if (bytes > instanceCapacity_) instanceCapacity_ = bytes * 2;
    // Orphan last frame's storage so the driver never waits for it.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), scratch_.data());
}

// Uniform values stay with their program, so render() calls this for each lit variant once a frame
// before drawing. It switches programs without telling current_, which the caller must reset
// afterwards.
void Renderer3D::setFrameUniforms(const ShaderProgram& prog, const LitUniforms& u, const DrawList& list) {
    prog.use();
    const glm::mat4 vp = list.projection * list.view;
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(vp));
    // Normalising a zero vector would divide by zero and spread NaN through the lighting; straight
    // down stands in.
    const glm::vec3 l = glm::length(list.lightDirection) > 0 ? glm::normalize(list.lightDirection) : glm::vec3(0, -1, 0);
    glUniform3fv(u.lightDir, 1, glm::value_ptr(l));
    glUniform3fv(u.lightColor, 1, glm::value_ptr(list.lightColor));
    glUniform3fv(u.ambient, 1, glm::value_ptr(list.ambient));
    glUniform1f(u.unlit, 0);
    glUniform1i(u.tex, 0);
    glUniform1f(u.cutoff, 0.004f);  // fully clear pixels leave the depth and stencil alone
}

// Switches program only when the wanted one is not already in use, and returns that program's
// uniform locations, so the caller can set them straight away. It relies on current_: code that
// calls use() by another way has to update or clear it.
const Renderer3D::LitUniforms& Renderer3D::useLit(bool clip, bool textured) {
    const ShaderProgram& prog = (clip ? clip_ : lit_)[textured];
    if (&prog != current_) {
        prog.use();
        current_ = &prog;
    }
    return (clip ? clipU_ : litU_)[textured];
}

// Draws count instances starting at first, an index into the frame's instance buffer, in one call.
// The caller has chosen the program. For a mesh of 36 indices and 10 instances it adds 1 draw
// call, 10 shapes and 120 triangles to into.
void Renderer3D::drawBatch(GpuMesh& g, TextureId texture, std::size_t first, std::size_t count, DrawCount& into) {
    if (g.indexCount == 0) return;
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    bindInstanceAttributes(first);
    if (texture) glBindTexture(GL_TEXTURE_2D, texture);
    glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(count));
    const long triangles = long(g.indexCount / 3) * long(count);
    ++stats_.drawCalls;
    stats_.instances += int(count);
    ++into.drawCalls;
    into.shapes += int(count);
    into.triangles += triangles;
}

void Renderer3D::drawSky(const DrawList& list) {
    if (!list.sky) return;
    sky_.use();
    // Recorded so that the next useLit() sees a foreign program and switches back.
    current_ = &sky_;
    // The dome stays round the eye: the view's turn without its position.
    const glm::mat4 vp = list.projection * glm::mat4(glm::mat3(list.view));
    glUniformMatrix4fv(uSkyViewProj_, 1, GL_FALSE, glm::value_ptr(vp));
    glUniform1i(uSkyTex_, 0);
    glUniform4fv(uSkyTint_, 1, glm::value_ptr(list.skyTint));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, list.sky);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);  // seen from inside
    glBindVertexArray(skyVao_);
    glDrawElements(GL_TRIANGLES, skyIndexCount_, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    ++stats_.sky.drawCalls;
    stats_.sky.triangles += skyIndexCount_ / 3;
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

// Draws the 3D frame: clear, cull and sort, upload, opaque, sky, see-through, outlines. The list
// is changed on the way, losing the items outside the view and being reordered. GL state is set
// afresh here rather than taken from whatever drew last.
void Renderer3D::render(DrawList& list, int width, int height) {
    stats_ = {};
    if (timer_) timer_->next(Pass::Opaque);
    glViewport(0, 0, width, height);
    // glClear() obeys the scissor test and the write masks, so these are set before it; with the
    // depth mask off, for one, the old depth would survive.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(list.clearColor.r, list.clearColor.g, list.clearColor.b, 1);
    glClearDepth(1);
    glClearStencil(0);
    // The sky covers every pixel, so only depth and stencil need clearing under it.
    glClear((list.sky ? 0u : GLbitfield(GL_COLOR_BUFFER_BIT)) | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    // Outward faces turn clockwise on screen in the engine's left-handed world.
    glFrontFace(GL_CW);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glActiveTexture(GL_TEXTURE0);

    const std::size_t gathered = list.items.size();
    // The box lives in the GPU copy, so asking for it uploads a mesh on first sight, even one that
    // is then culled.
    cullOutsideView(list.items, list.projection * list.view, [this](const eng::Mesh& m, glm::vec3& lo, glm::vec3& hi) {
        const GpuMesh* g = meshFor(&m);
        if (!g) return false;
        lo = g->boxMin;
        hi = g->boxMax;
        return true;
    });
    stats_.outsideView = int(gathered - list.items.size());
    // The last argument is how many pixels a unit length covers at distance 1 in a perspective
    // view: with a 90 degree vertical angle projection[1][1] is 1, and 1080 lines give 540.
    chooseDetail(list.items, list.projection * list.view, list.projection[1][1] * float(height) / 2);
    // Opaque items come first; the return value is where the see-through ones begin.
    const std::size_t opaque = sortForDrawing(list.items, list.cameraPosition);
    uploadInstances(list);
    for (int textured = 0; textured < 2; ++textured) {
        setFrameUniforms(lit_[textured], litU_[textured], list);
        setFrameUniforms(clip_[textured], clipU_[textured], list);
    }
    // The calls above left another program in use, so the first useLit() has to switch whatever
    // was recorded.
    current_ = nullptr;
    // Neighbours with the same mesh and texture become one instanced draw: if items 0 to 4 match,
    // j stops at 5 and the batch is 5 instances from 0. Equal items that the sort did not bring
    // together are drawn apart.
    for (std::size_t i = 0; i < opaque;) {
        std::size_t j = i + 1;
        while (j < opaque && list.items[j].mesh == list.items[i].mesh && list.items[j].texture == list.items[i].texture) ++j;
        if (GpuMesh* g = meshFor(list.items[i].mesh)) {
            useLit(false, list.items[i].texture != 0);
            drawBatch(*g, list.items[i].texture, i, j - i, stats_.opaque);
        }
        i = j;
    }
    // The sky after the opaque meshes, so the depth test spares every pixel they cover.
    if (timer_) timer_->next(Pass::Sky);
    drawSky(list);

    if (timer_) timer_->next(Pass::SeeThrough);
    if (opaque < list.items.size()) {
        if (!list.masks.empty()) drawMasks(list);
        glEnable(GL_BLEND);
        // Alpha gets its own factors so an opaque target stays opaque: drawing 0.5 over 1 gives
        // 0.5 + 0.5 = 1, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // See-through items are still hidden by opaque ones but not by each other, so their order
        // in the list decides what lies on top.
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);  // boards and sprites show from both sides
        for (std::size_t i = opaque; i < list.items.size();) {
            const DrawItem& d = list.items[i];
            std::size_t j = i + 1;
            // mask and unlit split a batch as well: they are set through the stencil test and a
            // uniform, which hold for a whole draw call.
            while (j < list.items.size() && list.items[j].mesh == d.mesh && list.items[j].texture == d.texture &&
                   list.items[j].mask == d.mask && list.items[j].unlit == d.unlit)
                ++j;
            if (d.mask != MaskMode::None && !list.masks.empty()) {
                glEnable(GL_STENCIL_TEST);
                // drawMasks() wrote 1, so Inside passes where the stencil is 1 and the other mode
                // where it is not. Items only read the stencil.
                glStencilFunc(d.mask == MaskMode::Inside ? GL_EQUAL : GL_NOTEQUAL, 1, 0xFF);
                glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            } else if (d.mask == MaskMode::Inside) {
                i = j;  // no mask anywhere: nothing is inside one
                continue;
            } else {
                glDisable(GL_STENCIL_TEST);
            }
            if (GpuMesh* g = meshFor(d.mesh)) {
                // Set for each batch, as the program still holds the value of the batch before.
                glUniform1f(useLit(true, d.texture != 0).unlit, d.unlit ? 1.f : 0.f);
                drawBatch(*g, d.texture, i, j - i, stats_.seeThrough);
            }
            i = j;
        }
        glDisable(GL_STENCIL_TEST);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        // Outlines mark their shapes with 1 in the same stencil; a mask left there would punch
        // holes in the rings.
        if (!list.masks.empty() && !list.outlines.empty()) glClear(GL_STENCIL_BUFFER_BIT);
    }

    if (timer_) timer_->next(Pass::Outlines);
    if (!list.outlines.empty()) drawOutlines(list, width, height);
    glBindVertexArray(0);
    if (timer_) timer_->stop();
}

// Runs after the opaque pass and before the see-through items that test the stencil. Each quad is
// drawn by itself because its cutoff is a uniform; its instance lies behind the items, at
// items.size() + i.
void Renderer3D::drawMasks(const DrawList& list) {
    // Masks write 1 into the stencil where their picture is above the cutoff; nothing shows.
    GpuMesh* quad = meshFor(&eng::Mesh::Primitive(eng::PrimitiveType::Quad));
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    // Only a pixel that passes the depth test as well is marked, so a mask behind an opaque mesh
    // has no effect there.
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    const std::size_t first = list.items.size();
    for (std::size_t i = 0; i < list.masks.size(); ++i) {
        const LitUniforms& u = useLit(true, list.masks[i].texture != 0);
        glUniform1f(u.cutoff, list.masks[i].alphaCutoff);
        drawBatch(*quad, list.masks[i].texture, first + i, 1, stats_.seeThrough);
        // Back to the frame's value, since the see-through items use these same programs next.
        glUniform1f(u.cutoff, 0.004f);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glDisable(GL_STENCIL_TEST);
}

// Needs a stencil without leftovers, which render() sees to. Filling the stencil with the shapes
// of the whole list before drawing rings means two overlapping objects share one outer ring, with
// no line between them.
void Renderer3D::drawOutlines(const DrawList& list, int width, int height) {
    const glm::mat4 vp = list.projection * list.view;
    // First the shapes themselves into the stencil, then the widened shapes where it is clear:
    // what remains is a ring of constant width, seen through whatever stands in front.
    glEnable(GL_STENCIL_TEST);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    outline_.use();
    current_ = &outline_;
    glUniformMatrix4fv(uOutViewProj_, 1, GL_FALSE, glm::value_ptr(vp));
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    // Zero width gives the exact shape; the uniform would otherwise keep the last value from the
    // frame before.
    glUniform2f(uOutWidth_, 0, 0);
    for (const OutlineItem& o : list.outlines) {
        GpuMesh* g = meshFor(o.mesh);
        if (!g) continue;
        glBindVertexArray(g->vao);
        glUniformMatrix4fv(uOutModel_, 1, GL_FALSE, glm::value_ptr(o.model));
        glDrawElements(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
        ++stats_.outlines.drawCalls;
        stats_.outlines.triangles += g->indexCount / 3;
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    for (const OutlineItem& o : list.outlines) {
        GpuMesh* g = meshFor(o.mesh);
        if (!g) continue;
        glBindVertexArray(g->vao);
        glUniformMatrix4fv(uOutModel_, 1, GL_FALSE, glm::value_ptr(o.model));
        // Clip space is 2 units across whatever the screen size, so a pixel is 2 / width: 3 pixels
        // on a 1920 x 1080 screen are 0.003125 across and 0.005556 up. The shader multiplies by w
        // to cancel the later divide.
        glUniform2f(uOutWidth_, 2 * o.width / float(width), 2 * o.width / float(height));
        glUniform4fv(uOutColor_, 1, glm::value_ptr(o.color));
        glDrawElements(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
        ++stats_.outlines.drawCalls;
        stats_.outlines.triangles += g->indexCount / 3;
    }
    // Leaves depth testing, depth writes and culling as the rest of the frame had them.
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

}  // namespace app
