#include "app/StandInAdScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <imgui.h>

#include "app/HudRenderer.h"
#include "platform/ads/AdStandIns.h"
#include "platform/ads/FirstNetwork.h"

namespace app {

namespace {

constexpr ImU32 kBackdrop = IM_COL32(18, 23, 33, 255);
constexpr ImU32 kGold = IM_COL32(255, 209, 64, 255);
constexpr ImU32 kGrey = IM_COL32(180, 186, 196, 255);

// y is the top of the text, while cx is its middle. The huge width limit and zero wrap width keep
// it on one line, and rounding to whole pixels keeps the glyphs sharp.
void centred(ImDrawList* dl, ImFont* font, float size, float cx, float y, ImU32 col, const char* text) {
    const ImVec2 ext = font->CalcTextSizeA(size, 1e9f, 0, text);
    dl->AddText(font, size, ImVec2(std::round(cx - ext.x / 2), std::round(y)), col, text);
}

void drawBanners(const HudRenderer& hud, eng::AdStandIns& ads, int w, float k) {
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    const float bw = 320 * k, bh = 50 * k;
    for (const auto& b : ads.first().banners()) {
        if (!b->visible()) continue;
        // Centred unless the position names a corner: with w 1280 and k 1, x is 480 in the middle,
        // 4 at the left and 956 at the right.
        float x = (float(w) - bw) / 2;
        if (b->position() == eng::BannerView::Position::TopLeft) x = 4 * k;
        if (b->position() == eng::BannerView::Position::TopRight) x = float(w) - bw - 4 * k;
        const ImVec2 a(x, 4 * k), z(x + bw, 4 * k + bh);
        dl->AddRectFilled(a, z, IM_COL32(245, 245, 240, 255), 3 * k);
        dl->AddRect(a, z, kGold, 3 * k, 0, 2 * k);
        ImFont* font = hud.fontFor(18 * k, true);
        centred(dl, font, 18 * k, x + bw / 2, a.y + 6 * k, IM_COL32(30, 30, 30, 255), "CORNER STORE");
        ImFont* small = hud.fontFor(12 * k, false);
        centred(dl, small, 12 * k, x + bw / 2, a.y + 29 * k, IM_COL32(70, 70, 70, 255), "Your own shop, one day at a time");
        dl->AddText(small, 10 * k, ImVec2(z.x - 22 * k, a.y + 2 * k), IM_COL32(120, 120, 120, 255), "Ad");
    }
}

}  // namespace

double StandInAdScreen::countdown(eng::AdKind kind) { return eng::IsRewardedKind(kind) ? 15.0 : 5.0; }

StandInAdScreen::Result StandInAdScreen::draw(const HudRenderer& hud, eng::AdStandIns& ads, int w, int h, double now) {
    const float k = HudRenderer::uiScale(w, h);
    // Banners come before the early return because they show without a full-screen ad too. They go
    // to the background list, so the ad window's opaque fill covers them.
    drawBanners(hud, ads, w, k);
    const bool up = ads.opened();
    // The clock starts on the first draw that finds an ad open after one that found none; later
    // frames leave upSince_ alone, or the countdown would never run down.
    if (up && !wasUp_) upSince_ = now;
    wasUp_ = up;
    if (!up) return Result::None;

    const eng::AdStandIns::FullScreen& ad = *ads.shown();
    Result result = Result::None;
    ImGui::SetNextWindowPos(ImVec2(0, 0), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(float(w), float(h)), ImGuiCond_Always);
    ImGui::SetNextWindowFocus();
    ImGui::PushStyleColor(ImGuiCol_WindowBg, kBackdrop);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::Begin("##advertisement", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoBringToFrontOnFocus);
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const float cx = float(w) / 2;

    // The top bar: what this is, and how long until it may go.
    dl->AddRectFilled(ImVec2(0, 0), ImVec2(float(w), 56 * k), IM_COL32(8, 10, 15, 255));
    dl->AddText(hud.fontFor(22 * k, true), 22 * k, ImVec2(20 * k, 15 * k), kGrey, "Advertisement");
    // now must come from the same clock on each call, in seconds. A rewarded ad opened at 100 has
    // 15 - 3.2 = 11.8 left at 103.2.
    const double left = countdown(ad.kind) - (now - upSince_);
    if (left > 0) {
        // Rounded up, so 11.8 reads as 12 and the last second as 1; 0 is never shown, since the
        // button takes over then.
        const std::string wait = "Close in " + std::to_string(int(std::ceil(left)));
        ImFont* f = hud.fontFor(22 * k, false);
        const ImVec2 ext = f->CalcTextSizeA(22 * k, 1e9f, 0, wait.c_str());
        dl->AddText(f, 22 * k, ImVec2(float(w) - ext.x - 20 * k, 15 * k), kGrey, wait.c_str());
    } else {
        // The button is 134 wide and starts 150 from the right, leaving a margin of 16; at 8 down
        // and 40 high it sits centred in the 56 bar, all times k.
        ImGui::SetCursorPos(ImVec2(float(w) - 150 * k, 8 * k));
        ImGui::PushFont(hud.fontFor(22 * k, true));
        if (ImGui::Button("CLOSE  X", ImVec2(134 * k, 40 * k))) result = Result::Closed;
        ImGui::PopFont();
    }

    // The store's own advertisement; tapping it counts as a click on the ad.
    const float top = float(h) * 0.22f;
    centred(dl, hud.fontFor(64 * k, true), 64 * k, cx, top, kGold, "CORNER STORE");
    centred(dl, hud.fontFor(28 * k, false), 28 * k, cx, top + 92 * k, IM_COL32(235, 235, 235, 255),
            "Run your own supermarket, one day at a time.");
    centred(dl, hud.fontFor(22 * k, false), 22 * k, cx, top + 140 * k, kGrey,
            "Stock the shelves, serve at the desk, unlock new racks.");
    const ImVec2 size(360 * k, 76 * k);
    ImGui::SetCursorPos(ImVec2(cx - size.x / 2, top + 210 * k));
    ImGui::PushStyleColor(ImGuiCol_Button, IM_COL32(26, 153, 64, 255));
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, IM_COL32(36, 176, 80, 255));
    ImGui::PushFont(hud.fontFor(30 * k, true));
    // Works during the countdown as well, unlike the close button.
    if (ImGui::Button("PLAY FREE", size)) result = Result::Clicked;
    ImGui::PopFont();
    ImGui::PopStyleColor(2);
    // Only the wording changes when the time is up; the reward is not granted here.
    if (eng::IsRewardedKind(ad.kind))
        centred(dl, hud.fontFor(22 * k, false), 22 * k, cx, top + 310 * k, kGold,
                left > 0 ? "Watch to the end for your reward" : "Reward earned!");

    ImGui::End();
    // The pops must match the pushes made before Begin, or the backdrop colour and zero padding
    // would leak into windows drawn later.
    ImGui::PopStyleVar();
    ImGui::PopStyleColor();
    return result;
}

}  // namespace app
