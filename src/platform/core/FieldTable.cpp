/*
 * Turns engine state into text and walks paths into it one part at a time. Each step function
 * takes the value reached so far and one path part, and either fills the next FieldValue and
 * returns true, or puts a readable reason in why and returns false. Scene objects and prefabs step
 * to their components, other objects and records to the fields in their FieldTable.
 */
#include "platform/core/FieldTable.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/MethodTable.h"
#include "platform/core/Prefab.h"

namespace eng {

std::string rotationText(const Quaternion& q) {
    const Vector3 e = EulerAngles(q);
    std::string out;
    for (int i = 0; i < 3; ++i) {
        float a = e[i];
        // Wrapping can land a hair under 0 on exactly 360, and -0 reads as 0.
        if (!(a < 360.f)) a -= 360.f;
        // The negated comparison also catches NaN, which fails every ordering test, so it prints
        // as 0.
        if (a == 0.f || !(a >= 0.f)) a = 0.f;
        out += (i ? " " : "") + shortestFloat(a);
    }
    return out;
}

std::string vectorText(const Vector3& v) {
    return shortestFloat(v.x) + " " + shortestFloat(v.y) + " " + shortestFloat(v.z);
}

bool FieldTable::read(const void* owner, std::string_view name, FieldValue& out) const {
    for (const Field& f : fields_)
        if (f.name == name) {
            f.read(owner, out);
            return true;
        }
    // Asked only when no listed field has the name, so a listed field wins over a looked-up one.
    return lookup_ && lookup_(owner, name, out);
}

namespace detail {

std::optional<std::string> sceneObjectText(const Object& o) {
    if (auto* go = dynamic_cast<const GameObject*>(&o)) return "@" + std::to_string(go->id());
    if (auto* c = dynamic_cast<const Component*>(&o)) return "@" + std::to_string(c->gameObject().id());
    return std::nullopt;
}

// An asset registered under several names gets the first in the map's sorted order; an
// unregistered one gets its class name.
std::string assetText(const Object& o) {
    if (Engine::hasCurrent())
        for (const auto& [name, asset] : Engine::current().assets())
            if (asset == &o) return name;
    return o.className();
}

namespace {
// The first live component of a class on a scene object.
bool componentStep(const GameObject& go, std::string_view part, const std::string& path, FieldValue& next,
                   std::string& why) {
    for (const auto& c : go.components())
        if (c->alive() && part == c->className()) {
            // The value is the pointer, not the component, so at must address a stored pointer.
            // held owns that slot and keeps at valid after this function returns.
            auto held = std::make_shared<const Object* const>(c.get());
            next.at = held.get();
            next.kind = &fieldKindOf<const Object*>();
            next.held = std::move(held);
            return true;
        }
    why = path + " has no component " + quotedInput(part);
    return false;
}
}  // namespace

bool objectStep(const Object& o, std::string_view part, const std::string& path, FieldValue& next, std::string& why) {
    if (auto* go = dynamic_cast<const GameObject*>(&o)) return componentStep(*go, part, path, next, why);
    if (auto* p = dynamic_cast<const Prefab*>(&o)) return componentStep(p->prototype(), part, path, next, why);
    if (o.methods().fields().read(static_cast<const void*>(&o), part, next)) return true;
    const std::string cls = o.className();
    // The class is added only when the path doesn't already start with it: "@12" becomes "@12
    // (Shop)", while "Shop" stays as it is.
    why = (path.starts_with(cls) ? path : path + " (" + cls + ")") + " has no field " + quotedInput(part);
    return false;
}

std::string recordText(const void* record, const FieldTable& fields) {
    std::string out = "{";
    for (const auto& f : fields.all()) {
        FieldValue v;
        f.read(record, v);
        // A size above 1 means a field already follows the brace, so the space only separates; no
        // fields gives "{}".
        out += (out.size() > 1 ? " " : "") + f.name + "=" + v.text();
    }
    return out + "}";
}

bool recordStep(const void* record, const FieldTable& fields, const char* what, std::string_view part,
                const std::string& path, FieldValue& next, std::string& why) {
    if (fields.read(record, part, next)) return true;
    why = path + " (" + what + ") has no field " + quotedInput(part);
    return false;
}

std::string leafError(const std::string& path, const char* what, std::string_view part) {
    return path + " is " + what + "; it has no field " + quotedInput(part);
}

bool listIndex(std::string_view part, std::size_t size, const std::string& path, std::size_t& index, std::string& why) {
    int i = 0;
    // Digits only, so "-1" is refused here and the cast to size_t below never sees a negative
    // number.
    if (part.empty() || part.find_first_not_of("0123456789") != std::string_view::npos) {
        why = path + " is a list of " + std::to_string(size) + "; " + quotedInput(part) + " is not an index";
        return false;
    }
    // With size 3, "2" passes and "3" is beyond. The quoted digits are cut to 80 characters to
    // bound the message.
    if (!parseIntStrict(part, i) || std::size_t(i) >= size) {
        why = path + ": index " + std::string(part.substr(0, 80)) + " is beyond a list of " + std::to_string(size);
        return false;
    }
    index = std::size_t(i);
    return true;
}

}  // namespace detail

}  // namespace eng
