/*
 * Turns the words of script commands into numbers and explains in why what did not fit. The plain
 * readers hand the word to the engine's strict parsers; the ranged ones add bounds, and assign out
 * only once those are met.
 */
#include "sim/ScriptArgs.h"

#include <charconv>

#include "platform/core/MethodTable.h"
#include "platform/core/TextFormat.h"

namespace sim {

bool readFloat(std::string_view word, float& out, std::string& why) {
    if (eng::parseFloatStrict(word, out)) return true;
    why = eng::whyUnreadable<float>(word);
    return false;
}

bool readInt(std::string_view word, int& out, std::string& why) {
    if (eng::parseIntStrict(word, out)) return true;
    why = eng::whyUnreadable<int>(word);
    return false;
}

bool readFloatIn(std::string_view word, float lo, float hi, float& out, std::string& why) {
    float v = 0;
    if (!readFloat(word, v, why)) return false;
    // Both ends belong to the range: from -1 to 1, the word 1 passes and 1.5 does not.
    if (v < lo || v > hi) {
        why = eng::quotedInput(word) + " is outside " + eng::shortestFloat(lo) + " to " + eng::shortestFloat(hi);
        return false;
    }
    out = v;
    return true;
}

bool readSeconds(std::string_view word, float& out, std::string& why) {
    float v = 0;
    if (!readFloat(word, v, why)) return false;
    // The bounds apply to the number as written: 86400.0001 reads as the float 86400.
    double exact = v;
    // from_chars accepts no leading plus, so parsing of +5 begins at the 5. exact starts as v and
    // keeps that value if the conversion fails.
    std::from_chars(word.data() + (word[0] == '+'), word.data() + word.size(), exact);
    if (v < 0 || exact < 0) {
        why = eng::quotedInput(word) + " is negative";
        return false;
    }
    if (exact > kMaxCommandSeconds) {
        why = eng::quotedInput(word) + " is more than " + eng::shortestDouble(kMaxCommandSeconds) +
              " seconds, the most one command runs";
        return false;
    }
    out = v;
    return true;
}

bool readFrameCount(std::string_view word, long& out, std::string& why) {
    // Digits are compared as text first, so no count of any length is converted out of range.
    const std::size_t sign = !word.empty() && (word[0] == '-' || word[0] == '+');
    std::string_view digits = word.substr(sign);
    const bool whole = !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
    if (!whole) {
        why = eng::quotedInput(word) + " is not a whole number";
        return false;
    }
    while (digits.size() > 1 && digits[0] == '0') digits.remove_prefix(1);
    long n = 0;
    // Nine digits give at most 999999999, which fits a 32-bit long, and a longer count is above
    // the limit anyway. Leading zeros are gone by now, so 0000000005 counts as one digit.
    const bool small = digits.size() <= 9;
    if (small)
        for (char c : digits) n = n * 10 + (c - '0');
    // Minus zero is accepted: -000 has been cut down to the digit 0 and gives 0 frames.
    if (word[0] == '-' && digits != "0") {
        why = eng::quotedInput(word) + " is negative";
        return false;
    }
    if (!small || n > kMaxCommandFrames) {
        why = eng::quotedInput(word) + " is more than " + std::to_string(kMaxCommandFrames) +
              " frames, the most one command runs";
        return false;
    }
    out = n;
    return true;
}

}  // namespace sim
