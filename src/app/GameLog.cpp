/*
 * Writes each log line to a size-capped file and, for errors or in verbose mode, to the terminal.
 * drain takes the engine's captured lines through write, which splits and tags them before
 * writeFileLine appends them and keeps size_ in step with the file.
 */
#include "app/GameLog.h"

#include <filesystem>
#include <ostream>

#include "platform/core/Log.h"

namespace app {

bool GameLog::open(const std::string& dir) {
    namespace fs = std::filesystem;
    path_ = (fs::path(dir) / kFileName).string();
    // With error codes instead of exceptions, an absent or unreadable file counts as empty.
    std::error_code ec;
    size_ = fs::is_regular_file(path_, ec) ? fs::file_size(path_, ec) : 0;
    if (ec) size_ = 0;
    file_.open(path_, std::ios::app | std::ios::binary);
    if (!file_) path_.clear();
    return bool(file_);
}

void GameLog::writeFileLine(const std::string& line) {
    if (!file_) return;
    // A file of 262100 bytes given a 50-byte line would reach 262151, over 262144, so it is
    // rotated first. An empty file takes a line of any length.
    if (size_ > 0 && size_ + line.size() + 1 > kMaxBytes) {
        // One older file is plenty to read what went wrong last time.
        file_.close();
        std::error_code ec;
        std::filesystem::rename(path_, path_ + ".1", ec);
        file_.open(path_, std::ios::trunc | std::ios::binary);
        size_ = 0;
        if (!file_) return;
    }
    file_ << line << '\n';
    // Flushed per line, so a crash loses none already written.
    file_.flush();
    size_ += line.size() + 1;
}

void GameLog::write(eng::LogLevel level, std::string_view text) {
    const bool error = level == eng::LogLevel::Error;
    const char* tag = error ? "[error] " : "[info] ";
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = text.find('\n', start);
        const std::string_view part = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        std::string line = tag;
        line += part;
        writeFileLine(line);
        if (error || verbose_) terminal_ << line << '\n';
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    terminal_.flush();
}

void GameLog::drain(eng::Log& log) {
    for (const eng::LogLine& l : log.take()) write(l.level, l.text);
    log.clear();  // a long session would otherwise keep every line it ever wrote
}

}  // namespace app
