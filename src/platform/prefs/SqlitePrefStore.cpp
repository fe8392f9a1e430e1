#include "platform/prefs/SqlitePrefStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

// Marks the file as this game's preference store, so another program's database is never
// mistaken for ours (and never written to).
constexpr int kApplicationId = 0x53505246;
constexpr int kSchemaVersion = 1;
// Opening happens before play starts, so it may wait for another copy of the game's lock.
constexpr int kOpenBusyTimeoutMs = 2000;
constexpr std::size_t kBadRowLinesShown = 5;

// Floats are stored as their bit pattern: REAL would turn NaN into NULL and may fold -0 to 0.
constexpr const char* kTypeInt = "int";
constexpr const char* kTypeFloat = "float";
constexpr const char* kTypeString = "string";

enum class Failure {
    None,
    BadFile,      // the file is not a usable store of ours: move it aside and start fresh
    Unavailable,  // the folder or the system is the problem: moving the file would not help
    ReadOnly,     // a store we may only read: play its values without changing it
};

struct Opened {
    sqlite3* db = nullptr;
    Failure failure = Failure::None;
    std::string why;
};

using Rows = std::vector<std::vector<std::string>>;

std::string errnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

// Runs one statement to the end, collecting its rows as text; returns SQLITE_OK or the error.
int run(sqlite3* db, const char* sql, Rows* out = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (!out) continue;
        auto& row = out->emplace_back();
        for (int c = 0, n = sqlite3_column_count(stmt); c < n; ++c) {
            const auto* text = sqlite3_column_text(stmt, c);
            row.emplace_back(text ? reinterpret_cast<const char*>(text) : "",
                             static_cast<std::size_t>(sqlite3_column_bytes(stmt, c)));
        }
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string firstCell(const Rows& rows) { return rows.empty() || rows[0].empty() ? std::string() : rows[0][0]; }

// Whether db holds a store of ours (fresh: an empty database we may make ours).
Opened checkStore(sqlite3* db, bool& fresh) {
    Opened r;
    auto fail = [&](std::string why) {
        r.failure = Failure::BadFile;
        r.why = std::move(why);
        return r;
    };
    auto failRc = [&](int rc) {
        const int primary = rc & 0xff;
        // Busy or out of memory says nothing about the file itself: leave it where it is.
        const bool transient = primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM;
        r.failure = transient ? Failure::Unavailable : Failure::BadFile;
        r.why = sqlite3_errmsg(db);
        return r;
    };
    int rc;
    Rows rows;
    if ((rc = run(db, "PRAGMA quick_check", &rows)) != SQLITE_OK) return failRc(rc);
    if (firstCell(rows) != "ok") return fail("integrity check failed: " + firstCell(rows));

    rows.clear();
    if ((rc = run(db, "SELECT type, name FROM sqlite_master", &rows)) != SQLITE_OK) return failRc(rc);
    Rows idRows, versionRows;
    if ((rc = run(db, "PRAGMA application_id", &idRows)) != SQLITE_OK) return failRc(rc);
    if ((rc = run(db, "PRAGMA user_version", &versionRows)) != SQLITE_OK) return failRc(rc);
    const std::string appId = firstCell(idRows);
    fresh = rows.empty();
    if (fresh) {
        if (appId != "0" && appId != std::to_string(kApplicationId)) return fail("it belongs to another program");
        return r;
    }
    bool ours = appId == std::to_string(kApplicationId) && rows.size() == 1 &&
                rows[0] == std::vector<std::string>{"table", "prefs"};
    if (ours) {
        Rows columns;
        if ((rc = run(db, "PRAGMA table_info(prefs)", &columns)) != SQLITE_OK) return failRc(rc);
        std::vector<std::string> names;
        for (const auto& c : columns)
            if (c.size() > 1) names.push_back(c[1]);
        ours = names == std::vector<std::string>{"key", "type", "value"};
    }
    if (!ours) return fail("it holds other data than preferences");
    if (firstCell(versionRows) != std::to_string(kSchemaVersion))
        return fail("it has an unknown layout version " + firstCell(versionRows));
    return r;
}

// What stands at the store's path before SQLite touches it.
struct OnDisk {
    bool exists = false;
    Failure failure = Failure::None;
    std::string why;
};

OnDisk lookAt(const std::string& path) {
    OnDisk d;
    std::error_code ec;
    const auto st = fs::status(path, ec);
    d.exists = fs::exists(st);
    if (!d.exists) return d;
    if (!fs::is_regular_file(st)) {
        d.failure = Failure::BadFile;
        d.why = "it is not a regular file";
    } else if (fs::file_size(path, ec) == 0 && !ec) {
        // A store of ours is never empty (its header is written before anything else), and
        // SQLite would take an empty file for a new database and delete the log beside it.
        d.failure = Failure::BadFile;
        d.why = "it is empty";
    }
    return d;
}

Opened openDatabase(const std::string& path, bool seenReadOnly) {
    Opened r;
    const OnDisk disk = lookAt(path);
    if (disk.failure != Failure::None) {
        r.failure = disk.failure;
        r.why = disk.why;
        return r;
    }
    const bool existed = disk.exists;
    auto fail = [&](Failure f, std::string why) {
        if (r.db) sqlite3_close_v2(r.db);
        r.db = nullptr;
        // A file we only just created cannot be damaged: the trouble is the folder.
        r.failure = existed ? f : Failure::Unavailable;
        r.why = std::move(why);
        return r;
    };
    auto failRc = [&](int rc) {
        const int primary = rc & 0xff;
        const bool transient = primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM;
        return fail(transient ? Failure::Unavailable : Failure::BadFile, r.db ? sqlite3_errmsg(r.db) : sqlite3_errstr(rc));
    };

    const int flags = seenReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(path.c_str(), &r.db, flags, nullptr);
    if (rc != SQLITE_OK) return failRc(rc);
    // Before reading anything: reading through this connection would create the -wal and
    // -shm files with the database's read-only mode, which breaks every later session.
    if (sqlite3_db_readonly(r.db, "main") == 1) return fail(Failure::ReadOnly, path + " is read-only");
    sqlite3_extended_result_codes(r.db, 1);
    sqlite3_busy_timeout(r.db, kOpenBusyTimeoutMs);
    // Looking at a file that turns out to be foreign must not change it, not even by
    // checkpointing its WAL when we close it.
    sqlite3_db_config(r.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    bool fresh = false;
    if (Opened checked = checkStore(r.db, fresh); checked.failure != Failure::None)
        return fail(checked.failure, checked.why);

    Rows rows;
    if ((rc = run(r.db, "PRAGMA journal_mode=WAL", &rows)) != SQLITE_OK || firstCell(rows) != "wal")
        return fail(Failure::Unavailable, std::string("write-ahead logging is not available: ") + sqlite3_errmsg(r.db));
    // NORMAL in WAL mode: a commit survives the process dying; Save() covers power loss.
    if ((rc = run(r.db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return failRc(rc);
    // Only matters where fsync is not a full flush (macOS); Linux fsync already is.
    run(r.db, "PRAGMA checkpoint_fullfsync=ON");

    if (fresh) {
        const std::string create = std::string("BEGIN IMMEDIATE;") +
                                   "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) "
                                   "WITHOUT ROWID;" +
                                   "PRAGMA application_id=" + std::to_string(kApplicationId) + ";" +
                                   "PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";" + "COMMIT;";
        if (sqlite3_exec(r.db, create.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            std::string why = std::string("the store could not be created: ") + sqlite3_errmsg(r.db);
            sqlite3_exec(r.db, "ROLLBACK", nullptr, nullptr, nullptr);
            return fail(Failure::Unavailable, why);
        }
    }
    // Ours now: tidy the WAL away on close as usual.
    sqlite3_db_config(r.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return r;
}

// SQLite's companions must be files it can write: a folder or a read-only file there makes
// every write fail later, or the database look damaged, when the database itself is fine.
std::optional<std::string> companionFault(const std::string& path) {
    for (const char* c : {"-wal", "-shm", "-journal"}) {
        const std::string p = path + c;
        struct stat st;
        if (::lstat(p.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) return p + " is a folder, not a file";
        if (!S_ISREG(st.st_mode)) return p + " is not a regular file";
        if (::access(p.c_str(), R_OK | W_OK) != 0) return p + " cannot be written: " + errnoText(errno);
    }
    return std::nullopt;
}

std::string uriFor(const std::string& path, const char* query) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char ch : path) {
        if (ch == '%' || ch == '?' || ch == '#' || ch < 0x21 || ch >= 0x7f) {
            uri += '%';
            uri += kHex[ch >> 4];
            uri += kHex[ch & 15];
        } else {
            uri += static_cast<char>(ch);
        }
    }
    return uri + "?" + query;
}

void readRows(sqlite3* db, PrefValues& values, Log& log);

// Reads the store at path into values without changing anything in its folder. SQLite reads
// the log through the -shm file when both are there (even a -shm it cannot write); otherwise
// it reads the main file alone, since opening the log would create files beside it.
Opened readSaved(const std::string& path, PrefValues& values, Log& log) {
    Opened r;
    const OnDisk disk = lookAt(path);
    if (!disk.exists || disk.failure != Failure::None) {
        r.failure = disk.failure;
        r.why = disk.why;
        return r;
    }
    struct stat wal, shm;
    const bool logToRead = ::stat((path + "-wal").c_str(), &wal) == 0 && S_ISREG(wal.st_mode) && wal.st_size > 0 &&
                           ::lstat((path + "-shm").c_str(), &shm) == 0;
    const std::string uri = uriFor(path, logToRead ? "mode=ro" : "immutable=1");
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        bool fresh = false;
        r = checkStore(db, fresh);
        if (r.failure == Failure::None && !fresh) readRows(db, values, log);
    } else {
        r.failure = Failure::BadFile;
        r.why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    }
    sqlite3_close_v2(db);
    return r;
}

bool pathTaken(const std::string& p) {
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0 || errno != ENOENT;
}

// Renames without ever replacing what is already there; false with errno set otherwise.
bool renameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A filesystem without the flag: check first (the window is ours alone in practice).
    if (pathTaken(to)) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

// Moves the file and its SQLite companions to the first free "<path>.corrupt-N"; the old
// data is kept for whoever wants to look at it.
std::optional<std::string> moveAside(const std::string& path, std::string& err) {
    static const char* const kCompanions[] = {"-wal", "-shm", "-journal"};
    for (int n = 1; n <= 10000; ++n) {
        const std::string target = path + ".corrupt-" + std::to_string(n);
        bool taken = pathTaken(target);
        for (const char* c : kCompanions) taken = taken || pathTaken(target + c);
        if (taken) continue;
        if (!renameNoReplace(path, target)) {
            if (errno == EEXIST) continue;
            err = errnoText(errno);
            return std::nullopt;
        }
        for (const char* c : kCompanions) {
            struct stat st;
            if (::lstat((path + c).c_str(), &st) != 0) continue;
            // A WAL left behind would be replayed into the fresh store.
            if (!renameNoReplace(path + c, target + c)) {
                err = std::string("its ") + (c + 1) + " file could not be moved: " + errnoText(errno);
                return std::nullopt;
            }
        }
        return target;
    }
    err = "no free name for it";
    return std::nullopt;
}

// Keys go into one log line: no line breaks, and not endless.
std::string printable(std::string_view s) {
    std::string out;
    for (char ch : s.substr(0, 80)) out += (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) ? '?' : ch;
    if (s.size() > 80) out += "...";
    return out;
}

void readRows(sqlite3* db, PrefValues& values, Log& log) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs ORDER BY key", -1, &stmt, nullptr) != SQLITE_OK) {
        log.write(LogLevel::Error, std::string("Preferences could not be read: ") + sqlite3_errmsg(db));
        return;
    }
    std::size_t skipped = 0;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        auto text = [&](int col) {
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
            return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt, col))) : std::string();
        };
        std::string key = text(0);
        const std::string type = text(1);
        const int storage = sqlite3_column_type(stmt, 2);
        const sqlite3_int64 n = storage == SQLITE_INTEGER ? sqlite3_column_int64(stmt, 2) : 0;
        std::optional<PrefValue> value;
        if (type == kTypeInt && storage == SQLITE_INTEGER && n >= INT32_MIN && n <= INT32_MAX)
            value = PrefValue(static_cast<int>(n));
        else if (type == kTypeFloat && storage == SQLITE_INTEGER && n >= 0 && n <= UINT32_MAX)
            value = PrefValue(std::bit_cast<float>(static_cast<std::uint32_t>(n)));
        else if (type == kTypeString && storage == SQLITE_TEXT)
            value = PrefValue(text(2));
        if (value) {
            values.emplace(std::move(key), std::move(*value));
        } else if (++skipped <= kBadRowLinesShown) {
            log.write(LogLevel::Error, "Preference '" + printable(key) + "' has an unreadable value (type '" +
                                           printable(type) + "') and was skipped");
        }
    }
    if (skipped > kBadRowLinesShown)
        log.write(LogLevel::Error, std::to_string(skipped - kBadRowLinesShown) + " more unreadable preferences were skipped");
    if (rc != SQLITE_DONE)
        log.write(LogLevel::Error, std::string("Preferences could not all be read: ") + sqlite3_errmsg(db));
    sqlite3_finalize(stmt);
}

