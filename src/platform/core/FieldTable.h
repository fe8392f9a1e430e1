#pragma once
// Fields a class can be read by from outside (the simulator's `get`, and how `call` prints what
// a method returns). Each class lists them in its static Reflect(MethodTable&) beside its
// methods: m.field("storeState", &GameManager::storeState). A field's type says how it prints and
// how a path goes into it, so any class can list a field of any of these types:
//
//   bool, whole numbers, float, double, string  "true"/"false", the number (floats in the shortest
//                           text that reads back), the string as it is
//   enums                   by name, from an EnumName(E) declared beside the enum; else the number
//   Vector2, Vector3, Color "x y z" (parts .x .y .z, .r .g .b .a)
//   Quaternion              Euler angles "x y z" in degrees, each in [0, 360), in the engine's order
//   Ref<T>, T* to objects   "@ID" for a scene object or a component, the name of a template or
//                           another named asset, "absent" for none; a path goes on into the
//                           target: a component's or an asset's own fields, a scene object's (or
//                           a template's) components by class name
//   records                 structs with a static Reflect: "{field=value ...}"; .field
//   vector, set             the count, then the items: "2 a b"; .N is item N
//   map                     the count, then "key=value" items; .KEY is the value under KEY
//   optional, variant       what is held ("absent" for none)
//   Event                   how many listen to it
//
// A class may also list computed fields (m.property("state", &Animator::currentStateName)) and
// a lookup for names it only knows at run time (an animator's parameters).

#include <concepts>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"
#include "platform/core/TextFormat.h"

