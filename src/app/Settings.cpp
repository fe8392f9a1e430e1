/*
 * Turns the settings file into a Settings value and back, falling back to defaults field by field.
 * load hands the file's text to parse, which starts from a default Settings and lets read
 * overwrite a field when its value passes. save goes the other way, writing toJson's text to a
 * temporary and renaming that into place. Both directions spell out the same key names, so a new
 * field needs a line in parse and one in toJson.
 */
#include "app/Settings.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/net/WebAddress.h"

namespace app {

namespace {

void note(std::string* problems, const std::string& line) {
    if (!problems) return;
    if (!problems->empty()) *problems += '\n';
    *problems += line;
}

// T, the field's own type, picks the JSON type accepted, and nothing is coerced: "1" in quotes is
// no number and 60.0 is no integer, though a float field takes a plain 1. An absent key keeps the
// default without a note; a wrong type or a failed check keeps it with one.
template <class T, class Check>
void read(const nlohmann::json& j, const char* key, T& field, Check ok, std::string* problems) {
    auto it = j.find(key);
    if (it == j.end()) return;
    T v{};
    bool good = false;
    if constexpr (std::is_same_v<T, std::string>) {
        good = it->is_string();
        if (good) v = it->template get<std::string>();
    } else if constexpr (std::is_same_v<T, bool>) {
        good = it->is_boolean();
        if (good) v = it->template get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        good = it->is_number_integer();
        if (good) {
            // Checked while still wide, because narrowing first could make a bad number look good:
            // 4294968576 would wrap to 1280 and pass as a width.
            const auto wide = it->template get<long long>();
            good = wide >= -2147483647LL && wide <= 2147483647LL;
            v = T(wide);
        }
    } else {
        good = it->is_number();
        if (good) v = it->template get<T>();
        good = good && std::isfinite(double(v));
    }
    if (good && ok(v)) {
        field = v;
    } else {
        note(problems, std::string("settings.json: ignoring a bad value of ") + key);
    }
}

}  // namespace

Settings Settings::parse(const std::string& text, std::string* problems) {
    Settings s;
    // With exceptions turned off, broken text comes back as a discarded value; valid JSON that is
    // not an object, such as [1], is turned away with it.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        note(problems, "settings.json is not a JSON object; using the default settings");
        return s;
    }
    read(j, "masterVolume", s.masterVolume, [](float v) { return v >= 0 && v <= 1; }, problems);
    // The value is already a float when compared, so 0.1 in the file equals kMinSensitivity and is
    // accepted.
    read(j, "lookSensitivity", s.lookSensitivity,
         [](float v) { return v >= kMinSensitivity && v <= kMaxSensitivity; }, problems);
    read(j, "invertLook", s.invertLook, [](bool) { return true; }, problems);
    read(j, "width", s.width, [](int v) { return v >= kMinWidth && v <= kMaxSize; }, problems);
    read(j, "height", s.height, [](int v) { return v >= kMinHeight && v <= kMaxSize; }, problems);
    read(j, "fullscreen", s.fullscreen, [](bool) { return true; }, problems);
    read(j, "vsync", s.vsync, [](bool) { return true; }, problems);
    read(j, "maxFps", s.maxFps, [](int v) { return v == 0 || (v >= kMinFps && v <= kMaxFps); }, problems);
    read(j, "standInAds", s.standInAds, [](bool) { return true; }, problems);
    read(j, "configUrl", s.configUrl, [](const std::string& v) {
        std::string why;
        return v.empty() || eng::WebAddress::IsFetchable(v, eng::WebAddress::kMaxLength, why);
    }, problems);
    read(j, "storeWebHost", s.storeWebHost, [](const std::string& v) {
        // A host name with an optional port: the page's address is built around it.
        return !v.empty() && v.size() <= 260 && v.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-:") == std::string::npos;
    }, problems);
    return s;
}

Settings Settings::load(const std::string& path, std::string* problems) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        note(problems, "settings.json is a folder, not a file; using the default settings, which are not kept");
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream ss;
    ss << in.rdbuf();
    return parse(ss.str(), problems);
}

std::string Settings::toJson() const {
    nlohmann::json j;
    j["masterVolume"] = masterVolume;
    j["lookSensitivity"] = lookSensitivity;
    j["invertLook"] = invertLook;
    j["width"] = width;
    j["height"] = height;
    j["fullscreen"] = fullscreen;
    j["vsync"] = vsync;
    j["maxFps"] = maxFps;
    j["standInAds"] = standInAds;
    j["configUrl"] = configUrl;
    j["storeWebHost"] = storeWebHost;
    return j.dump(2) + "\n";
}

bool Settings::save(const std::string& path) const {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::is_directory(path, ec)) return false;  // renaming onto it would fail and strand the temporary
    const std::string tmp = path + ".tmp";
    bool written = false;
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (out) {
            out << toJson();
            // Flushing brings out a write error, such as a full disk, while it can still be
            // noticed; the end of the block then closes the file before the rename.
            written = bool(out.flush());
        }
    }
    if (written && std::rename(tmp.c_str(), path.c_str()) == 0) return true;
    fs::remove(tmp, ec);
    return false;
}

bool Settings::keepAside(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return false;
    // An earlier .bad file at that path is replaced, so just the latest one is kept.
    fs::rename(path, path + ".bad", ec);
    return !ec;
}

}  // namespace app