bool isBusy(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

}  // namespace

std::unique_ptr<PrefStore> SqlitePrefStore::open(const std::string& dataDir, Log& log, const Options& options) {
    const std::string path = (fs::path(dataDir) / kFileName).string();
    // Play in memory, leaving the file and its folder exactly as they are. With read, the
    // saved values come along when they could be read.
    auto memoryOnly = [&](std::string why, const Opened* read = nullptr,
                          PrefValues saved = {}) -> std::unique_ptr<PrefStore> {
        const bool used = read && read->failure == Failure::None && fs::exists(path);
        if (read && read->failure != Failure::None) why += "; the saved preferences could not be read either: " + read->why;
        log.write(LogLevel::Error, "Preferences cannot be saved in " + dataDir + " (" + why + "); " +
                                       (used ? "the saved ones are used and kept in memory for this session, so "
                                               "progress will not be saved"
                                             : "they are kept in memory for this session"));
        return PrefStore::inMemory(std::move(saved));
    };
    auto savedInMemory = [&](std::string why) {
        PrefValues saved;
        const Opened read = readSaved(path, saved, log);
        return memoryOnly(std::move(why), &read, std::move(saved));
    };
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) return memoryOnly(ec.message());
    if (!fs::is_directory(dataDir, ec)) return memoryOnly("it is not a folder");
    // A read-only folder is not the file's fault: say so rather than blame the file.
    if (::access(dataDir.c_str(), W_OK | X_OK) != 0)
        return savedInMemory("the folder cannot be written: " + errnoText(errno));
    // Likewise a -wal or -shm SQLite cannot use: the database itself stays as it is.
    if (const auto fault = companionFault(path)) return savedInMemory(*fault);

    Opened opened = openDatabase(path, options.fileReadOnly);
    if (opened.failure == Failure::ReadOnly) {
        PrefValues saved;
        Opened read = readSaved(path, saved, log);
        // A damaged read-only file is still damaged: it goes aside like any other.
        if (read.failure == Failure::BadFile) {
            opened = read;
        } else {
            return memoryOnly(opened.why, &read, std::move(saved));
        }
    }
    std::string recovered;  // the error line when a bad file was moved aside
    if (opened.failure == Failure::BadFile) {
        std::string moveErr;
        const auto aside = moveAside(path, moveErr);
        if (!aside)
            return memoryOnly("the preference file is unreadable (" + opened.why +
                              ") and could not be moved aside: " + moveErr);
        const std::string bad = opened.why;
        opened = openDatabase(path, options.fileReadOnly);
        if (opened.failure != Failure::None)
            return memoryOnly("the preference file was unreadable (" + bad + ") and was moved aside to " + *aside +
                              ", but a fresh one could not be started: " + opened.why);
        recovered = "Preference store " + path + " was unreadable (" + bad + ") and was moved aside to " + *aside +
                    "; starting fresh";
    } else if (opened.failure != Failure::None) {
        return memoryOnly(opened.why);
    }

    std::unique_ptr<SqlitePrefStore> store(new SqlitePrefStore(opened.db, path, dataDir, log, options.lockWaitMs));
    if (!store->prepare()) {
        const std::string why = std::string("the store could not be used: ") + sqlite3_errmsg(opened.db);
        return memoryOnly(recovered.empty() ? why : recovered + "; then " + why);
    }
    if (!recovered.empty()) log.write(LogLevel::Error, recovered);
    readRows(store->db_, store->values_, log);
    return store;
}

