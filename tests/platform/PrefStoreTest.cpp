// The SQLite preference store: values across reopen, damaged files moved aside, saves that
// cannot be written played in memory, another program holding the lock, a folder that cannot
// be written, and writes that must survive the game being killed.
#include <gtest/gtest.h>

#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefStore.h"
#include "platform/core/Random.h"
#include "platform/prefs/SqlitePrefStore.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string numbered(std::string_view prefix, long n) {
    std::string out(prefix);
    out += std::to_string(n);
    return out;
}

int errorLines(const Log& log) {
    int n = 0;
    for (const auto& l : log.all()) n += l.level == LogLevel::Error;
    return n;
}

std::string errorText(const Log& log) {
    std::string out;
    for (const auto& l : log.all())
        if (l.level == LogLevel::Error) out += l.text + "\n";
    return out;
}

// Runs SQL straight against a file, as another program (or a damaged copy) would.
void rawSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

struct PrefStoreFiles : ::testing::Test {
    fs::path root;
    fs::path dir;  // the data folder handed to the store
    Log log;

    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "prefstore-XXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        root = templ;
        dir = root / "data";
    }
    void TearDown() override {
        // Permissions first, or a read-only case would leave its folder behind.
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root, ec);
    }
    fs::path file() const { return dir / SqlitePrefStore::kFileName; }
    std::unique_ptr<PrefStore> open() { return PrefStore::open(dir.string(), log); }
    static bool onDisk(const std::unique_ptr<PrefStore>& s) { return dynamic_cast<SqlitePrefStore*>(s.get()); }
};

const std::vector<int> kInts = {0, 1, -1, 42, INT_MAX, INT_MIN};
const std::vector<float> kFloats = {
    0.1f, -0.0f, 0.0f, 1.0f / 3.0f, FLT_MAX, -FLT_MAX, FLT_MIN, std::numeric_limits<float>::denorm_min(),
    std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
    std::bit_cast<float>(0x7fc12345u),  // NaN with a payload
    std::bit_cast<float>(0xff800001u),  // signalling NaN, sign set
    16777217.0f, 3.4028e38f};
const std::vector<std::string> kStrings = {
    "",
    "plain",
    "it's \"quoted\" and 'single'",
    "'); DROP TABLE prefs; --",
    "na\xC3\xAFve \xE2\x98\x83 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x9B\x92",
    "line\nbreak\ttab\r\n",
    std::string("nul\0inside", 10),
    "\xFF\xFE not UTF-8",
    std::string(100000, 'x'),
};

int linesWith(const Log& log, std::string_view fragment) {
    int n = 0;
    for (const auto& l : log.all()) n += l.text.find(fragment) != std::string::npos;
    return n;
}

// A file as a short comparable text: its size and a digest of its bytes.
std::string fingerprint(const fs::path& p) {
    const std::string bytes = readFile(p);
    return std::to_string(bytes.size()) + " bytes, " + std::to_string(std::hash<std::string>{}(bytes));
}

// Everything in a folder, by name: size and digest of each file, or a mark for a folder.
// Comparing two shows whether anything was created, changed or moved. A reader may update
// its marks in SQLite's shared memory (-shm), which holds no saved data: only its presence counts.
std::map<std::string, std::string> snapshot(const fs::path& folder) {
    std::map<std::string, std::string> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const auto rel = fs::relative(it->path(), folder).string();
        if (it->is_directory()) {
            out[rel] = "<folder>";
        } else if (rel.size() > 4 && rel.compare(rel.size() - 4, 4, "-shm") == 0) {
            out[rel] = "<shared memory>";
        } else {
            out[rel] = fingerprint(it->path());
        }
    }
    return out;
}

// Key -> "type:value" as another connection reads the file.
std::map<std::string, std::string> rawRows(const fs::path& file) {
    std::map<std::string, std::string> out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr) == SQLITE_OK)
            while (sqlite3_step(stmt) == SQLITE_ROW)
                out[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] =
                    std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1))) + ":" +
                    reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return out;
}

// Another program holding the store's write lock until it lets go.
struct LockHolder {
    sqlite3* db = nullptr;
    void hold(const fs::path& file, const char* begin = "BEGIN IMMEDIATE") {
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, begin, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    }
    void release() {
        if (!db) return;
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        db = nullptr;
    }
    ~LockHolder() { release(); }
};

