// The desktop game's frame loop.
//
// Sections: start-up (data folder, settings, content made alongside the window, shader warm-up);
// settings, screen size and cursor; window and front-end events; one frame (input, step, draw,
// screenshot, swap); the run loop; the benchmark.

#include "app/DesktopApp.h"

#include "sim/ScriptLexer.h"
#include "sim/Simulator.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <thread>

#include <glm/gtc/matrix_transform.hpp>

#include <SDL.h>
#include <imgui.h>

#include "platform/audio/AudioSystem.h"
#include "platform/render/Camera.h"
#include "platform/core/Engine.h"
#include "app/Gl.h"
#include "platform/render/Mesh.h"
#include "app/SceneGather.h"
#include "app/Screenshot.h"
#include "platform/ui/UISystem.h"
#include "content/Game.h"

namespace app {

namespace {

void setHints() {
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // a mouse is a mouse, fingers are fingers
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
}

double seconds(DesktopApp::Clock::duration d) { return std::chrono::duration<double>(d).count(); }

/// Resident memory of this process in megabytes (0 when unknown).
double residentMegabytes() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return 0;
}

}  // namespace

DesktopApp::DesktopApp(CommandLine options, Clock::time_point processStart)
    : options_(std::move(options)), processStart_(processStart) {}

DesktopApp::~DesktopApp() {
    audio_.close();  // the device's thread reads the engine's mixer
    hud_.shutdown();
    engine_.reset();
    window_.close();
    if (sdlStarted_) SDL_Quit();
}

bool DesktopApp::displayNamed() {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wl && *wl);
}

std::string DesktopApp::defaultDataDir() {
    namespace fs = std::filesystem;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return (fs::path(x) / "corner-store").string();
    if (const char* h = std::getenv("HOME"); h && *h) return (fs::path(h) / ".local/share/corner-store").string();
    return "corner-store-data";
}

DesktopApp::Start DesktopApp::start(std::string& error) {
    namespace fs = std::filesystem;
    dataDir_ = options_.dataDir.empty() ? defaultDataDir() : options_.dataDir;
    std::error_code ec;
    fs::create_directories(dataDir_, ec);
    if (ec) {
        error = "cannot create the data folder " + dataDir_ + ": " + ec.message();
        return Start::Failed;
    }
    settings_ = Settings::load((fs::path(dataDir_) / "settings.json").string(), &settingsProblems_);
    if (options_.width > 0) {
        settings_.width = options_.width;
        settings_.height = options_.height;
    }

    eng::EngineConfig cfg;
    cfg.seed = options_.seedGiven ? options_.seed : std::uint64_t(std::random_device{}()) | 1u;
    cfg.screenWidth = settings_.width;
    cfg.screenHeight = settings_.height;
    cfg.dataDir = dataDir_;
    cfg.recordOpens = false;
    cfg.forceOffline = false;
    cfg.echoLog = true;
    engine_ = std::make_unique<eng::Engine>(cfg);

    // The game's content (catalogue, pictures, sounds) and its first scene are made while the
    // window and the renderer start: neither side touches the other's until the two meet below.
    std::exception_ptr setupFailed;
    std::thread setup([this, &setupFailed] {
        try {
            eng::Engine& e = *engine_;  // already the current engine
            content::Game::start(e);
            startup_.registered = Clock::now();
            if (e.sceneCount() > 0) e.LoadScene(0);
        } catch (...) {
            setupFailed = std::current_exception();
        }
    });
    struct Join {
        std::thread& t;
        ~Join() {
            if (t.joinable()) t.join();
        }
    } join{setup};

    if (const Start opened = openWindow(error); opened != Start::Ok) return opened;
    startup_.window = Clock::now();
    warmUp();
    startup_.warm = Clock::now();
    setup.join();
    startup_.content = Clock::now();
    if (setupFailed) {
        try {
            std::rethrow_exception(setupFailed);
        } catch (const std::exception& ex) {
            error = std::string("the game's content failed to build: ") + ex.what();
        } catch (...) {
            error = "the game's content failed to build";
        }
        return Start::Failed;
    }

    eng::Engine& e = *engine_;
    e.makeCurrent();
    e.log().write(eng::LogLevel::Info, "Display: " + window_.describe());
    if (!hud_.fontNote().empty()) e.log().write(eng::LogLevel::Error, hud_.fontNote());
    if (!settingsProblems_.empty()) e.log().write(eng::LogLevel::Error, settingsProblems_);
    if (!audio_.open(e.system<eng::AudioSystem>())) e.log().write(eng::LogLevel::Info, audio_.note());
    applySettings(false);
    updateScreenSize();
    startup_.scene = Clock::now();
    last_ = Clock::now();
    return Start::Ok;
}

