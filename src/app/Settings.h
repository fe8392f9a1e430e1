#pragma once
// The desktop's own settings (sound, look, display), kept in settings.json in the data folder,
// apart from the game's preference keys.

#include <string>

namespace app {

struct Settings {
    float masterVolume = 1.f;       // 0..1
    float lookSensitivity = 1.f;    // 0.1..5, times the base degrees per pixel
    bool invertLook = false;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    int maxFps = 0;                 // 0: the display's refresh rate, or 120 without a working vsync
    bool standInAds = true;         // our own ads in place of the phone's networks; off: no ad at all
    std::string configUrl;          // the remote configuration document; empty: none is fetched
    std::string storeWebHost = "store.example.com";  // host of promoted games' store pages

    static constexpr float kMinSensitivity = 0.1f, kMaxSensitivity = 5.f;
    static constexpr int kMinWidth = 800, kMinHeight = 600, kMaxSize = 16384;
    static constexpr int kMinFps = 15, kMaxFps = 1000;

    /// Reads the file; a missing file gives the defaults, a bad value its default and a note in
    /// problems (one line each).
    static Settings load(const std::string& path, std::string* problems = nullptr);
    /// Parses a document's text the same way.
    static Settings parse(const std::string& text, std::string* problems = nullptr);
    /// Writes the file (through a temporary, so a crash never leaves half a file); false, with
    /// nothing left behind, when it cannot.
    bool save(const std::string& path) const;
    /// The document save() writes.
    std::string toJson() const;
    /// Moves a file that could not be read as it was to path.bad, so saving does not lose it;
    /// false when there was nothing to move or it could not be moved.
    static bool keepAside(const std::string& path);

    friend bool operator==(const Settings&, const Settings&) = default;
};

}  // namespace app