// A store of ours at p holding "saved" = 7, closed as the game closes it.
void savedStore(const fs::path& p) {
    Log l;
    auto s = PrefStore::open(p.parent_path().string(), l);
    ASSERT_TRUE(dynamic_cast<SqlitePrefStore*>(s.get()));
    s->SetInt("saved", 7);
}

// The same, but as a killed game leaves it: the writes are still in the log (-wal) beside a
// main file that holds no table yet.
void savedStoreInItsLog(const fs::path& p, bool withShm = true) {
    const fs::path side = p.parent_path() / "side";
    Log l;
    auto s = PrefStore::open(side.string(), l);
    ASSERT_TRUE(dynamic_cast<SqlitePrefStore*>(s.get()));
    s->SetInt("saved", 7);
    const fs::path from = side / SqlitePrefStore::kFileName;
    fs::copy_file(from, p);
    fs::copy_file(from.string() + "-wal", p.string() + "-wal");
    if (withShm) fs::copy_file(from.string() + "-shm", p.string() + "-shm");
    s.reset();
    fs::remove_all(side);
}

}  // namespace

TEST_F(PrefStoreFiles, ValuesRoundTripAcrossReopen) {
    {
        auto s = open();
        ASSERT_TRUE(onDisk(s)) << errorText(log);
        for (std::size_t i = 0; i < kInts.size(); ++i) s->SetInt(numbered("int.", i), kInts[i]);
        for (std::size_t i = 0; i < kFloats.size(); ++i) s->SetFloat(numbered("float.", i), kFloats[i]);
        for (std::size_t i = 0; i < kStrings.size(); ++i) s->SetString(numbered("string.", i), kStrings[i]);
        // Keys are as free as values.
        s->SetString("", "empty key");
        s->SetInt("k\xC3\xA9y 'with' \"quotes\"", 5);
        // A value overwritten, also with another type, keeps only the last write.
        s->SetInt("changed", 1);
        s->SetInt("changed", 2);
        s->SetString("retyped", "was a string");
        s->SetFloat("retyped", 2.5f);
    }  // no Save(): each write is already on disk
    auto s = open();
    ASSERT_TRUE(onDisk(s));
    EXPECT_EQ(errorLines(log), 0) << errorText(log);
    for (std::size_t i = 0; i < kInts.size(); ++i) EXPECT_EQ(s->GetInt(numbered("int.", i), 7), kInts[i]);
    for (std::size_t i = 0; i < kFloats.size(); ++i) {
        const auto v = s->get(numbered("float.", i));
        ASSERT_TRUE(v && std::holds_alternative<float>(*v)) << i;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(std::get<float>(*v)), std::bit_cast<std::uint32_t>(kFloats[i])) << i;
    }
    for (std::size_t i = 0; i < kStrings.size(); ++i)
        EXPECT_EQ(s->GetString(numbered("string.", i), "default"), kStrings[i]) << i;
    EXPECT_EQ(s->GetString(""), "empty key");
    EXPECT_EQ(s->GetInt("k\xC3\xA9y 'with' \"quotes\""), 5);
    EXPECT_EQ(s->GetInt("changed"), 2);
    EXPECT_EQ(s->GetFloat("retyped"), 2.5f);
    EXPECT_EQ(s->GetString("retyped", "absent"), "absent");
    EXPECT_EQ(s->values().size(), kInts.size() + kFloats.size() + kStrings.size() + 4);
}

TEST_F(PrefStoreFiles, AnotherTypeReadsAsAbsentAfterReopen) {
    {
        auto s = open();
        s->SetInt("i", 7);
        s->SetFloat("f", 1.5f);
        s->SetString("s", "12");
    }
    auto s = open();
    ASSERT_TRUE(onDisk(s));
    EXPECT_EQ(s->GetFloat("i", 9.5f), 9.5f);
    EXPECT_EQ(s->GetString("i", "d"), "d");
    EXPECT_EQ(s->GetInt("f", 3), 3);
    EXPECT_EQ(s->GetString("f", "d"), "d");
    EXPECT_EQ(s->GetInt("s", 4), 4);  // "12" is text, not a number
    EXPECT_EQ(s->GetFloat("s", 0.5f), 0.5f);
    // The stored type itself came back.
    EXPECT_EQ(s->get("i")->index(), 0u);
    EXPECT_EQ(s->get("f")->index(), 1u);
    EXPECT_EQ(s->get("s")->index(), 2u);
}

