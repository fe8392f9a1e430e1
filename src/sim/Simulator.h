#pragma once
// The headless simulator: runs the game's scenes with the fixed step and answers a line-based
// script, so tests, benchmarks and the autopilot drive the game exactly as a player would.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace sim {

class Recorder;

struct SimOptions {
    std::uint64_t seed = 1;
    std::string dataDir;  // empty: a fresh temporary folder, removed at exit
    int screenWidth = 1280;
    int screenHeight = 720;
    bool stock = false;  // fill the shelves before the store scene's first frame (content::Game::stockShelves)
    bool autopilot = false;  // --days: the autopilot plays (sim/Autopilot), not the built-in cashier alone
    bool online = false;    // reachable (offline otherwise); `net` changes it for the rest of the run
    std::string configUrl;  // non-empty: the remote configuration manager fetches it
    bool layoutEachFrame = false;  // lay the widgets out at every frame's end, as a host that draws does
    std::string scene;      // the scene start and restart load: a name, "first" (build index 0), or empty for the store
    bool android = false;   // report the phone's platform, as its start-up scenes check
};

/// Registers the game's scenes, templates and assets on a new engine.
using GameSetup = std::function<void(eng::Engine&)>;

/// Calls TARGET.METHOD with ARGS (words[0] is "TARGET.METHOD"): TARGET is a class's single live
/// instance, CLASS@ID, or a named asset. value gets the printed return value, if any.
bool CallByName(eng::Engine& engine, const std::vector<std::string>& words, std::optional<std::string>& value,
                std::string& error);

class Simulator {
public:
    Simulator(SimOptions options, GameSetup setup, std::ostream& out, std::ostream& err);
    ~Simulator();

    /// Creates the engine and loads the start scene: the one the options name, else the store
    /// (or the first scene when the game has none named so).
    void start();
    /// Creates the engine with the game registered on it, nothing loaded yet.
    void makeEngine();
    /// Ends the engine: cleanly (focus lost, pause, quit, the store saved) or as a kill would.
    void stop(bool clean);
    /// Why the start scene could not be loaded (a name no scene has), or "".
    const std::string& startProblem() const { return startProblem_; }
    /// Forces the network on or off for the rest of the run, restarts included.
    void setOnline(bool online);
    /// Quits cleanly (focus lost, pause, quit) and starts again on the same data and seed.
    void restart();
    /// Ends the game as a kill would (no focus, pause or quit notifications; nothing written
    /// while it is torn down reaches the save) and starts again on the same data and seed.
    void crash();
    /// Loads the running scene again, its first frame still to run (stocked first when asked).
    void reloadScene();
    const SimOptions& options() const { return options_; }
    eng::Engine& engine() { return *engine_; }
    const std::string& dataDir() const { return dataDir_; }

    /// Runs one script line; false when it was malformed or failed (already reported). A line
    /// over LineReader::kMaxLine bytes is refused.
    bool runLine(std::string_view line, long lineNo);
    /// Runs a whole script; returns the exit status (0, or 2 when any line failed).
    int runScript(std::istream& in);
    /// Everything a script can name: widgets, calls and keys, one "KIND NAME" line each.
    std::vector<std::string> scriptNames();

    /// Runs n fixed-step frames, feeding the pending input to the first.
    void frames(long n);
    /// Runs one frame of delta seconds (none: the fixed step) with the pending input.
    void step(std::optional<double> delta);

    /// Records the run into out from start() on (call before it); out outlives the simulator.
    void recordTo(std::ostream& out);
    /// Writes the recording's end line from the state as it is now (the destructor does it too).
    void finishRecording();
    /// Whether every line of the recording reached its stream.
    bool recordingGood() const;
    /// Input that the next frame receives (taps, keys).
    eng::FrameInput& nextInput() { return pending_; }

    using Command = std::function<bool(Simulator&, const std::vector<std::string>& args, std::string& error)>;
    /// Adds a script command; later systems extend the interface this way.
    void addCommand(std::string name, Command cmd) { commands_[std::move(name)] = std::move(cmd); }
    std::ostream& out() { return out_; }

    /// Every frame stepped passes through here (frame hooks of the autopilot and tests).
    std::function<void(Simulator&)> afterFrame;

private:
    void registerCoreCommands();
    void loadStartScene();
    /// restart and crash: records the action, stops the engine (cleanly or not) and starts again.
    void stopAndStart(const std::string& action, bool clean);
    /// Puts the error lines that the log gained since the last look on the error stream once:
    /// the preference store's always, any after a call.
    void echoLogErrors(bool afterCall);
    void reportError(long lineNo, const std::string& error);

    SimOptions options_;
    GameSetup setup_;
    std::ostream& out_;
    std::ostream& err_;
    std::string dataDir_;
    bool ownsDataDir_ = false;
    std::unique_ptr<eng::Engine> engine_;
    eng::FrameInput pending_;
    std::vector<eng::LogLine> carriedLog_;  // lines not yet read by `log` when the engine restarted
    std::size_t logSeen_ = 0;                // log lines of this engine already looked at for echoing
    std::map<std::string, Command, std::less<>> commands_;
    std::unique_ptr<Recorder> recorder_;
    std::string startProblem_;
};

}  // namespace sim
