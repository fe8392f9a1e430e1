#include "app/PauseMenu.h"

#include <array>
#include <string>

#include <imgui.h>

#include "app/HudRenderer.h"

namespace app {

namespace {
struct Resolution {
    int w, h;
    const char* label;
};
constexpr std::array<Resolution, 6> kResolutions{{
    {1024, 576, "1024 x 576"},
    {1280, 720, "1280 x 720"},
    {1366, 768, "1366 x 768"},
    {1600, 900, "1600 x 900"},
    {1920, 1080, "1920 x 1080"},
    {2560, 1440, "2560 x 1440"},
}};
}  // namespace

PauseMenu::Result PauseMenu::draw(const HudRenderer& hud, Settings& s, int w, int h) {
    if (!open_) return Result::None;
    const float scale = HudRenderer::uiScale(h);
    // Dim the game behind the menu.
    ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(0, 0), ImVec2(float(w), float(h)), IM_COL32(0, 0, 0, 120));
    ImGui::PushFont(hud.fontFor(22 * scale, false));
    const ImVec2 size(420 * scale, 0);  // as tall as the page needs
    ImGui::SetNextWindowPos(ImVec2(float(w) / 2, float(h) / 2), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowSize(size, ImGuiCond_Always);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(20 * scale, 18 * scale));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(10 * scale, 10 * scale));
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(10 * scale, 8 * scale));
    ImGui::Begin("##pause", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_AlwaysAutoResize);
    Result result = Result::None;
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
        result = drawSettings(s, scale);
        ImGui::Dummy(ImVec2(1, 8 * scale));
        if (ImGui::Button("Back", ImVec2(bw, bh))) page_ = Page::Main;
    }
    ImGui::End();
    ImGui::PopStyleVar(3);
    ImGui::PopFont();
    if (result == Result::Resume) open_ = false;
    return result;
}

PauseMenu::Result PauseMenu::drawSettings(Settings& s, float scale) {
    bool changed = false;
    ImGui::Separator();
    (void)scale;
    ImGui::PushItemWidth(-1);
    float volume = s.masterVolume * 100.f;
    ImGui::TextUnformatted("Master volume");
    if (ImGui::SliderFloat("##volume", &volume, 0, 100, "%.0f %%")) {
        s.masterVolume = volume / 100.f;
        changed = true;
    }
    ImGui::TextUnformatted("Look sensitivity");
    changed |= ImGui::SliderFloat("##sens", &s.lookSensitivity, Settings::kMinSensitivity, Settings::kMaxSensitivity, "%.2f");
    changed |= ImGui::Checkbox("Invert look", &s.invertLook);
    ImGui::TextUnformatted("Window size");
    std::string current = std::to_string(s.width) + " x " + std::to_string(s.height);
    if (ImGui::BeginCombo("##res", current.c_str())) {
        for (const auto& r : kResolutions) {
            const bool sel = r.w == s.width && r.h == s.height;
            if (ImGui::Selectable(r.label, sel)) {
                s.width = r.w;
                s.height = r.h;
                changed = true;
            }
        }
        ImGui::EndCombo();
    }
    changed |= ImGui::Checkbox("Fullscreen (F11)", &s.fullscreen);
    changed |= ImGui::Checkbox("Vertical sync", &s.vsync);
    ImGui::PopItemWidth();
    return changed ? Result::SettingsChanged : Result::None;
}

}  // namespace app
