/*
 * Draws the game's 2D layer through ImGui's draw lists. Between beginFrame and endFrame the screen
 * widgets, crosshair, pointer and banner only add geometry to the background or foreground list,
 * and endFrame sends it to GL. World texts take another path: drawWorldTexts lays them out in a
 * list of its own and drawWorldList draws that at once against the depth buffer, so the 3D scene
 * has to be there first. Both paths share one font atlas, whose texture the first beginFrame
 * creates. shutdown needs the GL context still current.
 */
#include "app/HudRenderer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include <SDL.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "app/TextureCache.h"
#include "platform/ui/UISystem.h"

namespace app {

namespace {

constexpr const char* kFontRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kFontBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr float kPi = 3.14159265358979f;

// One corner of a world text glyph: x and y in pixels, z as normalized device depth. The attribute
// pointers in buildWorldTextPass follow this layout, so change both together.
struct WorldTextVertex {
    float pos[3];
    float uv[2];
    ImU32 col;
};

ImU32 toImColor(const eng::Color& c, float alpha = 1.f) {
    // Clamped first, so a colour outside 0 to 1 cannot spill into the neighbouring channel's byte;
    // 0.5 rounds to 128.
    auto ch = [](float v) { return int(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return IM_COL32(ch(c.r), ch(c.g), ch(c.b), ch(c.a * alpha));
}

/// Point where a ray from the rectangle's centre at angle a (0 = up, clockwise) leaves it.
ImVec2 edgePoint(const ImVec2& c, float hw, float hh, float a) {
    const float dx = std::sin(a), dy = -std::cos(a);
    // How far the ray runs before it meets a vertical side (tx) or a horizontal one (ty); the
    // nearer wins. For hw 50, hh 20 and 45 degrees, tx is 70.7 and ty 28.3, so it leaves through
    // the top at (20, -20) from the centre. A ray along an axis never meets the sides parallel to
    // it, hence FLT_MAX.
    const float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : FLT_MAX;
    const float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : FLT_MAX;
    const float t = std::min(tx, ty);
    return {c.x + dx * t, c.y + dy * t};
}

}  // namespace

HudRenderer::HudRenderer() = default;
HudRenderer::~HudRenderer() { shutdown(); }

bool HudRenderer::init(SDL_Window* window, void* glContext, GlslTarget target) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the desktop keeps its own settings
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;  // the game decides when the cursor shows
    ImGui::StyleColorsDark();
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowRounding = 8;
    style.FrameRounding = 6;
    style.WindowBorderSize = 0;

    // Looked for beforehand because ImGui asserts on a font file it cannot open.
    std::error_code ec;
    const bool haveFonts = std::filesystem::exists(kFontRegular, ec) && std::filesystem::exists(kFontBold, ec);
    if (haveFonts) {
        ImFontConfig cfg;
        cfg.OversampleH = 1;  // the sizes are close enough that sharper glyphs are not worth the memory
        cfg.OversampleV = 1;
        cfg.PixelSnapH = true;
        for (std::size_t i = 0; i < kFontSizes.size(); ++i) {
            regular_[i] = io.Fonts->AddFontFromFileTTF(kFontRegular, kFontSizes[i], &cfg, io.Fonts->GetGlyphRangesDefault());
            bold_[i] = io.Fonts->AddFontFromFileTTF(kFontBold, kFontSizes[i], &cfg, io.Fonts->GetGlyphRangesDefault());
        }
    }
    if (!regular_[0] || !bold_[0]) {
        fontNote_ = std::string("DejaVu fonts not found (") + kFontRegular + "); using ImGui's own font.";
        // Clear frees any face that did load, so both arrays are refilled whole and no stale
        // pointer stays in them. The sizes then share one font, which ImGui scales as it draws.
        io.Fonts->Clear();
        ImFont* f = io.Fonts->AddFontDefault();
        regular_.fill(f);
        bold_.fill(f);
    } else {
        io.FontDefault = regular_[1];
    }

    if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext)) {
        error_ = "ImGui SDL2 backend failed";
        return false;
    }
    // The version line has to suit the context, since ImGui puts it at the head of its own
    // shaders.
    if (!ImGui_ImplOpenGL3_Init(target == GlslTarget::Es300 ? "#version 300 es" : "#version 330 core")) {
        error_ = "ImGui OpenGL3 backend failed";
        return false;
    }
    // Set before the world text pass is built, so that if its shader fails shutdown still takes
    // down the context and both backends.
    ready_ = true;
    return buildWorldTextPass(target);
}

