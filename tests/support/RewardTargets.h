#pragma once
// The HUD and the market screen without the store: their own components on objects kept across
// scenes, with no widgets but the market's money pop-up label. What a reward grants them shows
// in the saved experience (each speed-up or rack award adds 3.75 at shop level 1) and in that
// label; a rack reward without the hub names the rack it could not find.

#include <string>

#include "core/PrefKeys.h"
#include "hud/MarketItemsScript.h"
#include "hud/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/core/TextFormat.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"

namespace adstest {

struct RewardTargets {
    UIManager* hud = nullptr;
    MarketItemsScript* market = nullptr;
    eng::Text* marketPopUp = nullptr;

    /// Makes the HUD, the market, or both, on the current engine.
    explicit RewardTargets(eng::Engine& e, bool withHud = true, bool withMarket = true) {
        if (withHud) {
            auto& go = e.CreateGameObject("hud");
            hud = &go.AddComponent<UIManager>();
            e.DontDestroyOnLoad(go);
        }
        if (withMarket) {
            auto& go = e.CreateGameObject("market");
            auto& label = e.CreateGameObject("addMoneyTxt", &go.transform());
            marketPopUp = &label.AddComponent<eng::Text>();
            market = &go.AddComponent<MarketItemsScript>();
            market->addMoneyTxt = marketPopUp;
            e.DontDestroyOnLoad(go);
        }
    }

    /// The saved experience, or "absent".
    static std::string experience() {
        if (!eng::PlayerPrefs::HasKey(PrefKeys::CurrentExp)) return "absent";
        return eng::shortestFloat(eng::PlayerPrefs::GetFloat(PrefKeys::CurrentExp));
    }
};

}  // namespace adstest
