/*
 * Owns an SDL window with its GL context and answers questions about its size and display. open()
 * sets the GL attributes, creates the window, then the context, and only then applies vsync and
 * fullscreen; close() undoes it in reverse. Fullscreen has two forms: setFullscreen() asks SDL for
 * it, and coverDisplay() lays a borderless window over the display while fullscreen_ stays true.
 * managed() and fillsDisplay() tell whether a request can be, or has been, honoured.
 */
#include "app/Window.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include "app/Gl.h"

namespace app {

Window::~Window() { close(); }

bool Window::open(const WindowOptions& options) {
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // the highlight outline masks with it

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width, options.height, flags);
    if (!window_) {
        error_ = std::string("cannot create the window: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error_ = std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError();
        // A window without a context is of no use; dropping it keeps isOpen() false after a failed
        // open. The error text is taken first, before another SDL call can replace it.
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    SDL_SetWindowMinimumSize(window_, kMinWidth, kMinHeight);  // the HUD is laid out for no less
    // The swap interval belongs to the current context, so this has to follow SDL_GL_MakeCurrent.
    setVsync(options.vsync);
    if (options.fullscreen) setFullscreen(true);
    return true;
}

void Window::close() {
    // The context goes before its window. Both pointers are cleared below, so the destructor does
    // nothing more after an explicit close().
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
}

void Window::drawableSize(int& w, int& h) const {
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // At least 1 x 1, so a caller can divide by the size.
    if (w < 1) w = 1;
    if (h < 1) h = 1;
}

void Window::windowSize(int& w, int& h) const {
    SDL_GetWindowSize(window_, &w, &h);
    if (w < 1) w = 1;
    if (h < 1) h = 1;
}

void Window::displayBounds(int& x, int& y, int& w, int& h) const {
    SDL_Rect r{0, 0, 1280, 720};
    const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    // SDL gives a negative index when it cannot tell the display; the first one is used then. If
    // the bounds fail too, 1280 x 720 at the origin stands in.
    if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &r) != 0) r = SDL_Rect{0, 0, 1280, 720};
    x = r.x;
    y = r.y;
    w = r.w;
    h = r.h;
}

void Window::usableSize(int& w, int& h) const {
    int x = 0, y = 0;
    // The full bounds are the answer unless SDL reports a usable area that is not empty.
    displayBounds(x, y, w, h);
    SDL_Rect r{};
    const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &r) == 0 && r.w > 0 && r.h > 0) {
        w = r.w;
        h = r.h;
    }
}

int Window::refreshRate() const {
    SDL_DisplayMode mode{};
    const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

void Window::systemSize(int& w, int& h) const {
    windowSize(w, h);
    SDL_SysWMinfo info;
    // SDL checks this version before it fills the structure, so it must be set before
    // SDL_GetWindowWMInfo.
    SDL_VERSION(&info.version);
    if (!window_ || !SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11) return;
    ::Window root = 0;
    int x = 0, y = 0;
    unsigned gw = 0, gh = 0, border = 0, depth = 0;
    // Asks the X server itself; if that fails, the size from windowSize() stays.
    if (XGetGeometry(info.info.x11.display, info.info.x11.window, &root, &x, &y, &gw, &gh, &border, &depth)) {
        w = int(gw);
        h = int(gh);
    }
}

bool Window::managed() const {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // The question only makes sense on X11; everywhere else the answer is yes.
    if (!window_ || !SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    // A running window manager announces itself on the root window.
    Display* d = info.info.x11.display;
    // True means the atom is looked up but not created. If it does not exist, no client has ever
    // named it, so no window manager has announced itself.
    const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == 0) return false;
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    // One item is enough, as only the property's presence counts, not its value.
    const bool found = XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, AnyPropertyType, &type, &format,
                                          &items, &after, &data) == Success &&
                       items > 0;
    // Xlib allocates the data and the caller frees it.
    if (data) XFree(data);
    return found;
}

// All three sizes are needed because SDL may report a size that was not granted. On a 1920 x 1080
// display where the server kept 1280 x 720, windowSize() can match while systemSize() fails the
// test.
bool Window::fillsDisplay() const {
    int x = 0, y = 0, w = 0, h = 0, ww = 0, wh = 0, sw = 0, sh = 0, dw = 0, dh = 0;
    displayBounds(x, y, w, h);
    windowSize(ww, wh);
    systemSize(sw, sh);
    drawableSize(dw, dh);
    // The drawable may hold more pixels than the window's points (high DPI), never fewer.
    return ww == w && wh == h && sw >= w && sh >= h && dw >= w && dh >= h;
}

void Window::setFullscreen(bool on) {
    if (!window_) return;
    // The flag follows only a request SDL accepted, so a refused one leaves the old state.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
    // Takes back what coverDisplay() did, which SDL's own fullscreen switch knows nothing about.
    if (!on && covered_) {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        covered_ = false;
    }
}

void Window::coverDisplay() {
    // Works only after setFullscreen(true) has succeeded. Later calls just place the window again,
    // for instance after the display's bounds change.
    if (!window_ || !fullscreen_) return;
    int x = 0, y = 0, w = 0, h = 0;
    displayBounds(x, y, w, h);
    if (!covered_) {
        // SDL takes its request as done and would ignore a size for a fullscreen window.
        SDL_SetWindowFullscreen(window_, 0);
        covered_ = true;
    }
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, x, y);
    SDL_SetWindowSize(window_, w, h);
}

void Window::setVsync(bool on) {
    // Adaptive vsync first (it tears instead of stalling on a late frame), then plain.
    if (on) {
        // The plain interval is tried only when the adaptive one is refused; if both are, vsync()
        // reports false.
        vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    } else {
        SDL_GL_SetSwapInterval(0);
        vsync_ = false;
    }
}

void Window::resize(int w, int h) {
    // Each side is raised on its own: 1000 x 500 becomes 1000 x 600. Nothing happens while
    // fullscreen.
    if (window_ && !fullscreen_) SDL_SetWindowSize(window_, std::max(w, kMinWidth), std::max(h, kMinHeight));
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

std::string Window::describe() const {
    auto str = [](GLenum e) {
        // glGetString gives null when it fails, and a std::string must not be built from that.
        const GLubyte* s = glGetString(e);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return str(GL_RENDERER) + ", OpenGL " + str(GL_VERSION);
}

}  // namespace app
