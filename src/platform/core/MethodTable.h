#pragma once
// Methods a class can be called by name: delayed and repeating calls, and the simulator's
// `call` command. Each class lists them in a static Reflect(MethodTable&), and beside them the
// fields it can be read by (FieldTable.h):
//
//   static void Reflect(eng::MethodTable& m) {
//       m.add("UnlockShelf", &GameManager::UnlockShelf);
//       m.field("storeState", &GameManager::storeState);
//   }
//
// Arguments are read from words: int, float, double, bool ("0", "1", "true", "false"), string;
// a template (const Prefab*) by its name; a scene object or a component (GameObject&, T*,
// Ref<T>) by "@ID" of its object. Return values print as fields do.

#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/core/FieldTable.h"
#include "platform/core/Object.h"
#include "platform/core/TextFormat.h"

namespace eng {

/// Outcome of a call by name.
struct CallResult {
    bool ok = true;
    std::optional<std::string> value;  // printed return value, when the method returns one
    std::string error;
};

class GameObject;
class Prefab;

namespace detail {
/// Reads one call argument; false when the text is not a value of that type.
bool parseArg(std::string_view s, int& out);
bool parseArg(std::string_view s, float& out);
bool parseArg(std::string_view s, double& out);
bool parseArg(std::string_view s, bool& out);
bool parseArg(std::string_view s, std::string& out);

/// The template named s, or nullptr with why.
const Prefab* templateArg(std::string_view s, std::string& why);
/// The live scene object of "@ID", or nullptr with why.
Object* objectArg(std::string_view s, std::string& why);
/// The live components of a scene object, in the order they were added.
std::vector<Object*> componentsOf(Object& gameObject);
/// "object 5 has no NpcCustomer".
std::string lacksComponent(Object& gameObject, const char* className);

/// A component class (or scene object) an argument can name by "@ID".
template <class T>
concept SceneArg = std::is_base_of_v<Object, T> && !std::is_same_v<T, Prefab>;

/// How one parameter of type A is held while a call reads its words: a scene object or
/// component taken by reference is held as a pointer.
template <class A>
struct ArgSlot {
    using Bare = std::remove_cvref_t<A>;
    static constexpr bool kByPointer = std::is_reference_v<A> && std::is_base_of_v<Object, Bare>;
    using Stored = std::conditional_t<kByPointer, Bare*, Bare>;
    static decltype(auto) pass(Stored& s) {
        if constexpr (kByPointer) return static_cast<A>(*s);
        else return static_cast<Stored&>(s);
    }
};

template <class T>
constexpr const char* argTypeName() {
    if constexpr (std::is_same_v<T, int>) return "int";
    else if constexpr (std::is_same_v<T, float>) return "float";
    else if constexpr (std::is_same_v<T, double>) return "double";
    else if constexpr (std::is_same_v<T, bool>) return "bool";
    else if constexpr (std::is_pointer_v<T>) return argTypeName<std::remove_cv_t<std::remove_pointer_t<T>>>();
    else if constexpr (IsRef<T>::value) return argTypeName<std::remove_cv_t<std::remove_pointer_t<decltype(std::declval<T>().get())>>>();
    else if constexpr (std::is_same_v<T, Prefab>) return "template";
    else if constexpr (std::is_same_v<T, GameObject>) return "object";
    else if constexpr (requires { T::kClassName; }) return T::kClassName;
    else return "string";
}
}  // namespace detail

/// Why s does not read as an argument of type T, quoting it (a string always reads).
template <class T>
std::string whyUnreadable(std::string_view s) {
    const std::string shown = quotedInput(s);
    if constexpr (std::is_same_v<T, int>) {
        const std::size_t sign = !s.empty() && (s[0] == '-' || s[0] == '+');
        const bool whole = s.size() > sign && s.find_first_not_of("0123456789", sign) == std::string_view::npos;
        return shown + (whole ? " is beyond a 32-bit int" : " is not a whole number");
    } else if constexpr (std::is_same_v<T, bool>) {
        return shown + " is not 0, 1, true or false";
    } else {
        double d = 0;
        const char* b = s.data() + (!s.empty() && s[0] == '+');
        const auto r = std::from_chars(b, s.data() + s.size(), d);
        if (r.ptr != s.data() + s.size() || s.empty()) return shown + " is not a number";
        if (r.ec == std::errc::result_out_of_range) return shown + " is beyond a float's range";
        if (!std::isfinite(d)) return shown + " is not a finite number";
        return shown + " is beyond a float's range";
    }
}

namespace detail {
/// Reads one argument into its slot; false with why (quoting s) when it does not read.
template <class T>
bool readArg(std::string_view s, T& out, std::string& why) {
    if constexpr (std::is_pointer_v<T> && std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, Prefab>) {
        out = templateArg(s, why);
        return out != nullptr;
    } else if constexpr (std::is_pointer_v<T> && SceneArg<std::remove_cv_t<std::remove_pointer_t<T>>>) {
        using Target = std::remove_cv_t<std::remove_pointer_t<T>>;
        Object* go = objectArg(s, why);
        if (!go) return false;
        if constexpr (std::is_same_v<Target, GameObject>) {
            out = static_cast<Target*>(go);
            return true;
        } else {
            for (Object* c : componentsOf(*go))
                if (auto* t = dynamic_cast<Target*>(c)) return out = t, true;
            why = quotedInput(s) + ": " + lacksComponent(*go, argTypeName<Target>());
            return false;
        }
    } else if constexpr (IsRef<T>::value) {
        decltype(std::declval<T>().get()) p = nullptr;
        if (!readArg(s, p, why)) return false;
        out = T(p);
        return true;
    } else {
        if (parseArg(s, out)) return true;
        why = whyUnreadable<T>(s);
        return false;
    }
}
}  // namespace detail

class MethodTable {
public:
    struct Method {
        int arity = 0;
        std::function<CallResult(Object&, const std::vector<std::string>&)> invoke;
    };