namespace eng {

class FieldTable;
class MethodTable;
struct FieldValue;

/// How the values of one C++ type print and how a path steps into them.
struct FieldKind {
    const char* what;  // "a float", "a list", ... for error lines
    std::string (*print)(const void* value);
    /// The part of value named part; false with why. path names value ("GameManager.fps").
    bool (*step)(const void* value, std::string_view part, const std::string& path, FieldValue& next,
                 std::string& why);
};

/// A value reached along a field path.
struct FieldValue {
    const void* at = nullptr;
    const FieldKind* kind = nullptr;
    std::shared_ptr<const void> held;  // a computed value, kept while it is read
    std::string text() const { return kind->print(at); }
};

/// Input text for an error line: in single quotes, at most its first 80 characters ("..."
/// after a cut), every byte outside printable ASCII and the quote and backslash as \xNN.
inline std::string quotedInput(std::string_view s) {
    static constexpr std::size_t kShown = 80;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "'";
    for (unsigned char c : s.substr(0, kShown)) {
        if (c >= 0x20 && c < 0x7f && c != '\\' && c != '\'') {
            out += char(c);
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    out += s.size() > kShown ? "'..." : "'";
    return out;
}

/// Euler angles of a rotation as "x y z", each in [0, 360), in the order QuaternionEuler takes.
std::string rotationText(const Quaternion& q);
/// "x y z", each the shortest text that reads back.
std::string vectorText(const Vector3& v);

namespace detail {
/// "@ID" of a scene object or a component (of its object); nothing for other objects.
std::optional<std::string> sceneObjectText(const Object& o);
/// The name an asset is registered under, else its class name.
std::string assetText(const Object& o);
/// Steps from an object into part: a component of a scene object or a template by class name,
/// else a field of the object's own class.
bool objectStep(const Object& o, std::string_view part, const std::string& path, FieldValue& next, std::string& why);
/// "{field=value ...}" of a record in the order its fields were listed.
std::string recordText(const void* record, const FieldTable& fields);
/// Steps into a record's field; path names the record, what its type.
bool recordStep(const void* record, const FieldTable& fields, const char* what, std::string_view part,
                const std::string& path, FieldValue& next, std::string& why);
/// "path is a float; it has no field 'x'".
std::string leafError(const std::string& path, const char* what, std::string_view part);
/// "'x' is not an index" / "index 3 is beyond a list of 2", from path.
bool listIndex(std::string_view part, std::size_t size, const std::string& path, std::size_t& index, std::string& why);

template <class T>
inline constexpr bool kAlwaysFalse = false;

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsList : std::false_type {};
template <class T, class A>
struct IsList<std::vector<T, A>> : std::true_type {};
template <class T, class C, class A>
struct IsList<std::set<T, C, A>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
/// An Event (Event.h), told by its shape so that every file need not see the name.
template <class T>
struct IsEvent : std::bool_constant<requires(const T& e) {
    typename T::Token;
    { e.size() } -> std::convertible_to<std::size_t>;
}> {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVariant : std::false_type {};
template <class... T>
struct IsVariant<std::variant<T...>> : std::true_type {};

/// A pointer to one of the engine's objects (scene object, component, template, asset).
template <class T>
concept ObjectPointer = std::is_pointer_v<T> && std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<T>>>;
/// A plain struct that lists its fields.
template <class T>
concept Record = std::is_class_v<T> && !std::is_base_of_v<Object, T> && requires(MethodTable& m) { T::Reflect(m); };
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumName(e) } -> std::convertible_to<std::string_view>;
};
template <class T>
concept Vec = std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> || std::is_same_v<T, Color>;

/// The fields of a record (MethodTable is complete where this is instantiated).
template <class R>
const FieldTable& recordFields();
template <class R>
const char* recordName() {
    if constexpr (requires { R::kClassName; }) return R::kClassName;
    else return "record";
}
}  // namespace detail

template <class T>
const FieldKind& fieldKindOf();

/// A value as `get` prints it.
template <class T>
std::string fieldText(const T& v) {
    using namespace detail;
    if constexpr (std::is_same_v<T, bool>) {
        return v ? "true" : "false";
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(v);
    } else if constexpr (std::is_same_v<T, float>) {
        return shortestFloat(v);
    } else if constexpr (std::is_same_v<T, double>) {
        return shortestDouble(v);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(v));
    } else if constexpr (std::is_enum_v<T>) {
        if constexpr (NamedEnum<T>) {
            const std::string_view name = EnumName(v);
            if (!name.empty()) return std::string(name);
        }
        return std::to_string(static_cast<std::underlying_type_t<T>>(v));
    } else if constexpr (std::is_same_v<T, Vector2>) {
        return shortestFloat(v.x) + " " + shortestFloat(v.y);
    } else if constexpr (std::is_same_v<T, Vector3>) {
        return vectorText(v);
    } else if constexpr (std::is_same_v<T, Color>) {
        return shortestFloat(v.r) + " " + shortestFloat(v.g) + " " + shortestFloat(v.b) + " " + shortestFloat(v.a);
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        return rotationText(v);
    } else if constexpr (IsRef<T>::value) {
        return fieldText(v.get());
    } else if constexpr (ObjectPointer<T>) {
        if (!v) return "absent";
        const Object& o = *v;
        if (auto s = sceneObjectText(o)) return *s;
        if constexpr (requires { { v->name } -> std::convertible_to<std::string_view>; })
            return std::string(std::string_view(v->name));
        else
            return assetText(o);
    } else if constexpr (std::is_pointer_v<T> && Record<std::remove_cv_t<std::remove_pointer_t<T>>>) {
        return v ? fieldText(*v) : "absent";
    } else if constexpr (IsList<T>::value) {
        std::string out = std::to_string(v.size());
        for (const auto& item : v) out += " " + fieldText(item);
        return out;
    } else if constexpr (IsMap<T>::value) {
        std::string out = std::to_string(v.size());
        for (const auto& [key, value] : v) out += " " + fieldText(key) + "=" + fieldText(value);
        return out;
    } else if constexpr (IsOptional<T>::value) {
        return v ? fieldText(*v) : "absent";
    } else if constexpr (IsVariant<T>::value) {
        return std::visit([](const auto& held) { return fieldText(held); }, v);
    } else if constexpr (IsEvent<T>::value) {
        return std::to_string(v.size());
    } else if constexpr (Record<T>) {
        return recordText(&v, recordFields<T>());
    } else {
        static_assert(kAlwaysFalse<T>, "a field of a type the field table cannot print");
        return {};
    }
}

namespace detail {
template <class T>
const char* kindWhat() {
    if constexpr (std::is_same_v<T, bool>) return "a bool";
    else if constexpr (std::is_integral_v<T>) return "a whole number";
    else if constexpr (std::is_floating_point_v<T>) return "a float";
    else if constexpr (std::is_convertible_v<const T&, std::string_view>) return "a string";
    else if constexpr (std::is_enum_v<T>) return "an enum";
    else if constexpr (std::is_same_v<T, Quaternion>) return "a rotation";
    else if constexpr (Vec<T>) return "a vector";
    else if constexpr (IsList<T>::value) return "a list";
    else if constexpr (IsMap<T>::value) return "a map";
    else if constexpr (IsEvent<T>::value) return "an event";
    else if constexpr (IsRef<T>::value || ObjectPointer<T>) return "an object";
    else return "a record";
}

template <class T>
bool fieldStep(const T& v, std::string_view part, const std::string& path, FieldValue& next, std::string& why) {
    if constexpr (IsRef<T>::value) {
        return fieldStep(v.get(), part, path, next, why);
    } else if constexpr (ObjectPointer<T>) {
        if (!v) return why = path + " is absent", false;
        return objectStep(*v, part, path, next, why);
    } else if constexpr (std::is_pointer_v<T> && Record<std::remove_cv_t<std::remove_pointer_t<T>>>) {
        if (!v) return why = path + " is absent", false;
        return fieldStep(*v, part, path, next, why);
    } else if constexpr (Record<T>) {
        return recordStep(&v, recordFields<T>(), recordName<T>(), part, path, next, why);
    } else if constexpr (IsList<T>::value) {
        std::size_t i = 0;
        if (!listIndex(part, v.size(), path, i, why)) return false;
        using Item = typename T::value_type;
        if constexpr (std::is_same_v<T, std::vector<bool>>) {
            // Its items are bits, not objects: the one read is held while it is printed.
            auto bit = std::make_shared<bool>(v[i]);
            next.at = bit.get();
            next.held = std::move(bit);
        } else {
            next.at = &*std::next(v.begin(), std::ptrdiff_t(i));
        }
        next.kind = &fieldKindOf<Item>();
        return true;
    } else if constexpr (IsMap<T>::value) {
        for (const auto& [key, value] : v)
            if (fieldText(key) == part) {
                next.at = &value;
                next.kind = &fieldKindOf<typename T::mapped_type>();
                return true;
            }
        return why = path + " has no key " + quotedInput(part), false;
    } else if constexpr (IsOptional<T>::value) {
        if (!v) return why = path + " is absent", false;
        return fieldStep(*v, part, path, next, why);
    } else if constexpr (IsVariant<T>::value) {
        return std::visit([&](const auto& held) { return fieldStep(held, part, path, next, why); }, v);
    } else if constexpr (Vec<T>) {
        const float* parts[4] = {};
        std::string_view names;
        if constexpr (std::is_same_v<T, Color>) {
            names = "rgba";
            parts[0] = &v.r, parts[1] = &v.g, parts[2] = &v.b, parts[3] = &v.a;
        } else {
            names = std::is_same_v<T, Vector2> ? "xy" : "xyz";
            for (std::size_t i = 0; i < names.size(); ++i) parts[i] = &v[typename T::length_type(i)];
        }
        const std::size_t i = part.size() == 1 ? names.find(part[0]) : std::string_view::npos;
        if (i == std::string_view::npos) return why = leafError(path, "a vector", part), false;
        next.at = parts[i];
        next.kind = &fieldKindOf<float>();
        return true;
    } else {
        return why = leafError(path, kindWhat<T>(), part), false;
    }
}
}  // namespace detail

template <class T>
const FieldKind& fieldKindOf() {
    static const FieldKind kind{
        detail::kindWhat<T>(),
        [](const void* v) { return fieldText(*static_cast<const T*>(v)); },
        [](const void* v, std::string_view part, const std::string& path, FieldValue& next, std::string& why) {
            return detail::fieldStep(*static_cast<const T*>(v), part, path, next, why);
        },
    };
    return kind;
}

class FieldTable {
public:
    /// Reads one field of owner into out. For a class of the engine's objects owner is the
    /// object as a const Object*; for a record, the record itself.
    using Reader = std::function<void(const void* owner, FieldValue& out)>;
    struct Field {
        std::string name;
        Reader read;
    };

