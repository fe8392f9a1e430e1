/*
 * Answers reads from a map and passes changes on to a subclass through writeThrough or
 * clearThrough. The map changes first, so readers see the new value even when the backing write
 * fails or has to wait. Subclasses fill values_ directly when they start, which writes nothing
 * back.
 */
#include "platform/prefs/PrefStore.h"

namespace eng {

std::optional<PrefValue> PrefStore::get(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

int PrefStore::GetInt(std::string_view key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    // Types are not converted: a key set as float 2.0 gives def here, although HasKey is true for
    // it.
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return def;
}

float PrefStore::GetFloat(std::string_view key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return def;
}

std::string PrefStore::GetString(std::string_view key, std::string_view def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(def);
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(def);
}

bool PrefStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PrefStore::set(std::string_view key, PrefValue v) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        it = values_.emplace(std::string(key), std::move(v)).first;
    } else {
        it->second = std::move(v);
    }
    // The pointer leads into the map entry, so an implementation that defers the write must copy
    // the value.
    writeThrough(key, &it->second);
}

void PrefStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    writeThrough(key, nullptr);
}

void PrefStore::DeleteAll() {
    values_.clear();
    // Called even if the map was empty, so stored rows skipped on loading are deleted too.
    clearThrough();
}

namespace {
class MemoryPrefStore final : public PrefStore {
public:
    explicit MemoryPrefStore(PrefValues values) { values_ = std::move(values); }

protected:
    void writeThrough(std::string_view, const PrefValue*) override {}
    void clearThrough() override {}
};
}  // namespace

std::unique_ptr<PrefStore> PrefStore::inMemory(PrefValues values) {
    return std::make_unique<MemoryPrefStore>(std::move(values));
}

}  // namespace eng
