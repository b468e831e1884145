/*
 * Pins down number conversion, arithmetic, parsing and formatting at the edges where plain C++ is
 * undefined or gives other text. Most tests are tables of input and expected result, with the
 * input added to the failure message where the value alone would not identify the row. Parsing
 * reports failure as an empty optional, while a bad format specifier or an impossible count
 * throws.
 */
#include "core/Number.h"

#include <tuple>

#include <gtest/gtest.h>

#include "core/Error.h"

using namespace number;

TEST(Number, ArithmeticIsDefinedAtTheLimits) {
    EXPECT_EQ(SaturateCast<int>(NAN), 0);
    EXPECT_EQ(SaturateCast<int>(-2.9), -2);
    EXPECT_EQ(SaturateCast<int>(-INFINITY), INT32_MIN);
    // 2 to the power 63 is one more than INT64_MAX, and a plain cast of it would be undefined.
    EXPECT_EQ(SaturateCast<int64_t>(0x1p63), INT64_MAX);
    EXPECT_EQ(SaturateCast<uint8_t>(-1), 0);
    EXPECT_EQ(RoundHalfEven(2.5f), 2);
    EXPECT_EQ(RoundHalfEven(-3.5), -4);
    EXPECT_EQ(WrappingAdd(INT32_MAX, 1), INT32_MIN);
    // The true quotient, 2147483648, does not fit, so it wraps. Division by zero gives 0.
    EXPECT_EQ(Divide(INT32_MIN, -1), INT32_MIN);
    EXPECT_EQ(Divide(7, 0), 0);
    EXPECT_EQ(Remainder(INT64_MIN, -1), 0);
    EXPECT_EQ(Remainder(-7, 3), -1);
}

TEST(Number, CheckedCountRefusesWhatCannotBeAllocated) {
    EXPECT_EQ(CheckedCount({4, 25}, 100, "grid"), 100u);
    // 50 * 50 alone exceeds the limit, but the zero makes the whole product 0, which is accepted.
    EXPECT_EQ(CheckedCount({50, 50, 0}, 100, "grid"), 0u);
    EXPECT_THROW(CheckedCount({4, 26}, 100, "grid"), RangeError);
    // The product is 4, so each factor has to be checked for its sign. Below, 2^32 * 2^32 would
    // wrap to 0 in 64 bits.
    EXPECT_THROW(CheckedCount({-2, -2}, 100, "grid"), RangeError);
    EXPECT_THROW(CheckedCount({1LL << 32, 1LL << 32}, INT64_MAX, "grid"), RangeError);
}

TEST(Number, ParsingTakesTheWholeTextOrNothing) {
    EXPECT_EQ(TryParse<int32_t>(" +42\n"), 42);
    EXPECT_EQ(TryParse<int64_t>("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(TryParse<float>("-.5E1"), -5.0f);
    // Too small for a float reads as zero, while "1e39", too big for one, is refused below.
    EXPECT_EQ(TryParse<float>("1e-60"), 0.0f);
    EXPECT_EQ(TryParse<double>("-Infinity"), -INFINITY);
    EXPECT_EQ(TryParse<bool>("FALSE"), false);
    EXPECT_EQ(TryParse<bool>("1"), std::nullopt);
    for (const char* bad : {"", "+", "+-1", "1.0", "1 2", "0x10", "2147483648"})
        EXPECT_EQ(TryParse<int32_t>(bad), std::nullopt) << bad;
    for (const char* bad : {"", ".", "1,5", "1e", "inf", "1e39"})
        EXPECT_EQ(TryParse<float>(bad), std::nullopt) << bad;
}

TEST(Number, GeneralText) {
    // Floats are written with at most seven significant digits, so -12345678 is rounded to
    // -1.234568E+07. Negative zero loses its sign.
    const std::pair<float, const char*> cases[] = {
        {2.5f, "2.5"},
        {3, "3"},
        {0.1f, "0.1"},
        {-0.0f, "0"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {1000000, "1000000"},
        {1e7f, "1E+07"},
        {-12345678.0f, "-1.234568E+07"},
        {NAN, "NaN"},
        {-INFINITY, "-Infinity"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(ToText(value), expected);
    // The general text rounds the sum to 0.3; the shortest text keeps all the digits needed to
    // read the same double back.
    EXPECT_EQ(ToText(0.1 + 0.2), "0.3");
    EXPECT_EQ(ToText(1e14), "100000000000000");
    EXPECT_EQ(ToText(1e-300), "1E-300");
    EXPECT_EQ(ToShortestText(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(ToShortestText(16777216.0f), "16777216");
}

TEST(Number, FormatsReals) {
    // Halves round away from zero on the decimal digits: 2.675 gives 2.68 although the stored
    // double lies slightly below it. In "0,,.0M" each comma divides by 1000, so 1250000 becomes
    // 1.25 and then 1.3. The section of a pattern can depend on the rounded value: -0.2 rounds to
    // 0 and takes the third one.
    const std::tuple<double, const char*, const char*> cases[] = {
        {2.5, "F0", "3"},
        {-2.5, "F0", "-3"},
        {2.675, "F", "2.68"},
        {99.996, "f2", "100.00"},
        {-0.001, "F2", "0.00"},
        {0.005, "F2", "0.01"},
        {1234567.891, "N1", "1,234,567.9"},
        {0.1234, "P1", "12.3 %"},
        {1234.56, "E2", "1.23E+003"},
        {0, "e1", "0.0e+000"},
        {1234.56, "G3", "1.23E+03"},
        {0.1, "G17", "0.10000000000000001"},
        {0.1, "R", "0.1"},
        {1.5, "0.##", "1.5"},
        {1.999, "0.##", "2"},
        {0.5, "#.##", ".5"},
        {0, "#", ""},
        {6.5, "00", "07"},
        {-1234.5, "#,0", "-1,235"},
        {12.5, ".00", "12.50"},
        {0.256, "0.0%", "25.6%"},
        {1250000, "0,,.0M", "1.3M"},
        {123456, "00-00", "1234-56"},
        {12345, "0.0E+0", "1.2E+4"},
        {5, "'#;'0\\0", "#;50"},
        {3, "+0;(0);none", "+3"},
        {-3, "+0;(0);none", "(3)"},
        {-0.2, "+0;(0);none", "none"},
    };
    for (const auto& [value, specifier, expected] : cases)
        EXPECT_EQ(Format(value, specifier), expected) << specifier;
    // The float is rounded by its own short digits, 1.005; widened to double it is about
    // 1.004999995 and would give 1.00.
    EXPECT_EQ(Format(1.005f, "F2"), "1.01");
    EXPECT_THROW(Format(1.0, "D"), FormatError);
}

TEST(Number, FormatsIntegers) {
    // D3 counts digits without the sign. The width of negative hexadecimal follows the type: 16
    // digits here, 8 for the int below.
    const std::tuple<int64_t, const char*, const char*> cases[] = {
        {-7, "D3", "-007"}, {255, "X4", "00FF"}, {-1, "x", "ffffffffffffffff"},           {1000, "N0", "1,000"},
        {5, "F1", "5.0"},   {0, "00", "00"},     {INT64_MIN, "", "-9223372036854775808"},
    };
    for (const auto& [value, specifier, expected] : cases)
        EXPECT_EQ(Format(value, specifier), expected) << specifier;
    EXPECT_EQ(Format(-1, "X"), "FFFFFFFF");
    EXPECT_THROW(Format(1, "Q"), FormatError);
}
