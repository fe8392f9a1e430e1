#include "platform/prefs/PrefStore.h"

#include "platform/core/Engine.h"

namespace eng {

std::optional<PrefValue> PrefStore::get(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

int PrefStore::GetInt(std::string_view key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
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
    clearThrough();
}

namespace {
class MemoryPrefStore final : public PrefStore {
protected:
    void writeThrough(std::string_view, const PrefValue*) override {}
    void clearThrough() override {}
};
}  // namespace

std::unique_ptr<PrefStore> PrefStore::inMemory() { return std::make_unique<MemoryPrefStore>(); }

static PrefStore& prefs() { return Engine::current().prefs(); }
int PlayerPrefs::GetInt(std::string_view key, int def) { return prefs().GetInt(key, def); }
float PlayerPrefs::GetFloat(std::string_view key, float def) { return prefs().GetFloat(key, def); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view def) { return prefs().GetString(key, def); }
void PlayerPrefs::SetInt(std::string_view key, int v) { prefs().SetInt(key, v); }
void PlayerPrefs::SetFloat(std::string_view key, float v) { prefs().SetFloat(key, v); }
void PlayerPrefs::SetString(std::string_view key, std::string_view v) { prefs().SetString(key, v); }
bool PlayerPrefs::HasKey(std::string_view key) { return prefs().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { prefs().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { prefs().DeleteAll(); }
void PlayerPrefs::Save() { prefs().Save(); }

}  // namespace eng
