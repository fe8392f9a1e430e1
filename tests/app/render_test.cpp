// Draws small scenes with the real renderer into an offscreen picture and reads the pixels
// back: faces, instancing, the sky, outlines, see-through blending and sprite masks. Needs a
// display (run under xvfb-run); without one every test is skipped.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include <glm/gtc/type_ptr.hpp>

#include "content/SkyArt.h"
#include "platform/render/Camera.h"
#include "platform/core/Engine.h"
#include "app/Gl.h"
#include "app/HudRenderer.h"
#include "content/SceneKit.h"
#include "content/WidgetKit.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "platform/render/FigureRenderer.h"
#include "platform/render/Highlight.h"
#include "platform/player/FirstPersonController.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "app/Renderer3D.h"
#include "app/SceneGather.h"
#include "platform/render/Skybox.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "app/TextureCache.h"

namespace {

// Side of the square offscreen picture in pixels. The pixel positions in the tests are written
// relative to it, and the pixel buffer is sized from it.
constexpr int kSize = 128;

struct Rgb {
    int r, g, b;
};

// The hidden window and its GL context are made once and shared by the whole suite; the
// framebuffer, renderer, texture cache and engine are new for each test, so no scene or GL object
// of one test reaches the next. A test builds a scene, aims the camera with look, calls draw and
// then reads pixels with at.
class RenderTest : public ::testing::Test {
protected:
    // A failure here is not reported: context_ just stays null, and SetUp takes that as the sign
    // to skip.
    static void SetUpTestSuite() {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
        // SDL reads these attributes when the window and context are made, so they have to be set
        // first.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        // The window is never drawn to, so its 64 x 64 size need not match kSize; it exists only
        // to carry the context.
        window_ = SDL_CreateWindow("render test", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window_) context_ = SDL_GL_CreateContext(window_);
    }
    static void TearDownTestSuite() {
        // The context goes before the window it was made for, and SDL_Quit comes last. Both
        // pointers may be null when there was no display.
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    void SetUp() override {
        // The skip returns from SetUp at once, but TearDown still runs, which is why it tests
        // context_, fbo_ and rb_ before touching GL.
        if (!context_) GTEST_SKIP() << "no display for OpenGL";
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glGenRenderbuffers(2, rb_);
        glBindRenderbuffer(GL_RENDERBUFFER, rb_[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kSize, kSize);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb_[0]);
        glBindRenderbuffer(GL_RENDERBUFFER, rb_[1]);
        // One packed buffer serves as both depth and stencil, so the framebuffer has the two
        // attachments a window would normally bring.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kSize, kSize);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb_[1]);
        // Drawing to an incomplete framebuffer only raises GL errors, so stop here with a clear
        // message before the pixel checks fail for no visible reason.
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
        renderer_ = std::make_unique<app::Renderer3D>();
        ASSERT_TRUE(renderer_->init()) << renderer_->error();
        textures_ = std::make_unique<app::TextureCache>();

        eng::EngineConfig cfg;
        // The engine's screen has the same size as the picture, so layout positions can be used
        // directly as pixel positions.
        cfg.screenWidth = cfg.screenHeight = kSize;
        engine_ = std::make_unique<eng::Engine>(cfg);
        auto& cam = engine_->CreateGameObject("camera");
        camera_ = &cam.AddComponent<eng::Camera>();
        // Black is what isBackground looks for, so a test that changes this colour can no longer
        // use that helper.
        camera_->backgroundColor = {0, 0, 0, 1};
        camera_->fieldOfView = 60;
    }
    void TearDown() override {
        if (context_) {
            // Nothing deleted stays bound: ImGui puts back what was bound when it is done.
            glUseProgram(0);
            glBindVertexArray(0);
            glBindTexture(GL_TEXTURE_2D, 0);
        }
        // This happens while the shared context still exists, so GL objects held by the cache and
        // the renderer can still be released.
        textures_.reset();
        renderer_.reset();
        engine_.reset();
        if (fbo_) glDeleteFramebuffers(1, &fbo_);
        if (rb_[0]) glDeleteRenderbuffers(2, rb_);
    }

    // up must not be parallel to the line from the eye to the target. Tests that look straight up
    // or down pass the z axis or shift the eye by 0.01 to keep the two apart.
    void look(eng::Vector3 from, eng::Vector3 at, eng::Vector3 up = {0, 1, 0}) {
        camera_->transform().setPosition(from);
        camera_->transform().LookAt(at, up);
    }
    // Adds a primitive at the top level of the scene and returns its renderer, through which a
    // test reaches the object itself to move, highlight or destroy it.
    eng::MeshRenderer& shape(eng::PrimitiveType t, eng::Vector3 pos, eng::Color c, eng::Vector3 scale = {1, 1, 1}) {
        auto& go = engine_->CreateGameObject("shape");
        go.transform().setPosition(pos);
        go.transform().setLocalScale(scale);
        auto& r = go.AddComponent<eng::MeshRenderer>();
        r.primitive = t;
        r.color = c;
        return r;
    }
    // Runs the whole path once: gather the scene into list_, render it, read the picture back into
    // pixels_. The ASSERT leaves only this helper, not the test, and pixels_ then still holds the
    // picture before.
    void draw() {
        ASSERT_TRUE(app::SceneGather::gather(*engine_, *textures_, kSize, kSize, list_));
        renderer_->render(list_, kSize, kSize);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        pixels_.assign(std::size_t(kSize * kSize * 4), 0);
        glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    }
    /// The pixel at (x, y), origin top left as on screen.
    Rgb at(int x, int y) const {
        // GL hands back the bottom row first, hence the flip: at(2, 2) reads row 125, byte (125 *
        // 128 + 2) * 4 = 64008.
        const std::size_t i = (std::size_t(kSize - 1 - y) * kSize + std::size_t(x)) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }
    // Compares channel by channel; the default tolerance of 6 in 255 leaves room for rounding and
    // slight shading differences.
    static ::testing::AssertionResult near(Rgb a, Rgb b, int tol = 6) {
        if (std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "pixel " << a.r << "," << a.g << "," << a.b << " is not near " << b.r
                                             << "," << b.g << "," << b.b;
    }

    static inline SDL_Window* window_ = nullptr;
    static inline SDL_GLContext context_ = nullptr;
    GLuint fbo_ = 0, rb_[2] = {0, 0};
    std::unique_ptr<app::Renderer3D> renderer_;
    std::unique_ptr<app::TextureCache> textures_;
    std::unique_ptr<eng::Engine> engine_;
    eng::Camera* camera_ = nullptr;
    // Kept after draw so that a test can reuse the very matrices, sky texture and tint the picture
    // was made with.
    app::DrawList list_;
    // RGBA bytes of the last picture read, kSize pixels a row, bottom row first.
    std::vector<unsigned char> pixels_;
};

::testing::AssertionResult isBackground(Rgb p) {
    // Demands exact black, without a tolerance, so even a faint trace of a shape counts as
    // something drawn.
    if (p.r == 0 && p.g == 0 && p.b == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel " << p.r << "," << p.g << "," << p.b;
}

TEST_F(RenderTest, EveryShapeShowsFromEverySide) {
    // No light in the scene: the ambient light and the default sun still show every face.
    const eng::PrimitiveType shapes[] = {eng::PrimitiveType::Box, eng::PrimitiveType::Sphere,
                                         eng::PrimitiveType::Cylinder, eng::PrimitiveType::Capsule};
    // The two views along y are shifted by 0.01 in z, because a view exactly along y would be
    // parallel to the default up vector.
    const eng::Vector3 sides[] = {{0, 0, -4}, {0, 0, 4}, {4, 0, 0}, {-4, 0, 0}, {0, 5, 0.01f}, {0, -5, 0.01f}};
    for (auto type : shapes) {
        auto& r = shape(type, {0, 0, 0}, {1, 0, 0, 1});
        for (const auto& from : sides) {
            look(from, {0, 0, 0});
            draw();
            const Rgb c = at(kSize / 2, kSize / 2);
            EXPECT_GT(c.r, 60) << "shape " << int(type) << " from " << from.x << "," << from.y << "," << from.z;
            // The shape is pure red, so green in the picture would mean that light was added to
            // the colour instead of scaling it.
            EXPECT_EQ(c.g, 0);
            EXPECT_TRUE(isBackground(at(2, 2)));
        }
        // The Step after Destroy lets the old shape go before the next one is put in the same
        // place.
        engine_->Destroy(&r.gameObject());
        engine_->Step();
    }
}

TEST_F(RenderTest, FacesTowardsTheLightAreBrighter) {
    auto& sun = engine_->CreateGameObject("sun");
    sun.AddComponent<eng::Light>().color = {1, 1, 1, 1};
    sun.transform().setEulerAngles({90, 0, 0});  // straight down
    // A wide flat box fills the middle of the view from above and from below, so the same pixel
    // reads its lit top and then its unlit underside.
    shape(eng::PrimitiveType::Box, {0, 0, 0}, {1, 1, 1, 1}, {4, 1, 4});
    look({0, 3, 0.01f}, {0, 0, 0});
    draw();
    const Rgb top = at(kSize / 2, kSize / 2);
    look({0, -3, 0.01f}, {0, 0, 0});
    draw();
    const Rgb bottom = at(kSize / 2, kSize / 2);
    // The margin of 60 makes sure the light's direction matters; with ambient light alone both
    // faces would look alike.
    EXPECT_GT(top.r, bottom.r + 60);
    EXPECT_GT(bottom.r, 40);  // ambient light still shows the underside
}

TEST_F(RenderTest, ManyShapesOfOneKindAreOneDraw) {
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y)
            shape(eng::PrimitiveType::Box, {float(x) - 4.5f, float(y) - 4.5f, 0}, {0, 1, 0, 1}, {0.5f, 0.5f, 0.5f});
    // From 9 units away with a 60 degree view, one unit is about 12 pixels. The box centres lie at
    // odd halves, so the exact middle is a gap, while 6 pixels right and down, about half a unit,
    // lands on a box.
    look({0, 0, -9}, {0, 0, 0});
    draw();
    // All hundred boxes share a primitive, so they must go out as instances of one call, not one
    // call each.
    EXPECT_EQ(renderer_->stats().drawCalls, 1);
    EXPECT_EQ(renderer_->stats().instances, 100);
    // The middle four boxes and the gaps between them.
    EXPECT_GT(at(kSize / 2 + 6, kSize / 2 + 6).g, 60);
    EXPECT_TRUE(isBackground(at(kSize / 2, kSize / 2)));
}

TEST_F(RenderTest, TheSkyPanoramaIsUpAboveAndDownBelow) {
    // Top half red, bottom half blue: row 0 is straight up.
    std::vector<eng::Color32> px(64 * 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) px[std::size_t(y * 64 + x)] = y < 16 ? eng::Color32{255, 0, 0, 255} : eng::Color32{0, 0, 255, 255};
    eng::Texture2D sky(64, 32, px);
    // Point filtering keeps the red and blue halves from blending at the border, so the colours
    // read back are pure.
    sky.filterMode = eng::FilterMode::Point;
    eng::Material mat("sky", "Skybox");
    mat.SetTexture("_Tex", &sky);
    engine_->CreateGameObject("sky").AddComponent<eng::Skybox>().material = &mat;
    // Looking along y needs z as the up vector; the 0.01 in the target only tilts the view
    // slightly.
    look({0, 0, 0}, {0, 1, 0.01f}, {0, 0, 1});
    draw();
    EXPECT_TRUE(near(at(kSize / 2, kSize / 2), {255, 0, 0}));
    look({0, 0, 0}, {0, -1, 0.01f}, {0, 0, 1});
    draw();
    EXPECT_TRUE(near(at(kSize / 2, kSize / 2), {0, 0, 255}));
    // A shape in front hides the sky.
    shape(eng::PrimitiveType::Box, {0, -3, 0}, {0, 1, 0, 1});
    // The camera still looks down from the origin, straight at the green box, so blue left in the
    // middle would be sky showing through.
    draw();
    EXPECT_EQ(at(kSize / 2, kSize / 2).b, 0);
}

// The sky as it was drawn before the dome: per pixel, from the unprojected view ray.
constexpr const char* kPerPixelSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";
// Turns a view direction into panorama coordinates. Facing +z gives u = 0.5, the middle, and +x
// gives 0.75; at -z the angle jumps between -pi and pi, so u jumps between 0 and 1, the seam.
// Straight up gives v = 0, the top row, and straight down v = 1.
constexpr const char* kPerPixelSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform sampler2D uSky;
uniform vec4 uTint;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    float u = atan(dir.x, dir.z) * 0.15915494 + 0.5;
    float v = 0.5 - asin(clamp(dir.y, -1.0, 1.0)) * 0.31830989;
    fragColor = vec4(texture(uSky, vec2(u, v)).rgb * uTint.rgb, 1.0);
}
)";

TEST_F(RenderTest, TheSkyDomeShowsEachSkyAsThePerPixelSkyDid) {
    // Every sky of the day, looked at level, up, down, across the panorama's seam (-z) and
    // askew, from a camera away from the origin: the dome matches the per-pixel sky within
    // 1/255 on every channel. Straight up and down the panorama has no left or right, so
    // pixels within a degree of either pole are left out.
    app::ShaderProgram perPixel;
    ASSERT_TRUE(perPixel.build(kPerPixelSkyVertex, kPerPixelSkyFragment)) << perPixel.error();
    // A core profile refuses to draw without a bound vertex array, even though this shader takes
    // its corners from gl_VertexID and reads no attributes.
    GLuint emptyVao = 0;
    glGenVertexArrays(1, &emptyVao);
    eng::Material mat("sky", "Skybox");
    engine_->CreateGameObject("sky").AddComponent<eng::Skybox>().material = &mat;
    struct View {
        float yaw, pitch;
    };
    // Yaw 160, 180 and 200 put the seam in or near the picture, and the two pitches of 89.5
    // degrees look almost exactly at the poles.
    const View views[] = {{0, 0}, {180, 5}, {160, 40}, {200, 25}, {270, 60}, {90, 89.5f}, {33, -50}, {10, -89.5f}, {300, 12}};
    std::vector<unsigned char> dome;
    for (int kind = 0; kind < kSkyKindCount; ++kind) {
        const PixelImage img = MakeSky(SkyKind(kind));
        std::vector<eng::Color32> px(std::size_t(img.width * img.height));
        for (std::size_t i = 0; i < px.size(); ++i)
            px[i] = {img.rgba[i * 4], img.rgba[i * 4 + 1], img.rgba[i * 4 + 2], img.rgba[i * 4 + 3]};
        eng::Texture2D sky(img.width, img.height, px);
        mat.SetTexture("_Tex", &sky);
        // One sky gets a tint other than white, so the tint is compared as well as the texture.
        mat.SetColor("_Tint", kind == 3 ? eng::Color{0.8f, 0.85f, 1, 1} : eng::Color{1, 1, 1, 1});
        for (const View& v : views) {
            const float yaw = glm::radians(v.yaw), pitch = glm::radians(v.pitch);
            const eng::Vector3 from{3, 1.6f, -2};
            // Yaw 0 looks along +z and yaw 90 along +x; a positive pitch looks up.
            const eng::Vector3 ahead{std::cos(pitch) * std::sin(yaw), std::sin(pitch), std::cos(pitch) * std::cos(yaw)};
            // Near the poles the usual up vector is almost parallel to the view, so steep views
            // switch to z.
            look(from, from + ahead, std::abs(v.pitch) > 80 ? eng::Vector3{0, 0, 1} : eng::Vector3{0, 1, 0});
            draw();
            // The reference sky is read into pixels_ too, so the dome's picture has to be copied
            // out first.
            dome = pixels_;

            // The reference covers the finished dome picture in the same framebuffer. Its triangle
            // lies at the far plane, where a depth test could reject it, and with culling off its
            // winding does not matter.
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_CULL_FACE);
            perPixel.use();
            // Taken from the gathered list and not worked out again from the camera, so both skies
            // use exactly the same view.
            const glm::mat4 inv = glm::inverse(list_.projection * list_.view);
            // glUniform calls act on the program in use, so they must follow perPixel.use().
            glUniformMatrix4fv(perPixel.uniform("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(inv));
            glUniform1i(perPixel.uniform("uSky"), 0);
            glUniform4fv(perPixel.uniform("uTint"), 1, glm::value_ptr(list_.skyTint));
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, list_.sky);
            glBindVertexArray(emptyVao);
            // Three vertices make one triangle with corners (-1,-1), (3,-1) and (-1,3), which
            // covers the whole picture without a diagonal seam.
            glDrawArrays(GL_TRIANGLES, 0, 3);
            glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());

            int worst = 0, compared = 0, wx = 0, wy = 0;
            for (int y = 0; y < kSize; ++y)
                for (int x = 0; x < kSize; ++x) {
                    // Samples at pixel centres, as the rasterizer does: x = 0 of 128 gives about
                    // -0.996, not -1.
                    const glm::vec2 ndc((float(x) + 0.5f) / kSize * 2 - 1, (float(y) + 0.5f) / kSize * 2 - 1);
                    const glm::vec4 a = inv * glm::vec4(ndc, -1, 1), b = inv * glm::vec4(ndc, 1, 1);
                    const glm::vec3 dir = glm::normalize(glm::vec3(b) / b.w - glm::vec3(a) / a.w);
                    // dir has length 1, so dir.y is the cosine of the angle to the vertical; above
                    // cos(1 degree), about 0.9998, the pixel lies within a degree of a pole.
                    if (std::abs(dir.y) > std::cos(glm::radians(1.f))) continue;
                    ++compared;
                    // No flip here, unlike in at: both buffers have the bottom row first, so the
                    // same index is the same pixel. Only wy is turned round, for the message.
                    const std::size_t i = (std::size_t(y) * kSize + std::size_t(x)) * 4;
                    for (int c = 0; c < 3; ++c)
                        if (const int d = std::abs(int(dome[i + std::size_t(c)]) - int(pixels_[i + std::size_t(c)])); d > worst) {
                            worst = d;
                            wx = x;
                            wy = kSize - 1 - y;
                        }
                }
            EXPECT_LE(worst, 1) << "sky " << kind << " looking " << v.yaw << "," << v.pitch << ": off by " << worst
                                << " at " << wx << "," << wy;
            // Guards against an empty pass: more than 14745 of the 16384 pixels must really have
            // been compared, or a worst difference of 0 would prove nothing.
            EXPECT_GT(compared, kSize * kSize * 9 / 10);
        }
        // sky dies at the end of this pass of the loop, so the material must not keep pointing to
        // it.
        mat.SetTexture("_Tex", nullptr);
    }
    glDeleteVertexArrays(1, &emptyVao);
}

