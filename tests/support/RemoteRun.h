/*
 * Sets up an engine on a data folder, points the remote configuration manager at a loopback
 * server, and lets a test step frames and then look at what came of it in preferences, log lines
 * and image files. A test serves images and a JSON document first, creates a RemoteRun, adds the
 * manager with the document's path and calls frames() to move the engine on. The free functions
 * build that document and those images, and read or write files whole.
 */
#pragma once
// A run of the game's remote configuration against a loopback web server: a data folder of its
// own, the device online (or not), the cross-promotion page templates, and the documents and
// images tests serve.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/CrossPromotion.h"
#include "content/Game.h"
#include "platform/core/Engine.h"
#include "platform/net/WebRequests.h"
#include "platform/prefs/PlayerPrefs.h"
#include "remote/CPManager_Script.h"
#include "support/LocalWebServer.h"

namespace remotetest {

namespace fs = std::filesystem;

// mkdtemp replaces the X's in place and creates the folder, so t holds the real name afterwards.
inline fs::path makeDataDir() {
    std::string t = (fs::temp_directory_path() / "remotetest-XXXXXX").string();
    if (!mkdtemp(t.data())) throw std::runtime_error("mkdtemp failed");
    return t;
}

// A file that can't be opened gives an empty string, the same as an empty file.
inline std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the bytes can be read back as soon
// as this returns.
inline void writeAll(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

/// The switches' keys, in the order the manager writes them.
inline const std::vector<std::string>& switchKeys() {
    static const std::vector<std::string> keys = {"AdsPriority", "AdsFrequency", "DualBanner",  "HideInit",
                                                  "StartShowAds", "ShowCP",      "ShowAppOpen", "CanShowBanner"};
    return keys;
}

// One launch of the game. Passing the same folder to a second run shows what a relaunch finds on
// disk. The server is held by reference and must outlive the run.
struct RemoteRun {
    support::LocalWebServer& server;
    fs::path dir;
    bool ownsDir;  // a folder handed in outlives the run, as the data folder outlives a launch
    std::unique_ptr<eng::Engine> engine;

    // Both dir and ownsDir are worked out from folder, so it is copied rather than moved; a
    // moved-from path could look empty and get a caller's folder deleted.
    explicit RemoteRun(support::LocalWebServer& s, bool online = true, fs::path folder = {})
        : server(s), dir(folder.empty() ? makeDataDir() : folder), ownsDir(folder.empty()) {
        eng::EngineConfig c;
        c.dataDir = dir.string();
        c.forceOffline = !online;
        c.forceOnline = online;
        engine = std::make_unique<eng::Engine>(c);
        content::RegisterCrossPromoPages(*engine);
    }
    ~RemoteRun() {
        // The engine goes first because its data folder is about to be removed. The error code
        // keeps a failed removal from throwing out of the destructor.
        engine.reset();
        std::error_code ec;
        if (ownsDir) fs::remove_all(dir, ec);
    }
    eng::WebRequests& web() { return engine->system<eng::WebRequests>(); }
    // An empty path is passed on as an empty address, not as the server's root.
    CPManager_Script& manager(const std::string& path) {
        return content::AddRemoteManager(*engine, {path.empty() ? std::string() : server.url(path)});
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step();
    }
    // -100 stands for a missing key, so it can be told apart from a stored 0 or 1.
    int pref(const std::string& key) { return engine->prefs().GetInt(key, -100); }
    // Gives all the switches one known value, so a later change to any of them shows.
    void setSwitches(int v) {
        for (const auto& k : switchKeys()) engine->prefs().SetInt(k, v);
    }
    // Matches the whole text of a log line; loggedPart() accepts a fragment.
    bool logged(const std::string& line) const {
        for (const auto& l : engine->log().all())
            if (l.text == line) return true;
        return false;
    }
    int loggedCount(const std::string& line) const {
        int n = 0;
        for (const auto& l : engine->log().all()) n += l.text == line;
        return n;
    }
    bool loggedPart(const std::string& part) const { return engine->log().contains(part); }
    fs::path file(const std::string& name) const { return dir / name; }
    /// Files of the data folder that are not the preference store's.
    std::vector<std::string> imageFiles() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().extension() == ".png" || e.path().extension() == ".part") out.push_back(e.path().filename().string());
        // Directory order is unspecified, so the names are sorted to compare reliably.
        std::sort(out.begin(), out.end());
        return out;
    }
};

/// Serves icons /i0.png.. and screenshots /s0.png.., each a distinct picture; returns them.
inline std::vector<std::string> serveImages(support::LocalWebServer& server) {
    // Icons take indexes 0 to 4 and screenshots 5 to 9, so /s2.png is served[7]. Size and colour
    // both vary with k, which makes a mixed-up image detectable by its bytes.
    std::vector<std::string> served;
    for (int k = 0; k < 5; ++k) {
        served.push_back(support::MakePng(8 + k, 8, (unsigned char)(40 * k), 100, 200));
        server.serve("/i" + std::to_string(k) + ".png", served.back(), "image/png");
    }
    for (int k = 0; k < 5; ++k) {
        served.push_back(support::MakePng(32, 18 + k, 200, (unsigned char)(40 * k), 100));
        server.serve("/s" + std::to_string(k) + ".png", served.back(), "image/png");
    }
    return served;
}

// Only builds the list and serves nothing: "i" with n = 2 gives the addresses of /i0.png and
// /i1.png. With n above 5, the extra ones are not covered by serveImages().
inline nlohmann::json addresses(support::LocalWebServer& server, const char* prefix, int n = 5) {
    nlohmann::json list = nlohmann::json::array();
    for (int k = 0; k < n; ++k) list.push_back(server.url(std::string("/") + prefix + std::to_string(k) + ".png"));
    return list;
}

/// Every key, the switches on, the lists full.
inline nlohmann::json fullDocument(support::LocalWebServer& server) {
    // The JSON library makes this an object only because each entry is a pair starting with a
    // string; one entry of another shape would turn the whole into an array.
    return {
        {"Start_Showing_Ads", true},
        {"Indetifier_ID", "store-test-1"},
        {"Ad_Priority", 1},
        {"Custom_Ad_ScreenShots_URL", addresses(server, "s")},
        {"Custom_Ad_Icons_URL", addresses(server, "i")},
        {"Custom_Ad_Download_link", {"com.example.page0", "com.example.page1", "com.example.page2", "com.example.page3", "com.example.page4"}},
        {"Custom_Icon_Ad_Download_link", {"com.example.icon0", "com.example.icon1", "com.example.icon2", "com.example.icon3", "com.example.icon4"}},
        {"showCP", true},
        {"doubleBanner", false},
        {"hideInterstitials", false},
        {"showAppOpen", true},
        {"AdsFrequency", 3},
        {"canShowBanner", true},
    };
}

}  // namespace remotetest
