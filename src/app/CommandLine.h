#pragma once
// store-game's command line: every option, its value checked as it is read.

#include <cstdint>
#include <string>
#include <vector>

namespace app {

/// A synthetic input event for tests: at a frame, a left click on a widget (once it is shown)
/// or a window point, a key press, a key going down or coming up (held between them, as a
/// walking key is), a relative mouse motion (the captured mouse turns the view), or the left
/// button going down, the mouse moving or the button going up at a window point (a drag).
struct ScriptedInput {
    enum class Kind { ClickWidget, ClickPoint, Key, KeyDown, KeyUp, MouseMotion, PressPoint, MovePoint, ReleasePoint };
    long frame = 0;
    Kind kind = Kind::Key;
    std::string target;  // the widget's name, or the key's name as SDL spells it ("F11", "Left Alt")
    int x = 0, y = 0;    // window point of a ClickPoint or a drag's point; window pixels moved by a MouseMotion
    std::string text;    // as given, for messages
};

struct CommandLine {
    std::string dataDir;         // empty: the user's data folder
    std::uint64_t seed = 0;      // any value; without --seed one from the clock, a fresh game each start
    bool seedGiven = false;
    long frames = 0;             // 0: until the window closes
    std::string screenshot;      // saved after the last frame
    bool benchmark = false;
    bool stock = false;          // the full store: every rack bought and stocked before the first frame
    int width = 0, height = 0;   // 0: from the settings; otherwise for this run only
    bool verbose = false;        // every log line on the terminal, not only errors
    bool help = false;
    bool online = false;         // reachable whatever the network interfaces say
    std::string configUrl;       // the remote configuration document for this run (implies online)
    std::vector<std::string> calls;  // "TARGET.METHOD ARGS", run after the first frame
    std::string scene;           // a scene's name or "first"; empty: as the phone starts, or the store for a test run
    std::vector<ScriptedInput> inputs;
    std::string record;          // a file to write the play's recording to; empty: nothing is recorded
    bool autopilot = false;      // the autopilot plays until a key or a click takes over

    std::string error;           // one line, set when the arguments are malformed

    static constexpr int kMinWidth = 800, kMinHeight = 600, kMaxSize = 16384;

    /// One line per option, for --help.
    static const char* helpText();
    /// Parses the arguments after the program name.
    static CommandLine parse(const std::vector<std::string>& args);
    /// The scene the game starts at: --scene, else the store for runs of a set length, a
    /// screenshot, calls, the benchmark or the full store (--stock), else the first scene, as
    /// the phone starts.
    std::string startScene() const;
};

}  // namespace app