TEST_F(RenderTest, HighlightDrawsARingAroundTheObject) {
    auto& r = shape(eng::PrimitiveType::Box, {0, 0, 0}, {0, 0, 1, 1});
    auto& hl = r.gameObject().AddComponent<eng::Highlight>();
    hl.outlineColor = {1, 1, 0, 1};
    hl.outlineWidth = 4;
    hl.SetHighlighted(true);
    look({0, 0, -4}, {0, 0, 0});
    draw();
    // Find the box's right edge along the middle row, then look just beyond it.
    int edge = kSize / 2;
    while (edge < kSize - 1 && at(edge + 1, kSize / 2).b > 30) ++edge;
    // Leaves room for the sample 8 pixels past the edge; a box reaching the border would send at
    // outside the picture.
    ASSERT_LT(edge, kSize - 8);
    // The outline is 4 pixels wide, so 2 pixels past the edge is inside the ring and 8 pixels past
    // it is clear of it.
    EXPECT_TRUE(near(at(edge + 2, kSize / 2), {255, 255, 0}, 10));
    EXPECT_TRUE(isBackground(at(edge + 8, kSize / 2)));
    EXPECT_GT(at(kSize / 2, kSize / 2).b, 30);  // the inside keeps its own colour

    hl.SetHighlighted(false);
    draw();
    // Switching off and on again must work on a live object, so the same pixel is read in both
    // states and no stale outline may remain.
    EXPECT_TRUE(isBackground(at(edge + 2, kSize / 2)));
    hl.SetHighlighted(true);
    draw();
    EXPECT_FALSE(isBackground(at(edge + 2, kSize / 2)));
}

