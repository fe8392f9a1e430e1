#pragma once
// Texts of numbers as the player reads them.

#include <string>

/// "F2" of a float: taken to 7 significant digits, then to two decimals with halves away from
/// zero; "." as separator, no grouping, never "-0.00". Display only: cents rounding of prices
/// stays ProductLIst::RoundToTwoDecimalPlaces.
std::string FormatF2(float value);
/// A money text: FormatF2 followed by "$".
std::string MoneyText(float value);
/// "{0:D2}": an integer with at least two digits.
std::string FormatD2(int value);
