#include "core/Pref.h"

#include "platform/prefs/PlayerPrefs.h"

void Pref::InisializePrefFloat(std::string_view key, float value) {
    if (!eng::PlayerPrefs::HasKey(key)) eng::PlayerPrefs::SetFloat(key, value);
}

float Pref::GetPrefsFloat(std::string_view key) { return eng::PlayerPrefs::GetFloat(key); }

void Pref::DecreaseFloatPref(std::string_view key, float amount) {
    eng::PlayerPrefs::SetFloat(key, GetPrefsFloat(key) - amount);
}

void Pref::IncreaseFloatPref(std::string_view key, float amount) {
    eng::PlayerPrefs::SetFloat(key, GetPrefsFloat(key) + amount);
}