TEST_F(RenderTest, SeeThroughShapesBlendOverWhatIsBehind) {
    shape(eng::PrimitiveType::Box, {0, 0, 2}, {0, 0, 1, 1}, {4, 4, 0.1f});
    // The quad is half opaque and stands between the camera and the blue box, so the middle pixel
    // must keep some of both colours: red alone would mean no blending, blue alone a missing quad.
    shape(eng::PrimitiveType::Quad, {0, 0, 0}, {1, 0, 0, 0.5f}, {2, 2, 1});
    look({0, 0, -3}, {0, 0, 0});
    draw();
    const Rgb c = at(kSize / 2, kSize / 2);
    EXPECT_GT(c.r, 40);
    EXPECT_GT(c.b, 20);
}

TEST_F(RenderTest, SpritesShowOnlyWhereTheirMaskAllows) {
    // An orthographic camera over a sprite filling the view and a mask solid on its left half.
    camera_->orthographic = true;
    // The size is half the view's height, so the view spans 4 units and the mask of 8 pixels at 2
    // per unit covers it exactly.
    camera_->orthographicSize = 2;
    look({0, 0, -5}, {0, 0, 0});
    auto white = eng::Texture2D::Solid("white", 8, 8, {255, 255, 255, 255});
    auto sprite = eng::Sprite::Create(*white, 4.f);  // 2 x 2 units
    // The mask is white throughout and differs only in alpha, so the cut can come from nothing but
    // alpha.
    auto half = eng::Texture2D::Solid("mask", 8, 8, {255, 255, 255, 0});
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x) half->SetPixel32(x, y, {255, 255, 255, 255});  // left half solid
    // Must follow the last SetPixel32 and come before the first draw, so that the edited pixels
    // are the ones used.
    half->Apply();
    auto maskSprite = eng::Sprite::Create(*half, 2.f);  // 4 x 4 units, covers the view

    auto& inside = engine_->CreateGameObject("inside");
    auto& ir = inside.AddComponent<eng::SpriteRenderer>();
    // The components get plain pointers, so the local owners of the sprites and textures have to
    // live through each draw.
    ir.sprite = sprite.get();
    ir.color = {1, 0, 0, 1};
    ir.maskInteraction = eng::SpriteMaskInteraction::VisibleInsideMask;
    inside.transform().setLocalScale({4, 4, 1});  // the whole view
    auto& mask = engine_->CreateGameObject("mask");
    mask.AddComponent<eng::SpriteMask>().sprite = maskSprite.get();
    draw();
    EXPECT_TRUE(near(at(kSize / 4, kSize / 2), {255, 0, 0}));   // left: inside the mask
    EXPECT_TRUE(isBackground(at(3 * kSize / 4, kSize / 2)));    // right: cut away

    // Same scene with the rule reversed: the two halves must swap, which shows that the mask and
    // not the sprite's shape decides.
    ir.maskInteraction = eng::SpriteMaskInteraction::VisibleOutsideMask;
    draw();
    EXPECT_TRUE(isBackground(at(kSize / 4, kSize / 2)));
    EXPECT_TRUE(near(at(3 * kSize / 4, kSize / 2), {255, 0, 0}));
}

