/*
 * Wraps content registration in a callable that takes the engine later.
 */
#include "app/GameSetup.h"

#include "content/Game.h"

namespace app {

std::function<void(eng::Engine&)> gameSetup() {
    return [](eng::Engine& e) { content::registerGame(e); };
}

}  // namespace app
