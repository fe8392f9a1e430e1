#include "sim/GameKeys.h"

#include <algorithm>

namespace sim {

const std::vector<GameKey>& gameKeys() {
    // The bindings are the desktop front end's: E interact, Q throw, F the box, R the rack.
    static const std::vector<GameKey> keys = [] {
        std::vector<GameKey> k = {
            {"a", {}},    {"d", {}},     {"down", {}},  {"left", {}}, {"right", {}}, {"s", {}},
            {"up", {}},   {"w", {}},     {"e", {"_interractButton"}}, {"q", {"_throwButton"}},
            {"f", {"_openBoxButton", "_closeBoxButton"}}, {"r", {"shelfRotateBtn"}},
        };
        std::sort(k.begin(), k.end(), [](const GameKey& x, const GameKey& y) { return std::string_view(x.name) < y.name; });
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