TEST_F(RenderTest, ABubbleFacesTheEyeAndAFigureIsAFewDraws) {
    auto white = eng::Texture2D::Solid("white", 8, 8, {255, 255, 255, 255});
    auto sprite = eng::Sprite::Create(*white, 8.f);  // 1 x 1 unit
    auto& bubble = engine_->CreateGameObject("bubble");
    auto& sr = bubble.AddComponent<eng::SpriteRenderer>();
    sr.sprite = sprite.get();
    sr.color = {0, 1, 0, 1};
    // A sprite has no thickness, so turned by 90 degrees it covers nothing. The sample lies 10
    // pixels beside the middle, where an edge-on line could not reach.
    bubble.transform().setEulerAngles({0, 90, 0});  // edge on to the camera
    look({0, 0, -4}, {0, 0, 0});
    draw();
    EXPECT_TRUE(isBackground(at(kSize / 2 + 10, kSize / 2))) << "a flat sprite seen edge on";
    sr.faceCamera = true;
    draw();
    EXPECT_TRUE(near(at(kSize / 2 + 10, kSize / 2), {0, 255, 0})) << "turned to the eye";
    look({3, 1, 3}, {0, 0, 0});
    draw();
    EXPECT_TRUE(near(at(kSize / 2, kSize / 2), {0, 255, 0})) << "from anywhere";
    // Clears the bubble away first, so that the draw counts below belong to the figures alone.
    engine_->Destroy(&bubble);
    engine_->Step();

    // A whole figure is a handful of instanced draws, however many parts it has.
    for (int i = 0; i < 3; ++i) {
        auto& go = engine_->CreateGameObject("figure");
        go.transform().setPosition({float(i) - 1.f, -0.9f, 0});
        go.AddComponent<eng::FigureRenderer>().top = {1, 0, 0, 1};
    }
    look({0, 0.3f, -4}, {0, 0.3f, 0});
    draw();
    EXPECT_LE(renderer_->stats().drawCalls, 2);
    // Each figure must have at least 12 parts, 36 instances for three, which shows that the low
    // number of draws comes from instancing and not from missing parts.
    EXPECT_GE(renderer_->stats().instances, 3 * 12);
    // The figures stand at x = -1, 0 and 1, so the middle pixel falls on the second one, 1.2 units
    // above its origin.
    const Rgb chest = at(kSize / 2, kSize / 2);
    EXPECT_GT(chest.r, 60) << "the middle figure's top";
    EXPECT_LT(chest.g, 30);
}

