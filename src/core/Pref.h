#pragma once
// The money and day-total keys and the float helpers every component changes them through, and
// the readers that keep saved levels, counts and floats within what the game can use.
// None of the helpers flushes the store: only the box saves do that.

#include <string>
#include <string_view>

#include "core/PrefKeys.h"

class Pref {
public:
    Pref() = delete;

    /// Balance key.
    static inline const std::string PREF_MONEY_COUNT{PrefKeys::MoneyCount};
    /// Reserved suffix for a per-product cost value; nothing is stored under it.
    static inline const std::string PREF_ORIGNAL_PRICE{PrefKeys::OriginalPriceSuffix};
    /// Reserved suffix for a per-product market value; nothing is stored under it.
    static inline const std::string PREF_MARKET_PRICE{PrefKeys::MarketPriceSuffix};
    /// Suffix of the per-product sale price key (product name + suffix).
    static inline const std::string PREF_PICKED_PRICE{PrefKeys::PickedPriceSuffix};
    /// Sales of the current day.
    static inline const std::string PREF_DAY_SALES{PrefKeys::DaySales};
    /// Purchases of the current day.
    static inline const std::string PREF_DAY_PURCHASES{PrefKeys::DayPurchases};

    /// Stores value only when the key is absent; an existing value (even 0 or negative) stays.
    static void InisializePrefFloat(std::string_view key, float value);
    /// The float under key, 0 when absent (read through GetFiniteFloat).
    static float GetPrefsFloat(std::string_view key);
    /// Stores the current value minus amount, kept finite (see IncreaseFloatPref).
    static void DecreaseFloatPref(std::string_view key, float amount);
    /// Stores the current value plus amount; a sum beyond the float's range stops at the
    /// largest float of its sign rather than becoming infinite, and a NaN amount changes nothing.
    static void IncreaseFloatPref(std::string_view key, float amount);

    // Saved values are read within the range the game can show and count with. A damaged or
    // edited save may hold anything; a value outside the range reads as the nearest value in
    // it, is written back so the save is repaired, and leaves one error line in the log.

    /// Largest "ShopLevel" (levels completed): the HUD shows at most level 10000.
    static constexpr int MaxShopLevel = 9999;
    /// Largest "DaysCount" (days completed): the counter shows at most day 1000000.
    static constexpr int MaxDaysCount = 999999;
    /// Largest "LicenceLevel": the last licence of the market.
    static constexpr int MaxLicenceLevel = 8;

    /// "ShopLevel" in 0..MaxShopLevel.
    static int GetShopLevel();
    /// "DaysCount" in 0..MaxDaysCount.
    static int GetDaysCount();
    /// "LicenceLevel" in 0..MaxLicenceLevel.
    static int GetLicenceLevel();
    /// "CurrentExp", finite.
    static float GetCurrentExp();

    /// The int under key (def when absent) clamped into lo..hi.
    static int GetIntInRange(std::string_view key, int lo, int hi, int def = 0);
    /// The float under key (def when absent); NaN or an infinity reads as 0.
    static float GetFiniteFloat(std::string_view key, float def = 0);
};