DesktopApp::Start DesktopApp::openWindow(std::string& error) {
    setHints();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return Start::NoDisplay;
    }
    sdlStarted_ = true;
    if (SDL_GetNumVideoDisplays() < 1) {
        error = "no video display";
        return Start::NoDisplay;
    }
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);  // no gamepad support is no reason to stop

    WindowOptions wo;
    wo.width = settings_.width;
    wo.height = settings_.height;
    wo.fullscreen = settings_.fullscreen && !options_.benchmark && options_.frames == 0;
    wo.vsync = settings_.vsync && !options_.benchmark;
    if (!window_.open(wo)) {
        error = window_.error();
        return Start::Failed;
    }
    window_.drawableSize(drawW_, drawH_);
    if (!renderer_.init()) {
        error = renderer_.error();
        return Start::Failed;
    }
    if (!hud_.init(window_.sdlWindow(), window_.glContext(), GlslTarget::Desktop330)) {
        error = hud_.error();
        return Start::Failed;
    }
    return Start::Ok;
}

void DesktopApp::warmUp() {
    // Software GL builds each shader for real at its first draw: draw every kind once now,
    // while the content is still being made, and throw the picture away.
    DrawList list;
    list.projection = glm::perspective(1.f, float(drawW_) / float(drawH_), 0.1f, 50.f);
    list.view = glm::translate(glm::mat4(1), glm::vec3(0, 0, -3));
    list.sky = renderer_.whiteTexture();
    const eng::Mesh& box = eng::Mesh::Primitive(eng::PrimitiveType::Box);
    DrawItem solid;
    solid.mesh = &box;
    DrawItem clear = solid;
    clear.color.a = 0.5f;
    clear.mask = MaskMode::Inside;
    list.items = {solid, clear};
    list.masks.push_back({glm::mat4(1), renderer_.whiteTexture(), glm::vec4(0, 0, 1, 1), 0.2f});
    list.outlines.push_back({&box, glm::mat4(1), glm::vec4(1), 2});
    renderer_.render(list, drawW_, drawH_);
    hud_.beginFrame(drawW_, drawH_);
    hud_.warmUp();
    hud_.endFrame();
    glFinish();
}

void DesktopApp::applySettings(bool window) {
    audio_.setVolume(settings_.masterVolume);
    LookConfig look = input_.look();
    look.sensitivity = settings_.lookSensitivity;
    look.invert = settings_.invertLook;
    input_.setLook(look);
    touch_.sensitivity = settings_.lookSensitivity;
    touch_.invert = settings_.invertLook;
    if (!window) return;
    if (settings_.vsync != window_.vsync()) window_.setVsync(settings_.vsync);
    if (settings_.fullscreen != window_.fullscreen()) window_.setFullscreen(settings_.fullscreen);
    if (!window_.fullscreen()) {
        int w = 0, h = 0;
        window_.windowSize(w, h);
        if (w != settings_.width || h != settings_.height) window_.resize(settings_.width, settings_.height);
    }
}

void DesktopApp::saveSettings() {
    const auto path = (std::filesystem::path(dataDir_) / "settings.json").string();
    if (!settings_.save(path)) engine_->log().write(eng::LogLevel::Error, "Cannot write " + path);
}