TEST_F(RenderTest, ABodyPressedIntoACornerSeesOnlyTheWalls) {
    // Two walls meet at the origin; red is behind them. A walking body of each radius stands
    // touching both and looks into the corner, a little down, on screens from square to 32:9.
    const eng::Color wall{0.8f, 0.8f, 0.8f, 1};
    // The inner faces of the two walls lie at z = 0 and x = 0 and the floor's top at y = 0. The
    // red block starts where the walls end, at -0.2, so a view that cuts through a wall meets red.
    shape(eng::PrimitiveType::Box, {1.9f, 1.5f, -0.1f}, wall, {4.2f, 3, 0.2f});
    shape(eng::PrimitiveType::Box, {-0.1f, 1.5f, 1.9f}, wall, {0.2f, 3, 4.2f});
    shape(eng::PrimitiveType::Box, {2, -0.05f, 2}, {0.4f, 0.4f, 0.5f, 1}, {4, 0.1f, 4});
    shape(eng::PrimitiveType::Box, {-1.2f, 1.5f, -1.2f}, {1, 0, 0, 1}, {2, 3, 2});
    // The fixture's camera is switched off so that the picture comes from the eye on the body.
    camera_->gameObject().SetActive(false);
    struct Screen {
        int w, h;
    };
    const Screen screens[] = {{128, 128}, {128, 96}, {128, 72}, {128, 36}};
    for (const float radius : {0.3f, 0.1f, 0.04f}) {
        auto& body = engine_->CreateGameObject("body");
        // At a distance of exactly its radius from both inner faces, the body is as close to the
        // corner as it can stand.
        body.transform().setPosition({radius, 0, radius});
        auto& eye = engine_->CreateGameObject("eye", &body.transform());
        eye.transform().setLocalPosition({0, 1.6f, 0});
        eye.AddComponent<eng::Camera>().backgroundColor = {0, 0, 0, 1};
        auto& walker = body.AddComponent<eng::FirstPersonController>();
        walker.radius = radius;
        // A yaw of 225 degrees points along -x and -z, straight into the corner.
        walker.Look(225, -30);
        for (const Screen& sc : screens) {
            ASSERT_TRUE(app::SceneGather::gather(*engine_, *textures_, sc.w, sc.h, list_));
            renderer_->render(list_, sc.w, sc.h);
            // The whole kSize square is read although a wide screen fills only its lower part, so
            // the row stride below stays kSize for each screen.
            pixels_.assign(std::size_t(kSize * kSize * 4), 0);
            glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
            int red = 0;
            for (int y = 0; y < sc.h; ++y)
                for (int x = 0; x < sc.w; ++x) {
                    // Only the sc.w x sc.h pixels that were rendered are scanned. The order of
                    // rows does not matter for a count, so there is no flip.
                    const unsigned char* p = &pixels_[(std::size_t(y) * kSize + std::size_t(x)) * 4];
                    if (p[0] > 120 && p[1] < 60 && p[2] < 60) ++red;
                }
            EXPECT_EQ(red, 0) << "radius " << radius << " on " << sc.w << "x" << sc.h;
        }
        // The eye is a child of the body and goes with it, so the next radius starts with a single
        // active camera.
        engine_->Destroy(&body);
        engine_->Step();
    }
}

