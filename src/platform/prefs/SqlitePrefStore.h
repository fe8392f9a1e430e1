#pragma once
// The preference store on disk: one SQLite file in WAL mode. Every write is its own
// transaction with synchronous=NORMAL, so it survives the game being killed; Save()
// checkpoints with fsync so everything survives a power cut too.

#include <memory>
#include <string>

#include "platform/prefs/PrefStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class SqlitePrefStore final : public PrefStore {
public:
    static constexpr const char* kFileName = "prefs.sqlite3";

    /// Opens (or creates) <dataDir>/prefs.sqlite3, creating the folder when needed. A file
    /// that is not a readable store of ours is moved aside (never deleted) and a fresh store
    /// started. Returns nullptr when the folder cannot be used; either way exactly one error
    /// line goes to the log when something was wrong.
    static std::unique_ptr<SqlitePrefStore> tryOpen(const std::string& dataDir, Log& log);

    ~SqlitePrefStore() override;
    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

    void Save() override;
    const std::string& path() const { return path_; }

protected:
    void writeThrough(std::string_view key, const PrefValue* v) override;
    void clearThrough() override;

private:
    SqlitePrefStore(sqlite3* db, std::string path, std::string dir, Log& log);
    bool prepare();
    void load();
    void finishWrite(sqlite3_stmt* stmt, std::string_view what);

    sqlite3* db_;
    std::string path_;
    std::string dir_;
    Log* log_;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
    bool writesFailing_ = false;  // one error line per failing streak, not one per write
};

}  // namespace eng