std::unique_ptr<PrefStore> PrefStore::open(const std::string& dataDir, Log& log) {
    return SqlitePrefStore::open(dataDir, log);
}

SqlitePrefStore::SqlitePrefStore(sqlite3* db, std::string path, std::string dir, Log& log, int lockWaitMs)
    : db_(db), path_(std::move(path)), dir_(std::move(dir)), log_(&log), lockWaitMs_(lockWaitMs) {
    // From here on a write finds the lock free or queues: it never waits inside a frame.
    sqlite3_busy_handler(db_, &SqlitePrefStore::onBusy, this);
}

SqlitePrefStore::~SqlitePrefStore() {
    if (!queue_.empty()) flushQueue(lockWaitMs_);
    if (!queue_.empty()) {
        std::string keys;
        for (std::size_t i = 0; i < queue_.size() && i < kBadRowLinesShown; ++i)
            keys += (i ? ", " : "") + (queue_[i].op == Op::Clear ? std::string("(every key deleted)")
                                                                  : "'" + printable(queue_[i].key) + "'");
        if (queue_.size() > kBadRowLinesShown) keys += ", ...";
        log_->write(LogLevel::Error, std::to_string(queue_.size()) + " queued preference changes could not be saved to " +
                                         path_ + " before closing (another program holds its write lock) and are lost: " +
                                         keys);
    }
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    sqlite3_finalize(clear_);
    sqlite3_close_v2(db_);
}

