// Reads every #include of the source tree and fails on an edge the layering forbids:
// app and tools -> sim -> content -> game subsystems -> platform, nothing upward, and the
// window, GL and ImGui headers only in the desktop front end.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The layer a repository file belongs to, or a target's layer from its first folder.
std::string layerOf(const std::string& folder) {
    // Collapses seven folders into one layer, so these subsystems may include each other freely:
    // src/core including ads/ApplovinInitializer.h compares "game" with "game". A new subsystem
    // folder has to be added here, or its files have no layer and their quoted includes of src
    // headers are refused.
    static const std::set<std::string> kGame = {"core", "world", "customers", "hud", "ads", "remote", "toolbox"};
    if (kGame.count(folder)) return "game";
    if (folder == "platform" || folder == "content" || folder == "sim" || folder == "app") return folder;
    // The empty string means "no layer". violation() turns it into a refusal on both sides: for a
    // target through to.empty(), for an including file because kMayInclude has no such key.
    return "";
}

// Without a slash, find returns npos and substr keeps the whole string. "GameManager.h" is then
// its own first folder, matches no layer and is refused as not written from src/.
std::string firstFolder(const std::string& path) { return path.substr(0, path.find('/')); }

// Files outside src/ get their top folder as their layer, so tools/store-sim/main.cpp is "tools".
// Only files under src/ go through layerOf.
std::string fileLayer(const std::string& file) {
    const std::string top = firstFolder(file);
    if (top != "src") return top;  // tools, tests, bench
    // Skips the four characters of "src/": src/hud/UIManager.cpp becomes hud/UIManager.cpp, then
    // "hud", then "game".
    return layerOf(firstFolder(file.substr(4)));
}

// rfind with position 0 can match only at the start, which makes it a starts-with test. Anything
// under curl/ counts, while httplib.h has to match exactly.
bool networkHeader(const std::string& target) { return target.rfind("curl/", 0) == 0 || target == "httplib.h"; }

bool windowingHeader(const std::string& target) {
    // Prefixes cover whole families: "SDL" takes both SDL.h and SDL2/SDL.h. The match starts at
    // the first character, so "imgui" doesn't cover backends/imgui and that needs its own entry.
    for (const char* prefix : {"SDL", "GL/", "GLES", "EGL/", "imgui", "backends/imgui"})
        if (target.rfind(prefix, 0) == 0) return true;
    return false;
}

// The checks run in order and the first that applies decides, so moving one can change both the
// verdict and the message. The file system is reached only through exists, which lets the rules be
// tested on made-up paths.
struct IncludeRules {
    /// Why this include breaks the layering, or empty when it is allowed. exists(path) tells
    /// whether a repository path is a file.
    template <class Exists>
    static std::string violation(const std::string& file, const std::string& target, bool angled, Exists exists) {
        const std::string from = fileLayer(file);
        // tests/app has the layer "tests" like every other test, so it is recognised by its path
        // to get the front end's right to windowing headers.
        const bool frontEnd = from == "app" || file.rfind("tests/app/", 0) == 0;
        // This check and the network one stand before the angled return because these libraries
        // are usually included in angle brackets. Placed after it, they would never see
        // <SDL2/SDL.h> or <curl/curl.h>.
        if (windowingHeader(target) && !frontEnd) return "window, GL and ImGui headers belong to src/app";
        // The game reaches the network only through the engine's web client.
        if (networkHeader(target) && file.rfind("src/platform/net/", 0) != 0 && from != "tests")
            return "the web client's libraries belong to src/platform/net";
        // From here on only quoted includes are judged. An angled one that passed the two header
        // checks isn't matched against the layers or looked up on disk.
        if (angled) return "";
        // Has to come before the folder is read: "core/../sim/DayRunner.h" starts with core and
        // would otherwise count as a game header.
        if (target.find("..") != std::string::npos) return "includes are written from src/, without ..";
        const std::string top = firstFolder(target);
        // Support headers lie under tests/ but are included without that prefix. They are settled
        // here because layerOf doesn't know "support" and would refuse them for tests too.
        if (top == "support") {
            if (from != "tests" && from != "bench") return "test support is for tests and benchmarks";
            return exists("tests/" + target) ? "" : "no such file under tests/";
        }
        // A target such as tools/store-sim/Options.h has no layer and stops just below, so code
        // can't include from tools, tests or bench by their folder name.
        const std::string to = layerOf(top);
        if (to.empty()) return "includes are written from src/ (\"platform/...\", \"core/...\")";
        if (!exists("src/" + target)) return "no such file under src/";
        // The key is the layer of the including file, the set holds the layers it may name. A
        // layer has to list itself to include its own headers. Permissions aren't inherited: sim
        // may include content and content may include game, yet sim may not include game.
        static const std::map<std::string, std::set<std::string>> kMayInclude = {
            {"platform", {"platform"}},
            {"game", {"game", "platform"}},
            {"content", {"content", "game", "platform"}},
            // Hosts reach the game through content's interface, never its subsystems directly.
            {"sim", {"sim", "content", "platform"}},
            {"app", {"app", "sim", "content", "platform"}},
            {"tools", {"sim", "content", "platform"}},
        };
        // Tests and benchmarks may use every layer, but only after the checks above, so their
        // includes still have to be written from src/ and name an existing file.
        if (from == "tests" || from == "bench") return "";
        const auto it = kMayInclude.find(from);
        if (it == kMayInclude.end()) return "a file outside the layers";
        // For src/sim/DayRunner.cpp and core/GameManager.h, from is "sim" and to is "game"; the
        // sim set lacks "game", which gives "sim may not include game".
        return it->second.count(to) ? "" : from + " may not include " + to;
    }
};

