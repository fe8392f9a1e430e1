#pragma once
// The desktop game: window, frame loop and application events. Each frame it turns the
// window's events into the engine's input command, steps the engine by the wall clock, draws
// the 3D scene and the HUD, and feeds the mixer to the sound device.

#include <chrono>
#include <fstream>
#include <memory>
#include <string>

#include "app/AudioOutput.h"
#include "app/CommandLine.h"
#include "app/DrawList.h"
#include "app/FramePacer.h"
#include "app/GameLog.h"
#include "app/HudRenderer.h"
#include "app/InputMapper.h"
#include "app/PassTimer.h"
#include "app/PauseMenu.h"
#include "app/Renderer3D.h"
#include "app/Settings.h"
#include "app/StandInAdScreen.h"
#include "app/TextureCache.h"
#include "app/TouchControls.h"
#include "app/Window.h"
#include "sim/Autopilot.h"

namespace eng {
class Engine;
}
namespace sim {
class Recorder;
}

namespace app {

class DesktopApp {
public:
    using Clock = std::chrono::steady_clock;

    DesktopApp(CommandLine options, Clock::time_point processStart);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    /// Whether a display is named at all (DISPLAY or WAYLAND_DISPLAY).
    static bool displayNamed();
    /// The data folder when none is given: $XDG_DATA_HOME/corner-store or ~/.local/share/corner-store.
    static std::string defaultDataDir();

    enum class Start { Ok, NoDisplay, Failed };
    /// Opens the window, the renderers and the sound, and starts the game; NoDisplay when
    /// SDL's video finds no display to open, Failed (with error) for anything else.
    Start start(std::string& error);
    /// Plays until the window closes (or the frames asked for ran); returns the exit status.
    int run();

private:
    Start openWindow(std::string& error);
    void warmUp();
    bool pumpEvents();  // false once the game should end
    void handleWindowEvent(const SDL_WindowEvent& w);
    void applyAction(AppAction a);
    void back();
    void applySettings(bool window);
    void saveSettings();
    /// The size of the window when it is not fullscreen: --size for this run, else the settings'.
    void windowedSize(int& w, int& h) const;
    void setFullscreen(bool on);
    void updateScreenSize();
    void updateCursor();
    bool walking() const;
    /// A panel has the whole screen: the summary, the market, the price panel, the pause menu,
    /// a full-screen ad.
    bool modal() const;
    /// A full-screen ad is up: the game stands still behind it, as behind a real one.
    bool adUp() const;
    void pressButtonKeys(eng::FrameInput& input);
    /// The --call lines, after the first frame.
    void runStartupCalls();
    /// The --input events due this frame, into SDL's queue.
    void injectInputs();
    void drawCursor();
    /// Sleeps out the rest of the frame's slot under the frame cap.
    void pace(Clock::time_point frameStart, double swapSeconds);
    /// One frame of the game of dt seconds; false once the game should end.
    bool gameFrame(double dt);
    void drawScene();
    void drawEmpty();
    /// Screenshot, swap and log; returns how long the swap took.
    double endOfFrame(bool lastFrame);
    /// The benchmark's store: open with its customers inside, seen from a fixed pose.
    void setUpBenchmarkStore();
    int benchmark();
    void quit();

    CommandLine options_;
    Clock::time_point processStart_;
    std::string dataDir_;
    bool ownsDataDir_ = false;  // the benchmark's own folder, removed at the end
    GameLog log_;
    Settings settings_;
    std::string settingsProblems_;
    bool settingsKeepAside_ = false;  // the file on disk could not be read as it was
    bool sizeForRun_ = false;         // --size: the window's size is not the settings'
    FramePacer pacer_;
    Window window_;
    std::unique_ptr<eng::Engine> engine_;
    std::ofstream recordFile_;
    std::unique_ptr<sim::Recorder> recorder_;  // --record: what reaches the engine, for a replay
    Renderer3D renderer_;
    HudRenderer hud_;
    PassTimer passTimer_;  // on in the benchmark's look at where a frame's time goes
    TextureCache textures_;
    InputMapper input_;
    TouchControls touch_;
    AudioOutput audio_;
    PauseMenu menu_;
    StandInAdScreen adScreen_;
    bool adWasUp_ = false;
    DrawList drawList_;
    sim::Autopilot autopilot_;
    bool autopilotOn_ = false;  // --autopilot, until the player presses a key or clicks
    int drawW_ = 1, drawH_ = 1;
    bool minimized_ = false;
    bool cursorFreed_ = false;  // Left Alt while walking
    bool failed_ = false;       // a --call, --input or the screenshot failed: the exit status says so
    int fullscreenCheck_ = 0;   // frames left to see the window fill the display
    bool quitting_ = false;
    bool quitSent_ = false;
    bool sdlStarted_ = false;
    long frameIndex_ = 0;
    Clock::time_point last_;
    struct {
        Clock::time_point window, warm, registered, content, scene;
    } startup_;
};

}  // namespace app
