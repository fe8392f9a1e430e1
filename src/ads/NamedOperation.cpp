/*
 * Finds a live component by class and method name, runs the method inside the engine's safeCall,
 * and reports a missing target or a failed call by log line and return value.
 */
#include "ads/NamedOperation.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

using namespace eng;

Component* NamedOperation::Find(std::string_view className, std::string_view method) {
    for (Component* c : Engine::current().FindComponentsByClass(className))
        if (c->methods().find(method)) return c;
    return nullptr;
}

// Checks the class alone: this can be true where Call still finds no target for a method.
bool NamedOperation::Exists(std::string_view className) {
    return !Engine::current().FindComponentsByClass(className).empty();
}

bool NamedOperation::Call(std::string_view who, std::string_view className, std::string_view method,
                          const std::vector<std::string>& args) {
    const std::string name = std::string(className) + "." + std::string(method);
    Component* target = Find(className, method);
    if (!target) {
        Log::Error(std::string(who) + ": no live " + std::string(className) + " takes " + std::string(method) +
                   "; " + name + " is skipped");
        return false;
    }
    CallResult r;
    // The lookup is not null here, since Find chose this target for having the method.
    Engine::current().safeCall(target, [&] { r = target->methods().find(method)->invoke(*target, args); });
    if (!r.ok) Log::Error(std::string(who) + ": " + name + " failed: " + r.error);
    return r.ok;
}