TEST_F(PrefStoreFiles, DeletesAndDeleteAllLastAcrossReopen) {
    {
        auto s = open();
        s->SetInt("a", 1);
        s->SetString("b", "two");
        s->SetFloat("c", 3.0f);
        s->DeleteKey("b");
        s->DeleteKey("never-set");
    }
    {
        auto s = open();
        EXPECT_TRUE(s->HasKey("a"));
        EXPECT_FALSE(s->HasKey("b"));
        EXPECT_TRUE(s->HasKey("c"));
        EXPECT_EQ(s->GetString("b", "gone"), "gone");
        s->DeleteAll();
        s->SetInt("after", 5);
    }
    auto s = open();
    ASSERT_EQ(s->values().size(), 1u);
    EXPECT_EQ(s->GetInt("after"), 5);
    EXPECT_EQ(errorLines(log), 0) << errorText(log);
}

TEST_F(PrefStoreFiles, SaveLeavesEverythingInTheMainFile) {
    {
        auto s = open();
        for (int i = 0; i < 50; ++i) s->SetInt(numbered("n", i), i * i);
        s->SetString("name", "after save");
        s->Save();
        // What a power cut keeps is the main file: copy it alone, without the WAL.
        fs::create_directories(root / "copy");
        fs::copy_file(file(), root / "copy" / SqlitePrefStore::kFileName);
    }
    Log copyLog;
    auto copy = PrefStore::open((root / "copy").string(), copyLog);
    ASSERT_TRUE(onDisk(copy));
    EXPECT_EQ(errorLines(copyLog), 0) << errorText(copyLog);
    EXPECT_EQ(copy->values().size(), 51u);
    EXPECT_EQ(copy->GetInt("n49"), 49 * 49);
    EXPECT_EQ(copy->GetString("name"), "after save");
}

TEST_F(PrefStoreFiles, RowsOfUnknownShapeAreSkippedWithALine) {
    {
        auto s = open();
        s->SetInt("good", 1);
    }
    rawSql(file(),
           "INSERT INTO prefs VALUES('colour', 'rgb', 'red');"
           "INSERT INTO prefs VALUES('textInt', 'int', 'twelve');"
           "INSERT INTO prefs VALUES('bigInt', 'int', 5000000000);"
           "INSERT INTO prefs VALUES('realFloat', 'float', 1.5);");
    {
        auto s = open();
        ASSERT_TRUE(onDisk(s));
        EXPECT_EQ(s->values().size(), 1u);
        EXPECT_EQ(s->GetInt("good"), 1);
        EXPECT_EQ(errorLines(log), 4) << errorText(log);
        for (const char* key : {"'colour'", "'textInt'", "'bigInt'", "'realFloat'"})
            EXPECT_TRUE(log.contains(key)) << key;
        EXPECT_FALSE(fs::exists(file().string() + ".corrupt-1"));  // the file itself is fine
        s->SetInt("colour", 3);  // a new write replaces the bad row
    }
    log.clear();
    auto s = open();
    EXPECT_EQ(s->GetInt("colour"), 3);
    EXPECT_EQ(errorLines(log), 3);
}

