#pragma once
// Where store-game's log lines go: every line into store-game.log in the data folder (kept to
// 256 KiB, the one before it as store-game.log.1), and error lines to the terminal too; with
// verbose, every line. A line of several text lines carries its level on each.

#include <cstdint>
#include <fstream>
#include <iosfwd>
#include <string>
#include <string_view>

namespace eng {
class Log;
enum class LogLevel;
}  // namespace eng

namespace app {

class GameLog {
public:
    static constexpr std::uintmax_t kMaxBytes = 256 * 1024;
    static constexpr const char* kFileName = "store-game.log";

    /// terminal gets the error lines (all lines when verbose).
    explicit GameLog(std::ostream& terminal, bool verbose = false) : terminal_(terminal), verbose_(verbose) {}

    /// Starts writing to dir/store-game.log (appending); false when it cannot be opened (the
    /// terminal still gets its lines).
    bool open(const std::string& dir);
    const std::string& path() const { return path_; }

    void write(eng::LogLevel level, std::string_view text);
    /// Moves the lines the engine's log captured since the last call here, and forgets them.
    void drain(eng::Log& log);

private:
    void writeFileLine(const std::string& line);

    std::ostream& terminal_;
    bool verbose_;
    std::string path_;
    std::ofstream file_;
    std::uintmax_t size_ = 0;
};

}  // namespace app
