/*
 * Info and Error write to the current engine's log, or to one shared fallback log while no engine
 * is current. Lines sit in one vector, and taken_ marks how far take() has read. Whatever trims
 * the front must move taken_ and dropped_ with it.
 */
#include "platform/core/Log.h"

#include <cstdio>

#include "platform/core/Engine.h"

namespace eng {

namespace {
Log& fallbackLog() {
    static Log log;
    return log;
}
Log& currentLog() { return Engine::hasCurrent() ? Engine::current().log() : fallbackLog(); }
}  // namespace

void Log::Info(std::string_view text) { currentLog().write(LogLevel::Info, text); }
void Log::Error(std::string_view text) { currentLog().write(LogLevel::Error, text); }

void Log::write(LogLevel level, std::string_view text) {
    // At 20000 lines the oldest 10000 go, and the new line makes 10001.
    if (lines_.size() >= 2 * kKept) {
        // Let the oldest go in one piece, so a line costs the same however long the run.
        const std::size_t drop = lines_.size() - kKept;
        lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(drop));
        // A taken_ of 15000 becomes 5000. At 4000 it becomes 0, and the 6000 dropped lines not yet
        // taken never reach take().
        taken_ = taken_ > drop ? taken_ - drop : 0;
        dropped_ += drop;
    }
    lines_.push_back({level, std::string(text)});
    if (echo_) {
        std::fprintf(stderr, "%s %.*s\n", level == LogLevel::Error ? "[error]" : "[info]", int(text.size()),
                     text.data());
    }
}

std::vector<LogLine> Log::take() {
    std::vector<LogLine> out(lines_.begin() + static_cast<std::ptrdiff_t>(taken_), lines_.end());
    taken_ = lines_.size();
    return out;
}

bool Log::contains(std::string_view fragment) const {
    for (const auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

void Log::clear() {
    lines_.clear();
    taken_ = 0;
    dropped_ = 0;
}

}  // namespace eng
