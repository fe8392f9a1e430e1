/*
 * Forwards each static preference call to the store of the current engine and keeps no state here,
 * so defaults, type checks and the timing of writes are all the store's.
 */
#include "platform/prefs/PlayerPrefs.h"

#include "platform/core/Engine.h"
#include "platform/prefs/PrefStore.h"

namespace eng {

// Looked up anew on each call, so a change of current engine takes effect at the next call.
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