void DesktopApp::updateScreenSize() {
    int w = 0, h = 0, ww = 0, wh = 0;
    window_.drawableSize(w, h);
    window_.windowSize(ww, wh);
    input_.setScreen(ww, wh, w, h);
    if (w == drawW_ && h == drawH_ && engine_->screenWidth() == w && engine_->screenHeight() == h) return;
    drawW_ = w;
    drawH_ = h;
    engine_->setScreenSize(w, h);
    // Lay the widgets out for the new size now, so this frame's taps hit what is drawn.
    if (auto* ui = engine_->findSystem<eng::UISystem>()) {
        engine_->makeCurrent();
        ui->Layout();
    }
}

bool DesktopApp::walking() const {
    // The player walks while the look control is on; panels and the desk turn it off.
    return content::Game::lookActive(*engine_);
}

void DesktopApp::updateCursor() {
    const bool walk = walking();
    if (!walk) cursorFreed_ = false;  // a panel or the desk ends it: walking again, the mouse looks
    const bool capture = !menu_.open() && !minimized_ && !input_.touchActive() && walk && !cursorFreed_ &&
                         (SDL_GetWindowFlags(window_.sdlWindow()) & SDL_WINDOW_INPUT_FOCUS);
    if (capture == input_.captured()) return;
    input_.setCaptured(capture);
    SDL_SetRelativeMouseMode(capture ? SDL_TRUE : SDL_FALSE);
}

void DesktopApp::handleWindowEvent(const SDL_WindowEvent& w) {
    switch (w.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            engine_->SendFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            input_.releaseAll();
            touch_.reset(engine_->findSystem<eng::UISystem>());
            engine_->SendFocus(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            if (!minimized_) {
                minimized_ = true;
                audio_.setPaused(true);
                engine_->SendPause(true);
            }
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            if (minimized_) {
                minimized_ = false;
                audio_.setPaused(menu_.open());
                engine_->SendPause(false);
                last_ = Clock::now();  // the time away is not game time
            }
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            updateScreenSize();
            if (!window_.fullscreen()) {
                settings_.width = w.data1;
                settings_.height = w.data2;
            }
            break;
        case SDL_WINDOWEVENT_CLOSE:
            quitting_ = true;
            break;
        default:
            break;
    }
}

void DesktopApp::applyAction(AppAction a) {
    switch (a) {
        case AppAction::ToggleFullscreen:
            window_.toggleFullscreen();
            settings_.fullscreen = window_.fullscreen();
            saveSettings();
            break;
        case AppAction::Pause:
            menu_.setOpen(!menu_.open());
            audio_.setPaused(menu_.open());
            if (menu_.open()) input_.releaseAll();
            last_ = Clock::now();
            break;
        case AppAction::ToggleCursor:
            // While walking, a free cursor reaches the HUD's buttons as a finger would.
            cursorFreed_ = !cursorFreed_;
            break;
        case AppAction::Quit:
            quitting_ = true;
            break;
        case AppAction::None:
            break;
    }
}

bool DesktopApp::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        hud_.processEvent(e);
        if (e.type == SDL_QUIT) {
            quitting_ = true;
        } else if (e.type == SDL_WINDOWEVENT) {
            handleWindowEvent(e.window);
        } else if (menu_.open()) {
            // The menu has the keyboard and mouse; only its own key reaches us.
            if (e.type == SDL_KEYDOWN && !e.key.repeat &&
                (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_F11))
                input_.handle(e);
            if (e.type == SDL_CONTROLLERBUTTONDOWN && e.cbutton.button == SDL_CONTROLLER_BUTTON_START)
                input_.handle(e);
        } else {
            input_.handle(e);
        }
    }
    for (AppAction a : input_.takeActions()) applyAction(a);
    return !quitting_;
}

