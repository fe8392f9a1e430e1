/*
 * Draws the menu as one centred ImGui window and turns its clicks into a single Result per frame.
 * page_ picks what is drawn; a click that switches pages shows on the next draw, because the
 * choice was made before the button was read. Edits go straight into the caller's Settings and are
 * reported as SettingsChanged, with nothing here touching the real window. Resuming, by button or
 * through back(), also closes the menu, while Quit leaves open_ as it was.
 */
#include "app/PauseMenu.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include <imgui.h>

#include "app/HudRenderer.h"

namespace app {

namespace {
// sizeChoices() falls back on the first entry, so the smallest size has to stay in front.
constexpr std::array<WindowSize, 10> kSizes{{
    {800, 600}, {1024, 768}, {1280, 720}, {1280, 800}, {1366, 768},
    {1600, 900}, {1920, 1080}, {2560, 1440}, {3200, 1800}, {3840, 2160},
}};

std::string sizeLabel(int w, int h) { return std::to_string(w) + " x " + std::to_string(h); }
std::string fpsLabel(int fps) { return fps == 0 ? std::string("Display rate") : std::to_string(fps) + " fps"; }

/// A slider with its value written beside it, where the handle never covers it.
bool labelledSlider(const char* id, float& v, float lo, float hi, const char* valueText) {
    // Room for a three-digit percentage is set aside at the current font, so the slider keeps its
    // length while the value changes from 5 to 100.
    const float valueW = ImGui::CalcTextSize("000 %").x + ImGui::GetStyle().ItemSpacing.x;
    ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x - valueW);
    // The empty format keeps ImGui from writing the number over the bar, and AlwaysClamp holds
    // typed input to lo..hi as well.
    const bool changed = ImGui::SliderFloat(id, &v, lo, hi, "", ImGuiSliderFlags_AlwaysClamp);
    ImGui::SameLine();
    ImGui::TextUnformatted(valueText);
    return changed;
}
}  // namespace

std::vector<WindowSize> PauseMenu::sizeChoices(WindowSize display) {
    std::vector<WindowSize> out;
    // Both sides must fit: a 1366 x 768 display gets 1366 x 768 but not 1280 x 800, which is 32
    // lines too high.
    for (const WindowSize& s : kSizes)
        if (s.w <= display.w && s.h <= display.h) out.push_back(s);
    if (out.empty()) out.push_back(kSizes.front());  // the smallest the game is laid out for
    return out;
}

const std::vector<int>& PauseMenu::fpsChoices() {
    static const std::vector<int> choices{0, 30, 60, 90, 120, 144, 240};
    return choices;
}

PauseMenu::Result PauseMenu::back() {
    if (!open_) return Result::None;
    // The menu is still open after this step, so the caller is not told to resume yet.
    if (page_ == Page::Settings) {
        page_ = Page::Main;
        return Result::None;
    }
    open_ = false;
    return Result::Resume;
}

