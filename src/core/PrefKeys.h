#pragma once
// Every preference key of the game, as stored. Keys are compared byte for byte, so these texts
// (misspellings and letter case included) are the saved-game format: never change one.
// Composed keys are plain concatenation; integers are decimal without leading zeros.

#include <string>
#include <string_view>
#include <vector>

namespace PrefKeys {

// Money and day totals (float; changed through Pref).
inline constexpr std::string_view MoneyCount = "PREF_MONEY_COUNT";
inline constexpr std::string_view DaySales = "PREF_DAY_SALES";
inline constexpr std::string_view DayPurchases = "PREF_DAY_PURCHASES";
// Per-product suffixes; only the picked (sale) price is stored.
inline constexpr std::string_view PickedPriceSuffix = "PREF_PICKED_PRICE";
inline constexpr std::string_view OriginalPriceSuffix = "PREF_ORIGNAL_PRICE";
inline constexpr std::string_view MarketPriceSuffix = "PREF_MARKET_PRICE";

// Day and progress.
inline constexpr std::string_view DaysCount = "DaysCount";        // int
inline constexpr std::string_view ShopLevel = "ShopLevel";        // int, level minus one
inline constexpr std::string_view CurrentExp = "CurrentExp";      // float
inline constexpr std::string_view PlayingFirst = "PlayingFirst";  // int, 1 once guidance is over
inline constexpr std::string_view ShelfUnlockedPrefix = "ShelfUnlocked";      // + rack 0..7, int
inline constexpr std::string_view LicenceLevel = "LicenceLevel";              // int
inline constexpr std::string_view LicenceUnlockedPrefix = "LicenceUnlocked";  // + licence, int

// Deliveries and boxes.
inline constexpr std::string_view PendingPrefix = "Pending_";  // + product name, int
inline constexpr std::string_view BoxCount = "BoxCount";       // int
inline constexpr std::string_view BoxPrefix = "Box_";          // + index + one of the suffixes below
inline constexpr std::string_view BoxIdSuffix = "_id";                    // string (GUID text)
inline constexpr std::string_view BoxPosXSuffix = "_posX";                // float, lower-case p
inline constexpr std::string_view BoxPosYSuffix = "_posY";                // float
inline constexpr std::string_view BoxPosZSuffix = "_posZ";                // float
inline constexpr std::string_view BoxProductNameSuffix = "_productName";  // string
// BoxPersistence: prefix (its product name + "k") + suffix, float; capital P.
inline constexpr std::string_view BoxPersistencePrefixTail = "k";
inline constexpr std::string_view PersistPosXSuffix = "_PosX";
inline constexpr std::string_view PersistPosYSuffix = "_PosY";
inline constexpr std::string_view PersistPosZSuffix = "_PosZ";

// Shelf contents: the scene object's id in decimal, then the suffix.
inline constexpr std::string_view ShelfProductSuffix = "product";  // string
inline constexpr std::string_view ShelfCountSuffix = "Count";      // int

// Advertising and remote configuration flags (int), rewritten at every configuration parse.
inline constexpr std::string_view StartShowAds = "StartShowAds";
inline constexpr std::string_view AdsPriority = "AdsPriority";
inline constexpr std::string_view AdsFrequency = "AdsFrequency";
inline constexpr std::string_view DualBanner = "DualBanner";
inline constexpr std::string_view HideInit = "HideInit";
inline constexpr std::string_view ShowCP = "ShowCP";
inline constexpr std::string_view ShowAppOpen = "ShowAppOpen";
inline constexpr std::string_view CanShowBanner = "CanShowBanner";

// Start-up and consent (int).
inline constexpr std::string_view DailyrewardShown = "DailyrewardShown";
inline constexpr std::string_view ConsentTaken = "ConsentTaken";

/// Decimal text of an integer inside a key: no leading zeros, "-" for negatives.
std::string IntText(int value);

/// "ShelfUnlocked" + rack number.
std::string ShelfUnlockedKey(int rack);
/// "LicenceUnlocked" + licence number.
std::string LicenceUnlockedKey(int licence);
/// "Pending_" + product name: boxes ordered and not yet delivered.
std::string PendingKey(std::string_view productName);
/// Product name + "PREF_PICKED_PRICE": the player's sale price.
std::string PickedPriceKey(std::string_view productName);

/// "Box_" + index + "_id".
std::string BoxIdKey(int index);
/// "Box_" + index + "_posX".
std::string BoxPosXKey(int index);
/// "Box_" + index + "_posY".
std::string BoxPosYKey(int index);
/// "Box_" + index + "_posZ".
std::string BoxPosZKey(int index);
/// "Box_" + index + "_productName".
std::string BoxProductNameKey(int index);

/// A BoxPersistence key prefix once loaded: product name + "k".
std::string BoxPersistencePrefix(std::string_view productName);
/// prefix + "_PosX".
std::string BoxPersistencePosXKey(std::string_view prefix);
/// prefix + "_PosY".
std::string BoxPersistencePosYKey(std::string_view prefix);
/// prefix + "_PosZ".
std::string BoxPersistencePosZKey(std::string_view prefix);

/// Object id + "product": the product name a shelf (or box) holds.
std::string ShelfProductKey(int objectId);
/// Object id + "Count": how many products a shelf (or box) holds.
std::string ShelfCountKey(int objectId);

/// Every key whose text is fixed (no number or product name in it), in table order.
const std::vector<std::string_view>& FixedKeys();

/// True when text is, or could be, a key the game stores or reserves (a fixed key or any
/// member of a composed family). A product name must not be one: the price dictionary stores
/// each product's value under its bare name.
bool IsGameKey(std::string_view text);

}  // namespace PrefKeys
