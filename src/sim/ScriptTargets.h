#pragma once
// What a script line names: the number of words a command takes, a scene object by @ID or by
// name, and the TARGET of `call` and `get` (a class's single live instance, CLASS@ID, or a
// named asset). Each says in words what is wrong when the name reaches nothing.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"

namespace sim {

/// Whether a command got exactly n words; otherwise why, with its usage.
bool needArgs(const std::vector<std::string>& args, std::size_t n, const char* usage, std::string& error);
/// The live object whose id is text (the id alone, after '@').
eng::GameObject* objectById(eng::Engine& engine, std::string_view text, std::string& error);
/// "@ID" by id, any other word the first active object of that name (creation order).
eng::GameObject* objectByNameOrId(eng::Engine& engine, const std::string& word, std::string& error);
/// TARGET: CLASS (its single live instance), CLASS@ID, or the name of a registered asset.
eng::Object* resolveTarget(eng::Engine& engine, const std::string& target, std::string& error);
/// "object 12 'box'", how error lines name an object.
std::string describeObject(const eng::GameObject& object);
/// Every scene's name in build order, joined by ", ", how error lines list them.
std::string sceneNames(const eng::Engine& engine);

}  // namespace sim