// scanTree fills this with a braced list, so the order of the fields matters.
struct Include {
    std::string file;  // relative to the repository root
    int line;
    // The path as written between the delimiters, without them.
    std::string target;
    bool angled;
};

// Works on the text without preprocessing, so includes inside an inactive #if are collected as
// well. A header included by many files gives one entry for each occurrence.
std::vector<Include> scanTree(const fs::path& root) {
    // Group 1 is the opening delimiter and group 2 the path. The anchor allows only blanks before
    // the #, so an include commented out with // is not matched. Being static, the expression is
    // built once.
    static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> out;
    for (const char* top : {"src", "tools", "tests", "bench"}) {
        // The recursive iterator throws on a missing folder. Skipping it here leaves the report to
        // the folder check at the end of the tree test.
        if (!fs::exists(root / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            std::ifstream in(entry.path());
            std::string text;
            int n = 0;
            while (std::getline(in, text)) {
                // Counted before the match and for every line, so the first line is 1 and reports
                // point at the right place.
                ++n;
                // The match refers into text, which the next getline overwrites. The groups are
                // therefore copied into strings before the loop goes on.
                std::smatch m;
                if (std::regex_search(text, m, kInclude))
                    out.push_back({fs::relative(entry.path(), root).generic_string(), n, m[2], m[1] == "<"});
            }
        }
    }
    return out;
}

TEST(Layering, EveryIncludeOfTheTreeKeepsTheLayers) {
    const fs::path root = STORE_SOURCE_DIR;
    const auto includes = scanTree(root);
    // With a wrong root the loop below would have nothing to check and the test would pass. This
    // floor stops it first.
    ASSERT_GT(includes.size(), 500u) << "the scan found too few includes under " << root;
    std::set<std::string> files;
    for (const auto& inc : includes) {
        files.insert(inc.file);
        // scanTree made the paths relative to root, so the callback joins root on again before it
        // looks at the disk.
        const std::string why = IncludeRules::violation(inc.file, inc.target, inc.angled, [&](const std::string& p) {
            return fs::exists(root / p);
        });
        // EXPECT rather than ASSERT lets one run list every forbidden include. An allowed one
        // gives the empty string.
        EXPECT_EQ(why, "") << inc.file << ":" << inc.line << ": #include " << (inc.angled ? '<' : '"')
                           << inc.target << (inc.angled ? '>' : '"');
    }
    // Every layer was actually read.
    for (const char* dir : {"src/platform/", "src/core/", "src/hud/", "src/remote/", "src/toolbox/", "src/ads/",
                            "src/content/", "src/sim/", "src/app/", "tools/", "tests/", "bench/"})
        EXPECT_TRUE(std::any_of(files.begin(), files.end(), [&](const std::string& f) { return f.rfind(dir, 0) == 0; }))
            << "no includes read under " << dir;
}

// exists answers true for every path, so only the rules decide and the files named in the table
// need not be on disk.
TEST(Layering, RulesRefuseEachForbiddenEdge) {
    const auto exists = [](const std::string&) { return true; };
    struct Case {
        const char* file;
        const char* target;
        bool angled;
        bool allowed;
    };
    const Case cases[] = {
        {"src/hud/UIManager.cpp", "core/GameManager.h", false, true},
        {"src/hud/UIManager.cpp", "platform/ui/Text.h", false, true},
        {"src/content/Game.cpp", "hud/UIManager.h", false, true},
        {"src/sim/Simulator.cpp", "content/Game.h", false, true},
        {"src/app/DesktopApp.cpp", "sim/Simulator.h", false, true},
        {"src/app/Window.cpp", "SDL2/SDL.h", true, true},
        {"tools/store-sim/main.cpp", "sim/Simulator.h", false, true},
        {"tests/hud/StoreDayTest.cpp", "support/StoreFixture.h", false, true},
        {"bench/PhysicsBench.cpp", "support/PhysicsTestScene.h", false, true},
        {"src/platform/physics/Physics.cpp", "platform/navigation/NavMesh.h", false, true},
        {"src/remote/CPManager_Script.cpp", "core/PrefKeys.h", false, true},
        {"src/remote/CPManager_Script.cpp", "platform/net/WebRequests.h", false, true},
        {"src/content/CrossPromotion.cpp", "remote/CPLoader_Script.h", false, true},
        {"src/platform/net/WebRequests.cpp", "curl/curl.h", true, true},
        {"tests/support/LocalWebServer.cpp", "httplib.h", true, true},
        {"src/platform/core/Engine.cpp", "<vector>", true, true},
        {"src/ads/Splash.cpp", "core/PrefKeys.h", false, true},
        {"src/core/GameManager.cpp", "ads/ApplovinInitializer.h", false, true},
        {"src/ads/ApplovinInitializer.cpp", "platform/ads/SecondNetwork.h", false, true},
        {"src/sim/AdCommands.cpp", "platform/ads/AdStandIns.h", false, true},
        {"src/toolbox/Scrolling.cpp", "platform/ui/Button.h", false, true},
        {"src/toolbox/CorvBrushMask.cpp", "toolbox/CorvHolderTexture.h", false, true},
        {"src/content/ScratchDemo.cpp", "toolbox/LevelController.h", false, true},
        // Upward edges.
        {"src/platform/ui/Text.cpp", "core/GameManager.h", false, false},
        {"src/platform/core/Engine.cpp", "content/Game.h", false, false},
        {"src/platform/core/Engine.cpp", "sim/Simulator.h", false, false},
        {"src/platform/ads/AdStandIns.cpp", "ads/ApplovinInitializer.h", false, false},
        {"src/ads/Splash.cpp", "content/SceneList.h", false, false},
        {"src/sim/AdCommands.cpp", "ads/ApplovinInitializer.h", false, false},
        {"src/core/GameManager.cpp", "content/StoreScene.h", false, false},
        {"src/hud/UIManager.cpp", "sim/DayRunner.h", false, false},
        {"src/toolbox/CorvBrushMask.cpp", "content/SceneList.h", false, false},
        {"src/platform/render/Sprite.cpp", "toolbox/CorvBackend.h", false, false},
        {"src/sim/Simulator.cpp", "toolbox/Scrolling.h", false, false},
        {"src/app/DesktopApp.cpp", "toolbox/CorvHolderTexture.h", false, false},
        {"src/world/Shelf.cpp", "app/DesktopApp.h", false, false},
        {"src/remote/CPLoader_Script.cpp", "content/CrossPromotion.h", false, false},
        {"src/remote/CPManager_Script.cpp", "sim/Simulator.h", false, false},
        {"src/platform/net/WebRequests.cpp", "remote/CPManager_Script.h", false, false},
        {"src/sim/RemoteCommands.cpp", "remote/CPManager_Script.h", false, false},
        // The network's libraries outside the web client.
        {"src/remote/CPManager_Script.cpp", "curl/curl.h", true, false},
        {"src/platform/core/Application.cpp", "curl/curl.h", true, false},
        {"src/sim/Simulator.cpp", "httplib.h", true, false},
        {"src/content/Game.cpp", "sim/Simulator.h", false, false},
        {"src/content/Game.cpp", "app/Window.h", false, false},
        {"src/sim/Simulator.cpp", "app/DesktopApp.h", false, false},
        {"src/sim/DayRunner.cpp", "core/GameManager.h", false, false},
        {"src/app/DesktopApp.cpp", "hud/UIManager.h", false, false},
        {"tools/store-sim/main.cpp", "core/Pref.h", false, false},
        // Into tools, tests or benchmarks from the game.
        {"src/app/main.cpp", "tools/store-sim/Options.h", false, false},
        {"src/sim/Simulator.cpp", "support/TestScene.h", false, false},
        {"src/content/Game.cpp", "../tests/support/StoreFixture.h", false, false},
        // Window, GL and ImGui headers outside the front end.
        {"src/hud/UIManager.cpp", "SDL.h", true, false},
        {"src/platform/render/Mesh.cpp", "GL/gl.h", true, false},
        {"src/sim/Simulator.cpp", "imgui.h", false, false},
        {"tools/store-sim/main.cpp", "SDL2/SDL.h", true, false},
        // Written another way than from src/.
        {"src/hud/UIManager.cpp", "GameManager.h", false, false},
        {"src/platform/physics/Physics.cpp", "Collider.h", false, false},
    };
    for (const auto& c : cases) {
        const auto why = IncludeRules::violation(c.file, c.target, c.angled, exists);
        // Compares only whether there was a reason, not which one. The reason is printed on
        // failure, which helps when a case is refused by a different rule than expected.
        EXPECT_EQ(why.empty(), c.allowed) << c.file << " -> " << c.target << ": " << why;
    }
    // A quoted include must name a file that is there.
    EXPECT_NE(IncludeRules::violation("src/hud/UIManager.cpp", "core/Nope.h", false,
                                      [](const std::string&) { return false; }),
              "");
}

}  // namespace
