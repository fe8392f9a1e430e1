#include "app/CommandLine.h"

#include <charconv>

namespace app {

namespace {
template <class T>
bool parseNumber(const std::string& s, T& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

CommandLine CommandLine::parse(const std::vector<std::string>& args) {
    CommandLine c;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                c.error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--data") {
            const std::string* v = value("a folder");
            if (!v) return c;
            if (v->empty()) {
                c.error = "--data needs a folder";
                return c;
            }
            c.dataDir = *v;
        } else if (a == "--seed") {
            const std::string* v = value("a number");
            if (!v) return c;
            if (!parseNumber(*v, c.seed)) {
                c.error = "--seed needs a whole number, not '" + *v + "'";
                return c;
            }
            c.seedGiven = true;
        } else if (a == "--frames") {
            const std::string* v = value("a number");
            if (!v) return c;
            if (!parseNumber(*v, c.frames) || c.frames < 1) {
                c.error = "--frames needs a positive whole number, not '" + *v + "'";
                return c;
            }
        } else if (a == "--screenshot") {
            const std::string* v = value("a file name");
            if (!v) return c;
            if (v->empty()) {
                c.error = "--screenshot needs a file name";
                return c;
            }
            c.screenshot = *v;
        } else if (a == "--benchmark") {
            c.benchmark = true;
        } else if (a == "--size") {
            const std::string* v = value("WIDTHxHEIGHT");
            if (!v) return c;
            const auto x = v->find('x');
            if (x == std::string::npos || !parseNumber(v->substr(0, x), c.width) ||
                !parseNumber(v->substr(x + 1), c.height) || c.width < 64 || c.height < 64 || c.width > 16384 ||
                c.height > 16384) {
                c.error = "--size needs WIDTHxHEIGHT, not '" + *v + "'";
                return c;
            }
        } else if (a == "--call") {
            const std::string* v = value("TARGET.METHOD and its arguments");
            if (!v) return c;
            c.calls.push_back(*v);
        } else if (a == "--help" || a == "-h") {
            c.help = true;
        } else {
            c.error = "unknown argument '" + a + "'";
            return c;
        }
    }
    return c;
}

}  // namespace app
