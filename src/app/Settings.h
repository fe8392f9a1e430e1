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

    static constexpr float kMinSensitivity = 0.1f, kMaxSensitivity = 5.f;
    static constexpr int kMinSize = 320, kMaxSize = 16384;

    /// Reads the file; a missing file gives the defaults, a bad value its default and a note in
    /// problems (one line each).
    static Settings load(const std::string& path, std::string* problems = nullptr);
    /// Parses a document's text the same way.
    static Settings parse(const std::string& text, std::string* problems = nullptr);
    /// Writes the file (through a temporary, so a crash never leaves half a file).
    bool save(const std::string& path) const;
    /// The document save() writes.
    std::string toJson() const;

    friend bool operator==(const Settings&, const Settings&) = default;
};

}  // namespace app