// Builds the shader, buffers and draw list for world texts. The vertex shader takes only x and y
// from the projection and passes z through with w at 1, so the depth worked out on the CPU reaches
// the depth test unchanged.
bool HudRenderer::buildWorldTextPass(GlslTarget target) {
    // ImGui's own drawing of its vertices, with a depth per vertex: the same pixels where the
    // text is in sight.
    constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPos;  // pixels, and the depth on screen
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4((uProj * vec4(aPos.xy, 0.0, 1.0)).xy, aPos.z, 1.0);
}
)";
    constexpr const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vColor * texture(uTex, vUv); }
)";
    if (!worldText_.build(kVertex, kFragment, target)) {
        error_ = "world text shader: " + worldText_.error();
        return false;
    }
    uWorldProj_ = worldText_.uniform("uProj");
    uWorldTex_ = worldText_.uniform("uTex");
    glGenVertexArrays(1, &worldVao_);
    glGenBuffers(1, &worldVbo_);
    glGenBuffers(1, &worldIbo_);
    glBindVertexArray(worldVao_);
    glBindBuffer(GL_ARRAY_BUFFER, worldVbo_);
    // The vertex array remembers its index buffer, so it must be bound first; drawWorldList relies
    // on this and uploads indices without binding the buffer again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, worldIbo_);
    const auto stride = GLsizei(sizeof(WorldTextVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(WorldTextVertex, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(WorldTextVertex, uv)));
    glEnableVertexAttribArray(2);
    // Normalized, so the colour bytes 0 to 255 arrive in the shader as 0 to 1.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(WorldTextVertex, col)));
    glBindVertexArray(0);
    // Not one of ImGui's own lists, so endFrame never draws it. It borrows the context's shared
    // font data, which is why shutdown frees it before destroying the context.
    worldList_ = std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData());
    return true;
}

void HudRenderer::shutdown() {
    // Makes a second call harmless, as when the destructor runs after an explicit shutdown.
    if (!ready_) return;
    worldList_.reset();
    if (worldVao_) glDeleteVertexArrays(1, &worldVao_);
    if (worldVbo_) glDeleteBuffers(1, &worldVbo_);
    if (worldIbo_) glDeleteBuffers(1, &worldIbo_);
    worldVao_ = worldVbo_ = worldIbo_ = 0;
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    ready_ = false;
}

void HudRenderer::processEvent(const SDL_Event& e) { ImGui_ImplSDL2_ProcessEvent(&e); }

// ImGui works this flag out in NewFrame, so the answer is as of the last beginFrame.
bool HudRenderer::wantsPointer() const { return ImGui::GetIO().WantCaptureMouse; }

ImFont* HudRenderer::fontFor(float px, bool bold) const {
    // The smallest loaded size at least as large, so scaling only ever shrinks glyphs.
    const auto& set = bold ? bold_ : regular_;
    // The first match is the smallest only while kFontSizes runs in ascending order. A px above
    // them all gets the last face.
    for (std::size_t i = 0; i < kFontSizes.size(); ++i)
        if (kFontSizes[i] >= px) return set[i];
    return set.back();
}

// Starts ImGui's frame at the drawable's size. The GL backend goes first because its first call
// uploads the font atlas, which must happen before the CPU copy is dropped; the SDL backend then
// fills in the display size and scale that are overridden here before NewFrame reads them.
void HudRenderer::beginFrame(int w, int h) {
    width_ = std::max(1, w);
    height_ = std::max(1, h);
    ImGui_ImplOpenGL3_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    // The font picture lives on the GPU from the first frame on; the CPU copy is not needed.
    if (io.Fonts->TexPixelsAlpha8 || io.Fonts->TexPixelsRGBA32) io.Fonts->ClearTexData();
    ImGui_ImplSDL2_NewFrame();
    // Work in drawable pixels like the widget system: scale the mouse instead of the drawing.
    const ImVec2 fb = io.DisplayFramebufferScale;
    // ImGui marks an absent mouse with -FLT_MAX, which must not be scaled or it would no longer be
    // recognised.
    if (io.MousePos.x != -FLT_MAX) io.MousePos = ImVec2(io.MousePos.x * fb.x, io.MousePos.y * fb.y);
    io.DisplaySize = ImVec2(float(width_), float(height_));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    ImGui::NewFrame();
}

