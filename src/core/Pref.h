#pragma once
// The money and day-total keys and the float helpers every component changes them through.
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
    /// The float under key, 0 when absent.
    static float GetPrefsFloat(std::string_view key);
    /// Stores the current value minus amount.
    static void DecreaseFloatPref(std::string_view key, float amount);
    /// Stores the current value plus amount.
    static void IncreaseFloatPref(std::string_view key, float amount);
};
