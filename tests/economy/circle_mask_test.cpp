/*
 * Checks the mask's alpha at five distances: 1 up to 89.6, one half at 90.6, and 0 from 91.6
 * outwards.
 */
#include "economy/circle_mask_sprite.h"

#include <gtest/gtest.h>

namespace Reelplot::Testing {
namespace {

TEST(CircleMaskTest, IsSolidToItsRadiusAndFadesOverTwoTexels) {
    struct Case {
        float distance;
        float alpha;
    };
    for (const Case& point : {Case{0, 1}, Case{89.6f, 1}, Case{90.6f, 0.5f}, Case{91.6f, 0}, Case{128, 0}})
        EXPECT_NEAR(CircleMaskAlpha(point.distance), point.alpha, 1e-4f) << point.distance;
}

}  // namespace
}  // namespace Reelplot::Testing
