#pragma once
// Draws the engine's widget tree with Dear ImGui: for every shown widget of the screen canvases,
// back to front, its image (plain, sprite, filled; faded for a button that cannot be pressed)
// and its text, clipped to the scroll view it lies in, at the rectangle the widget
// system laid out for the engine's screen size; so what is drawn is what the hit testing taps.
// Texts of world-space canvases (price tags) are drawn upright where they project, each pixel
// depth-tested against the 3D view, so what stands in front of a tag hides it.
// ImGui works in drawable pixels here (no high-DPI scaling of its own).

#include <algorithm>
#include <array>
#include <memory>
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
    HudRenderer();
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
    /// A line of text on a dark band along the bottom edge, over everything (the autopilot's note).
    void drawBanner(const std::string& text);
    /// Draws now, into the current framebuffer and tested against its depth (the 3D view just
    /// drawn with viewProj), the texts of world-space canvases facing the camera near enough to read.
    void drawWorldTexts(eng::UISystem& ui, const eng::Camera& camera, const glm::mat4& viewProj, int w, int h);
    /// How many texts the last drawWorldTexts drew (in one draw call, or none).
    int worldTextsDrawn() const { return worldTextsDrawn_; }
    /// Draws a little of every font, so their first real use costs nothing.
    void warmUp();
    /// Draws a world text once, for the same reason (straight away, into the current framebuffer).
    void warmUpWorldTexts(int w, int h);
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
    void drawImage(ImDrawList* dl, const eng::Image& img, const eng::Rect& rect, TextureCache& textures,
                   bool faded = false);
    void drawText(ImDrawList* dl, const eng::Text& text, const eng::Rect& rect, float scale);

    /// The vertices of one text in worldList_ and the depth of its plane on screen, linear
    /// there: z = a x + b y + c in normalized device coordinates.
    struct WorldSpan {
        int first, end;
        glm::vec3 plane;
    };
    bool buildWorldTextPass(GlslTarget target);
    void drawWorldList(const std::vector<WorldSpan>& spans, int w, int h);

    bool ready_ = false;
    // The world texts: laid out by ImGui into a list of their own, drawn with their depth.
    std::unique_ptr<ImDrawList> worldList_;
    ShaderProgram worldText_;
    GLint uWorldProj_ = -1, uWorldTex_ = -1;
    GLuint worldVao_ = 0, worldVbo_ = 0, worldIbo_ = 0;
    int worldTextsDrawn_ = 0;
    std::array<ImFont*, kFontSizes.size()> regular_{}, bold_{};
    std::string error_, fontNote_;
    int width_ = 1, height_ = 1;
};

}  // namespace app
