/*
 * Gathers the keys a script can press into one table, built on first use from the controller's
 * walking keys, the game's own keys and its button bindings. Bindings are merged by key name, so a
 * key with several buttons has one entry, and the table is then sorted. Lookups return pointers
 * into it, which stay valid because it never changes afterwards.
 */
#include "sim/GameKeys.h"

#include <algorithm>

#include "content/Game.h"
#include "platform/player/FirstPersonController.h"

namespace sim {

const std::vector<GameKey>& gameKeys() {
    // The walking keys the player controller reads, the keys the game reads itself, and the
    // game's own key bindings.
    static const std::vector<GameKey> keys = [] {
        std::vector<GameKey> k;
        for (const auto& pair : eng::FirstPersonController::kWalkKeys)
            for (std::string_view walk : pair) k.push_back({std::string(walk), {}});
        for (const std::string& own : content::Game::gameKeys()) k.push_back({own, {}});
        for (const auto& b : content::Game::keyBindings()) {
            auto it = std::find_if(k.begin(), k.end(), [&](const GameKey& g) { return g.name == b.key; });
            // Inserting can move the vector's storage, so it is set again from the result.
            if (it == k.end()) it = k.insert(k.end(), GameKey{b.key, {}});
            it->buttons.push_back(b.button);
        }
        std::sort(k.begin(), k.end(), [](const GameKey& x, const GameKey& y) { return x.name < y.name; });
        return k;
    }();
    return keys;
}

const GameKey* findGameKey(std::string_view name) {
    for (const auto& k : gameKeys())
        if (name == k.name) return &k;
    return nullptr;
}

}  // namespace sim
