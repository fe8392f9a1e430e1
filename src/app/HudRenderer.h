#pragma once
// Draws the engine's widget tree with Dear ImGui: for every shown widget of the screen canvases,
// back to front, its image (plain, sprite, filled) and its text, at the rectangle the widget
// system laid out for the engine's screen size; so what is drawn is what the hit testing taps.
// Texts of world-space canvases (price tags) are drawn over the 3D view where they project.
// ImGui works in drawable pixels here (no high-DPI scaling of its own).

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "app/ShaderProgram.h"

struct SDL_Window;
union SDL_Event;
struct ImFont;
struct ImDrawList;

namespace eng {
class UISystem;
class Image;
class Text;
class Camera;
struct Rect;
}  // namespace eng

namespace app {

class TextureCache;

class HudRenderer {
public:
    HudRenderer() = default;
    ~HudRenderer();
    HudRenderer(const HudRenderer&) = delete;
    HudRenderer& operator=(const HudRenderer&) = delete;

    /// Creates the ImGui context and backends and loads the DejaVu fonts; false with error().
    bool init(SDL_Window* window, void* glContext, GlslTarget target);
    /// Releases ImGui and its backends (safe to call twice).
    void shutdown();
    const std::string& error() const { return error_; }
    /// Set when the DejaVu fonts were missing (ImGui's own font is used instead).
    const std::string& fontNote() const { return fontNote_; }

    /// Lets ImGui see an event (the pause menu's controls).
    void processEvent(const SDL_Event& e);
    /// Whether ImGui wants the pointer (over a window of its own).
    bool wantsPointer() const;
    /// Starts an ImGui frame for a drawable of w x h pixels.
    void beginFrame(int w, int h);
    /// Queues the shown widgets of the screen canvases, back to front, but for the named widgets
    /// and their children listed in skip (controls this screen does not use).
    void drawScreenWidgets(eng::UISystem& ui, TextureCache& textures, const std::vector<std::string>& skip = {});
    /// Queues the aim cross at a screen point, over the HUD.
    void drawCrosshair(float x, float y);
    /// Queues the mouse pointer at a screen point, over everything (the pause menu too).
    void drawPointer(float x, float y);
    /// Queues the texts of world-space canvases seen by the camera, nearest last; with inSight,
    /// only those whose centre it sees (texts draw over the 3D view, so walls do not hide them).
    void drawWorldTexts(eng::UISystem& ui, const eng::Camera& camera, const glm::mat4& viewProj, int w, int h,
                        const std::function<bool(const glm::vec3&)>& inSight = {});
    /// Draws a little of every font, so their first real use costs nothing.
    void warmUp();
    /// Renders everything queued this frame.
    void endFrame();

    /// The font for a text of px pixels and the size to draw it at (the nearest loaded size).
    ImFont* fontFor(float px, bool bold) const;
    /// How much larger than on a 1280 x 720 screen the front end's own drawing is on w x h.
    static float uiScale(int w, int h) {
        return w > 0 && h > 0 ? std::min(float(w) / 1280.f, float(h) / 720.f) : 1.f;
    }

    static constexpr std::array<float, 4> kFontSizes{16, 26, 40, 64};

private:
    void drawImage(ImDrawList* dl, const eng::Image& img, const eng::Rect& rect, TextureCache& textures);
    void drawText(ImDrawList* dl, const eng::Text& text, const eng::Rect& rect, float scale);

    bool ready_ = false;
    std::array<ImFont*, kFontSizes.size()> regular_{}, bold_{};
    std::string error_, fontNote_;
    int width_ = 1, height_ = 1;
};

}  // namespace app
