#pragma once
// Stand-ins for the operations rewards reach that the store may be built without: components
// known by the HUD's and the market's class names, answering the calls by those names and
// writing down each call.

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace adstest {

/// Answers "UIManager.SpeedUp" and "UIManager.RackPurchaseCallback".
class HudOperations : public eng::Component {
public:
    const char* className() const override { return "UIManager"; }
    const eng::MethodTable& methods() const override { return eng::MethodTable::of<HudOperations>(); }
    std::vector<std::string> calls;
    void SpeedUp() { calls.push_back("SpeedUp"); }
    void RackPurchaseCallback(int rack) { calls.push_back("RackPurchaseCallback " + std::to_string(rack)); }
    static void Reflect(eng::MethodTable& m) {
        m.add("SpeedUp", &HudOperations::SpeedUp);
        m.add("RackPurchaseCallback", &HudOperations::RackPurchaseCallback);
    }
};

/// Answers "MarketItemsScript.ShowMarketAddMoneyAnim" and "MarketItemsScript.UpdateCashText".
class MarketOperations : public eng::Component {
public:
    const char* className() const override { return "MarketItemsScript"; }
    const eng::MethodTable& methods() const override { return eng::MethodTable::of<MarketOperations>(); }
    std::vector<std::string> calls;
    void ShowMarketAddMoneyAnim(int amount) { calls.push_back("ShowMarketAddMoneyAnim " + std::to_string(amount)); }
    void UpdateCashText() { calls.push_back("UpdateCashText"); }
    static void Reflect(eng::MethodTable& m) {
        m.add("ShowMarketAddMoneyAnim", &MarketOperations::ShowMarketAddMoneyAnim);
        m.add("UpdateCashText", &MarketOperations::UpdateCashText);
    }
};

}  // namespace adstest