TEST_F(RenderTest, TheHudLeavesOutTheControlsItIsToldToAndDrawsTheAimAndPointer) {
    auto& canvas = engine_->CreateGameObject("Canvas");
    canvas.AddComponent<eng::Canvas>();
    content::WidgetKit kit(*engine_);
    // A stick with its knob in the bottom left corner, a panel in the top right one (laid out
    // for 1280 x 720 and scaled to the test's picture).
    auto& stick = kit.panel("_joyStick", &canvas.transform(), {{0, 1}, {40, -40}, {240, 240}}, {1, 1, 1, 1});
    kit.panel("_joyStickKnob", &stick.transform(), {{0.5f, 0.5f}, {0, 0}, {100, 100}}, {0, 1, 0, 1});
    kit.panel("shop", &canvas.transform(), {{1, 0}, {-40, 40}, {240, 240}}, {0, 0, 1, 1});
    auto& ui = engine_->system<eng::UISystem>();
    ui.Layout();
    auto rectOf = [&](const char* name) { return ui.Find(name)->GetComponent<eng::RectTransform>()->screenRect(); };
    const eng::Rect stickRect = rectOf("_joyStick"), shopRect = rectOf("shop");
    const int stickX = int(stickRect.x) + 2, stickY = int(stickRect.y) + 2;
    const int knobX = int(stickRect.center().x), knobY = int(stickRect.center().y);
    const int shopX = int(shopRect.center().x), shopY = int(shopRect.center().y);
    // At 16 pixels the knob would cover the middle 6.7, starting 4.7 from the edge, so the sample
    // 2 pixels in from the corner is sure to hit the stick and not the knob.
    ASSERT_GT(stickRect.width, 16);

    app::HudRenderer hud;
    ASSERT_TRUE(hud.init(window_, context_, app::GlslTarget::Desktop330)) << hud.error();
    // Draws the HUD alone on a black picture. Widgets, cross and pointer have to come between
    // beginFrame and endFrame, and the pixels are read only after endFrame.
    auto drawHud = [&](const std::vector<std::string>& skip, bool aim, bool pointer) {
        glViewport(0, 0, kSize, kSize);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        hud.beginFrame(kSize, kSize);
        hud.drawScreenWidgets(ui, *textures_, skip);
        if (aim) hud.drawCrosshair(kSize / 2.f, kSize / 2.f);
        if (pointer) hud.drawPointer(kSize / 4.f, kSize / 4.f);
        hud.endFrame();
        pixels_.assign(std::size_t(kSize * kSize * 4), 0);
        glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    };
    // Counts pixels whose channels add up to more than 300. The pure blue panel and the green knob
    // reach only 255, so just light, mixed colours such as white count.
    auto bright = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += at(x, y).r + at(x, y).g + at(x, y).b > 300;
        return n;
    };

    drawHud({}, false, false);
    EXPECT_TRUE(near(at(stickX, stickY), {255, 255, 255}));  // the stick
    EXPECT_TRUE(near(at(knobX, knobY), {0, 255, 0}));        // its knob
    EXPECT_TRUE(near(at(shopX, shopY), {0, 0, 255}));
    // Without the cross the middle must be empty, or the count in the second round would prove
    // nothing.
    EXPECT_EQ(bright(kSize / 2 - 12, kSize / 2 - 12, kSize / 2 + 12, kSize / 2 + 12), 0);

    // Naming the stick alone must drop its knob as well, since the knob is its child, while the
    // shop panel stays.
    drawHud({"_joyStick"}, true, true);
    EXPECT_TRUE(isBackground(at(stickX, stickY)));
    EXPECT_TRUE(isBackground(at(knobX, knobY)));
    EXPECT_TRUE(near(at(shopX, shopY), {0, 0, 255}));
    EXPECT_GT(bright(kSize / 2 - 12, kSize / 2 - 12, kSize / 2 + 12, kSize / 2 + 12), 10);  // the aim cross
    // The pointer is searched for to the right of and below the position it was drawn at.
    EXPECT_GT(bright(kSize / 4, kSize / 4, kSize / 4 + 12, kSize / 4 + 16), 10);            // the pointer
    hud.shutdown();
}

