#pragma once
// Diagnostic log at information and error level. Lines are captured so tests and the
// simulator can read them; the desktop game also echoes them to standard error. A log nobody
// drains keeps the last kKept lines or a few more: a long unattended run writes lines every
// frame.

#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static constexpr std::size_t kKept = 10000;

    /// Writes an information line.
    static void Info(std::string_view text);
    /// Writes an error line.
    static void Error(std::string_view text);

    void write(LogLevel level, std::string_view text);
    /// Lines captured since the last take (the last kKept of them at least).
    std::vector<LogLine> take();
    /// The lines kept: every line captured since the start (or the last clear) but the
    /// oldest ones past kKept.
    const std::vector<LogLine>& all() const { return lines_; }
    /// Lines written since the start (or the last clear), kept or not; all() holds the last ones.
    std::size_t written() const { return dropped_ + lines_.size(); }
    bool contains(std::string_view fragment) const;
    void clear();
    void setEcho(bool echo) { echo_ = echo; }

private:
    std::vector<LogLine> lines_;
    std::size_t taken_ = 0;
    std::size_t dropped_ = 0;  // the oldest lines let go
    bool echo_ = false;
};

}  // namespace eng