TEST_F(PrefStoreFiles, SaveThatCannotBeUsedAsItIsNeverCostsTheOldFile) {
    enum class Outcome {
        MovedAside,  // damaged: kept aside with its companions, a fresh store on disk
        InMemory,    // intact but not writable here: its values played in memory, nothing touched
        Queued,      // another program holds the lock: writes wait in memory and land after
    };
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;  // puts something at the store's path
        Outcome outcome;
        std::string line;       // what the one error line names
        int saved = -1;         // "saved" as the store then reads it; -1 absent
        bool unreadable = false;  // taken away read permission (means nothing to root)
        bool seenReadOnly = false;  // the store is made to see the file as not writable
    };
    Random rng(97);
    LockHolder holder;
    const std::string notAFile = " is a folder, not a file";
    const std::vector<Case> cases = {
        {"garbage bytes",
         [&](const fs::path& p) {
             std::string bytes(8192, '\0');
             for (char& b : bytes) b = static_cast<char>(rng.rangeI(0, 256));
             writeFile(p, bytes);
         },
         Outcome::MovedAside, "file is not a database"},
        {"text file", [](const fs::path& p) { writeFile(p, "volume=7\nname=player\n"); }, Outcome::MovedAside, ""},
        {"SQLite header then garbage",
         [](const fs::path& p) { writeFile(p, std::string("SQLite format 3\0", 16) + std::string(4000, '\x5a')); },
         Outcome::MovedAside, ""},
        {"foreign SQLite database",
         [](const fs::path& p) { rawSql(p, "CREATE TABLE accounts(id INTEGER, name TEXT); INSERT INTO accounts VALUES(1, 'x');"); },
         Outcome::MovedAside, "other data than preferences"},
        {"another program's table named prefs",
         [](const fs::path& p) {
             rawSql(p, "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT, value); INSERT INTO prefs VALUES('a','int',1);");
         },
         Outcome::MovedAside, "other data than preferences"},
        {"our store with other tables added",
         [](const fs::path& p) {
             savedStore(p);
             rawSql(p, "CREATE TABLE extra(x);");
         },
         Outcome::MovedAside, "other data than preferences"},
        {"our store with damaged pages",
         [](const fs::path& p) {
             {
                 Log l;
                 auto s = PrefStore::open(p.parent_path().string(), l);
                 for (int i = 0; i < 300; ++i) s->SetString(numbered("key", i), std::string(200, 'v'));
                 s->Save();
             }
             std::string bytes = readFile(p);
             ASSERT_GT(bytes.size(), 3 * 4096u);
             for (std::size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(i * 7);
             writeFile(p, bytes);
         },
         Outcome::MovedAside, ""},
        {"a folder in the way",
         [](const fs::path& p) {
             fs::create_directories(p);
             writeFile(p / "inside.txt", "keep me");
         },
         Outcome::MovedAside, "not a regular file"},
        {"unreadable file", [](const fs::path& p) { writeFile(p, "secret"); }, Outcome::MovedAside, "", -1, true},
        // Our store writes its header before anything else, so an empty file is damage.
        {"empty file", [](const fs::path& p) { writeFile(p, ""); }, Outcome::MovedAside, "it is empty"},
        // SQLite would take it for a new database and delete the log: the log goes aside too.
        {"empty file beside the log of a store",
         [](const fs::path& p) {
             savedStoreInItsLog(p);
             writeFile(p, "");
         },
         Outcome::MovedAside, "it is empty"},
        {"read-only file", savedStore, Outcome::InMemory, " is read-only", 7, false, true},
        {"read-only file, its last writes still in the log",
         [](const fs::path& p) { savedStoreInItsLog(p); }, Outcome::InMemory, " is read-only", 7, false, true},
        {"-wal is a folder",
         [](const fs::path& p) {
             savedStore(p);
             fs::create_directories(p.string() + "-wal");
         },
         Outcome::InMemory, "-wal" + notAFile, 7},
        {"-shm is a folder, the last writes still in the log",
         [](const fs::path& p) {
             savedStoreInItsLog(p, false);
             fs::create_directories(p.string() + "-shm");
         },
         Outcome::InMemory, "-shm" + notAFile, 7},
        {"-journal is a folder",
         [](const fs::path& p) {
             savedStore(p);
             fs::create_directories(p.string() + "-journal");
         },
         Outcome::InMemory, "-journal" + notAFile, 7},
        // Nothing can be read: defaults, and still nothing moved or changed.
        {"-wal is a folder beside a damaged file",
         [](const fs::path& p) {
             writeFile(p, "not a store");
             fs::create_directories(p.string() + "-wal");
         },
         Outcome::InMemory, "-wal" + notAFile + "; the saved preferences could not be read either"},
        {"locked by another program",
         [&](const fs::path& p) {
             savedStore(p);
             holder.hold(p);
         },
         Outcome::Queued, "another program holds its write lock", 7},
    };
    const bool root = geteuid() == 0;
    for (const auto& c : cases) {
        if (c.unreadable && root) continue;  // root reads anything
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        log.clear();
        c.make(file());
        const fs::path aside = file().string() + ".corrupt-1";
        const bool wasFolder = fs::is_directory(file());
        const auto before = snapshot(dir);
        if (c.unreadable) fs::permissions(file(), fs::perms::none);
        SqlitePrefStore::Options options;
        options.fileReadOnly = c.seenReadOnly;
        auto openIt = [&] { return SqlitePrefStore::open(dir.string(), log, options); };
        {
            auto s = openIt();
            ASSERT_TRUE(s);
            switch (c.outcome) {
            case Outcome::MovedAside:
                ASSERT_TRUE(onDisk(s)) << errorText(log);
                ASSERT_EQ(errorLines(log), 1) << errorText(log);
                EXPECT_TRUE(log.contains(c.line)) << errorText(log);
                EXPECT_TRUE(log.contains("moved aside to " + aside.string())) << errorText(log);
                EXPECT_TRUE(log.contains("starting fresh"));
                ASSERT_TRUE(fs::exists(aside));
                if (wasFolder) {
                    EXPECT_EQ(readFile(aside / "inside.txt"), "keep me");
                } else {
                    fs::permissions(aside, fs::perms::owner_read, fs::perm_options::add);
                    // The file and whatever SQLite kept beside it, all as they were.
                    for (const auto& [name, print] : before) {
                        const std::string base = SqlitePrefStore::kFileName;
                        if (name.rfind(base, 0) != 0 || print == "<shared memory>") continue;
                        EXPECT_EQ(fingerprint(aside.string() + name.substr(base.size())), print) << name;
                    }
                }
                EXPECT_TRUE(s->values().empty());
                break;
            case Outcome::InMemory:
                EXPECT_FALSE(onDisk(s));
                ASSERT_EQ(errorLines(log), 1) << errorText(log);
                EXPECT_TRUE(log.contains(c.line)) << errorText(log);
                EXPECT_TRUE(log.contains("cannot be saved in " + dir.string())) << errorText(log);
                EXPECT_TRUE(log.contains("kept in memory for this session"));
                EXPECT_EQ(log.contains("progress will not be saved"), c.saved != -1) << errorText(log);
                break;
            case Outcome::Queued:
                ASSERT_TRUE(onDisk(s)) << errorText(log);
                EXPECT_EQ(errorLines(log), 0) << errorText(log);
                break;
            }
            EXPECT_EQ(s->GetInt("saved", -1), c.saved);
            s->SetInt("fresh", 11);
            EXPECT_EQ(s->GetInt("fresh"), 11);
            if (c.outcome == Outcome::Queued) {
                ASSERT_EQ(errorLines(log), 1) << errorText(log);
                EXPECT_TRUE(log.contains(c.line)) << errorText(log);
                holder.release();
                s->pump();
                EXPECT_TRUE(log.contains("being saved to " + file().string() + " again"));
            } else if (c.outcome == Outcome::InMemory) {
                EXPECT_EQ(errorLines(log), 1) << errorText(log);  // said once, at opening
            }
        }
        log.clear();
        auto s = openIt();
        if (c.outcome == Outcome::InMemory) {
            EXPECT_EQ(snapshot(dir), before);  // nothing created, changed or moved
            EXPECT_EQ(s->GetInt("fresh", -1), -1);
            EXPECT_EQ(s->GetInt("saved", -1), c.saved);
            EXPECT_EQ(errorLines(log), 1) << errorText(log);
        } else {
            EXPECT_EQ(s->GetInt("fresh"), 11);
            EXPECT_EQ(s->GetInt("saved", -1), c.saved);
            EXPECT_EQ(errorLines(log), 0) << errorText(log);
        }
    }
}

