/*
 * Looks up products by template name and keeps sale prices in step between the catalogue entries
 * and PlayerPrefs. The lookups share FindLast, so they agree on which entry counts when names
 * repeat. A picked price is read from the store with the entry's own field as fallback; saving
 * rounds first, then writes both places. The generic float load and save go straight to the store
 * without consulting the catalogue.
 */
#include "core/ProductLIst.h"

#include <cmath>

#include "core/Pref.h"
#include "platform/core/Prefab.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {
// An entry without a template matches no name, not even an empty one.
bool Matches(const ItemList& item, const std::string& name) {
    return item.productTemplate && item.productTemplate->name == name;
}
}  // namespace

const ItemList* ProductLIst::FindLast(const std::string& name) const {
    const ItemList* found = nullptr;
    // No early exit: a later match must replace an earlier one.
    for (const auto& item : products)
        if (Matches(item, name)) found = &item;
    return found;
}

const eng::Sprite* ProductLIst::GetProductSprite(const std::string& name) const {
    const ItemList* item = FindLast(name);
    return item ? item->productSprite : nullptr;
}

std::string ProductLIst::GetProductShortName(const std::string& name) const {
    const ItemList* item = FindLast(name);
    return item ? item->productShortName : std::string();
}

const eng::Prefab* ProductLIst::GetProductTemplate(const std::string& name) const {
    const ItemList* item = FindLast(name);
    return item ? item->productTemplate : nullptr;
}

float ProductLIst::GetProductOriginalPrice(const std::string& name) const {
    const ItemList* item = FindLast(name);
    return item ? item->productOriginalPrice : 0.0f;
}

float ProductLIst::GetProductMarketPrice(const std::string& name) const {
    const ItemList* item = FindLast(name);
    return item ? item->productMarketPrice : 0.0f;
}

float ProductLIst::GetProductPickedPrice(const std::string& name) const {
    const ItemList* item = FindLast(name);
    if (!item) return 0.0f;
    return Pref::GetFiniteFloat(name + Pref::PREF_PICKED_PRICE, item->productPickedPrice);
}

void ProductLIst::SaveProProductPickedPrice(const std::string& name, float value) {
    for (auto& item : products) {
        // Unlike the lookups, this updates each matching entry, so duplicates keep the same
        // fallback price.
        if (!Matches(item, name)) continue;
        const float rounded = RoundToTwoDecimalPlaces(value);
        item.productPickedPrice = rounded;
        eng::PlayerPrefs::SetFloat(name + Pref::PREF_PICKED_PRICE, rounded);
    }
}

float ProductLIst::RoundToTwoDecimalPlaces(float value) {
    double v = static_cast<double>(value);
    // NaN and infinities fail this test too and come back unchanged.
    if (std::fabs(v) < 1e16) {
        const double scaled = v * 100.0;
        // Ties to even written out, so the result never depends on the FPU rounding mode.
        double whole = std::floor(scaled);
        const double frac = scaled - whole;
        // 0.125 scales to 12.5: whole 12 is even and stays, giving 0.12. 0.375 scales to 37.5: 37
        // is odd and becomes 38, giving 0.38. For -0.125 floor gives -13 with frac 0.5, and the
        // odd -13 moves up to -12.
        if (frac > 0.5 || (frac == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
        // copysign keeps -0 for small negatives, as rounding a negative value gives.
        v = std::copysign(whole, scaled) / 100.0;
    }
    return static_cast<float>(v);
}

float ProductLIst::LoadProductFloatValue(const std::string& name, const std::string& type, float value) const {
    return Pref::GetFiniteFloat(name + type, value);
}

// Neither rounds nor touches productPickedPrice, so an entry's fallback stays as it was even when
// type is the picked price suffix.
void ProductLIst::SaveProductFloatValue(const std::string& name, const std::string& type, float value) {
    eng::PlayerPrefs::SetFloat(name + type, value);
}

void ProductLIst::Reflect(eng::MethodTable& m) {
    m.add("GetProductShortName", &ProductLIst::GetProductShortName);
    m.add("GetProductOriginalPrice", &ProductLIst::GetProductOriginalPrice);
    m.add("GetProductMarketPrice", &ProductLIst::GetProductMarketPrice);
    m.add("GetProductPickedPrice", &ProductLIst::GetProductPickedPrice);
    m.add("SaveProProductPickedPrice", &ProductLIst::SaveProProductPickedPrice);
    m.add("RoundToTwoDecimalPlaces", &ProductLIst::RoundForCall);
    m.add("LoadProductFloatValue", &ProductLIst::LoadProductFloatValue);
    m.add("SaveProductFloatValue", &ProductLIst::SaveProductFloatValue);
    m.field("products", &ProductLIst::products);
}
