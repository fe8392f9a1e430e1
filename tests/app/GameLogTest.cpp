/*
 * Drives the game's log through real files and a string stream standing in for the terminal, then
 * reads both back as lines. Messages go in through write(), or through drain() from the engine's
 * own log, and come out tagged with their level. The file takes all levels, while the terminal
 * takes errors only unless the log is verbose. A log has to be opened on an existing folder before
 * it has a file, and the fixture gives each test a folder of its own.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameLog.h"
#include "platform/core/Log.h"

using app::GameLog;
using eng::LogLevel;

namespace {

class GameLogTest : public ::testing::Test {
protected:
    // The process id and the test's name keep tests that run at the same time out of each other's
    // files. Removing the folder first clears what an earlier run with the same id may have left,
    // which matters because the log appends.
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("gamelog_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Returns the lines without their newlines. A file that can't be opened gives an empty list,
    // not an error.
    std::vector<std::string> fileLines(const char* name = GameLog::kFileName) const {
        std::ifstream in(dir_ / name);
        std::vector<std::string> out;
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }
    static std::vector<std::string> lines(const std::ostringstream& s) {
        std::istringstream in(s.str());
        std::vector<std::string> out;
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }

    std::filesystem::path dir_;
};

TEST_F(GameLogTest, TheFileGetsEveryLineAndTheTerminalTheErrors) {
    for (const bool verbose : {false, true}) {
        std::ostringstream terminal;
        {
            // The inner block ends this log before the next launch opens the same file.
            GameLog log(terminal, verbose);
            ASSERT_TRUE(log.open(dir_.string()));
            log.write(LogLevel::Info, "Cereal picked price 3.49");
            log.write(LogLevel::Error, "Cannot write settings.json");
        }
        const std::vector<std::string> expectedTerminal =
            verbose ? std::vector<std::string>{"[info] Cereal picked price 3.49", "[error] Cannot write settings.json"}
                    : std::vector<std::string>{"[error] Cannot write settings.json"};
        EXPECT_EQ(lines(terminal), expectedTerminal) << "verbose " << verbose;
    }
    // Launches append to the same file.
    EXPECT_EQ(fileLines(), (std::vector<std::string>{"[info] Cereal picked price 3.49", "[error] Cannot write settings.json",
                                                     "[info] Cereal picked price 3.49", "[error] Cannot write settings.json"}));
}

TEST_F(GameLogTest, EveryLineOfAMessageCarriesItsLevel) {
    std::ostringstream terminal;
    GameLog log(terminal);
    ASSERT_TRUE(log.open(dir_.string()));
    log.write(LogLevel::Error, "settings.json: ignoring a bad value of width\nsettings.json: ignoring a bad value of vsync");
    log.write(LogLevel::Info, "first\nsecond");
    EXPECT_EQ(lines(terminal), (std::vector<std::string>{"[error] settings.json: ignoring a bad value of width",
                                                         "[error] settings.json: ignoring a bad value of vsync"}));
    // The log is still open while its file is read, so write() has to get lines out to the file
    // without waiting for the close.
    EXPECT_EQ(fileLines(), (std::vector<std::string>{"[error] settings.json: ignoring a bad value of width",
                                                     "[error] settings.json: ignoring a bad value of vsync",
                                                     "[info] first", "[info] second"}));
}

TEST_F(GameLogTest, AFullFileMakesWayForANewOneKeepingOneBefore) {
    std::ostringstream terminal;
    GameLog log(terminal);
    ASSERT_TRUE(log.open(dir_.string()));
    // Numbered lines of 107 bytes with their tag and newline: two and a half files' worth.
    const int total = int(GameLog::kMaxBytes / 107) * 5 / 2;
    // A line is 7 bytes of "[info] ", 7 of number and space, 92 of x and 1 newline, 107 in all.
    // Two and a half files' worth forces two changes of file, so the oldest lines are dropped.
    for (int i = 0; i < total; ++i) {
        char number[16];
        std::snprintf(number, sizeof number, "%06d ", i);
        log.write(LogLevel::Info, number + std::string(92, 'x'));
    }
    const std::string older = std::string(GameLog::kFileName) + ".1";
    EXPECT_LE(std::filesystem::file_size(dir_ / GameLog::kFileName), GameLog::kMaxBytes);
    EXPECT_LE(std::filesystem::file_size(dir_ / older), GameLog::kMaxBytes);
    // The older file was given up only when one more line would not fit, so it ends less than a
    // line short of the limit.
    EXPECT_GT(std::filesystem::file_size(dir_ / older), GameLog::kMaxBytes - 107);
    EXPECT_FALSE(std::filesystem::exists(dir_ / (std::string(GameLog::kFileName) + ".2")));
    // The older file and the current one hold the last lines written, in order, none missing.
    std::vector<std::string> kept = fileLines(older.c_str());
    for (const std::string& l : fileLines()) kept.push_back(l);
    ASSERT_FALSE(kept.empty());
    // Skips the 7 characters of "[info] " and reads the six digits after them.
    const int first = std::stoi(kept.front().substr(7, 6));
    for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(std::stoi(kept[i].substr(7, 6)), first + int(i));
    // Consecutive numbers that end at total - 1 show that the newest line was kept too.
    EXPECT_EQ(first + int(kept.size()), total);
    EXPECT_TRUE(terminal.str().empty());
}

TEST_F(GameLogTest, DrainMovesTheEnginesLinesAndForgetsThem) {
    std::ostringstream terminal;
    GameLog log(terminal);
    ASSERT_TRUE(log.open(dir_.string()));
    eng::Log engineLog;
    engineLog.write(LogLevel::Info, "one");
    engineLog.write(LogLevel::Error, "two");
    log.drain(engineLog);
    EXPECT_TRUE(engineLog.all().empty());
    // A drain that left the old lines behind would write "one" and "two" to the file a second time
    // here.
    engineLog.write(LogLevel::Info, "three");
    log.drain(engineLog);
    EXPECT_EQ(fileLines(), (std::vector<std::string>{"[info] one", "[error] two", "[info] three"}));
    EXPECT_EQ(lines(terminal), std::vector<std::string>{"[error] two"});
}

TEST_F(GameLogTest, WithoutAFileTheTerminalStillGetsTheErrors) {
    std::ostringstream terminal;
    GameLog log(terminal);
    // The parent folder "missing" doesn't exist either, and open() reports failure instead of
    // creating it.
    EXPECT_FALSE(log.open((dir_ / "missing" / "deeper").string()));
    log.write(LogLevel::Info, "quiet");
    log.write(LogLevel::Error, "loud");
    EXPECT_EQ(lines(terminal), std::vector<std::string>{"[error] loud"});
}

}  // namespace