// Waits the way SQLite's own busy timeout does, but only as long as the current budget allows.
int SqlitePrefStore::onBusy(void* self, int count) {
    static constexpr int kDelaysMs[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    constexpr int kSteps = static_cast<int>(std::size(kDelaysMs));
    auto& store = *static_cast<SqlitePrefStore*>(self);
    int waited = 0;
    for (int i = 0; i < count && waited < store.waitBudgetMs_; ++i) waited += kDelaysMs[std::min(i, kSteps - 1)];
    if (waited >= store.waitBudgetMs_) return 0;
    ++store.lockWaits_;
    sqlite3_sleep(std::min(kDelaysMs[std::min(count, kSteps - 1)], store.waitBudgetMs_ - waited));
    return 1;
}

bool SqlitePrefStore::prepare() {
    const unsigned flags = SQLITE_PREPARE_PERSISTENT;
    return sqlite3_prepare_v3(db_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", -1, flags,
                              &upsert_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1", -1, flags, &delete_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v3(db_, "DELETE FROM prefs", -1, flags, &clear_, nullptr) == SQLITE_OK;
}

int SqlitePrefStore::step(Op op, std::string_view key, const PrefValue* v) {
    sqlite3_stmt* stmt = op == Op::Set ? upsert_ : op == Op::Delete ? delete_ : clear_;
    if (op != Op::Clear) {
        // An empty view may carry a null pointer, which SQLite would bind as NULL.
        sqlite3_bind_text(stmt, 1, key.data() ? key.data() : "", static_cast<int>(key.size()), SQLITE_STATIC);
    }
    if (op == Op::Set) {
        if (const int* i = std::get_if<int>(v)) {
            sqlite3_bind_text(stmt, 2, kTypeInt, -1, SQLITE_STATIC);
            sqlite3_bind_int64(stmt, 3, *i);
        } else if (const float* f = std::get_if<float>(v)) {
            sqlite3_bind_text(stmt, 2, kTypeFloat, -1, SQLITE_STATIC);
            sqlite3_bind_int64(stmt, 3, std::bit_cast<std::uint32_t>(*f));
        } else {
            const auto& s = std::get<std::string>(*v);
            sqlite3_bind_text(stmt, 2, kTypeString, -1, SQLITE_STATIC);
            sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
    }
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    // The bound texts belong to the caller and die after this call.
    sqlite3_clear_bindings(stmt);
    return rc;
}

void SqlitePrefStore::writeThrough(std::string_view key, const PrefValue* v) {
    write(v ? Op::Set : Op::Delete, key, v);
}

void SqlitePrefStore::clearThrough() { write(Op::Clear, {}, nullptr); }

void SqlitePrefStore::write(Op op, std::string_view key, const PrefValue* v) {
    auto enqueue = [&] {
        queue_.push_back({op, std::string(key), v ? std::optional<PrefValue>(*v) : std::nullopt});
    };
    // Behind queued writes, never ahead of them.
    if (!queue_.empty()) {
        enqueue();
        flushQueue(0);
        return;
    }
    const int rc = step(op, key, v);
    if (rc == SQLITE_DONE) {
        saving();
    } else if (isBusy(rc)) {
        enqueue();
        if (!busy_)
            log_->write(LogLevel::Error, "A preference could not be saved to " + path_ +
                                             " yet: another program holds its write lock; changes are queued and "
                                             "saved once it is free, and are lost if the game dies before then");
        busy_ = true;
    } else {
        failed(op == Op::Set ? "saved" : op == Op::Delete ? "deleted" : "cleared", sqlite3_errmsg(db_));
    }
}

void SqlitePrefStore::flushQueue(int waitMs) {
    waitBudgetMs_ = waitMs;
    // One transaction: the queue lands whole and in order, or stays queued.
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (auto it = queue_.begin(); rc == SQLITE_OK && it != queue_.end(); ++it) {
        rc = step(it->op, it->key, it->value ? &*it->value : nullptr);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    waitBudgetMs_ = 0;
    if (rc == SQLITE_OK) {
        queue_.clear();
        saving();
        return;
    }
    const std::string error = sqlite3_errmsg(db_);
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (isBusy(rc)) return;
    // Anything but the lock will not mend by retrying: the values stay in memory only.
    queue_.clear();
    failed("saved", error);
}

void SqlitePrefStore::failed(std::string_view what, const std::string& error) {
    if (!writesFailing_)
        log_->write(LogLevel::Error, "A preference could not be " + std::string(what) + " to " + path_ + ": " + error +
                                         "; it is kept in memory only");
    writesFailing_ = true;
}

void SqlitePrefStore::saving() {
    if (writesFailing_ || busy_) log_->write(LogLevel::Info, "Preferences are being saved to " + path_ + " again");
    writesFailing_ = false;
    busy_ = false;
}

void SqlitePrefStore::pump() {
    if (!queue_.empty()) flushQueue(0);
}

void SqlitePrefStore::Save() {
    if (!queue_.empty()) {
        flushQueue(lockWaitMs_);
        if (!queue_.empty()) {
            log_->write(LogLevel::Error, "Preferences could not be flushed to disk: another program holds the write lock of " +
                                             path_ + "; " + std::to_string(queue_.size()) + " changes stay queued");
            return;
        }
    }
    // A FULL checkpoint fsyncs the WAL, copies it into the database and fsyncs that, so every
    // commit is on disk whatever the synchronous setting of the commits was.
    int logFrames = 0, copied = 0;
    waitBudgetMs_ = lockWaitMs_;
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, &logFrames, &copied);
    waitBudgetMs_ = 0;
    if (rc != SQLITE_OK) {
        log_->write(LogLevel::Error, std::string("Preferences could not be flushed to disk: ") + sqlite3_errmsg(db_));
        return;
    }
    // A file created this session only survives a power cut once its folder entry does.
    const int fd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace eng
