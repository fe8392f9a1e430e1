#pragma once
// Texts of numbers as the player reads them.

#include <string>

/// "F2" of a float: taken to 7 significant digits, then to two decimals with halves away from
/// zero; "." as separator, no grouping, never "-0.00". Display only: cents rounding of prices
/// stays ProductLIst::RoundToTwoDecimalPlaces.
std::string FormatF2(float value);
/// A money text: FormatF2 followed by "$".
std::string MoneyText(float value);
/// The plain number text of a float: its general decimal form taken to 7 significant digits,
/// without trailing zeros ("7.2", "12", "0", "118.26"), and beyond 7 integer digits or below
/// 0.0001 as d.ddddddE+XX ("1.234568E+07"). The market's prices and cart total are written so.
std::string FormatG7(float value);
/// "{0:D2}": an integer with at least two digits.
std::string FormatD2(int value);
