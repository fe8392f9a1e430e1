/*
 * Pins the text of numbers shown to the player, through tables that pair a value with its exact
 * string. The formatters are called directly and need no engine.
 */
#include <gtest/gtest.h>

#include "core/MoneyText.h"

TEST(MoneyTextTest, F2Cases) {
    struct Case {
        float v;
        const char* text;
    };
    // Results fit a value first cut to seven significant digits, then rounded to cents with ties
    // away from zero: 123456.78f becomes 123456.8 and prints "123456.80". A negative that rounds
    // to zero loses its sign, as -0.004f does.
    const Case cases[] = {
        {0.f, "0.00"},         {-0.f, "0.00"},        {100.f, "100.00"},     {2.675f, "2.68"},
        {0.125f, "0.13"},      {0.375f, "0.38"},      {123456.78f, "123456.80"}, {-1.005f, "-1.01"},
        {-0.004f, "0.00"},     {-0.005f, "-0.01"},    {9.995f, "10.00"},     {0.1f + 0.2f, "0.30"},
        {1e10f, "10000000000.00"}, {3.4e-6f, "0.00"}, {31.25f, "31.25"},     {0.005f, "0.01"},
        {999999.9f, "999999.90"},  {1234567.9f, "1234568.00"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatF2(c.v), c.text) << c.v;
    EXPECT_EQ(MoneyText(100.f), "100.00$");
}

TEST(MoneyTextTest, D2PadsToTwoDigits) {
    EXPECT_EQ(FormatD2(7), "07");
    EXPECT_EQ(FormatD2(0), "00");
    EXPECT_EQ(FormatD2(10), "10");
    EXPECT_EQ(FormatD2(123), "123");
    EXPECT_EQ(FormatD2(-3), "-03");
    EXPECT_EQ(FormatD2(-2147483647 - 1), "-2147483648") << "the lowest int has no positive twin";
    EXPECT_EQ(FormatD2(2147483647), "2147483647");
}

TEST(MoneyTextTest, G7IsThePlainNumberText) {
    struct Case {
        float value;
        const char* text;
    };
    // Seven significant digits with trailing zeros dropped. Plain notation holds from 0.0001 up to
    // 9999999; beyond either end the text turns to an exponent of at least two digits.
    const Case cases[] = {
        {7.2f, "7.2"},           {12.f, "12"},        {0.f, "0"},          {-0.f, "0"},
        {118.26f, "118.26"},     {56.64f, "56.64"},   {704.58f, "704.58"}, {0.1f + 0.2f, "0.3"},
        {591.3f + 113.28f, "704.58"}, {43.8f, "43.8"}, {-2.5f, "-2.5"},     {1234567.f, "1234567"},
        {12345678.f, "1.234568E+07"}, {0.0001f, "0.0001"}, {0.00001f, "1E-05"}, {3e38f, "3E+38"},
        {9999999.f, "9999999"},  {99999999.f, "1E+08"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatG7(c.value), c.text) << c.value;
}