void DesktopApp::pressButtonKeys(eng::FrameInput& in) {
    auto keys = input_.takeButtonKeys();
    if (keys.empty() || menu_.open()) return;
    auto* ui = engine_->findSystem<eng::UISystem>();
    if (!ui) return;
    engine_->makeCurrent();
    // A key presses its HUD button through the same hit testing as a tap, so a covered or
    // hidden button is not pressed by its key either.
    for (const std::string& key : keys) {
        for (const content::KeyBinding& b : content::Game::keyBindings()) {
            if (b.key != key) continue;
            eng::GameObject* go = ui->Find(b.button);
            if (go && ui->IsShown(*go)) {
                ui->TapWidget(b.button, &in);
                break;
            }
        }
    }
}

void DesktopApp::runStartupCalls() {
    // Calls by name after the first frame, as the simulator's `call` makes them (screenshots of
    // a given hour or panel, quick checks); a bad one is a log line and the game goes on.
    engine_->makeCurrent();
    for (const std::string& line : options_.calls) {
        std::vector<std::string> words;
        std::string error;
        std::optional<std::string> value;
        if (!sim::splitScriptLine(line, words, error) || !sim::CallByName(*engine_, words, value, error))
            eng::Log::Error("--call " + line + ": " + error);
        else if (value)
            eng::Log::Info("--call " + line + ": " + *value);
    }
}

bool DesktopApp::gameFrame(double dt) {
    updateScreenSize();
    updateCursor();
    eng::FrameInput in = input_.takeFrame(float(dt));
    if (auto* ui = engine_->findSystem<eng::UISystem>()) {
        engine_->makeCurrent();
        touch_.apply(in, *ui, drawH_);
    }
    pressButtonKeys(in);
    if (!menu_.open() && !minimized_) engine_->StepWithDelta(dt, std::move(in));
    if (frameIndex_ == 0) runStartupCalls();
    if (engine_->application().quitRequested()) quitting_ = true;
    return !quitting_;
}

