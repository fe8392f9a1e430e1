#pragma once
// Splits one script line into words: spaces separate, double quotes group, and inside quotes
// \" and \\ stand for a quote and a backslash. Blank lines and # comments give no words.

#include <string>
#include <string_view>
#include <vector>

namespace sim {

/// False (with a reason) on an unterminated quote or a stray escape.
bool splitScriptLine(std::string_view line, std::vector<std::string>& words, std::string& error);

}  // namespace sim
