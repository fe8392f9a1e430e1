/*
 * Finds the engine object a script word refers to and builds the phrases error lines use. The
 * lookups return null with error set when nothing fits; names with an @ go through objectById, and
 * resolveTarget tries live components before assets.
 */
#include "sim/ScriptTargets.h"

#include "platform/core/MethodTable.h"
#include "platform/core/TextFormat.h"

namespace sim {

using namespace eng;

bool needArgs(const std::vector<std::string>& a, std::size_t n, const char* usage, std::string& error) {
    if (a.size() == n) return true;
    error = std::string("expected ") + std::to_string(n) + (n == 1 ? " argument" : " arguments") + ", got " +
            std::to_string(a.size()) + "; usage: " + usage;
    return false;
}

GameObject* objectById(Engine& e, std::string_view text, std::string& error) {
    int id = 0;
    if (!parseIntStrict(text, id)) {
        error = quotedInput(text) + " is not an object id; expected a whole number after @";
        return nullptr;
    }
    GameObject* go = e.FindById(id);
    if (!go) error = "no live object has id " + std::to_string(id);
    return go;
}

GameObject* objectByNameOrId(Engine& e, const std::string& word, std::string& error) {
    if (word.empty()) {
        error = "the object name is empty";
        return nullptr;
    }
    // The @ is tested first, so an object whose own name begins with @ can be reached by its id
    // but not by that name.
    if (word[0] == '@') return objectById(e, std::string_view(word).substr(1), error);
    GameObject* go = e.Find(word);
    if (!go) error = "no active object named " + quotedInput(word);
    return go;
}

Object* resolveTarget(Engine& e, const std::string& target, std::string& error) {
    const auto at = target.find('@');
    if (at != std::string::npos) {
        const std::string cls = target.substr(0, at);
        GameObject* go = objectById(e, std::string_view(target).substr(at + 1), error);
        if (!go) return nullptr;
        // Slider@12 means the first live Slider among the components of object 12; a second one on
        // the same object cannot be named this way.
        for (auto& c : go->components())
            if (c->alive() && cls == c->className()) return c.get();
        error = "object " + std::to_string(go->id()) + " has no " + quotedInput(cls);
        return nullptr;
    }
    auto live = e.FindComponentsByClass(target);
    if (live.size() == 1) return live[0];
    // Several live instances are an error even if an asset has the same name, because the asset
    // lookup is reached just when no instance is live.
    if (live.size() > 1) {
        error = "more than one live " + quotedInput(target) + "; use " + target + "@ID";
        return nullptr;
    }
    if (Object* asset = e.FindAsset(target)) return asset;
    error = "no live " + quotedInput(target) + " and no asset of that name";
    return nullptr;
}

std::string describeObject(const GameObject& object) {
    return "object " + std::to_string(object.id()) + " " + quotedInput(object.name);
}

std::string sceneNames(const Engine& engine) {
    std::string names;
    // The separator goes before each name but the first, so an engine without scenes gives an
    // empty string.
    for (int i = 0; i < engine.sceneCount(); ++i) names += (i ? ", " : "") + engine.sceneName(i);
    return names;
}

}  // namespace sim
