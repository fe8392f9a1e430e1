#pragma once
// The keys a script's `key` can press: the walking keys the player controller reads, the keys
// the game reads itself (K), and the keys the desktop front end binds to HUD buttons (a key
// presses the first shown one of its buttons through the normal hit testing, as a tap would).

#include <string>
#include <string_view>
#include <vector>

namespace sim {

struct GameKey {
    std::string name;                  // lower case, as the front end names it
    std::vector<std::string> buttons;  // HUD buttons it presses; none for a key the game reads itself
};

/// Every key, sorted by name.
const std::vector<GameKey>& gameKeys();
/// The key of a lower-case name, or nullptr when the game does not know it.
const GameKey* findGameKey(std::string_view name);

}  // namespace sim
