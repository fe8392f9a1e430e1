// The desktop game's frame loop.
//
// Sections: start-up (data folder, settings, log, content made alongside the window, shader
// warm-up); settings, screen size and cursor; window and front-end events; one frame (input,
// step, draw, screenshot, swap); the run loop and the frame cap; the benchmark.

#include "app/DesktopApp.h"

#include "sim/Recorder.h"
#include "sim/ScriptLexer.h"
#include "sim/Simulator.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <stdlib.h>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <thread>

#include <glm/gtc/matrix_transform.hpp>

#include <SDL.h>
#include <imgui.h>

#include "platform/ads/AdStandIns.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/Camera.h"
#include "platform/core/Engine.h"
#include "app/Gl.h"
#include "platform/render/Mesh.h"
#include "app/SceneGather.h"
#include "app/Screenshot.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "platform/player/FirstPersonController.h"
#include "platform/render/FigureRenderer.h"
#include "platform/core/Log.h"
#include "content/Game.h"

namespace app {

namespace {

/// The game's aim dot; the front end draws its own cross instead, and only while aiming.
constexpr const char* kGameCrosshair = "crosshair";
constexpr double kFixedStep = 1.0 / 60.0;
// The benchmark's store: game seconds it runs open before the frames are timed, and the pose.
constexpr double kBenchmarkAdvance = 40;
const eng::Vector3 kBenchmarkFeet{-5.5f, 0, 0.7f}, kBenchmarkLookAt{1.5f, 0.7f, 14.f};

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
    : options_(std::move(options)), processStart_(processStart), log_(std::cerr, options_.verbose),
      autopilotOn_(options_.autopilot) {}

DesktopApp::~DesktopApp() {
    audio_.close();  // the device's thread reads the engine's mixer
    hud_.shutdown();
    if (engine_) log_.drain(engine_->log());
    engine_.reset();
    window_.close();
    if (sdlStarted_) SDL_Quit();
    if (ownsDataDir_) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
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
    if (options_.benchmark && options_.dataDir.empty()) {
        // The benchmark sets up a full store of its own: never on the player's save.
        std::string folder = (fs::temp_directory_path(ec) / "store-benchmark-XXXXXX").string();
        if (!mkdtemp(folder.data())) {
            error = "cannot create a temporary data folder for the benchmark";
            return Start::Failed;
        }
        dataDir_ = folder;
        ownsDataDir_ = true;
    }
    fs::create_directories(dataDir_, ec);
    if (ec) {
        error = "cannot create the data folder " + dataDir_ + ": " + ec.message();
        return Start::Failed;
    }
    const std::string settingsPath = (fs::path(dataDir_) / "settings.json").string();
    settings_ = Settings::load(settingsPath, &settingsProblems_);
    if (!settingsProblems_.empty() && fs::is_regular_file(settingsPath, ec)) {
        settingsKeepAside_ = true;
        settingsProblems_ += "\nsettings.json will be kept as settings.json.bad when the settings are next saved";
    }
    sizeForRun_ = options_.width > 0;
    const bool logOpen = log_.open(dataDir_);
    {
        // Launches append to one file: each starts with when it began.
        const std::time_t now = std::time(nullptr);
        char when[32] = "";
        std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
        log_.write(eng::LogLevel::Info, std::string("store-game started ") + when + " on " + dataDir_);
    }

    eng::EngineConfig cfg;
    cfg.seed = options_.seedGiven ? options_.seed : std::uint64_t(std::random_device{}()) | 1u;
    windowedSize(cfg.screenWidth, cfg.screenHeight);
    cfg.dataDir = dataDir_;
    cfg.recordOpens = false;
    cfg.forceOffline = false;
    cfg.forceOnline = options_.online;
    cfg.waitForTransfers = false;  // downloads go on while the frames do
    cfg.echoLog = false;  // the log's lines go through log_
    engine_ = std::make_unique<eng::Engine>(cfg);
    // Our own ads stay up until the player closes them; the setting turns them off altogether.
    engine_->system<eng::AdStandIns>().setManualClose(true);
    engine_->system<eng::AdStandIns>().setUnavailable(!settings_.standInAds);

    // The game's content (catalogue, pictures, sounds) and its first scene are made while the
    // window and the renderer start: neither side touches the other's until the two meet below.
    std::exception_ptr setupFailed;
    content::RemoteOptions remote;
    remote.configUrl = options_.configUrl.empty() ? settings_.configUrl : options_.configUrl;
    remote.storeWebHost = settings_.storeWebHost;
    if (!options_.record.empty()) {
        // Downloads arrive as the network pleases: a replay could not repeat them.
        if (!remote.configUrl.empty()) {
            error = "--record cannot record a play that fetches the remote configuration (the setting configUrl "
                    "is set): its downloads are not recorded";
            return Start::Failed;
        }
        recordFile_.open(options_.record, std::ios::binary | std::ios::trunc);
        if (!recordFile_) {
            error = "cannot write the recording " + options_.record;
            return Start::Failed;
        }
        recorder_ = std::make_unique<sim::Recorder>(recordFile_);
        recorder_->begin(*engine_, true);  // this host lays the widgets out every frame to draw them
    }
    std::thread setup([this, &setupFailed, remote] {
        try {
            eng::Engine& e = *engine_;  // already the current engine
            content::Game::start(e);
            startup_.registered = Clock::now();
            // The first scene builds the remote configuration manager; a start further on makes it here.
            content::Game::setRemoteOptions(e, remote);
            const bool full = options_.stock || options_.benchmark;
            if (full) content::Game::unlockEveryRack(e);
            if (e.sceneCount() > 0) e.LoadScene(options_.startScene());
            if (full) content::Game::stockShelves(e);
            content::Game::startRemoteConfig(e);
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
    if (!logOpen) e.log().write(eng::LogLevel::Error, "Cannot write the log " + (fs::path(dataDir_) / GameLog::kFileName).string());
    e.log().write(eng::LogLevel::Info, "Display: " + window_.describe());
    if (!hud_.fontNote().empty()) e.log().write(eng::LogLevel::Error, hud_.fontNote());
    if (!settingsProblems_.empty()) e.log().write(eng::LogLevel::Error, settingsProblems_);
    if (!audio_.open(e.system<eng::AudioSystem>())) e.log().write(eng::LogLevel::Info, audio_.note());
    applySettings(false);
    updateScreenSize();
    log_.drain(e.log());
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
    windowedSize(wo.width, wo.height);
    wo.fullscreen = settings_.fullscreen && !options_.benchmark && options_.frames == 0;
    wo.vsync = settings_.vsync && !options_.benchmark;
    if (!window_.open(wo)) {
        error = window_.error();
        return Start::Failed;
    }
    if (window_.fullscreen()) fullscreenCheck_ = 10;
    window_.drawableSize(drawW_, drawH_);
    SDL_ShowCursor(SDL_DISABLE);  // the HUD draws the pointer, so screenshots show it too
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
    DrawItem textured = solid;
    textured.texture = renderer_.whiteTexture();
    DrawItem clear = solid;
    clear.color.a = 0.5f;
    clear.mask = MaskMode::Inside;
    DrawItem clearTextured = clear;
    clearTextured.texture = renderer_.whiteTexture();
    list.items = {solid, textured, clear, clearTextured};
    list.masks.push_back({glm::mat4(1), renderer_.whiteTexture(), glm::vec4(0, 0, 1, 1), 0.2f});
    list.outlines.push_back({&box, glm::mat4(1), glm::vec4(1), 2});
    renderer_.render(list, drawW_, drawH_);
    hud_.beginFrame(drawW_, drawH_);
    hud_.warmUp();
    hud_.warmUpWorldTexts(drawW_, drawH_);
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
    if (window) {
        if (settings_.vsync != window_.vsync()) window_.setVsync(settings_.vsync);
        if (settings_.fullscreen != window_.fullscreen()) setFullscreen(settings_.fullscreen);
        if (!window_.fullscreen()) {
            int w = 0, h = 0, wantW = 0, wantH = 0;
            window_.windowSize(w, h);
            windowedSize(wantW, wantH);
            if (w != wantW || h != wantH) window_.resize(wantW, wantH);
        }
    }
    pacer_.configure(settings_.maxFps, window_.vsync(), window_.refreshRate());
}

void DesktopApp::saveSettings() {
    const auto path = (std::filesystem::path(dataDir_) / "settings.json").string();
    if (settingsKeepAside_) {
        settingsKeepAside_ = false;
        if (Settings::keepAside(path))
            engine_->log().write(eng::LogLevel::Info, "Kept the settings.json that could not be read as " + path + ".bad");
    }
    if (!settings_.save(path)) engine_->log().write(eng::LogLevel::Error, "Cannot write " + path);
}

void DesktopApp::windowedSize(int& w, int& h) const {
    w = sizeForRun_ ? options_.width : settings_.width;
    h = sizeForRun_ ? options_.height : settings_.height;
}

void DesktopApp::setFullscreen(bool on) {
    window_.setFullscreen(on);
    settings_.fullscreen = window_.fullscreen();
    if (!window_.fullscreen()) {
        int w = 0, h = 0;
        windowedSize(w, h);
        window_.resize(w, h);
    }
    // Without a window manager nothing answers the request: see to it over the next frames.
    fullscreenCheck_ = window_.fullscreen() ? 10 : 0;
}

void DesktopApp::updateScreenSize() {
    if (fullscreenCheck_ > 0) {
        // With nobody to answer the request the window covers the display itself, until it does.
        --fullscreenCheck_;
        if (!window_.fullscreen() || window_.fillsDisplay()) fullscreenCheck_ = 0;
        else if (!window_.managed()) window_.coverDisplay();
    }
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
    // The player walks while the look control is on; panels and the desk turn it off. At the
    // desk the cursor stays free to click products, cash, card, notes and coins.
    return content::Game::lookActive(*engine_) && !content::Game::seatedAtDesk(*engine_);
}

bool DesktopApp::modal() const { return menu_.open() || adUp() || content::Game::modalPanelShown(*engine_); }

bool DesktopApp::adUp() const { return engine_->system<eng::AdStandIns>().opened(); }

void DesktopApp::updateCursor() {
    engine_->makeCurrent();
    const bool isModal = modal();
    const bool walk = walking();
    // A panel or the desk ends a freed cursor: once the last panel closes, the mouse looks again.
    if (!walk || isModal) cursorFreed_ = false;
    const bool focused = SDL_GetWindowFlags(window_.sdlWindow()) & SDL_WINDOW_INPUT_FOCUS;
    const bool capture = !isModal && !minimized_ && !input_.touchActive() && walk && !cursorFreed_ && focused;
    if (capture == input_.captured()) return;
    input_.setCaptured(capture);
    SDL_SetRelativeMouseMode(capture ? SDL_TRUE : SDL_FALSE);
    if (!capture && focused) {
        // The pointer comes back where the aim was.
        int ww = 0, wh = 0;
        window_.windowSize(ww, wh);
        SDL_WarpMouseInWindow(window_.sdlWindow(), ww / 2, wh / 2);
    }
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
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            updateScreenSize();
            // The player's own resizing is kept; a --size run and stale events of a change
            // already undone are not.
            int ww = 0, wh = 0;
            window_.windowSize(ww, wh);
            if (!window_.fullscreen() && !sizeForRun_ && ww == w.data1 && wh == w.data2 &&
                w.data1 >= Settings::kMinWidth && w.data2 >= Settings::kMinHeight) {
                settings_.width = w.data1;
                settings_.height = w.data2;
            }
            break;
        }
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
            setFullscreen(!window_.fullscreen());
            saveSettings();
            break;
        case AppAction::Back:
            back();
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

void DesktopApp::back() {
    // Esc closes what it may close, the pause menu's page or the game's top panel, and only
    // then opens the pause menu; the summary and the payment panels close through their buttons.
    engine_->makeCurrent();
    if (menu_.open()) {
        if (menu_.back() == PauseMenu::Result::Resume) {
            audio_.setPaused(false);
            last_ = Clock::now();
        }
        return;
    }
    if (content::Game::closeTopPanel(*engine_)) return;
    menu_.setOpen(true);
    audio_.setPaused(true);
    input_.releaseAll();
    last_ = Clock::now();
}

bool DesktopApp::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        hud_.processEvent(e);
        const bool took = (e.type == SDL_KEYDOWN && !e.key.repeat) || e.type == SDL_MOUSEBUTTONDOWN ||
                          e.type == SDL_FINGERDOWN || e.type == SDL_CONTROLLERBUTTONDOWN;
        if (autopilotOn_ && took) {
            // The player takes over from the frame the key or the click comes in.
            autopilotOn_ = false;
            engine_->log().write(eng::LogLevel::Info, "The autopilot hands the controls back");
        }
        if (e.type == SDL_QUIT) {
            quitting_ = true;
        } else if (e.type == SDL_WINDOWEVENT) {
            handleWindowEvent(e.window);
        } else if (menu_.open()) {
            // The menu has the keyboard and mouse; only its own keys reach us, and where the
            // pointer is, to draw it.
            if (e.type == SDL_MOUSEMOTION) input_.handle(e);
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
    // a given hour or panel, quick checks). What one returns is printed as the simulator prints
    // it; a bad one is an error line, the game goes on and the exit status says so.
    engine_->makeCurrent();
    for (const std::string& line : options_.calls) {
        std::vector<std::string> words;
        std::string error;
        std::optional<std::string> value;
        if (!sim::splitScriptLine(line, words, error) || !sim::CallByName(*engine_, words, value, error)) {
            eng::Log::Error("--call " + line + ": " + error);
            failed_ = true;
        } else if (value) {
            std::cout << *value << std::endl;
        }
    }
}

void DesktopApp::injectInputs() {
    const Uint32 windowId = SDL_GetWindowID(window_.sdlWindow());
    auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
    auto motion = [&](int x, int y) {
        if (!input_.captured()) SDL_WarpMouseInWindow(window_.sdlWindow(), x, y);
        SDL_Event m{};
        m.type = SDL_MOUSEMOTION;
        m.motion.windowID = windowId;
        m.motion.x = x;
        m.motion.y = y;
        push(m);
    };
    auto button = [&](Uint32 type, int x, int y) {
        SDL_Event b{};
        b.type = type;
        b.button.windowID = windowId;
        b.button.button = SDL_BUTTON_LEFT;
        b.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        b.button.clicks = 1;
        b.button.x = x;
        b.button.y = y;
        push(b);
    };
    auto click = [&](int x, int y) {
        motion(x, y);
        button(SDL_MOUSEBUTTONDOWN, x, y);
        button(SDL_MOUSEBUTTONUP, x, y);
    };
    for (ScriptedInput& in : options_.inputs) {
        if (in.frame < 0 || in.frame > frameIndex_) continue;  // done, or not yet
        switch (in.kind) {
            case ScriptedInput::Kind::Key:
            case ScriptedInput::Kind::KeyDown:
            case ScriptedInput::Kind::KeyUp: {
                const SDL_Scancode sc = SDL_GetScancodeFromName(in.target.c_str());
                for (const Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
                    if ((type == SDL_KEYDOWN && in.kind == ScriptedInput::Kind::KeyUp) ||
                        (type == SDL_KEYUP && in.kind == ScriptedInput::Kind::KeyDown))
                        continue;
                    SDL_Event k{};
                    k.type = type;
                    k.key.windowID = windowId;
                    k.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
                    k.key.keysym.scancode = sc;
                    k.key.keysym.sym = SDL_GetKeyFromScancode(sc);
                    push(k);
                }
                break;
            }
            case ScriptedInput::Kind::MouseMotion: {
                // Relative motion, as a captured mouse reports it.
                SDL_Event m{};
                m.type = SDL_MOUSEMOTION;
                m.motion.windowID = windowId;
                m.motion.xrel = in.x;
                m.motion.yrel = in.y;
                push(m);
                break;
            }
            case ScriptedInput::Kind::ClickPoint:
                click(in.x, in.y);
                break;
            case ScriptedInput::Kind::PressPoint:
                motion(in.x, in.y);
                button(SDL_MOUSEBUTTONDOWN, in.x, in.y);
                break;
            case ScriptedInput::Kind::MovePoint:
                motion(in.x, in.y);
                break;
            case ScriptedInput::Kind::ReleasePoint:
                motion(in.x, in.y);
                button(SDL_MOUSEBUTTONUP, in.x, in.y);
                break;
            case ScriptedInput::Kind::ClickWidget: {
                // The widget's middle as it is laid out now, in the window's points.
                auto* ui = engine_->findSystem<eng::UISystem>();
                engine_->makeCurrent();
                eng::GameObject* go = ui ? ui->FindByPath(in.target) : nullptr;
                if (!go || !ui->IsShown(*go)) continue;  // again next frame
                // Within a scroll view, the middle of the part in view.
                const eng::Vector2 c = go->GetComponent<eng::RectTransform>()->visibleRect().center();
                int ww = 0, wh = 0;
                window_.windowSize(ww, wh);
                click(int(c.x * float(ww) / float(drawW_)), int(c.y * float(wh) / float(drawH_)));
                break;
            }
        }
        in.frame = -1;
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
    if (autopilotOn_ && !menu_.open() && !minimized_) {
        // Watching: the autopilot's hands on the controls, not the player's mouse.
        in = {};
        autopilot_.step(*engine_, in);
    }
    if (modal()) InputMapper::dropMovement(in);
    pressButtonKeys(in);
    if (adUp() != adWasUp_) {
        adWasUp_ = adUp();
        audio_.setPaused(adWasUp_ || menu_.open());
    }
    if (!menu_.open() && !minimized_ && !adUp()) engine_->StepWithDelta(dt, std::move(in));
    if (frameIndex_ == 0) runStartupCalls();
    if (content::Game::takeSettingsRequest(*engine_)) {
        // The start screen's settings are the pause menu's.
        menu_.openSettings();
        audio_.setPaused(true);
        input_.releaseAll();
    }
    // A panel this step opened frees the cursor before it is drawn, so the first click on it counts.
    updateCursor();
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
        if (eng::Camera* cam = eng::Camera::main(); cam && haveCamera) {
            passTimer_.next(Pass::Texts);
            hud_.drawWorldTexts(*ui, *cam, drawList_.projection * drawList_.view, drawW_, drawH_);
            passTimer_.stop();
        }
        // The front end draws the aim itself; the stick is drawn once fingers are in use.
        std::vector<std::string> skip{kGameCrosshair};
        if (!input_.touchActive()) skip.emplace_back(TouchControls::kStick);
        hud_.drawScreenWidgets(*ui, textures_, skip);
    }
    auto& ads = engine_->system<eng::AdStandIns>();
    switch (adScreen_.draw(hud_, ads, drawW_, drawH_, seconds(Clock::now() - processStart_))) {
        case StandInAdScreen::Result::Closed:
            ads.closeShown();  // the app comes back: resume and focus, the reward, the close
            last_ = Clock::now();  // the time behind the ad is not game time
            break;
        case StandInAdScreen::Result::Clicked:
            ads.click();
            break;
        case StandInAdScreen::Result::None:
            break;
    }
    const bool aiming = !modal() && walking() && (input_.captured() || input_.touchActive());
    if (aiming) hud_.drawCrosshair(float(drawW_) / 2, float(drawH_) / 2);
    WindowSize usable{};
    if (menu_.open()) window_.usableSize(usable.w, usable.h);  // asks the X server: only when shown
    const Settings before = settings_;
    WindowSize windowed{};
    windowedSize(windowed.w, windowed.h);
    switch (menu_.draw(hud_, settings_, drawW_, drawH_, windowed, usable)) {
        case PauseMenu::Result::Resume:
            audio_.setPaused(false);
            last_ = Clock::now();
            break;
        case PauseMenu::Result::Quit:
            quitting_ = true;
            break;
        case PauseMenu::Result::SettingsChanged:
            // A size picked in the menu is the player's, --size or not.
            if (settings_.width != before.width || settings_.height != before.height) sizeForRun_ = false;
            applySettings(true);
            saveSettings();
            break;
        case PauseMenu::Result::None:
            break;
    }
    if (autopilotOn_)
        hud_.drawBanner(std::string("AUTOPILOT: ") + autopilot_.doing() + " - any key or click takes over");
    drawCursor();
    passTimer_.next(Pass::Hud);
    hud_.endFrame();
    passTimer_.stop();
}

void DesktopApp::drawCursor() {
    if (input_.captured() || input_.touchActive()) return;
    if (SDL_GetMouseFocus() != window_.sdlWindow() && !(SDL_GetWindowFlags(window_.sdlWindow()) & SDL_WINDOW_INPUT_FOCUS))
        return;
    const eng::Vector2 p = input_.pointerPosition();
    hud_.drawPointer(p.x, p.y);
}

void DesktopApp::drawEmpty() {
    glViewport(0, 0, drawW_, drawH_);
    glClearColor(0.1f, 0.1f, 0.1f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

double DesktopApp::endOfFrame(bool lastFrame) {
    if (lastFrame) {
        for (const ScriptedInput& in : options_.inputs)
            if (in.frame >= 0) {
                engine_->log().write(eng::LogLevel::Error, "--input " + in.text + ": " +
                                                               (in.kind == ScriptedInput::Kind::ClickWidget
                                                                    ? "the widget " + in.target + " was never shown"
                                                                    : std::string("the run ended before its frame")));
                failed_ = true;
            }
    }
    if (lastFrame && !options_.screenshot.empty()) {
        if (Screenshot::save(options_.screenshot, drawW_, drawH_)) {
            engine_->log().write(eng::LogLevel::Info, "Saved " + options_.screenshot);
        } else {
            engine_->log().write(eng::LogLevel::Error, "Cannot save the screenshot " + options_.screenshot);
            failed_ = true;
        }
    }
    const auto beforeSwap = Clock::now();
    passTimer_.next(Pass::Present);
    window_.swap();
    passTimer_.stop();
    const double swapSeconds = seconds(Clock::now() - beforeSwap);
    log_.drain(engine_->log());
    ++frameIndex_;
    // Pictures and meshes the game dropped leave the GPU now and then.
    if (frameIndex_ % 600 == 0) {
        textures_.collect();
        renderer_.collect();
    }
    return swapSeconds;
}

void DesktopApp::quit() {
    if (quitSent_) return;
    quitSent_ = true;
    SDL_SetRelativeMouseMode(SDL_FALSE);
    engine_->SendQuit();
    if (recorder_) {
        recorder_->finish(*engine_);
        recordFile_.flush();
        if (!recorder_->good() || !recordFile_) {
            engine_->log().write(eng::LogLevel::Error, "Cannot write the recording " + options_.record);
            failed_ = true;
        }
    }
    saveSettings();
    log_.drain(engine_->log());
}

void DesktopApp::pace(Clock::time_point frameStart, double swapSeconds) {
    const double sleep = pacer_.endFrame(seconds(Clock::now() - frameStart), swapSeconds);
    if (sleep > 0) std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
}

int DesktopApp::run() {
    if (options_.benchmark) return benchmark();
    while (true) {
        const auto frameStart = Clock::now();
        injectInputs();
        if (!pumpEvents()) break;
        if (minimized_) {
            SDL_WaitEventTimeout(nullptr, 100);  // nothing to draw; wake on the next event
            continue;
        }
        const auto now = Clock::now();
        // A run of a set length steps like the simulator, so what it shows does not depend on
        // how fast the machine draws.
        const double dt = options_.frames > 0 ? kFixedStep : seconds(now - last_);
        last_ = now;
        if (!gameFrame(dt)) break;
        drawScene();
        const bool last = options_.frames > 0 && frameIndex_ + 1 >= options_.frames;
        const double swapSeconds = endOfFrame(last);
        if (last) break;
        // Runs of a set length (tests, screenshots) go as fast as they can.
        if (options_.frames == 0) pace(frameStart, swapSeconds);
    }
    quit();
    return failed_ ? 1 : 0;
}

void DesktopApp::setUpBenchmarkStore() {
    // The full store (stocked as it was built) opens in the morning; then the game runs on
    // undrawn until the customers are in, shopping and queueing at the desk nobody serves.
    engine_->makeCurrent();
    std::vector<std::string> words{"GameManager.SetClockHours", "10"};
    std::optional<std::string> value;
    std::string error;
    if (!sim::CallByName(*engine_, words, value, error)) eng::Log::Error("benchmark: " + error);
    content::Game::openStore(*engine_);
    for (long i = 0; i < long(kBenchmarkAdvance / kFixedStep); ++i) engine_->StepWithDelta(kFixedStep);
    // The eye of a player by the delivery pad in the front corner, looking across the shop to
    // the back: both rows of racks, the fruit racks and fridges on the left wall and the queue.
    eng::Camera* cam = eng::Camera::main();
    auto* body = cam ? cam->gameObject().GetComponentInParent<eng::FirstPersonController>() : nullptr;
    if (!body) {
        eng::Log::Error("benchmark: no player to place");
        return;
    }
    body->transform().setPosition(kBenchmarkFeet);
    cam->transform().LookAt(kBenchmarkLookAt);
    body->AdoptCameraView();
    log_.drain(engine_->log());
}

int DesktopApp::benchmark() {
    window_.setVsync(false);
    // The first frame shows the store: that ends the cold start.
    pumpEvents();
    gameFrame(kFixedStep);
    drawScene();
    endOfFrame(false);
    const double coldStart = seconds(Clock::now() - processStart_);
    setUpBenchmarkStore();
    // The measured frames step the game by fixed steps, so every run draws the same frames.

    const int warmup = 30, frames = options_.frames > 0 ? int(options_.frames) : 300;
    double stepT = 0, drawT = 0, swapT = 0;
    auto timeStore = [&](int n) {
        const auto t0 = Clock::now();
        stepT = drawT = swapT = 0;
        for (int i = 0; i < n && !quitting_; ++i) {
            pumpEvents();
            const auto now = Clock::now();
            gameFrame(kFixedStep);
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
    // Where a store frame's time goes: each pass drawn on its own, in frames apart from the
    // timed ones (waiting for each pass slows the frame as a whole).
    constexpr int kProfiled = 21;
    std::array<std::vector<double>, PassTimer::kPasses> passTimes;
    std::vector<double> profiledFrames;
    renderer_.setTimer(&passTimer_);
    passTimer_.setEnabled(true);
    for (int i = 0; i < kProfiled && !quitting_; ++i) {
        passTimer_.reset();
        const auto start = Clock::now();
        pumpEvents();
        gameFrame(kFixedStep);
        drawScene();
        endOfFrame(false);
        profiledFrames.push_back(seconds(Clock::now() - start));
        for (std::size_t p = 0; p < PassTimer::kPasses; ++p) passTimes[p].push_back(passTimer_.seconds(Pass(p)));
    }
    passTimer_.setEnabled(false);
    renderer_.setTimer(nullptr);

    // One more store frame last, so a screenshot shows the store.
    gameFrame(kFixedStep);
    drawScene();
    endOfFrame(true);

    const RenderStats& st = renderer_.stats();
    int customers = 0;
    for (const eng::FigureRenderer* f : engine_->FindObjectsOfType<eng::FigureRenderer>())
        if (f->isActiveAndEnabled()) ++customers;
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
    auto calls = [](int n) { return std::to_string(n) + (n == 1 ? " draw call" : " draw calls"); };
    const int texts = hud_.worldTextsDrawn();
    std::printf("benchmark: store frame draws: opaque %d shapes in %s, sky %s, see-through %d shapes and masks in %s, "
                "outlines %s, texts %d in %s\n",
                st.opaque.shapes, calls(st.opaque.drawCalls).c_str(), calls(st.sky.drawCalls).c_str(),
                st.seeThrough.shapes, calls(st.seeThrough.drawCalls).c_str(), calls(st.outlines.drawCalls).c_str(), texts,
                calls(texts > 0 ? 1 : 0).c_str());
    std::printf("benchmark: store frame triangles: %ld in all; opaque %ld, sky %ld, see-through %ld, outlines %ld; "
                "%d shapes wholly outside the view left out\n",
                st.triangles(), st.opaque.triangles, st.sky.triangles, st.seeThrough.triangles, st.outlines.triangles,
                st.outsideView);
    if (!profiledFrames.empty()) {
        auto median = [](std::vector<double>& t) {
            std::nth_element(t.begin(), t.begin() + std::ptrdiff_t(t.size() / 2), t.end());
            return t[t.size() / 2];
        };
        std::string parts;
        double total = 0;
        for (std::size_t p = 0; p < PassTimer::kPasses; ++p) {
            const double m = median(passTimes[p]);
            total += m;
            char part[64];
            std::snprintf(part, sizeof part, "%s%s %.3f ms", p ? ", " : "", PassTimer::name(Pass(p)), m * 1000);
            parts += part;
        }
        std::printf("benchmark: store frame passes, each drawn on its own (median of %zu frames): %s; %.3f ms in all, "
                    "of %.3f ms frames\n",
                    profiledFrames.size(), parts.c_str(), total * 1000, median(profiledFrames) * 1000);
    }
    std::printf("benchmark: the full store: every rack stocked, open %.0f s before the timed frames, %d customers in "
                "the last frame\n",
                kBenchmarkAdvance, customers);
    std::printf("benchmark: resident memory %.1f MB\n", residentMegabytes());
    std::fflush(stdout);
    quit();
    return failed_ ? 1 : 0;
}

}  // namespace app
