#pragma once
// Methods a class can be called by name: delayed and repeating calls, and the simulator's
// `call` command. Each class lists them in a static Reflect(MethodTable&).

#include <charconv>
#include <cmath>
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

template <class T>
constexpr const char* argTypeName() {
    if constexpr (std::is_same_v<T, int>) return "int";
    else if constexpr (std::is_same_v<T, float>) return "float";
    else if constexpr (std::is_same_v<T, double>) return "double";
    else if constexpr (std::is_same_v<T, bool>) return "bool";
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
        std::string signature = name + "(";
        ((signature += std::string(signature.back() == '(' ? "" : ", ") + detail::argTypeName<detail::ArgStore<A>>()), ...);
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
            std::tuple<detail::ArgStore<A>...> values;
            std::string bad;
            std::size_t i = 0;
            auto read = [&](auto& v) {
                using T = std::remove_reference_t<decltype(v)>;
                if (bad.empty() && !detail::parseArg(args[i], v))
                    bad = signature + " argument " + std::to_string(i + 1) + " " + whyUnreadable<T>(args[i]);
                ++i;
            };
            std::apply([&](auto&... v) { (read(v), ...); }, values);
            if (!bad.empty()) return {false, {}, bad};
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
