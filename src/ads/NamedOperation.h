#pragma once
// Calls into parts of the game by their registered names, resolved when the call is made: the
// rewards reach operations of the HUD and the market that a store may be built without, so a
// missing one is a clear log line rather than a link error, and the reward works as soon as the
// operation is there.

#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Component;
}

class NamedOperation {
public:
    NamedOperation() = delete;

    /// The first live component of the class (creation order) that can be called by method.
    static eng::Component* Find(std::string_view className, std::string_view method);
    /// Whether a live component of the class exists.
    static bool Exists(std::string_view className);
    /// Calls className.method with its arguments as words; false, with an error line starting
    /// with who, when no live component of the class takes the call or the call fails.
    static bool Call(std::string_view who, std::string_view className, std::string_view method,
                     const std::vector<std::string>& args = {});
};
