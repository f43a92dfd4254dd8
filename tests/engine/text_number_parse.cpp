/*
 * Checks how text is read as numbers and how floating values become whole ones. Parsing accepts a
 * number with blanks around it and gives an empty optional for anything else or for a value out of
 * range. Rounding and conversion instead always give a result, clamping what doesn't fit.
 */
#include "engine/text/number_parse.h"
#include "engine/text/number_rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Reelplot {
namespace {

TEST(TextNumberParse, Floats) {
    struct Case {
        const char* text;
        std::optional<float> value;
    };
    const Case cases[] = {
        {"0.5", 0.5f},
        {"+0.5", 0.5f},
        {"  -1.25\t", -1.25f},
        {"\u30003\u3000", 3.0f},
        {"1E+07", 1e7f},
        {"1.5e-05", 1.5e-5f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"1e-50", 0.0f},
        {"0,5", std::nullopt},
        {"1.5.2", std::nullopt},
        {"12px", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"+", std::nullopt},
        {"+-1", std::nullopt},
        {"0x10", std::nullopt},
        {"1e39", std::nullopt},
        {"1 000", std::nullopt},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(ParseFloat(text), value) << "for \"" << text << '"';
    // Infinity is accepted by name, though a number that overflows is not.
    EXPECT_EQ(ParseFloat("Infinity"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(ParseFloat("-Infinity"), -std::numeric_limits<float>::infinity());
    // The fallback of 0 makes a refused parse fail the test; the 1 in the next check does the
    // same.
    EXPECT_TRUE(std::isnan(ParseFloat("NaN").value_or(0)));
    // Zero and minus zero compare equal, so the sign kept by the underflow has to be read from its
    // bit.
    EXPECT_TRUE(std::signbit(ParseFloat("-1e-50").value_or(1)));
}

TEST(TextNumberParse, DoublesAndIntegers) {
    EXPECT_EQ(ParseDouble("0.30000000000000004"), 0.1 + 0.2);
    EXPECT_EQ(ParseDouble("1e-400"), 0.0);
    EXPECT_EQ(ParseDouble("1e400"), std::nullopt);
    EXPECT_EQ(ParseDouble("0,5"), std::nullopt);

    EXPECT_EQ(ParseInt(" +42 "), 42);
    EXPECT_EQ(ParseInt("-2147483648"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(ParseInt("2147483648"), std::nullopt);
    // A decimal point is refused even when the value is whole.
    EXPECT_EQ(ParseInt("4.0"), std::nullopt);
    EXPECT_EQ(ParseInt("1,000"), std::nullopt);
    EXPECT_EQ(ParseInt("0x1A"), std::nullopt);
    EXPECT_EQ(ParseInt64("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
}

TEST(TextNumberRounding, RoundsEachWay) {
    struct Case {
        double value;
        double toEven;
        double awayFromZero;
        double truncated;
    };
    // Halves tell the three ways apart: 2.5 gives 2 to even, 3 away from zero and 2 truncated.
    // 1e300 has no fraction and must come back unchanged.
    const Case cases[] = {
        {0.5, 0, 1, 0},     {1.5, 2, 2, 1}, {2.5, 2, 3, 2}, {-0.5, -0.0, -1, -0.0}, {-1.5, -2, -2, -1},
        {-2.5, -2, -3, -2}, {2.4, 2, 2, 2}, {2.6, 3, 3, 2}, {-2.7, -3, -3, -2},     {1e300, 1e300, 1e300, 1e300},
    };
    for (const auto& [value, toEven, awayFromZero, truncated] : cases) {
        EXPECT_EQ(RoundHalfToEven(value), toEven) << value;
        EXPECT_EQ(RoundHalfToEven(static_cast<float>(value)), static_cast<float>(toEven)) << value;
        EXPECT_EQ(RoundHalfAwayFromZero(value), awayFromZero) << value;
        EXPECT_EQ(Truncate(value), truncated) << value;
    }
    // 0.49999997f is just below a half, though adding 0.5 to it would round up to 1.
    EXPECT_EQ(RoundHalfToEven(0.49999997f), 0.0f);
}

TEST(TextNumberRounding, ConvertsToIntegersWithoutOverflow) {
    constexpr auto max32 = std::numeric_limits<std::int32_t>::max();
    constexpr auto min32 = std::numeric_limits<std::int32_t>::min();
    // NaN becomes 0, and values past either end, infinity included, become the nearest limit. A
    // plain cast would be undefined for these.
    EXPECT_EQ(ToInt32(std::nan("")), 0);
    EXPECT_EQ(ToInt32(1e10), max32);
    EXPECT_EQ(ToInt32(-1e10), min32);
    EXPECT_EQ(ToInt32(std::numeric_limits<double>::infinity()), max32);
    // The fraction is cut off first, which brings this value to the limit itself.
    EXPECT_EQ(ToInt32(2147483647.9), max32);
    EXPECT_EQ(ToInt32(-2147483648.9), min32);
    EXPECT_EQ(ToInt32(-7.9), -7);
    EXPECT_EQ(ToInt64(1e30), std::numeric_limits<std::int64_t>::max());
    // The lowest 64-bit value is a power of two, so a double holds it exactly and it converts
    // without clamping.
    EXPECT_EQ(ToInt64(-9223372036854775808.0), std::numeric_limits<std::int64_t>::min());
    // Ties go to the even neighbour: 2.5 down to 2, 3.5 up to 4.
    EXPECT_EQ(RoundToInt(2.5), 2);
    EXPECT_EQ(RoundToInt(3.5), 4);
    EXPECT_EQ(RoundToInt(3e9), max32);
    EXPECT_EQ(FloorToInt(-0.5), -1);
    EXPECT_EQ(CeilToInt(0.2), 1);
    EXPECT_EQ(CeilToInt(std::nan("")), 0);
}

}  // namespace
}  // namespace Reelplot
