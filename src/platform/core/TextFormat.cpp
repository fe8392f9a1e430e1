/*
 * Writes numbers as the shortest text that reads back to the same value, and reads them strictly,
 * whatever the locale. A parser accepts only a complete number and leaves out untouched when it
 * fails.
 */
#include "platform/core/TextFormat.h"

#include <charconv>
#include <cmath>
#include <system_error>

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
    // Stopping before e refuses "12abc". from_chars also reads "inf" and "nan", so isfinite has to
    // refuse those.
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
    // "3.5" stops at the point and 2147483648 is out of range, so both fail.
    if (r.ec != std::errc() || r.ptr != e) return false;
    out = v;
    return true;
}

}  // namespace eng