TEST_F(RenderTest, WorldTextsShowWhereNothingStandsInFrontOfThem) {
    // A board of white text, read from its front; a box goes in front of its right half, then
    // behind it, then right against it as the shelf a price tag is fixed on.
    content::SceneKit kit(*engine_);
    auto& board = kit.board("tag", nullptr, {0, 0, 0}, {900, 300}, {0, 0, 0, 0});
    kit.boardText("price", board, {0, 0}, {900, 300}, "WWWW", 200, {1, 1, 1, 1});
    // The box spans x from 0 to 1.5 and stands half a unit nearer to the camera than the text. Its
    // left side is on the camera's axis, so it covers exactly the right half of the picture.
    auto& box = shape(eng::PrimitiveType::Box, {0.75f, 0, -0.5f}, {0, 0, 0.5f, 1}, {1.5f, 1, 0.1f});
    look({0, 0, -1.3f}, {0, 0, 0});
    auto& ui = engine_->system<eng::UISystem>();
    ui.Layout();
    app::HudRenderer hud;
    ASSERT_TRUE(hud.init(window_, context_, app::GlslTarget::Desktop330)) << hud.error();
    // The texts are added after the scene, with the same projection and view it was rendered with,
    // so that letters and shapes line up.
    auto drawWithTexts = [&] {
        ASSERT_TRUE(app::SceneGather::gather(*engine_, *textures_, kSize, kSize, list_));
        renderer_->render(list_, kSize, kSize);
        hud.beginFrame(kSize, kSize);
        hud.drawWorldTexts(ui, *camera_, list_.projection * list_.view, kSize, kSize);
        hud.endFrame();
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        pixels_.assign(std::size_t(kSize * kSize * 4), 0);
        glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    };
    // Tests red and green only; the box has neither, so however brightly it is lit it cannot be
    // taken for text.
    auto white = [&](int x0, int x1) {
        int n = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = x0; x < x1; ++x) n += at(x, y).r > 200 && at(x, y).g > 200;
        return n;
    };
    // Two pixels on each side of the middle are left out, so letters cut by the edge of the box
    // count for neither half.
    const int l0 = 0, l1 = kSize / 2 - 2, r0 = kSize / 2 + 2, r1 = kSize;

    drawWithTexts();
    EXPECT_EQ(hud.worldTextsDrawn(), 1);
    EXPECT_GT(white(l0, l1), 40);
    EXPECT_EQ(white(r0, r1), 0) << "the box in front hides the right half";
    EXPECT_GT(at(3 * kSize / 4, kSize / 2).b, 60);

    box.transform().setPosition({0.75f, 0, 0.5f});
    drawWithTexts();
    EXPECT_GT(white(l0, l1), 40);
    EXPECT_GT(white(r0, r1), 40) << "the box behind hides nothing";

    box.transform().setPosition({0, 0, 0.054f});  // its front face 4 mm behind the text
    // Now 2 units wide and centred, the box lies behind both halves of the text, so neither half
    // may lose letters to it.
    box.transform().setLocalScale({2, 1, 0.1f});
    drawWithTexts();
    EXPECT_GT(white(l0, l1), 40);
    EXPECT_GT(white(r0, r1), 40) << "what a text is fixed on does not hide it";

    look({0, 0, 1.3f}, {0, 0, 0});  // from behind, the board is not readable
    drawWithTexts();
    // The board is still in view here, so a count of 0 shows that the side it is seen from
    // decides, not the edge of the screen.
    EXPECT_EQ(hud.worldTextsDrawn(), 0);
    hud.shutdown();
}

}  // namespace

