#pragma once
// The desktop's pause menu (Esc): resume, settings and quit, drawn with ImGui over the game.

#include "app/Settings.h"

namespace app {

class HudRenderer;

class PauseMenu {
public:
    enum class Result { None, Resume, Quit, SettingsChanged };

    bool open() const { return open_; }
    /// Opens (on its first page) or closes the menu.
    void setOpen(bool o) {
        open_ = o;
        page_ = Page::Main;
    }
    /// Draws the menu for a screen of w x h pixels; settings edits apply to s.
    Result draw(const HudRenderer& hud, Settings& s, int w, int h);

private:
    enum class Page { Main, Settings };
    Result drawSettings(Settings& s, float scale);

    bool open_ = false;
    Page page_ = Page::Main;
};

}  // namespace app
