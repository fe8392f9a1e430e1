/*
 * Turns the words of a by-name call into argument values for readArg in the header. The parseArg
 * overloads only report success, and readArg words their errors. The template and object lookups
 * search the current engine and explain a nullptr in why; with no current engine they find
 * nothing.
 */
#include "platform/core/MethodTable.h"

#include <charconv>
#include <system_error>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/TextFormat.h"

namespace eng {

namespace detail {
bool parseArg(std::string_view s, int& out) { return parseIntStrict(s, out); }
bool parseArg(std::string_view s, float& out) { return parseFloatStrict(s, out); }
bool parseArg(std::string_view s, double& out) {
    float f = 0;
    // The strict float read sets what is accepted: whole text, finite and within a float's range,
    // so 1e300 is refused. The second read keeps double precision, so 0.1 is not rounded to a
    // float first. It may look at s[0] because empty text has already been refused.
    if (!parseFloatStrict(s, f)) return false;
    double d = 0;
    auto r = std::from_chars(s.data() + (s[0] == '+'), s.data() + s.size(), d);
    out = (r.ec == std::errc()) ? d : f;
    return true;
}
bool parseArg(std::string_view s, bool& out) {
    if (s == "1" || s == "true") return out = true, true;
    if (s == "0" || s == "false") return out = false, true;
    return false;
}
bool parseArg(std::string_view s, std::string& out) {
    out = std::string(s);
    return true;
}

const Prefab* templateArg(std::string_view s, std::string& why) {
    const Prefab* p = Engine::hasCurrent() ? Engine::current().FindTemplate(s) : nullptr;
    if (!p) why = quotedInput(s) + " is not the name of a template";
    return p;
}

Object* objectArg(std::string_view s, std::string& why) {
    int id = 0;
    // "@12" looks up id 12. "12" and "@" fail here as malformed, while a well-formed id with no
    // object gets the other message below.
    if (s.empty() || s[0] != '@' || !parseIntStrict(s.substr(1), id)) {
        why = quotedInput(s) + " is not an object; expected @ID";
        return nullptr;
    }
    GameObject* go = Engine::hasCurrent() ? Engine::current().FindById(id) : nullptr;
    if (!go) why = quotedInput(s) + ": no live object has id " + std::to_string(id);
    return go;
}

std::vector<Object*> componentsOf(Object& gameObject) {
    std::vector<Object*> out;
    if (auto* go = dynamic_cast<GameObject*>(&gameObject))
        for (const auto& c : go->components())
            if (c->alive()) out.push_back(c.get());
    return out;
}

std::string lacksComponent(Object& gameObject, const char* className) {
    auto* go = dynamic_cast<GameObject*>(&gameObject);
    return "object " + std::to_string(go ? go->id() : 0) + " has no " + className;
}
}  // namespace detail

}  // namespace eng
