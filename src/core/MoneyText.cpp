/*
 * Turns numbers into the texts the player reads, rounding on decimal digits rather than on scaled
 * floats. The two float formatters settle NaN and infinities first, then share one split into
 * seven digits and an exponent, which each lays out in its own way. The integer formatter stands
 * apart and writes into a small stack buffer.
 */
#include "core/MoneyText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Seven significant digits of a finite float's magnitude: value = d.dddddd * 10^exp10.
struct SevenDigits {
    std::string digits;  // 7 digits
    int exp10;
};

SevenDigits sevenDigitsOf(float value) {
    char buf[32];
    // Rounding to seven digits happens here with its carry, so 99999.996 gives 1.000000e+05 and
    // the exponent is already right. An infinity or NaN would leave no exponent for stoi to read.
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 6);
    const std::string s(buf, r.ptr);  // d.dddddde[+-]XX
    const auto e = s.find('e');
    return {s.substr(0, 1) + s.substr(2, e - 2), std::stoi(s.substr(e + 1))};
}

}  // namespace

std::string FormatF2(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    const auto [digits, exp10] = sevenDigitsOf(value);
    // value = digits * 10^(exp10 - 6); cents = value * 100 = digits * 10^(exp10 - 4).
    const int shift = exp10 - 4;
    std::string cents;
    if (shift >= 0) {
        cents = digits + std::string(std::size_t(shift), '0');
    } else {
        // For 118.265 the digits are 1182650 and shift is -2, so 11826 is kept and the dropped 5
        // lifts it to 11827, giving 118.27.
        const int drop = -shift;
        // Below 0.001 even the first digit lies past the rounding position, so nothing can round
        // up.
        if (drop > int(digits.size())) {
            cents = "0";
        } else {
            std::string kept = digits.substr(0, digits.size() - std::size_t(drop));
            const bool roundUp = digits[digits.size() - std::size_t(drop)] >= '5';  // halves away from zero
            if (kept.empty()) kept = "0";
            if (roundUp) {
                int i = int(kept.size()) - 1;
                while (i >= 0 && kept[std::size_t(i)] == '9') kept[std::size_t(i--)] = '0';
                // Every kept digit was a nine: 9.999 keeps 999, which turns into 000 and then
                // 1000, giving 10.00.
                if (i < 0) {
                    kept.insert(kept.begin(), '1');
                } else {
                    kept[std::size_t(i)]++;
                }
            }
            cents = kept;
        }
    }
    const auto nz = cents.find_first_not_of('0');
    cents = nz == std::string::npos ? "0" : cents.substr(nz);
    while (cents.size() < 3) cents.insert(cents.begin(), '0');
    std::string out = cents.substr(0, cents.size() - 2) + "." + cents.substr(cents.size() - 2);
    // Tested on the rounded digits, not on value, so -0.004 gives 0.00 without a sign.
    const bool zero = cents.find_first_not_of('0') == std::string::npos;
    if (value < 0 && !zero) out.insert(out.begin(), '-');
    return out;
}

std::string FormatG7(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";
    auto [digits, exp10] = sevenDigitsOf(value);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string out = value < 0 ? "-" : "";
    if (exp10 < -4 || exp10 >= 7) {
        out += digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        const int mag = exp10 < 0 ? -exp10 : exp10;
        out += std::string("E") + (exp10 < 0 ? "-" : "+") + (mag < 10 ? "0" : "") + std::to_string(mag);
    } else if (exp10 < 0) {
        out += "0." + std::string(std::size_t(-exp10 - 1), '0') + digits;
    } else {
        const std::size_t whole = std::size_t(exp10) + 1;
        // The stripped zeros may belong to the integer part: 100 is left with the digit 1 but
        // needs three places, so two zeros go back.
        if (digits.size() <= whole) {
            out += digits + std::string(whole - digits.size(), '0');
        } else {
            out += digits.substr(0, whole) + "." + digits.substr(whole);
        }
    }
    return out;
}

std::string MoneyText(float value) { return FormatF2(value) + "$"; }

std::string FormatD2(int value) {
    // The magnitude in unsigned arithmetic: negating the lowest int overflows an int.
    const unsigned magnitude = value < 0 ? 0u - unsigned(value) : unsigned(value);
    // "%02u" by hand: the clock and every countdown write one each frame.
    char buf[16];
    char* p = buf;
    // The sign precedes the padding, so -5 becomes -05.
    if (value < 0) *p++ = '-';
    if (magnitude < 10) *p++ = '0';
    p = std::to_chars(p, buf + sizeof buf, magnitude).ptr;
    return std::string(buf, p);
}
