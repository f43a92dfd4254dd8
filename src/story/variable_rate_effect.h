#pragma once

#include <string>

namespace Reelplot {

/// A change applied every second while a video node plays.
struct VariableRateEffect {
    std::string variableName;
    float ratePerSecond = 0;
    /// "Add" adds the rate's size, "Subtract" takes it away; anything else adds the rate with its own sign.
    std::string operation;

    template <class Fields>
    void Describe(Fields& f) {
        f("variableName", variableName);
        f("ratePerSecond", ratePerSecond);
        f("operation", operation);
    }
};

}  // namespace Reelplot