// Queues a little text in each face and a plain rectangle, so the first real frame does not meet
// them cold. Nothing reaches GL before endFrame, so call it between beginFrame and endFrame.
void HudRenderer::warmUp() {
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    for (std::size_t i = 0; i < kFontSizes.size(); ++i) {
        dl->AddText(regular_[i], kFontSizes[i], ImVec2(0, 0), IM_COL32(255, 255, 255, 255), "Ag");
        dl->AddText(bold_[i], kFontSizes[i], ImVec2(0, 0), IM_COL32(255, 255, 255, 255), "Ag");
    }
    dl->AddRectFilled(ImVec2(0, 0), ImVec2(8, 8), IM_COL32(0, 0, 0, 128));
}

// Runs the world text shader and buffers once, ahead of the first real label. Unlike warmUp it
// draws immediately, and it needs the font texture that beginFrame creates.
void HudRenderer::warmUpWorldTexts(int w, int h) {
    if (!worldList_) return;
    worldList_->_ResetForNewFrame();
    worldList_->PushClipRect(ImVec2(0, 0), ImVec2(float(w), float(h)));
    worldList_->PushTextureID(ImGui::GetIO().Fonts->TexID);
    worldList_->AddText(bold_[0], kFontSizes[0], ImVec2(0, 0), IM_COL32(255, 255, 255, 255), "Ag");
    // The plane (0, 0, 1) gives depth 1, the far plane, at every pixel.
    drawWorldList({{0, worldList_->VtxBuffer.Size, glm::vec3(0, 0, 1)}}, w, h);
}