TEST_F(PrefStoreFiles, WritesWhileAnotherProgramHoldsTheLockQueueAndLandInOrder) {
    const std::string busyLine = "another program holds its write lock";
    for (const char* begin : {"BEGIN IMMEDIATE", "BEGIN EXCLUSIVE"}) {
        SCOPED_TRACE(begin);
        fs::remove_all(dir);
        log.clear();
        auto owned = SqlitePrefStore::open(dir.string(), log);
        auto* s = dynamic_cast<SqlitePrefStore*>(owned.get());
        ASSERT_TRUE(s) << errorText(log);
        s->SetInt("before", 1);
        EXPECT_EQ(rawRows(file()).count("before"), 1u);  // a free lock: on disk at once

        LockHolder holder;
        holder.hold(file(), begin);
        // Every kind of write, with overwrites and a delete-all between them: only writes
        // landing in this order leave exactly a = 4 and d = 1.5.
        s->SetInt("a", 1);
        s->SetString("b", "x");
        s->DeleteKey("a");
        s->SetInt("a", 2);
        s->DeleteAll();
        s->SetInt("c", 3);
        s->SetInt("a", 4);
        s->DeleteKey("c");
        s->SetFloat("d", 1.5f);
        for (int frame = 0; frame < 5; ++frame) s->pump();
        EXPECT_EQ(s->lockWaits(), 0);  // no write waited for the lock
        EXPECT_EQ(s->queued(), 9u);
        EXPECT_EQ(linesWith(log, busyLine), 1) << errorText(log);
        EXPECT_EQ(errorLines(log), 1) << errorText(log);
        // Reads are served from memory meanwhile; the file still holds the state before.
        EXPECT_EQ(s->GetInt("a"), 4);
        EXPECT_FALSE(s->HasKey("before"));
        EXPECT_EQ(rawRows(file()), (std::map<std::string, std::string>{{"before", "int:1"}}));

        holder.release();
        s->pump();
        EXPECT_EQ(s->queued(), 0u);
        const auto landed = std::map<std::string, std::string>{
            {"a", "int:4"}, {"d", "float:" + std::to_string(std::bit_cast<std::uint32_t>(1.5f))}};
        EXPECT_EQ(rawRows(file()), landed);
        EXPECT_TRUE(log.contains("Preferences are being saved to " + file().string() + " again"));

        // The line is said once per time the lock is found taken, not once per write.
        holder.hold(file(), begin);
        s->SetInt("e", 5);
        s->SetInt("e", 6);
        EXPECT_EQ(linesWith(log, busyLine), 2) << errorText(log);
        holder.release();
        s->SetInt("f", 7);  // a later write takes the queue along, in front of itself
        EXPECT_EQ(s->queued(), 0u);
        EXPECT_EQ(rawRows(file()).at("e"), "int:6");
        EXPECT_EQ(rawRows(file()).at("f"), "int:7");
        EXPECT_EQ(s->lockWaits(), 0);
    }
}

TEST_F(PrefStoreFiles, SaveAndClosingWaitABoundedTimeForTheLockAndSayWhatIsLeft) {
    SqlitePrefStore::Options options;
    options.lockWaitMs = 20;
    LockHolder holder;
    {
        auto owned = SqlitePrefStore::open(dir.string(), log, options);
        auto* s = dynamic_cast<SqlitePrefStore*>(owned.get());
        ASSERT_TRUE(s) << errorText(log);
        s->SetInt("kept", 1);

        holder.hold(file());
        s->SetInt("money", 120);
        s->Save();
        EXPECT_GT(s->lockWaits(), 0);  // Save may wait for the lock, a little
        EXPECT_EQ(s->queued(), 1u);
        EXPECT_TRUE(log.contains("Preferences could not be flushed to disk: another program holds the write lock of " +
                                 file().string() + "; 1 changes stay queued"))
            << errorText(log);

        // Once the lock is free, Save lands the queue and makes it durable in the main file.
        holder.release();
        s->Save();
        EXPECT_EQ(s->queued(), 0u);
        fs::create_directories(root / "copy");
        fs::copy_file(file(), root / "copy" / SqlitePrefStore::kFileName);
        Log copyLog;
        EXPECT_EQ(PrefStore::open((root / "copy").string(), copyLog)->GetInt("money"), 120) << errorText(copyLog);

        holder.hold(file());
        s->SetString("box", "apple");
        s->DeleteKey("kept");
        s->DeleteAll();
        log.clear();
    }  // closing with the lock still taken
    EXPECT_EQ(errorLines(log), 1) << errorText(log);
    EXPECT_TRUE(log.contains("3 queued preference changes could not be saved to " + file().string() +
                             " before closing (another program holds its write lock) and are lost: 'box', "
                             "'kept', (every key deleted)"))
        << errorText(log);
    holder.release();
    log.clear();
    auto s = PrefStore::open(dir.string(), log);
    EXPECT_EQ(s->GetInt("kept"), 1);
    EXPECT_EQ(s->GetInt("money"), 120);
    EXPECT_FALSE(s->HasKey("box"));
}

TEST_F(PrefStoreFiles, EngineRetriesQueuedWritesAtEachFrame) {
    EngineConfig config;
    config.dataDir = dir.string();
    Engine engine(config);
    auto* s = dynamic_cast<SqlitePrefStore*>(&engine.prefs());
    ASSERT_TRUE(s);
    LockHolder holder;
    holder.hold(file());
    PlayerPrefs::SetInt("best", 120);
    engine.Step();
    engine.Step();
    EXPECT_EQ(s->queued(), 1u);
    EXPECT_EQ(s->lockWaits(), 0);
    holder.release();
    engine.Step();
    EXPECT_EQ(s->queued(), 0u);
    EXPECT_EQ(rawRows(file()).at("best"), "int:120");
}

namespace {

// Becomes nobody the way setpriv --reuid=nobody --regid=nogroup --clear-groups does; empty
// on success, else why not.
std::string dropToNobody() {
    const passwd* user = getpwnam("nobody");
    if (!user) return "there is no user nobody";
    const group* grp = getgrnam("nogroup");
    const gid_t gid = grp ? grp->gr_gid : user->pw_gid;
    if (setgroups(0, nullptr) != 0 || setresgid(gid, gid, gid) != 0 || setresuid(user->pw_uid, user->pw_uid, user->pw_uid) != 0)
        return std::string("dropping to nobody failed: ") + std::strerror(errno);
    return {};
}

}  // namespace

// Root ignores file modes, so as root the store runs in a child that has become nobody.
TEST_F(PrefStoreFiles, ReadOnlyFileAsAnOrdinaryUserIsPlayedInMemory) {
    savedStore(file());
    const bool isRoot = geteuid() == 0;
    if (isRoot) {
        const passwd* user = getpwnam("nobody");
        if (!user) GTEST_SKIP() << "no user nobody to play an ordinary user";
        fs::permissions(root, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        for (const auto& p : {dir, file()}) ASSERT_EQ(chown(p.c_str(), user->pw_uid, user->pw_gid), 0);
    }
    fs::permissions(file(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const auto before = snapshot(dir);

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(fds[0]);
        auto report = [&](const std::string& text, int code) {
            if (write(fds[1], text.data(), text.size()) < 0) _exit(3);
            _exit(code);
        };
        if (isRoot)
            if (const std::string why = dropToNobody(); !why.empty()) report(why, 77);
        Log childLog;
        {
            auto s = PrefStore::open(dir.string(), childLog);
            s->SetInt("fresh", 11);
            const bool ok = !dynamic_cast<SqlitePrefStore*>(s.get()) && s->GetInt("saved") == 7 &&
                            s->GetInt("fresh") == 11 && errorLines(childLog) == 1;
            if (!ok) report("saved " + std::to_string(s->GetInt("saved")) + "\n" + errorText(childLog), 1);
        }
        report(errorText(childLog), 0);
    }
    close(fds[1]);
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << text;
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot play an ordinary user: " << text;
    ASSERT_EQ(WEXITSTATUS(status), 0) << text;
    EXPECT_NE(text.find(file().string() + " is read-only"), std::string::npos) << text;
    EXPECT_NE(text.find("progress will not be saved"), std::string::npos) << text;
    EXPECT_EQ(snapshot(dir), before);  // not moved, not changed, no companions left behind
}

TEST_F(PrefStoreFiles, MovingAsideNeverReplacesEarlierCopies) {
    fs::create_directories(dir);
    const std::string base = file().string();
    writeFile(base + ".corrupt-1", "first");
    writeFile(base + ".corrupt-2-wal", "second's wal");
    writeFile(base, "third, not a database at all");
    writeFile(base + "-wal", "its wal");
    auto s = open();
    ASSERT_TRUE(onDisk(s));
    EXPECT_EQ(errorLines(log), 1) << errorText(log);
    EXPECT_EQ(readFile(base + ".corrupt-1"), "first");
    EXPECT_EQ(readFile(base + ".corrupt-2-wal"), "second's wal");
    EXPECT_FALSE(fs::exists(base + ".corrupt-2"));
    EXPECT_EQ(readFile(base + ".corrupt-3"), "third, not a database at all");
    EXPECT_EQ(readFile(base + ".corrupt-3-wal"), "its wal");
}

TEST_F(PrefStoreFiles, FolderThatCannotBeWrittenKeepsPrefsInMemory) {
    struct Case {
        const char* name;
        std::function<fs::path()> make;  // returns the data folder to use
        bool nonRootOnly = false;
        int old = -1;  // "old" as the store then reads it: a store there is still read
    };
    const std::vector<Case> cases = {
        {"a file where the folder should be",
         [&] {
             writeFile(root / "plainfile", "x");
             return root / "plainfile";
         }},
        {"a file where a parent folder should be",
         [&] {
             writeFile(root / "parentfile", "x");
             return root / "parentfile" / "data";
         }},
        {"a folder the system will not create", [] { return fs::path("/proc/prefstore-test/data"); }},
        {"a read-only folder",
         [&] {
             fs::create_directories(root / "ro");
             fs::permissions(root / "ro", fs::perms::owner_read | fs::perms::owner_exec);
             return root / "ro";
         },
         true},
        {"a read-only folder holding a store",
         [&] {
             {
                 Log l;
                 PrefStore::open((root / "rostore").string(), l)->SetInt("old", 1);
             }
             fs::permissions(root / "rostore", fs::perms::owner_read | fs::perms::owner_exec);
             return root / "rostore";
         },
         true, 1},
    };
    const bool isRoot = geteuid() == 0;
    for (const auto& c : cases) {
        if (c.nonRootOnly && isRoot) continue;  // root writes anywhere
        SCOPED_TRACE(c.name);
        log.clear();
        const fs::path data = c.make();
        auto s = PrefStore::open(data.string(), log);
        ASSERT_TRUE(s);
        EXPECT_FALSE(onDisk(s));
        ASSERT_EQ(errorLines(log), 1) << errorText(log);
        EXPECT_TRUE(log.contains(data.string())) << errorText(log);
        EXPECT_TRUE(log.contains("kept in memory"));
        EXPECT_EQ(s->GetInt("old", -1), c.old);
        s->SetString("still", "works");
        EXPECT_EQ(s->GetString("still"), "works");
        EXPECT_FALSE(fs::exists(data.string() + "/" + SqlitePrefStore::kFileName + ".corrupt-1"));
    }
}

TEST_F(PrefStoreFiles, EngineServesPlayerPrefsFromTheDataFolder) {
    EngineConfig config;
    config.dataDir = dir.string();
    {
        Engine engine(config);
        PlayerPrefs::SetInt("best", 120);
        PlayerPrefs::Save();
    }
    Engine engine(config);
    EXPECT_EQ(PlayerPrefs::GetInt("best"), 120);
    EXPECT_EQ(errorLines(engine.log()), 0);
}

namespace {

// The child: writes step after step, telling the parent through the pipe once a step's
// writes have all returned. It never ends by itself; the parent kills it.
[[noreturn]] void writerChild(const std::string& dataDir, int reportFd) {
    Log log;
    auto s = PrefStore::open(dataDir, log);
    if (!dynamic_cast<SqlitePrefStore*>(s.get()) || errorLines(log) != 0) _exit(2);
    int step = s->GetInt("counter");
    for (;;) {
        ++step;
        s->SetInt("counter", step);
        s->SetString("label", numbered("step-", step));
        s->SetFloat("ratio", static_cast<float>(step) * 0.25f);
        if (step % 2)
            s->SetInt("odd", step);
        else
            s->DeleteKey("odd");
        if (write(reportFd, &step, sizeof step) != static_cast<ssize_t>(sizeof step)) _exit(3);
    }
}

// What the store holds once the first `writes` of step n's four writes are done on top of
// a completed step n - 1.
bool matchesStep(const PrefStore& s, int n, int writes) {
    auto at = [&](int i) { return writes > i ? n : n - 1; };
    return s.GetInt("counter") == at(0) && s.GetString("label") == numbered("step-", at(1)) &&
           s.GetFloat("ratio", -1) == static_cast<float>(at(2)) * 0.25f &&
           (at(3) % 2 ? s.GetInt("odd", -1) == at(3) : !s.HasKey("odd"));
}

}  // namespace

TEST_F(PrefStoreFiles, WritesReportedDoneSurviveKill) {
    Random rng(20240611);
    int reported = 0;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(numbered("round ", round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            writerChild(dir.string(), fds[1]);
        }
        close(fds[1]);
        // Let it get going, then kill it at a random moment within the next 20 ms.
        pollfd pfd{fds[0], POLLIN, 0};
        const bool started = poll(&pfd, 1, 20000) == 1 && (pfd.revents & POLLIN);
        if (started) std::this_thread::sleep_for(std::chrono::microseconds(rng.rangeI(0, 20000)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        std::string bytes;
        char buf[4096];
        for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) bytes.append(buf, static_cast<std::size_t>(n));
        close(fds[0]);
        ASSERT_TRUE(started) << "the writer never reported a step";
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with " << WEXITSTATUS(status);
        ASSERT_GE(bytes.size(), sizeof(int));
        int last = 0;
        std::memcpy(&last, bytes.data() + (bytes.size() / sizeof(int) - 1) * sizeof(int), sizeof(int));
        ASSERT_GT(last, reported);
        reported = last;

        log.clear();
        auto s = open();
        ASSERT_TRUE(onDisk(s));
        EXPECT_EQ(errorLines(log), 0) << errorText(log);
        const int counter = s->GetInt("counter");
        // The kill may land inside the next, unreported step: some of its writes are then
        // there too, in order.
        ASSERT_TRUE(counter == reported || counter == reported + 1) << counter << " vs " << reported;
        if (counter == reported) {
            EXPECT_TRUE(matchesStep(*s, reported, 4));
        } else {
            bool some = false;
            for (int writes = 1; writes <= 4; ++writes) some = some || matchesStep(*s, counter, writes);
            EXPECT_TRUE(some);
        }
        reported = counter;  // the next child carries on from what is stored
    }
}
