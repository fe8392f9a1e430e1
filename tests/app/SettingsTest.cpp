/*
 * Feeds JSON texts and real files to Settings and compares the result with the settings expected.
 * One table drives the parser, pairing each text with its result and with whether a problem must
 * be reported. The other tests save, load and set aside files in a folder of their own under the
 * temp directory, which they remove at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/Settings.h"

using app::Settings;

namespace {

struct DocCase {
    const char* text;
    Settings expected;
    bool problems;
};

// Builds an expected value as the defaults plus the changes f makes. f is a plain function
// pointer, so the lambdas passed in must capture nothing.
Settings with(void (*f)(Settings&)) {
    Settings s;
    f(s);
    return s;
}

TEST(Settings, ParsesGoodValuesAndKeepsDefaultsForBadOnes) {
    // A bad value costs only its own key: "loud" for the volume still lets width 1600 through. The
    // rows also fix the edges: width 800 is accepted and 799 refused, maxFps 0 is accepted while 5
    // and -60 are reported.
    const DocCase cases[] = {
        {"{}", Settings{}, false},
        {R"({"masterVolume": 0.25, "invertLook": true, "vsync": false})",
         with([](Settings& s) { s.masterVolume = 0.25f, s.invertLook = true, s.vsync = false; }), false},
        {R"({"width": 1920, "height": 1080, "fullscreen": true, "lookSensitivity": 2.5})",
         with([](Settings& s) { s.width = 1920, s.height = 1080, s.fullscreen = true, s.lookSensitivity = 2.5f; }), false},
        {R"({"masterVolume": 3})", Settings{}, true},
        {R"({"masterVolume": "loud", "width": 1600})", with([](Settings& s) { s.width = 1600; }), true},
        {R"({"lookSensitivity": 0})", Settings{}, true},
        {R"({"width": 99999999999})", Settings{}, true},
        {R"({"height": 719.5})", Settings{}, true},
        {R"({"vsync": 1})", Settings{}, true},
        {R"({"standInAds": false})", with([](Settings& s) { s.standInAds = false; }), false},
        {R"({"standInAds": "no"})", Settings{}, true},
        {R"({"width": 800, "height": 600})", with([](Settings& s) { s.width = 800, s.height = 600; }), false},
        {R"({"width": 799})", Settings{}, true},
        {R"({"height": 599})", Settings{}, true},
        {R"({"maxFps": 144})", with([](Settings& s) { s.maxFps = 144; }), false},
        {R"({"maxFps": 0})", Settings{}, false},
        {R"({"maxFps": 5})", Settings{}, true},
        {R"({"maxFps": -60})", Settings{}, true},
        {R"({"maxFps": 59.5})", Settings{}, true},
        {R"({"unknownKey": 1})", Settings{}, false},
        {R"({"configUrl": "https://config.example.com/store.json"})",
         with([](Settings& s) { s.configUrl = "https://config.example.com/store.json"; }), false},
        {R"({"configUrl": "HTTP://127.0.0.1:8080/c.json"})", with([](Settings& s) { s.configUrl = "HTTP://127.0.0.1:8080/c.json"; }), false},
        {R"({"configUrl": ""})", Settings{}, false},
        {R"({"configUrl": "file:///etc/passwd"})", Settings{}, true},
        {R"({"configUrl": "https://a b/"})", Settings{}, true},
        {R"({"configUrl": 5})", Settings{}, true},
        {R"({"storeWebHost": "shop.test:8443"})", with([](Settings& s) { s.storeWebHost = "shop.test:8443"; }), false},
        {R"({"storeWebHost": "evil.test/x?id="})", Settings{}, true},
        {R"({"storeWebHost": ""})", Settings{}, true},
        {"[1, 2]", Settings{}, true},
        {"not json", Settings{}, true},
        {"", Settings{}, true},
    };
    for (const auto& c : cases) {
        // Fresh for each row, so a report about one text cannot count for the next.
        std::string problems;
        EXPECT_EQ(Settings::parse(c.text, &problems), c.expected) << c.text;
        EXPECT_EQ(!problems.empty(), c.problems) << c.text << ": " << problems;
    }
}

TEST(Settings, SavedFileReadsBackAndAMissingFileIsTheDefaults) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // files.
    const auto dir = std::filesystem::temp_directory_path() / ("settings_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "settings.json").string();

    std::string problems;
    // With no file yet, load must give the defaults without a complaint.
    EXPECT_EQ(Settings::load(path, &problems), Settings{});
    EXPECT_TRUE(problems.empty());

    Settings s;
    s.masterVolume = 0.5f;
    s.lookSensitivity = 1.75f;
    s.invertLook = true;
    s.width = 1600;
    s.height = 900;
    s.fullscreen = true;
    s.vsync = false;
    s.maxFps = 90;
    s.standInAds = false;
    ASSERT_TRUE(s.save(path));
    // 0.5 and 1.75 are exact in binary, so the trip through text has no rounding to lose.
    EXPECT_EQ(Settings::load(path, &problems), s);
    EXPECT_TRUE(problems.empty());
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    std::filesystem::remove_all(dir);
}

// Binary mode keeps line ends as they are, so the result can be compared byte for byte.
std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(Settings, AnUnreadableFileIsKeptAsideBeforeItIsReplaced) {
    const auto dir = std::filesystem::temp_directory_path() / ("settings_bad_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto path = dir / "settings.json";
    const std::string broken = "{\"masterVolume\": 0.5,";  // cut short
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before load opens it.
    std::ofstream(path, std::ios::binary) << broken;

    std::string problems;
    EXPECT_EQ(Settings::load(path.string(), &problems), Settings{});
    EXPECT_FALSE(problems.empty());
    // This has to come before the save, which puts a new settings.json in the place of the broken
    // one.
    ASSERT_TRUE(Settings::keepAside(path.string()));
    ASSERT_TRUE(Settings{}.save(path.string()));
    EXPECT_EQ(readAll(dir / "settings.json.bad"), broken);
    EXPECT_EQ(Settings::load(path.string()), Settings{});
    EXPECT_FALSE(Settings::keepAside((dir / "missing.json").string()));
    std::filesystem::remove_all(dir);
}

TEST(Settings, AFolderInTheFilesPlaceIsReportedAndLeftAlone) {
    const auto dir = std::filesystem::temp_directory_path() / ("settings_dir_" + std::to_string(::getpid()));
    const auto path = dir / "settings.json";
    // Makes a folder at the very path of the settings file, and dir along with it.
    std::filesystem::create_directories(path);

    std::string problems;
    EXPECT_EQ(Settings::load(path.string(), &problems), Settings{});
    EXPECT_NE(problems.find("folder"), std::string::npos) << problems;
    // Neither call may move or replace the folder, and the refused save must not leave a file of
    // its own beside it.
    EXPECT_FALSE(Settings::keepAside(path.string()));
    EXPECT_FALSE(Settings{}.save(path.string()));
    EXPECT_TRUE(std::filesystem::is_directory(path));
    // Nothing but the folder itself is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
    std::filesystem::remove_all(dir);
}

}  // namespace
