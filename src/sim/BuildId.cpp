#include "sim/BuildId.h"

namespace sim {

// commit(), type() and sources() are written at build time (cmake/BuildId.cmake).

std::string BuildId::text() { return std::string(commit()) + " " + type() + " " + sources(); }

std::string BuildId::describe(const std::string& text) {
    const auto a = text.find(' ');
    const auto b = a == std::string::npos ? a : text.find(' ', a + 1);
    if (b == std::string::npos) return "'" + text + "'";
    return text.substr(0, a) + " (" + text.substr(a + 1, b - a - 1) + ", sources " + text.substr(b + 1) + ")";
}

}  // namespace sim
