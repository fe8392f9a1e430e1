/*
 * Turns numbers into the shortest text that reads back to the same value, and text back into
 * values, through std::to_chars and std::from_chars, so the locale plays no part. The parsers
 * return false on text they refuse and then leave the output untouched; the parseArg overloads
 * pick the parser by the type wanted.
 */
#include "platform/ui/TextFormat.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/core/MethodTable.h"

namespace eng {

std::string shortestFloat(float v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string shortestDouble(double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

bool parseFloatStrict(std::string_view s, float& out) {
    if (s.empty()) return false;
    const char* b = s.data();
    const char* e = b + s.size();
    if (*b == '+') ++b;  // from_chars refuses a leading plus
    float v = 0;
    auto r = std::from_chars(b, e, v);
    // The whole text must be used up: "12px" stops at the p and is refused. So are "inf" and
    // "nan", which from_chars itself accepts.
    if (r.ec != std::errc() || r.ptr != e || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool parseIntStrict(std::string_view s, int& out) {
    if (s.empty()) return false;
    const char* b = s.data();
    const char* e = b + s.size();
    if (*b == '+') ++b;
    int v = 0;
    auto r = std::from_chars(b, e, v);
    if (r.ec != std::errc() || r.ptr != e) return false;
    out = v;
    return true;
}

namespace detail {
bool parseArg(std::string_view s, int& out) { return parseIntStrict(s, out); }
bool parseArg(std::string_view s, float& out) { return parseFloatStrict(s, out); }
bool parseArg(std::string_view s, double& out) {
    float f = 0;
    // The float parser decides what is accepted, so 1e300 is refused here as well; the second pass
    // regains the digits a float loses.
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
}  // namespace detail

}  // namespace eng