void DesktopApp::drawScene() {
    engine_->makeCurrent();
    const bool haveCamera = SceneGather::gather(*engine_, textures_, drawW_, drawH_, drawList_);
    if (haveCamera) {
        renderer_.render(drawList_, drawW_, drawH_);
    } else {
        glViewport(0, 0, drawW_, drawH_);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    hud_.beginFrame(drawW_, drawH_);
    if (auto* ui = engine_->findSystem<eng::UISystem>()) {
        if (eng::Camera* cam = eng::Camera::main(); cam && haveCamera)
            hud_.drawWorldTexts(*ui, *cam, drawList_.projection * drawList_.view, drawW_, drawH_,
                                [eye = drawList_.cameraPosition](const glm::vec3& p) { return SceneGather::inSight(eye, p); });
        hud_.drawScreenWidgets(*ui, textures_);
    }
    switch (menu_.draw(hud_, settings_, drawW_, drawH_)) {
        case PauseMenu::Result::Resume:
            audio_.setPaused(false);
            last_ = Clock::now();
            break;
        case PauseMenu::Result::Quit:
            quitting_ = true;
            break;
        case PauseMenu::Result::SettingsChanged:
            applySettings(true);
            saveSettings();
            break;
        case PauseMenu::Result::None:
            break;
    }
    hud_.endFrame();
}

void DesktopApp::drawEmpty() {
    glViewport(0, 0, drawW_, drawH_);
    glClearColor(0.1f, 0.1f, 0.1f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void DesktopApp::endOfFrame(bool lastFrame) {
    if (lastFrame && !options_.screenshot.empty()) {
        if (Screenshot::save(options_.screenshot, drawW_, drawH_)) {
            engine_->log().write(eng::LogLevel::Info, "Saved " + options_.screenshot);
        } else {
            engine_->log().write(eng::LogLevel::Error, "Cannot save the screenshot " + options_.screenshot);
        }
    }
    window_.swap();
    ++frameIndex_;
    // Pictures and meshes the game dropped leave the GPU now and then.
    if (frameIndex_ % 600 == 0) {
        textures_.collect();
        renderer_.collect();
    }
}

void DesktopApp::quit() {
    if (quitSent_) return;
    quitSent_ = true;
    SDL_SetRelativeMouseMode(SDL_FALSE);
    engine_->SendQuit();
    saveSettings();
}

int DesktopApp::run() {
    if (options_.benchmark) return benchmark();
    while (true) {
        if (!pumpEvents()) break;
        if (minimized_) {
            SDL_WaitEventTimeout(nullptr, 100);  // nothing to draw; wake on the next event
            continue;
        }
        const auto now = Clock::now();
        const double dt = seconds(now - last_);
        last_ = now;
        if (!gameFrame(dt)) break;
        drawScene();
        const bool last = options_.frames > 0 && frameIndex_ + 1 >= options_.frames;
        endOfFrame(last);
        if (last) break;
    }
    quit();
    return 0;
}

int DesktopApp::benchmark() {
    window_.setVsync(false);
    // The first frame shows the store: that ends the cold start.
    pumpEvents();
    gameFrame(1.0 / 60.0);
    drawScene();
    endOfFrame(false);
    const double coldStart = seconds(Clock::now() - processStart_);

    const int warmup = 30, frames = options_.frames > 0 ? int(options_.frames) : 300;
    double stepT = 0, drawT = 0, swapT = 0;
    auto timeStore = [&](int n) {
        const auto t0 = Clock::now();
        stepT = drawT = swapT = 0;
        for (int i = 0; i < n && !quitting_; ++i) {
            pumpEvents();
            const auto now = Clock::now();
            const double dt = seconds(now - last_);
            last_ = now;
            gameFrame(dt);
            const auto t1 = Clock::now();
            drawScene();
            const auto t2 = Clock::now();
            endOfFrame(false);
            stepT += seconds(t1 - now);
            drawT += seconds(t2 - t1);
            swapT += seconds(Clock::now() - t2);
        }
        stepT /= n;
        drawT /= n;
        swapT /= n;
        return seconds(Clock::now() - t0) / n;
    };
    auto timeEmpty = [&](int n) {
        const auto t0 = Clock::now();
        for (int i = 0; i < n && !quitting_; ++i) {
            pumpEvents();
            drawEmpty();
            window_.swap();
        }
        return seconds(Clock::now() - t0) / n;
    };
    // Alternating rounds, best of each: a shared machine's noise lands on both kinds alike and
    // the ratio compares like with like.
    timeStore(warmup);
    timeEmpty(warmup);
    constexpr int kRounds = 5;
    const int perRound = std::max(10, frames / kRounds);
    double store = 1e9, empty = 1e9;
    for (int r = 0; r < kRounds && !quitting_; ++r) {
        store = std::min(store, timeStore(perRound));
        empty = std::min(empty, timeEmpty(perRound));
    }
    // One more store frame last, so a screenshot shows the store.
    gameFrame(1.0 / 60.0);
    drawScene();
    endOfFrame(true);

    const RenderStats& st = renderer_.stats();
    std::printf("benchmark: %dx%d, %s, vsync off\n", drawW_, drawH_, window_.describe().c_str());
    auto ms = [&](Clock::time_point t) { return seconds(t - processStart_) * 1000; };
    std::printf("benchmark: cold start to first frame %.1f ms (window at %.0f, shaders ready at %.0f; content at %.0f, "
                "scene built at %.0f; sound at %.0f)\n",
                coldStart * 1000, ms(startup_.window), ms(startup_.warm), ms(startup_.registered), ms(startup_.content),
                ms(startup_.scene));
    std::printf("benchmark: store frame %.3f ms (%.0f fps), %d shapes in %d draw calls\n", store * 1000, 1 / store,
                st.instances, st.drawCalls);
    std::printf("benchmark: store frame parts: game step %.3f ms, drawing %.3f ms, swap %.3f ms\n", stepT * 1000,
                drawT * 1000, swapT * 1000);
    std::printf("benchmark: empty frame %.3f ms (%.0f fps)\n", empty * 1000, 1 / empty);
    std::printf("benchmark: store frame / empty frame = %.2f\n", store / empty);
    std::printf("benchmark: resident memory %.1f MB\n", residentMegabytes());
    std::fflush(stdout);
    quit();
    return 0;
}

}  // namespace app
