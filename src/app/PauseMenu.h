#pragma once
// The desktop's pause menu (Esc): resume, settings and quit, drawn with ImGui over the game.

#include <vector>

#include "app/Settings.h"

namespace app {

class HudRenderer;

struct WindowSize {
    int w, h;
    friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

class PauseMenu {
public:
    enum class Result { None, Resume, Quit, SettingsChanged };

    bool open() const { return open_; }
    /// Opens (on its first page) or closes the menu.
    void setOpen(bool o) {
        open_ = o;
        page_ = Page::Main;
    }
    /// Opens the menu on its settings page (the start screen's settings button).
    void openSettings() {
        open_ = true;
        page_ = Page::Settings;
    }
    /// Esc while open: the settings go back to the first page, the first page resumes.
    /// Returns Resume when the menu closed.
    Result back();
    /// Draws the menu for a screen of w x h pixels; settings edits apply to s. window is the
    /// windowed size in use, display the largest window the screen holds (window coordinates).
    Result draw(const HudRenderer& hud, Settings& s, int w, int h, WindowSize window, WindowSize display);

    /// The window sizes offered: the usual ones from 800 x 600 up to what the display holds.
    static std::vector<WindowSize> sizeChoices(WindowSize display);
    /// The frame caps offered; 0 is the display's own rate.
    static const std::vector<int>& fpsChoices();

private:
    enum class Page { Main, Settings };
    Result drawSettings(Settings& s, WindowSize window, WindowSize display);

    bool open_ = false;
    Page page_ = Page::Main;
};

}  // namespace app