PauseMenu::Result PauseMenu::draw(const HudRenderer& hud, Settings& s, int w, int h, WindowSize window,
                                  WindowSize display) {
    if (!open_) return Result::None;
    // As tall as on a 720-line screen, narrowed only where the width runs out: the settings
    // page is most of 720 lines high and 420 points wide.
    const float scale = std::min(float(h) / 720.f, float(w) / 480.f);
    // Dim the game behind the menu: everything the HUD drew is under it.
    ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(0, 0), ImVec2(float(w), float(h)), IM_COL32(0, 0, 0, 120));
    ImGui::PushFont(hud.fontFor(22 * scale, false));
    // At 1920 x 1080 the scale is min(1.5, 4) = 1.5, which makes the window 630 pixels wide.
    const ImVec2 size(420 * scale, 0);  // as tall as the page needs
    ImGui::SetNextWindowPos(ImVec2(float(w) / 2, float(h) / 2), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowSize(size, ImGuiCond_Always);
    ImGui::SetNextWindowFocus();
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(20 * scale, 18 * scale));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(10 * scale, 10 * scale));
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(10 * scale, 8 * scale));
    ImGui::PushStyleVar(ImGuiStyleVar_GrabMinSize, 14 * scale);
    ImGui::Begin("##pause", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_AlwaysAutoResize);
    Result result = Result::None;
    // The width inside the padding pushed above: 420 - 40 = 380 at scale 1.
    const float bw = size.x - 2 * 20 * scale;
    const float bh = 52 * scale;
    if (page_ == Page::Main) {
        ImGui::PushFont(hud.fontFor(34 * scale, true));
        const char* title = "Paused";
        ImGui::SetCursorPosX((size.x - ImGui::CalcTextSize(title).x) / 2);
        ImGui::TextUnformatted(title);
        ImGui::PopFont();
        ImGui::Dummy(ImVec2(1, 12 * scale));
        if (ImGui::Button("Resume", ImVec2(bw, bh))) result = Result::Resume;
        if (ImGui::Button("Settings", ImVec2(bw, bh))) page_ = Page::Settings;
        if (ImGui::Button("Quit", ImVec2(bw, bh))) result = Result::Quit;
    } else {
        ImGui::PushFont(hud.fontFor(30 * scale, true));
        const char* title = "Settings";
        ImGui::SetCursorPosX((size.x - ImGui::CalcTextSize(title).x) / 2);
        ImGui::TextUnformatted(title);
        ImGui::PopFont();
        result = drawSettings(s, window, display);
        ImGui::Dummy(ImVec2(1, 8 * scale));
        if (ImGui::Button("Back", ImVec2(bw, bh))) page_ = Page::Main;
    }
    ImGui::End();
    // Must match the number of style pushes above, or the changes leak into other windows.
    ImGui::PopStyleVar(4);
    ImGui::PopFont();
    if (result == Result::Resume) open_ = false;
    return result;
}

PauseMenu::Result PauseMenu::drawSettings(Settings& s, WindowSize window, WindowSize display) {
    bool changed = false;
    ImGui::Separator();
    char value[32];
    // Stored as 0 to 1 and shown as percent; it is written back only when the slider moves, so
    // drawing alone never alters the setting.
    float volume = s.masterVolume * 100.f;
    ImGui::TextUnformatted("Master volume");
    std::snprintf(value, sizeof value, "%.0f %%", double(volume));
    if (labelledSlider("##volume", volume, 0, 100, value)) {
        s.masterVolume = volume / 100.f;
        changed = true;
    }
    ImGui::TextUnformatted("Look sensitivity");
    std::snprintf(value, sizeof value, "%.2f", double(s.lookSensitivity));
    // |= evaluates its right side even when changed is already true; a short-circuiting || would
    // leave the control undrawn for that frame.
    changed |= labelledSlider("##sens", s.lookSensitivity, Settings::kMinSensitivity, Settings::kMaxSensitivity, value);
    changed |= ImGui::Checkbox("Invert look", &s.invertLook);

    ImGui::PushItemWidth(-1);
    ImGui::TextUnformatted("Window size");
    // The preview is the size in use, so a size outside the list still shows, with no row marked.
    if (ImGui::BeginCombo("##res", sizeLabel(window.w, window.h).c_str())) {
        for (const WindowSize& r : sizeChoices(display)) {
            const bool sel = r == window;
            if (ImGui::Selectable(sizeLabel(r.w, r.h).c_str(), sel)) {
                s.width = r.w;
                s.height = r.h;
                changed = true;
            }
        }
        ImGui::EndCombo();
    }
    changed |= ImGui::Checkbox("Fullscreen (F11)", &s.fullscreen);
    changed |= ImGui::Checkbox("Vertical sync", &s.vsync);
    ImGui::TextUnformatted("Frame cap");
    if (ImGui::BeginCombo("##fps", fpsLabel(s.maxFps).c_str())) {
        for (int fps : fpsChoices()) {
            if (ImGui::Selectable(fpsLabel(fps).c_str(), fps == s.maxFps)) {
                s.maxFps = fps;
                changed = true;
            }
        }
        ImGui::EndCombo();
    }
    ImGui::PopItemWidth();
    return changed ? Result::SettingsChanged : Result::None;
}

}  // namespace app