    /// The table of class C, built once from C::Reflect when C has one.
    template <class C>
    static const MethodTable& of() {
        static const MethodTable table = [] {
            MethodTable t;
            if constexpr (requires(MethodTable& m) { C::Reflect(m); }) C::Reflect(t);
            return t;
        }();
        return table;
    }

    /// Registers a member function under a name.
    template <class C, class R, class... A>
    void add(std::string name, R (C::*fn)(A...)) {
        addImpl<C, R, A...>(std::move(name), [fn](C& c, A... a) -> R { return (c.*fn)(a...); });
    }
    template <class C, class R, class... A>
    void add(std::string name, R (C::*fn)(A...) const) {
        addImpl<C, R, A...>(std::move(name), [fn](C& c, A... a) -> R { return (c.*fn)(a...); });
    }

    /// Lists a data member for `get` (FieldTable.h says how each type prints).
    template <class C, class T>
        requires(!std::is_function_v<T>)
    void field(std::string name, T C::*member) {
        fields_.add(std::move(name), member);
    }
    /// Lists a computed value for `get` under a name.
    template <class C, class T>
    void property(std::string name, T (C::*getter)() const) {
        fields_.addProperty(std::move(name), getter);
    }
    /// Answers `get` for names only known at run time (an animator's parameters).
    template <class C, class T>
    void lookup(std::optional<T> (C::*fn)(std::string_view) const) {
        fields_.setLookup(fn);
    }
    const FieldTable& fields() const { return fields_; }

    const Method* find(std::string_view name) const {
        auto it = methods_.find(name);
        return it == methods_.end() ? nullptr : &it->second;
    }
    const std::map<std::string, Method, std::less<>>& all() const { return methods_; }

private:
    template <class C, class R, class... A, class F>
    void addImpl(std::string name, F f) {
        Method m;
        m.arity = sizeof...(A);
        std::string signature = name + "(";
        ((signature += std::string(signature.back() == '(' ? "" : ", ") +
                       detail::argTypeName<typename detail::ArgSlot<A>::Bare>()),
         ...);
        signature += ")";
        m.invoke = [f, name, signature](Object& obj, const std::vector<std::string>& args) -> CallResult {
            CallResult r;
            auto* self = dynamic_cast<C*>(&obj);
            if (!self) return {false, {}, "target is not a " + name + " owner"};
            if (args.size() != sizeof...(A)) {
                return {false, {}, signature + " takes " + std::to_string(sizeof...(A)) +
                                       (sizeof...(A) == 1 ? " argument, got " : " arguments, got ") +
                                       std::to_string(args.size())};
            }
            std::tuple<typename detail::ArgSlot<A>::Stored...> values;
            std::string bad, why;
            std::size_t i = 0;
            auto read = [&](auto& v) {
                if (bad.empty() && !detail::readArg(args[i], v, why))
                    bad = signature + " argument " + std::to_string(i + 1) + " " + why;
                ++i;
            };
            std::apply([&](auto&... v) { (read(v), ...); }, values);
            if (!bad.empty()) return {false, {}, bad};
            auto invoke = [&](auto&... v) -> R { return f(*self, detail::ArgSlot<A>::pass(v)...); };
            if constexpr (std::is_void_v<R>) {
                std::apply(invoke, values);
            } else {
                r.value = fieldText<std::remove_cvref_t<R>>(std::apply(invoke, values));
            }
            return r;
        };
        methods_[std::move(name)] = std::move(m);
    }

    std::map<std::string, Method, std::less<>> methods_;
    FieldTable fields_;
};

template <class R>
const FieldTable& detail::recordFields() {
    return MethodTable::of<R>().fields();
}

}  // namespace eng

/// Declares a class's name and its by-name methods (from its static Reflect, when present).
#define ENGINE_CLASS(Cls)                                                                   \
public:                                                                                     \
    static constexpr const char* kClassName = #Cls;                                         \
    const char* className() const override { return kClassName; }                           \
    const ::eng::MethodTable& methods() const override { return ::eng::MethodTable::of<Cls>(); } \
                                                                                            \
private:
