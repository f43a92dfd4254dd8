/*
 * Checks that guids have the version 4 shape and come entirely from the random generator passed
 * in.
 */
#include "engine/text/guid.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace Reelplot {
namespace {

TEST(TextGuid, FormatsVersionFour) {
    EXPECT_EQ(FormatGuid(0, 0), "00000000-0000-4000-8000-000000000000");
    EXPECT_EQ(FormatGuid(~0ull, ~0ull), "ffffffff-ffff-4fff-bfff-ffffffffffff");
    // Fixed bits replace random ones: "cdef" becomes "4def" for the version, and in "fedc" the top
    // two bits become 10, turning f (1111) into b (1011).
    EXPECT_EQ(FormatGuid(0x0123456789ABCDEFull, 0xFEDCBA9876543210ull), "01234567-89ab-4def-bedc-ba9876543210");
}

TEST(TextGuid, DrawsFromTheRandomSourceGiven) {
    std::mt19937_64 first(7);
    std::mt19937_64 second(7);
    // A 32-bit generator must serve as well as a 64-bit one.
    std::mt19937 narrow(7);
    const std::regex shape("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int draw = 0; draw < 100; ++draw) {
        const std::string guid = NewGuid(first);
        EXPECT_TRUE(std::regex_match(guid, shape)) << guid;
        // Equal seeds must give equal guids, draw after draw.
        EXPECT_EQ(NewGuid(second), guid);
        EXPECT_TRUE(std::regex_match(NewGuid(narrow), shape));
        seen.insert(guid);
    }
    EXPECT_EQ(seen.size(), 100u);
}

}  // namespace
}  // namespace Reelplot
