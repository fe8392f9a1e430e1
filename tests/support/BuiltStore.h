#pragma once
// The store scene as it stands once built, before its first frame: for tests that read what the
// content authored.

#include <map>
#include <string>

#include "content/Game.h"
#include "core/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefStore.h"

namespace storetest {

struct BuiltStore {
    eng::Engine engine;
    /// Builds the store on a fresh engine after writing the given saved ints.
    explicit BuiltStore(const std::map<std::string, int>& prefs = {}) {
        content::Game::start(engine);
        for (const auto& [k, v] : prefs) engine.prefs().SetInt(k, v);
        engine.LoadScene(content::Game::kStoreScene);
    }
    GameManager& hub() { return *GameManager::instance; }
};

}  // namespace storetest
