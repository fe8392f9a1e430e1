/*
 * Builds the names under which the game saves its values, and recognises such names again. The
 * builders join constant prefixes and suffixes with a number or product name; the recogniser takes
 * a text apart by the same constants. The two sides must change together: a key of a new shape
 * that is added only to the builders will not be recognised.
 */
#include "core/PrefKeys.h"

#include <charconv>

namespace PrefKeys {

namespace {

std::string Join(std::string_view a, std::string_view b) {
    std::string s;
    s.reserve(a.size() + b.size());
    s.append(a).append(b);
    return s;
}

std::string BoxKey(int index, std::string_view suffix) {
    return Join(Join(BoxPrefix, IntText(index)), suffix);
}

// A whole text that IntText could have produced.
bool IsIntText(std::string_view s) {
    int v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // Comparing with the rewritten number keeps to one spelling per value: 7 passes, while 007 and
    // -0 parse but fail. Trailing characters, an empty text and numbers too large for an int fail
    // as well.
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size() && IntText(v) == s;
}

bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

}  // namespace

std::string IntText(int value) {
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

std::string ShelfUnlockedKey(int rack) { return Join(ShelfUnlockedPrefix, IntText(rack)); }
std::string LicenceUnlockedKey(int licence) { return Join(LicenceUnlockedPrefix, IntText(licence)); }
std::string PendingKey(std::string_view productName) { return Join(PendingPrefix, productName); }
std::string PickedPriceKey(std::string_view productName) { return Join(productName, PickedPriceSuffix); }

// These five keys with the same index form one saved box entry.
std::string BoxIdKey(int index) { return BoxKey(index, BoxIdSuffix); }
std::string BoxPosXKey(int index) { return BoxKey(index, BoxPosXSuffix); }
std::string BoxPosYKey(int index) { return BoxKey(index, BoxPosYSuffix); }
std::string BoxPosZKey(int index) { return BoxKey(index, BoxPosZSuffix); }
std::string BoxProductNameKey(int index) { return BoxKey(index, BoxProductNameSuffix); }

std::string BoxPersistencePrefix(std::string_view productName) {
    return Join(productName, BoxPersistencePrefixTail);
}
// The three position keys take the finished prefix, not the product name; BoxPersistencePrefix
// makes that prefix from the name.
std::string BoxPersistencePosXKey(std::string_view prefix) { return Join(prefix, PersistPosXSuffix); }
std::string BoxPersistencePosYKey(std::string_view prefix) { return Join(prefix, PersistPosYSuffix); }
std::string BoxPersistencePosZKey(std::string_view prefix) { return Join(prefix, PersistPosZSuffix); }

// Here the number comes before the suffix, so the recogniser has to look for it at the front of
// the text.
std::string ShelfProductKey(int objectId) { return Join(IntText(objectId), ShelfProductSuffix); }
std::string ShelfCountKey(int objectId) { return Join(IntText(objectId), ShelfCountSuffix); }

const std::vector<std::string_view>& FixedKeys() {
    // Built on the first call and shared afterwards. The entries are views of the constants, not
    // copies of their text.
    static const std::vector<std::string_view> keys = {
        MoneyCount,   DaySales,     DayPurchases, DaysCount,        ShopLevel,    CurrentExp,
        PlayingFirst, LicenceLevel, BoxCount,     StartShowAds,     AdsPriority,  AdsFrequency,
        DualBanner,   HideInit,     ShowCP,       ShowAppOpen,      CanShowBanner, DailyrewardShown,
        ConsentTaken,
    };
    return keys;
}

bool IsGameKey(std::string_view text) {
    for (auto k : FixedKeys())
        if (text == k) return true;
    // Reserved suffix constants are keys of their own name too.
    for (auto tail : {PickedPriceSuffix, OriginalPriceSuffix, MarketPriceSuffix})
        if (EndsWith(text, tail)) return true;
    // Only the ending is checked, because the product name in front can be any text.
    for (auto tail : {PersistPosXSuffix, PersistPosYSuffix, PersistPosZSuffix})
        if (EndsWith(text, tail)) return true;
    for (auto head : {ShelfUnlockedPrefix, LicenceUnlockedPrefix})
        if (text.starts_with(head) && IsIntText(text.substr(head.size()))) return true;
    // A product name follows this prefix, so whatever comes after it is accepted, even nothing.
    if (text.starts_with(PendingPrefix)) return true;
    if (text.starts_with(BoxPrefix)) {
        for (auto tail : {BoxIdSuffix, BoxPosXSuffix, BoxPosYSuffix, BoxPosZSuffix, BoxProductNameSuffix}) {
            // The length test keeps prefix and suffix from overlapping in a short text; without it
            // the unsigned subtraction below could wrap around.
            if (text.size() < BoxPrefix.size() + tail.size() || !EndsWith(text, tail)) continue;
            auto mid = text.substr(BoxPrefix.size(), text.size() - BoxPrefix.size() - tail.size());
            if (IsIntText(mid)) return true;
        }
    }
    // EndsWith has already shown that the text is at least as long as tail, so this subtraction
    // cannot wrap. Negative object ids pass too, since IntText writes them with a minus sign.
    for (auto tail : {ShelfProductSuffix, ShelfCountSuffix})
        if (EndsWith(text, tail) && IsIntText(text.substr(0, text.size() - tail.size()))) return true;
    return false;
}

}  // namespace PrefKeys