void HudRenderer::endFrame() {
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void HudRenderer::drawImage(ImDrawList* dl, const eng::Image& img, const eng::Rect& area, TextureCache& textures,
                            bool faded) {
    if (img.color.a <= 0.f || area.empty()) return;
    // White at full alpha becomes 199 grey at alpha 128 when faded.
    const eng::Color c = faded ? eng::Color{img.color.r * 0.78f, img.color.g * 0.78f, img.color.b * 0.78f, img.color.a * 0.5f}
                               : img.color;
    const ImU32 col = toImColor(c);
    const eng::Sprite* sprite = img.sprite.get();
    const eng::Texture2D* tex = sprite ? sprite->texture() : nullptr;
    const TextureId id = tex ? textures.get(tex) : 0;
    const eng::Rect full = img.DrawRect(area);
    // Texture coordinates of the sprite's pixels (row 0 is the top, uploaded first).
    ImVec2 uv0(0, 0), uv1(1, 1);
    if (tex) {
        const eng::Rect& r = sprite->rect();
        // A sprite may be one part of a larger texture: pixels 32 to 64 of a 128-pixel width give
        // u from 0.25 to 0.5.
        uv0 = ImVec2(r.x / float(tex->width()), r.y / float(tex->height()));
        uv1 = ImVec2(r.xMax() / float(tex->width()), r.yMax() / float(tex->height()));
    }
    // Maps a screen point to the texture by its place in the full image, not in the filled part,
    // so a partly filled image is cropped rather than squeezed. A rectangle of no width or height
    // maps to its first edge instead of dividing by zero.
    auto uvAt = [&](float px, float py) {
        const float fx = full.width > 0 ? (px - full.x) / full.width : 0;
        const float fy = full.height > 0 ? (py - full.y) / full.height : 0;
        return ImVec2(uv0.x + (uv1.x - uv0.x) * fx, uv0.y + (uv1.y - uv0.y) * fy);
    };

    if (img.type == eng::Image::Type::Filled && img.fillMethod == eng::Image::FillMethod::Radial360) {
        const float amount = img.fillAmount();
        if (amount <= 0) return;
        const ImVec2 c(full.x + full.width / 2, full.y + full.height / 2);
        const float hw = full.width / 2, hh = full.height / 2;
        // Origins: bottom, right, top, left; angles measured clockwise from straight up.
        const float start = (img.fillOrigin == 0 ? 1.f : img.fillOrigin == 1 ? 0.5f : img.fillOrigin == 3 ? 1.5f : 0.f) * kPi;
        // From the top, a quarter filled clockwise sweeps from 0 to pi/2, that is from straight up
        // to the right. The sign turns it the other way.
        const float sweep = 2 * kPi * amount * (img.fillClockwise ? 1.f : -1.f);
        // The number of slices follows the amount: 0.25 gives 16, while 0.05 gives the least, 4.
        const int steps = std::max(4, int(std::ceil(64 * amount)));
        const ImTextureID texId = (ImTextureID)(intptr_t)(id ? id : 0);
        if (id) dl->PushTextureID(texId);
        // Must equal what the loop writes, three vertices and three indices a slice, because ImGui
        // grows its buffers by exactly this much. The texture is pushed beforehand since that can
        // open a new draw command.
        dl->PrimReserve(steps * 3, steps * 3);
        const ImVec2 uvc = uvAt(c.x, c.y);
        for (int i = 0; i < steps; ++i) {
            const ImVec2 a = edgePoint(c, hw, hh, start + sweep * float(i) / float(steps));
            const ImVec2 b = edgePoint(c, hw, hh, start + sweep * float(i + 1) / float(steps));
            // Without a texture the vertices sample the atlas's white pixel, so the tint alone
            // shows.
            const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
            dl->PrimVtx(c, id ? uvc : white, col);
            dl->PrimVtx(a, id ? uvAt(a.x, a.y) : white, col);
            dl->PrimVtx(b, id ? uvAt(b.x, b.y) : white, col);
        }
        if (id) dl->PopTextureID();
        return;
    }

    const eng::Rect r = img.FilledRect(area);
    if (r.empty()) return;
    const ImVec2 p0(r.x, r.y), p1(r.xMax(), r.yMax());
    if (id) {
        // With 30 of 100 pixels filled from the left, u stops 30% of the way from uv0 to uv1.
        dl->AddImage((ImTextureID)(intptr_t)id, p0, p1, uvAt(r.x, r.y), uvAt(r.xMax(), r.yMax()), col);
    } else {
        dl->AddRectFilled(p0, p1, col);
    }
}

void HudRenderer::drawText(ImDrawList* dl, const eng::Text& label, const eng::Rect& rect, float scale) {
    if (label.text.empty() || label.color.a <= 0.f) return;
    // The lines and size the layout fitted to the label's rectangle, measured for this face.
    const eng::TextFit& fit = label.fitted();
    const float px = fit.size * scale;
    if (px < 2.f || fit.lines.empty()) return;
    ImFont* font = fontFor(px, label.bold());
    const float lineH = px * eng::TextMetrics::kLineHeight;
    const float total = lineH * float(fit.lines.size());
    // The last term puts half of each line's extra spacing above its glyphs.
    float y = rect.y + (rect.height - total) * label.verticalAlign() + (lineH - px) * 0.5f;
    const ImU32 col = toImColor(label.color);
    for (const std::string& l : fit.lines) {
        const char* b = l.data();
        const char* e = b + l.size();
        const float w = font->CalcTextSizeA(px, FLT_MAX, 0, b, e).x;
        const float x = rect.x + (rect.width - w) * label.horizontalAlign();
        // Whole pixels keep the glyphs sharp. An empty line draws nothing but still moves y down.
        if (e > b) dl->AddText(font, px, ImVec2(std::round(x), std::round(y)), col, b, e);
        y += lineH;
    }
}

// Adds the screen items to the background list in the order the UI gives them, so later ones cover
// earlier ones. Names in skip leave out the named object and everything below it; a name that is
// not found has no effect.
void HudRenderer::drawScreenWidgets(eng::UISystem& ui, TextureCache& textures, const std::vector<std::string>& skip) {
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    std::vector<const eng::Transform*> skipped;
    for (const std::string& name : skip)
        if (const eng::GameObject* go = ui.Find(name)) skipped.push_back(&go->transform());
    auto isSkipped = [&](const eng::Transform* t) {
        // Climbs from the widget to the root, so a skipped ancestor at any height counts.
        for (; t; t = t->parent())
            if (std::find(skipped.begin(), skipped.end(), t) != skipped.end()) return true;
        return false;
    };
    for (const auto& item : ui.screenItems()) {
        eng::RectTransform* rt = item.widget.get();
        if (!rt) continue;
        eng::GameObject& go = rt->gameObject();
        // The early exits all come before the clip rectangle is pushed, which keeps each push
        // matched by its pop.
        if (!skipped.empty() && isSkipped(&go.transform())) continue;
        // Below a scroll view only the part within it shows.
        if (item.clipped)
            dl->PushClipRect(ImVec2(item.clip.x, item.clip.y), ImVec2(item.clip.xMax(), item.clip.yMax()), true);
        if (auto* img = go.GetComponent<eng::Image>(); img && img->isActiveAndEnabled()) {
            // A button that cannot be pressed (a rack already unlocked, a licence owned) shows
            // faded, as a phone's disabled button does.
            const auto* button = go.GetComponent<eng::Button>();
            drawImage(dl, *img, item.rect, textures, button && button->isActiveAndEnabled() && !button->interactable);
        }
        // Drawn after the image, so that on an object with both the text lies on top.
        if (auto* txt = go.GetComponent<eng::Text>(); txt && txt->isActiveAndEnabled())
            drawText(dl, *txt, item.rect, item.scale.y);
        if (item.clipped) dl->PopClipRect();
    }
}

void HudRenderer::drawCrosshair(float x, float y) {
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    const float k = uiScale(width_, height_);
    const float arm = std::max(5.f, 9.f * k), gap = std::max(2.f, 3.f * k), thick = std::max(1.5f, 2.f * k);
    const ImVec2 c(std::round(x), std::round(y));
    // A dark rim under light arms: seen on the white shelves and the night sky alike.
    for (int pass = 0; pass < 2; ++pass) {
        const float t = pass == 0 ? thick + 2 : thick;
        const ImU32 col = pass == 0 ? IM_COL32(0, 0, 0, 150) : IM_COL32(255, 255, 255, 235);
        // Lengthens the rim by a pixel at both ends. At scale 1 the left light arm runs from x-12
        // to x-3, 2 thick, over a rim from x-13 to x-2, 4 thick.
        const float e = pass == 0 ? 1.f : 0.f;
        dl->AddLine(ImVec2(c.x - gap - arm - e, c.y), ImVec2(c.x - gap + e, c.y), col, t);
        dl->AddLine(ImVec2(c.x + gap - e, c.y), ImVec2(c.x + gap + arm + e, c.y), col, t);
        dl->AddLine(ImVec2(c.x, c.y - gap - arm - e), ImVec2(c.x, c.y - gap + e), col, t);
        dl->AddLine(ImVec2(c.x, c.y + gap - e), ImVec2(c.x, c.y + gap + arm + e), col, t);
    }
}

// Draws the arrow as geometry in the foreground list, above the widgets, and never below ImGui's
// own size.
void HudRenderer::drawPointer(float x, float y) {
    const float k = std::max(1.f, 1.5f * uiScale(width_, height_));
    ImGui::RenderMouseCursor(ImGui::GetForegroundDrawList(), ImVec2(std::round(x), std::round(y)), k,
                             ImGuiMouseCursor_Arrow, IM_COL32_WHITE, IM_COL32_BLACK, IM_COL32(0, 0, 0, 48));
}

void HudRenderer::drawBanner(const std::string& text) {
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    const float k = uiScale(width_, height_);
    const float px = std::max(12.f, 18.f * k);
    ImFont* font = fontFor(px, true);
    const ImVec2 size = font->CalcTextSizeA(px, FLT_MAX, 0, text.c_str());
    const float pad = 6.f * k;
    // Under the serve button's row, clear of the HUD's own buttons.
    const ImVec2 at(std::round((float(width_) - size.x) / 2), std::round(float(height_) - size.y - pad));
    dl->AddRectFilled(ImVec2(at.x - 2 * pad, at.y - pad / 2), ImVec2(at.x + size.x + 2 * pad, float(height_)),
                      IM_COL32(0, 0, 0, 170), 4.f * k);
    dl->AddText(font, px, at, IM_COL32(255, 214, 64, 255), text.c_str());
}

// Lays out the labels that are near, facing the eye and on screen, remembers which vertices belong
// to each and the plane its depth lies in, and hands them to drawWorldList. The text stays upright
// and unsheared: only its place, size and depth follow the board. viewProj must be the one the
// scene was drawn with, or the depths will not match.
void HudRenderer::drawWorldTexts(eng::UISystem& ui, const eng::Camera& camera, const glm::mat4& viewProj, int w,
                                 int h) {
    worldTextsDrawn_ = 0;
    if (!worldList_) return;
    ImDrawList* dl = worldList_.get();
    dl->_ResetForNewFrame();
    dl->PushClipRect(ImVec2(0, 0), ImVec2(float(w), float(h)));
    dl->PushTextureID(ImGui::GetIO().Fonts->TexID);
    const glm::vec3 eye = camera.transform().position();
    constexpr float kMaxDistance = 7.f;  // farther tags are too small to read anyway
    // Tested a little nearer than they stand, so the board under a text never hides it.
    constexpr float kStandOff = 0.002f;
    auto project = [&](const glm::vec3& p, ImVec2& out) {
        const glm::vec4 c = viewProj * glm::vec4(p, 1);
        // A point at or behind the eye has no place on screen, and dividing by its w would mirror
        // it or blow up.
        if (c.w <= 1e-3f) return false;
        out = ImVec2((c.x / c.w * 0.5f + 0.5f) * float(w), (0.5f - c.y / c.w * 0.5f) * float(h));
        return true;
    };
    std::vector<WorldSpan> spans;
    // Finds a, b and c so that depth = a*x + b*y + c at the three corners. After the perspective
    // divide a flat board's depth is linear across the screen, so this holds for all of it.
    // Corners (0,0), (1,0) and (0,1) with depths 0.5, 0.5 and 0.7 give (0, 0.2, 0.5).
    auto planeOf = [&](const glm::vec3 (&corners)[3], glm::vec3& plane) {
        glm::vec3 ndc[3];
        for (int i = 0; i < 3; ++i) {
            // Moving a corner along its own line of sight changes its depth but not its place on
            // screen.
            const glm::vec3 p = corners[i] + glm::normalize(eye - corners[i]) * kStandOff;
            const glm::vec4 c = viewProj * glm::vec4(p, 1);
            if (c.w <= 1e-3f) return false;
            ndc[i] = glm::vec3(c) / c.w;
        }
        const glm::mat3 m(glm::vec3(ndc[0].x, ndc[1].x, ndc[2].x), glm::vec3(ndc[0].y, ndc[1].y, ndc[2].y),
                          glm::vec3(1));
        const float det = glm::determinant(m);
        // Corners in one line on screen, as on a board seen edge-on, fix no plane.
        if (std::fabs(det) < 1e-12f) return false;
        plane = glm::inverse(m) * glm::vec3(ndc[0].z, ndc[1].z, ndc[2].z);
        return true;
    };
    for (const auto& item : ui.worldItems()) {
        eng::RectTransform* rt = item.widget.get();
        if (!rt || !item.canvas) continue;
        auto* txt = rt->gameObject().GetComponent<eng::Text>();
        if (!txt || !txt->isActiveAndEnabled() || txt->text.empty()) continue;
        const eng::Rect& r = item.rect;
        const glm::vec3 tl = item.canvas->CanvasToWorld({r.x, r.y});
        const glm::vec3 tr = item.canvas->CanvasToWorld({r.xMax(), r.y});
        const glm::vec3 bl = item.canvas->CanvasToWorld({r.x, r.yMax()});
        // The midpoint of a diagonal, which is the centre of the rectangle.
        const glm::vec3 centre = (tr + bl) * 0.5f;
        if (glm::length(centre - eye) > kMaxDistance) continue;
        // Only the readable side: the board's front faces the viewer.
        const glm::vec3 normal = glm::cross(tr - tl, bl - tl);
        // With tl at the origin, tr at (1,0,0) and bl at (0,-1,0) the normal is (0,0,-1): an eye
        // at z = -3 reads the text, one at z = 3 is turned away. Edge-on gives 0 and is dropped
        // too.
        if (glm::dot(normal, eye - centre) <= 0) continue;
        ImVec2 a, b, c;
        if (!project(tl, a) || !project(tr, b) || !project(bl, c)) continue;
        const float pxW = std::hypot(b.x - a.x, b.y - a.y);
        const float pxH = std::hypot(c.x - a.x, c.y - a.y);
        // The height check also guards the division by r.height below.
        if (pxH < 4 || r.height <= 0) continue;
        const eng::Rect screen{std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), pxW, pxH};
        if (screen.xMax() < 0 || screen.yMax() < 0 || screen.x > float(w) || screen.y > float(h)) continue;
        WorldSpan span{dl->VtxBuffer.Size, 0, {}};
        if (!planeOf({tl, tr, bl}, span.plane)) continue;
        // Turns canvas units into pixels: a rectangle 50 units high that covers 100 pixels doubles
        // the text's size.
        drawText(dl, *txt, screen, item.scale.y * pxH / r.height);
        span.end = dl->VtxBuffer.Size;
        // drawText may add nothing, for instance when the text comes out under 2 pixels.
        if (span.end > span.first) spans.push_back(span);
    }
    drawWorldList(spans, w, h);
}

