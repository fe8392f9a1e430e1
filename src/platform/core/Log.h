#pragma once
// Diagnostic log at information and error level. Lines are captured so tests and the
// simulator can read them; the desktop game also echoes them to standard error.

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
    /// Writes an information line.
    static void Info(std::string_view text);
    /// Writes an error line.
    static void Error(std::string_view text);

    void write(LogLevel level, std::string_view text);
    /// Lines captured since the last take.
    std::vector<LogLine> take();
    /// Every line captured since the start (or the last clear).
    const std::vector<LogLine>& all() const { return lines_; }
    bool contains(std::string_view fragment) const;
    void clear();
    void setEcho(bool echo) { echo_ = echo; }

private:
    std::vector<LogLine> lines_;
    std::size_t taken_ = 0;
    bool echo_ = false;
};

}  // namespace eng
