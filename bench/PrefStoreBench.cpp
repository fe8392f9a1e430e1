// One preference write through the store against the bare SQLite write it is built on
// (prepared INSERT OR REPLACE, WAL, synchronous=NORMAL). Goal: the store within 1.5x.
// Also what a frame pays while another program holds the write lock: one try, no wait.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/SqlitePrefStore.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder for one benchmark's database. Declare it before the store that uses it: locals
// are destroyed in reverse order, so the store goes before its folder is removed.
struct TempFolder {
    fs::path path;
    TempFolder() {
        std::string templ = (fs::temp_directory_path() / "prefbench-XXXXXX").string();
        // mkdtemp writes the final name over the X's in place, so templ must be writable and holds
        // the real path afterwards.
        if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
        path = templ;
    }
    ~TempFolder() {
        std::error_code ec;
        // The error_code form reports a failed removal without throwing, which a destructor must
        // not do.
        fs::remove_all(path, ec);
    }
};

void BM_PrefStoreSetInt(benchmark::State& state) {
    TempFolder tmp;
    eng::Log log;
    auto store = eng::SqlitePrefStore::open(tmp.path.string(), log);
    // open hands back a general store, so the cast makes sure that the SQLite one is being
    // measured.
    if (!dynamic_cast<eng::SqlitePrefStore*>(store.get())) {
        state.SkipWithError("the preference store did not open");
        return;
    }
    int value = 0;
    for (auto _ : state) store->SetInt("bench.counter", ++value);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefStoreSetInt);

void BM_PrefStorePumpWhileLocked(benchmark::State& state) {
    TempFolder tmp;
    eng::Log log;
    auto store = eng::SqlitePrefStore::open(tmp.path.string(), log);
    auto* sqlite = dynamic_cast<eng::SqlitePrefStore*>(store.get());
    sqlite3* holder = nullptr;
    const std::string file = (tmp.path / eng::SqlitePrefStore::kFileName).string();
    // A second connection plays the other program. BEGIN IMMEDIATE takes the write lock at once,
    // without waiting for a first write. If the cast failed, holder is still null, and
    // sqlite3_close accepts null.
    if (!sqlite || sqlite3_open(file.c_str(), &holder) != SQLITE_OK ||
        sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        state.SkipWithError("the preference store did not open, or its lock could not be taken");
        sqlite3_close(holder);
        return;
    }
    // These writes meet the held lock and wait in the queue; all ten must still be there after the
    // loop, or the pumps measured something else.
    for (int i = 0; i < 10; ++i) store->SetInt("queued." + std::to_string(i), i);
    for (auto _ : state) store->pump();
    if (sqlite->queued() != 10) state.SkipWithError("the queue landed while the lock was held");
    // The lock is released before the function ends, and with it before the store is destroyed.
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
}
BENCHMARK(BM_PrefStorePumpWhileLocked);

void BM_BareSqliteSetInt(benchmark::State& state) {
    TempFolder tmp;
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    const std::string file = (tmp.path / "bare.sqlite3").string();
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK ||
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                     "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID;",
                     nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", -1, &stmt,
                           nullptr) != SQLITE_OK) {
        state.SkipWithError("bare SQLite setup failed");
        sqlite3_close(db);
        return;
    }
    const std::string key = "bench.counter";
    int value = 0;
    for (auto _ : state) {
        // SQLITE_STATIC makes SQLite keep the pointer instead of copying, so key must outlive each
        // step.
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(stmt, 2, "int", 3, SQLITE_STATIC);
        sqlite3_bind_int64(stmt, 3, ++value);
        if (sqlite3_step(stmt) != SQLITE_DONE) {
            state.SkipWithError("bare write failed");
            break;
        }
        // A stepped statement must be reset before it can be bound again.
        sqlite3_reset(stmt);
    }
    state.SetItemsProcessed(state.iterations());
    // The statement goes first: sqlite3_close refuses a connection that still has unfinalized
    // statements.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}
BENCHMARK(BM_BareSqliteSetInt);

}  // namespace
