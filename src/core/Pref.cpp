/*
 * Reads, adjusts and repairs saved numbers on top of the engine's preference store. Increases and
 * decreases read the current value through the finite-float reader, add to it and store the
 * result, so a damaged balance is reset before any sum uses it. The level and day getters go
 * through one clamping reader with their own limits.
 */
#include "core/Pref.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/NumericCast.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefStore.h"
#include "platform/core/TextFormat.h"

namespace {

// current + amount kept finite; an amount that is not a number changes nothing.
float FiniteSum(float current, float amount) {
    // Since current comes in finite, a NaN sum can only stem from a NaN amount; an infinite amount
    // gives an infinite sum, which is then limited.
    const float sum = current + amount;
    return std::isnan(sum) ? current : eng::finiteOrLimit(sum);
}

std::string Quoted(std::string_view key) {
    std::string s = "Saved \"";
    s.append(key);
    s += '"';
    return s;
}

}  // namespace

void Pref::InisializePrefFloat(std::string_view key, float value) {
    if (!eng::PlayerPrefs::HasKey(key)) eng::PlayerPrefs::SetFloat(key, value);
}

float Pref::GetPrefsFloat(std::string_view key) { return GetFiniteFloat(key); }

void Pref::DecreaseFloatPref(std::string_view key, float amount) {
    eng::PlayerPrefs::SetFloat(key, FiniteSum(GetPrefsFloat(key), -amount));
}

void Pref::IncreaseFloatPref(std::string_view key, float amount) {
    eng::PlayerPrefs::SetFloat(key, FiniteSum(GetPrefsFloat(key), amount));
}

int Pref::GetShopLevel() { return GetIntInRange(PrefKeys::ShopLevel, 0, MaxShopLevel); }
int Pref::GetDaysCount() { return GetIntInRange(PrefKeys::DaysCount, 0, MaxDaysCount); }
int Pref::GetLicenceLevel() { return GetIntInRange(PrefKeys::LicenceLevel, 0, MaxLicenceLevel); }
float Pref::GetCurrentExp() { return GetFiniteFloat(PrefKeys::CurrentExp); }

int Pref::GetIntInRange(std::string_view key, int lo, int hi, int def) {
    const int read = eng::PlayerPrefs::GetInt(key, def);
    // std::clamp needs lo <= hi. A saved day count of -3 becomes 0 here, which differs from read
    // and so triggers the repair below.
    const int used = std::clamp(read, lo, hi);
    if (used != read) {
        // Written back: the save is repaired once instead of being clamped at every read.
        if (eng::PlayerPrefs::HasKey(key)) eng::PlayerPrefs::SetInt(key, used);
        eng::Log::Error(Quoted(key) + " " + std::to_string(read) + " is outside " + std::to_string(lo) + ".." +
                        std::to_string(hi) + "; using " + std::to_string(used));
    }
    return used;
}

float Pref::GetFiniteFloat(std::string_view key, float def) {
    const float read = eng::PlayerPrefs::GetFloat(key, def);
    if (std::isfinite(read)) return read;
    // Only an existing key is rewritten, so a non-finite def does not create an entry for an
    // absent key.
    if (eng::PlayerPrefs::HasKey(key)) eng::PlayerPrefs::SetFloat(key, 0);
    eng::Log::Error(Quoted(key) + " " + eng::shortestFloat(read) + " is not a finite number; using 0");
    return 0;
}
