/*
 * Checks how numbers are written as text. Floats and doubles take the shortest digits that read
 * back to the same value, with an exponent for very large or small ones; fixed formatting rounds
 * to a given number of decimals. The float cases also go through the parser, which ties the two
 * directions together.
 */
#include "engine/text/number_format.h"
#include "engine/text/number_parse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Reelplot {
namespace {

struct FloatCase {
    float value;
    const char* text;
};

TEST(TextNumberFormat, FloatsPrintShortest) {
    const float infinity = std::numeric_limits<float>::infinity();
    // Size and digit count together decide on the exponent. 1e7 has one significant digit and
    // becomes "1E+07", while 12345678 needs all eight and stays plain. On the small side 0.0001 is
    // still plain and 1e-5 is not.
    const FloatCase cases[] = {
        {3, "3"},
        {0.5f, "0.5"},
        {-1.25f, "-1.25"},
        {0.1f, "0.1"},
        {123.456f, "123.456"},
        {1000000, "1000000"},
        {1e7f, "1E+07"},
        {12345678, "12345678"},
        {16777216, "16777216"},
        {123456789.0f, "1.2345679E+08"},
        {1.5e10f, "1.5E+10"},
        {0.001f, "0.001"},
        {0.0001f, "0.0001"},
        {0.00012f, "0.00012"},
        {1e-5f, "1E-05"},
        {1.5e-5f, "1.5E-05"},
        {-2.5e-7f, "-2.5E-07"},
        {3.4028235e38f, "3.4028235E+38"},
        {1e-45f, "1E-45"},
        {0, "0"},
        {-0.0f, "-0"},
        {std::nanf(""), "NaN"},
        {infinity, "Infinity"},
        {-infinity, "-Infinity"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(FormatFloat(value), text) << "for " << value;
        // NaN equals nothing, itself included, so it can't be compared after reading back.
        if (std::isfinite(value)) {
            EXPECT_EQ(ParseFloat(FormatFloat(value)), value) << "read back from " << text;
        }
    }
}

TEST(TextNumberFormat, DoublesKeepFifteenDigitsFixed) {
    EXPECT_EQ(FormatDouble(0.1), "0.1");
    // The sum isn't the double nearest to 0.3, so it takes 17 digits to tell them apart.
    EXPECT_EQ(FormatDouble(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(FormatDouble(1e14), "100000000000000");
    EXPECT_EQ(FormatDouble(999999999999999), "999999999999999");
    // Doubles turn to an exponent later than floats: 1e14 is still plain.
    EXPECT_EQ(FormatDouble(1e15), "1E+15");
    EXPECT_EQ(FormatDouble(1234567890123456), "1234567890123456");
    EXPECT_EQ(FormatDouble(1e7), "10000000");
    EXPECT_EQ(FormatDouble(1.5e-5), "1.5E-05");
    EXPECT_EQ(FormatDouble(1e300), "1E+300");
    EXPECT_EQ(FormatDouble(-123.456), "-123.456");
}

TEST(TextNumberFormat, FixedDecimals) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // Halves round away from zero, judged by the exact value stored. 0.125 is a true half and
    // gives "0.13"; 2.675 is stored slightly below its half and gives "2.67". A negative value
    // that rounds to zero loses its sign.
    const Case cases[] = {
        {1.5, 2, "1.50"},
        {3, 0, "3"},
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {0.125, 2, "0.13"},
        {2.675, 2, "2.67"},
        {1.005, 2, "1.00"},
        {0.5f, 1, "0.5"},
        {99.9949, 2, "99.99"},
        {99.9951, 2, "100.00"},
        {-0.001, 2, "0.00"},
        {1234567.891, 1, "1234567.9"},
        {9007199254740992.0, 1, "9007199254740992.0"},
        {1e20, 0, "100000000000000000000"},
    };
    for (const auto& [value, decimals, text] : cases)
        EXPECT_EQ(FormatFixed(value, decimals), text) << value << " to " << decimals;
    EXPECT_EQ(FormatFixed(0.1f, 9), "0.100000001");  // A float's exact value.
    EXPECT_EQ(FormatFixed(std::nan(""), 2), "NaN");
}

TEST(TextNumberFormat, Integers) {
    EXPECT_EQ(FormatInt(0), "0");
    EXPECT_EQ(FormatInt(-42), "-42");
    // The lowest value has no positive counterpart in 32 bits, so it can't be negated there first.
    EXPECT_EQ(FormatInt(std::numeric_limits<std::int32_t>::min()), "-2147483648");
    EXPECT_EQ(FormatInt(std::numeric_limits<std::int64_t>::max()), "9223372036854775807");
}

}  // namespace
}  // namespace Reelplot
