#pragma once
// Number texts without the system locale.

#include <string>
#include <string_view>

namespace eng {

/// Shortest text that reads back to the same float ("0.1", "150.25", "1e+20").
std::string shortestFloat(float v);
/// Shortest text that reads back to the same double.
std::string shortestDouble(double v);
/// Parses a whole string as a float, without locale; false on anything else.
bool parseFloatStrict(std::string_view s, float& out);
/// Parses a whole string as an int, without locale; false on anything else.
bool parseIntStrict(std::string_view s, int& out);

}  // namespace eng
