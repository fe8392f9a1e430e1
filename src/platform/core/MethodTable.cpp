#include "platform/core/MethodTable.h"

#include <charconv>
#include <system_error>

#include "platform/core/TextFormat.h"

namespace eng {

namespace detail {
bool parseArg(std::string_view s, int& out) { return parseIntStrict(s, out); }
bool parseArg(std::string_view s, float& out) { return parseFloatStrict(s, out); }
bool parseArg(std::string_view s, double& out) {
    float f = 0;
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
