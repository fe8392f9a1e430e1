#pragma once
// The preference store on disk: one SQLite file in WAL mode. Every write is its own
// transaction with synchronous=NORMAL, so it survives the game being killed; Save()
// checkpoints with fsync so everything survives a power cut too.
//
// A write never waits inside a frame: when another program holds the write lock, writes
// queue in memory, in order, and land at the next frame that finds the lock free.

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "platform/prefs/PrefStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class SqlitePrefStore final : public PrefStore {
public:
    static constexpr const char* kFileName = "prefs.sqlite3";

    struct Options {
        /// Open the file as if its mode forbade writing (root writes any file, so tests
        /// cannot stage a read-only save any other way).
        bool fileReadOnly = false;
        /// How long Save() and closing wait for another program's write lock.
        int lockWaitMs = 2000;
    };

    /// Opens (or creates) <dataDir>/prefs.sqlite3, creating the folder when needed. A file
    /// that is not a readable store of ours is moved aside (never deleted) and a fresh store
    /// started. A store that cannot be written (a read-only file or folder, SQLite's own
    /// companion files unusable) is left untouched and its values are played in memory; so
    /// is nothing at all when the folder cannot be used. Either way exactly one error line
    /// goes to the log when something was wrong.
    static std::unique_ptr<PrefStore> open(const std::string& dataDir, Log& log, const Options& options);
    static std::unique_ptr<PrefStore> open(const std::string& dataDir, Log& log) { return open(dataDir, log, {}); }

    ~SqlitePrefStore() override;
    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

    /// Lands queued writes (waiting a bounded time for the lock), then makes everything durable.
    void Save() override;
    void pump() override;
    const std::string& path() const { return path_; }
    /// Writes waiting for the write lock.
    std::size_t queued() const { return queue_.size(); }
    /// Times a write waited for the lock; only Save() and closing may.
    long lockWaits() const { return lockWaits_; }

protected:
    void writeThrough(std::string_view key, const PrefValue* v) override;
    void clearThrough() override;

private:
    enum class Op { Set, Delete, Clear };
    struct QueuedWrite {
        Op op;
        std::string key;
        std::optional<PrefValue> value;
    };

    SqlitePrefStore(sqlite3* db, std::string path, std::string dir, Log& log, int lockWaitMs);
    static int onBusy(void* self, int count);
    bool prepare();
    /// Runs the statement for one write; the SQLite result code.
    int step(Op op, std::string_view key, const PrefValue* v);
    void write(Op op, std::string_view key, const PrefValue* v);
    /// Lands the whole queue in one transaction, waiting up to waitMs for the lock.
    void flushQueue(int waitMs);
    void failed(std::string_view what, const std::string& error);
    void saving();

    sqlite3* db_;
    std::string path_;
    std::string dir_;
    Log* log_;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
    std::deque<QueuedWrite> queue_;
    int lockWaitMs_;
    int waitBudgetMs_ = 0;  // what the busy handler may wait now: 0 inside frames
    long lockWaits_ = 0;
    bool writesFailing_ = false;  // one error line per failing streak, not one per write
    bool busy_ = false;           // likewise per streak of finding the lock taken
};

}  // namespace eng