// Gives each vertex the depth of its label's plane and draws all labels in one call. The list's
// vertices must all lie within the spans, as both callers see to; any other would keep the zeros
// it was created with.
void HudRenderer::drawWorldList(const std::vector<WorldSpan>& spans, int w, int h) {
    if (spans.empty()) return;
    const ImDrawList* dl = worldList_.get();
    std::vector<WorldTextVertex> verts(std::size_t(dl->VtxBuffer.Size));
    for (const WorldSpan& sp : spans)
        for (int i = sp.first; i < sp.end; ++i) {
            const ImDrawVert& v = dl->VtxBuffer[i];
            // The planes are in device coordinates, so pixels are converted first: in a width of
            // 800, x 400 becomes 0. y is flipped because pixels count downwards.
            const float x = v.pos.x / float(w) * 2 - 1, y = 1 - v.pos.y / float(h) * 2;
            // Clamped so that a label crossing the near or far plane is not clipped away.
            const float z = std::clamp(sp.plane.x * x + sp.plane.y * y + sp.plane.z, -1.f, 1.f);
            verts[std::size_t(i)] = {{v.pos.x, v.pos.y, z}, {v.uv.x, v.uv.y}, v.col};
        }
    std::vector<std::uint32_t> idx;
    idx.reserve(std::size_t(dl->IdxBuffer.Size));
    for (const ImDrawCmd& cmd : dl->CmdBuffer)
        for (unsigned i = 0; i < cmd.ElemCount; ++i) idx.push_back(cmd.VtxOffset + dl->IdxBuffer[int(cmd.IdxOffset + i)]);

    // ImGui's own projection and blending, so the glyphs come out as the HUD's do.
    const float proj[16] = {2.f / float(w), 0, 0, 0, 0, -2.f / float(h), 0, 0, 0, 0, -1, 0, -1, 1, 0, 1};
    glViewport(0, 0, w, h);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Texts are tested against the scene but leave no depth, so the clear edges of a glyph hide
    // nothing drawn later.
    glDepthMask(GL_FALSE);
    worldText_.use();
    glUniformMatrix4fv(uWorldProj_, 1, GL_FALSE, proj);
    glUniform1i(uWorldTex_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, GLuint(reinterpret_cast<std::intptr_t>(ImGui::GetIO().Fonts->TexID)));
    glBindVertexArray(worldVao_);
    glBindBuffer(GL_ARRAY_BUFFER, worldVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(WorldTextVertex)), verts.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(std::uint32_t)), idx.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, GLsizei(idx.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    // Must be back on, since glClear leaves the depth buffer alone while the mask is off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    worldTextsDrawn_ = int(spans.size());
}

}  // namespace app