namespace {

// The phone build asks for OpenGL ES 3.0: the same shader sources must compile there too.
TEST(RenderShaders, CompileAsOpenGlEs3) {
    // The skip is decided here and again after creating the context, since a machine can have a
    // display and still offer no ES 3.0.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no display";
    // SDL keeps these attributes between windows, so all three are set again in place of the
    // desktop 3.3 ones of the suite above.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* w = SDL_CreateWindow("es", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext c = w ? SDL_GL_CreateContext(w) : nullptr;
    // GTEST_SKIP returns at once, so the window and the subsystem have to be released before it.
    if (!c) {
        if (w) SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << "no OpenGL ES 3.0 context here";
    }
    {
        // The inner block ends the lives of the renderer and the HUD while the context still
        // exists; it is deleted right after.
        const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        ASSERT_NE(version, nullptr);
        // ES drivers begin this string with "OpenGL ES", so a desktop context handed out instead
        // would show up here.
        EXPECT_NE(std::string(version).find("OpenGL ES"), std::string::npos) << version;
        app::Renderer3D r;
        EXPECT_TRUE(r.init(app::GlslTarget::Es300)) << r.error();
        app::HudRenderer hud;
        EXPECT_TRUE(hud.init(w, c, app::GlslTarget::Es300)) << hud.error();
        hud.shutdown();
    }
    SDL_GL_DeleteContext(c);
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
