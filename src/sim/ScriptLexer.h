#pragma once
// Splits one script line into words: spaces separate, double quotes group, and inside quotes
// \" and \\ stand for a quote and a backslash. Blank lines and # comments give no words.

#include <string>
#include <string_view>
#include <vector>

namespace sim {

/// False (with a reason) on an unterminated quote or a stray escape.
bool splitScriptLine(std::string_view line, std::vector<std::string>& words, std::string& error);

/// Whether a script line can carry the word at all (a line never holds a line break).
bool scriptCanWrite(std::string_view word);
/// The word as a script writes it, quoted when it must be, so that splitting gives it back.
std::string scriptWord(std::string_view word);

}  // namespace sim
