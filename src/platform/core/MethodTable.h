#pragma once
// Methods a class can be called by name: delayed and repeating calls, and the simulator's
// `call` command. Each class lists them in a static Reflect(MethodTable&).

#include <charconv>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/TextFormat.h"

namespace eng {

/// Outcome of a call by name.
struct CallResult {
    bool ok = true;
    std::optional<std::string> value;  // printed return value, when the method returns one
    std::string error;
};

namespace detail {
/// Reads one call argument; false when the text is not a value of that type.
bool parseArg(std::string_view s, int& out);
bool parseArg(std::string_view s, float& out);
bool parseArg(std::string_view s, double& out);
bool parseArg(std::string_view s, bool& out);
bool parseArg(std::string_view s, std::string& out);

inline std::string printValue(int v) { return std::to_string(v); }
inline std::string printValue(long v) { return std::to_string(v); }
inline std::string printValue(float v) { return shortestFloat(v); }
inline std::string printValue(double v) { return shortestDouble(v); }
inline std::string printValue(bool v) { return v ? "true" : "false"; }
inline std::string printValue(const std::string& v) { return v; }

template <class A>
using ArgStore = std::remove_cvref_t<A>;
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
        m.invoke = [f, name](Object& obj, const std::vector<std::string>& args) -> CallResult {
            CallResult r;
            auto* self = dynamic_cast<C*>(&obj);
            if (!self) return {false, {}, "target is not a " + name + " owner"};
            if (args.size() != sizeof...(A)) {
                return {false, {}, name + " takes " + std::to_string(sizeof...(A)) + " argument(s)"};
            }
            std::tuple<detail::ArgStore<A>...> values;
            bool good = true;
            std::size_t i = 0;
            std::apply([&](auto&... v) { ((good = good && detail::parseArg(args[i++], v)), ...); }, values);
            if (!good) return {false, {}, "bad argument for " + name};
            if constexpr (std::is_void_v<R>) {
                std::apply([&](auto&... v) { f(*self, v...); }, values);
            } else {
                r.value = detail::printValue(std::apply([&](auto&... v) { return f(*self, v...); }, values));
            }
            return r;
        };
        methods_[std::move(name)] = std::move(m);
    }

    std::map<std::string, Method, std::less<>> methods_;
};

}  // namespace eng

/// Declares a class's name and its by-name methods (from its static Reflect, when present).
#define ENGINE_CLASS(Cls)                                                                   \
public:                                                                                     \
    static constexpr const char* kClassName = #Cls;                                         \
    const char* className() const override { return kClassName; }                           \
    const ::eng::MethodTable& methods() const override { return ::eng::MethodTable::of<Cls>(); } \
                                                                                            \
private:
