#pragma once
// The preference store: int, float and string values by key. Reads come from memory;
// every write goes through to the backing store at once, or as soon as it is free.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

class Log;

using PrefValue = std::variant<int, float, std::string>;
using PrefValues = std::map<std::string, PrefValue, std::less<>>;

class PrefStore {
public:
    virtual ~PrefStore() = default;

    /// A value read with another type than written reads as absent (the default).
    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0) const;
    std::string GetString(std::string_view key, std::string_view def = "") const;
    std::optional<PrefValue> get(std::string_view key) const;
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, int v) { set(key, PrefValue(v)); }
    void SetFloat(std::string_view key, float v) { set(key, PrefValue(v)); }
    void SetString(std::string_view key, std::string_view v) { set(key, PrefValue(std::string(v))); }
    void DeleteKey(std::string_view key);
    void DeleteAll();
    /// Makes every write durable (survives power loss, not just a crash).
    virtual void Save() {}
    /// Called by the engine once per frame: retries writes the backing store could not take
    /// yet, without ever waiting for it.
    virtual void pump() {}

    const PrefValues& values() const { return values_; }

    /// A store that lives in memory only (tests, or a save that cannot be written), starting
    /// with the given values.
    static std::unique_ptr<PrefStore> inMemory(PrefValues values = {});
    /// The SQLite store in dataDir; falls back to memory with an error line when it cannot be
    /// written (keeping the saved values when they can still be read).
    static std::unique_ptr<PrefStore> open(const std::string& dataDir, Log& log);

protected:
    void set(std::string_view key, PrefValue v);
    virtual void writeThrough(std::string_view key, const PrefValue* v) = 0;  // nullptr: delete
    virtual void clearThrough() = 0;
    PrefValues values_;
};

}  // namespace eng
