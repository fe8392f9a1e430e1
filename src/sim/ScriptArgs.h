#pragma once
// Reads the numbers of script commands. Each reader takes a whole word and, when the word does
// not fit, says why in words that quote it ("'1e9' is more than 86400 seconds"). Ranges are
// checked on the number as read, before it becomes a frame count.

#include <string>
#include <string_view>

namespace sim {

/// The most game time one command may run: a day of seconds, or its frames at 60 per second.
constexpr double kMaxCommandSeconds = 86400;
constexpr long kMaxCommandFrames = 5184000;

/// A finite float, as the game's own parsers read it.
bool readFloat(std::string_view word, float& out, std::string& why);
/// A 32-bit int.
bool readInt(std::string_view word, int& out, std::string& why);
/// Seconds of game time for one command: 0 to kMaxCommandSeconds.
bool readSeconds(std::string_view word, float& out, std::string& why);
/// A frame count for one command: 0 to kMaxCommandFrames.
bool readFrameCount(std::string_view word, long& out, std::string& why);
/// A float from lo to hi.
bool readFloatIn(std::string_view word, float lo, float hi, float& out, std::string& why);

}  // namespace sim