    /// Lists a data member.
    template <class C, class T>
        requires(!std::is_function_v<T>)
    void add(std::string name, T C::*member) {
        fields_.push_back({std::move(name), [member](const void* owner, FieldValue& out) {
                               out.at = &(ownerAs<C>(owner)->*member);
                               out.kind = &fieldKindOf<T>();
                           }});
    }
    /// Lists a computed value under a name.
    template <class C, class T>
    void addProperty(std::string name, T (C::*getter)() const) {
        using V = std::remove_cvref_t<T>;
        fields_.push_back({std::move(name), [getter](const void* owner, FieldValue& out) {
                               auto v = std::make_shared<const V>((ownerAs<C>(owner)->*getter)());
                               out.at = v.get();
                               out.kind = &fieldKindOf<V>();
                               out.held = std::move(v);
                           }});
    }
    /// Answers names that are not listed fields, when the lookup has a value for them.
    template <class C, class T>
    void setLookup(std::optional<T> (C::*lookup)(std::string_view) const) {
        lookup_ = [lookup](const void* owner, std::string_view name, FieldValue& out) {
            std::optional<T> v = (ownerAs<C>(owner)->*lookup)(name);
            if (!v) return false;
            auto held = std::make_shared<const T>(std::move(*v));
            out.at = held.get();
            out.kind = &fieldKindOf<T>();
            out.held = std::move(held);
            return true;
        };
    }

    /// The field (or looked-up value) named name of owner; false when there is none.
    bool read(const void* owner, std::string_view name, FieldValue& out) const;
    /// The listed fields, in the order they were listed.
    const std::vector<Field>& all() const { return fields_; }

private:
    template <class C>
    static const C* ownerAs(const void* owner) {
        if constexpr (std::is_base_of_v<Object, C>)
            return dynamic_cast<const C*>(static_cast<const Object*>(owner));
        else
            return static_cast<const C*>(owner);
    }

    std::vector<Field> fields_;
    std::function<bool(const void* owner, std::string_view name, FieldValue& out)> lookup_;
};

}  // namespace eng
