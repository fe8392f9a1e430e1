#pragma once
// The desktop window and its OpenGL 3.3 core context (SDL2), with fullscreen, vsync and
// the drawable size in real pixels (high-DPI screens).

#include <string>

struct SDL_Window;

namespace app {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool hidden = false;  // benchmarks and tests still draw, nobody needs to see it
    std::string title = "Corner Store";
};

class Window {
public:
    static constexpr int kMinWidth = 800, kMinHeight = 600;

    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Opens the window and makes its context current; false (with error()) when it cannot.
    bool open(const WindowOptions& options);
    /// Destroys the context and the window.
    void close();
    bool isOpen() const { return window_ != nullptr; }
    const std::string& error() const { return error_; }

    SDL_Window* sdlWindow() const { return window_; }
    void* glContext() const { return context_; }

    /// Size of the framebuffer in pixels (larger than the window size on high-DPI screens).
    void drawableSize(int& w, int& h) const;
    /// Size of the window in screen coordinates (what mouse events use).
    void windowSize(int& w, int& h) const;
    /// Size of the window as the X server has it; SDL reports the size it asked for at once,
    /// granted or not. Elsewhere the same as windowSize.
    void systemSize(int& w, int& h) const;

    /// The bounds of the display the window is on, in screen coordinates.
    void displayBounds(int& x, int& y, int& w, int& h) const;
    /// The largest window the display holds beside its panels and docks, in screen coordinates.
    void usableSize(int& w, int& h) const;
    /// The display's refresh rate in Hz; 0 when it does not say.
    int refreshRate() const;
    /// Whether the window and its drawable cover the whole display.
    bool fillsDisplay() const;
    /// Whether a window manager runs to answer fullscreen requests (an X server without one,
    /// such as a bare Xvfb, leaves them unanswered).
    bool managed() const;

    /// Borderless fullscreen on the current display, or back to a window.
    void setFullscreen(bool on);
    /// Without a window manager to honour fullscreen, the window placed over the display by hand.
    void coverDisplay();
    bool fullscreen() const { return fullscreen_; }
    /// Turns vsync on or off; some drivers (Xvfb) refuse and keep what they had.
    void setVsync(bool on);
    bool vsync() const { return vsync_; }
    /// Resizes a windowed window (in screen coordinates), at least 800 x 600.
    void resize(int w, int h);
    /// Shows the frame drawn.
    void swap();
    /// Renderer and version strings of the context, for the log.
    std::string describe() const;

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    bool covered_ = false;  // fullscreen placed by hand
    bool vsync_ = true;
    std::string error_;
};

}  // namespace app
