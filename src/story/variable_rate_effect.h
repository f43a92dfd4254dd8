#pragma once

#include <string>

namespace Reelplot {

/// A change applied every second while a video node plays.
struct VariableRateEffect {
    std::string variableName;
    float ratePerSecond = 0;
    /// "Add" adds the rate's size, "Subtract" takes it away; anything else adds the rate with its own sign.
    std::string operation;

    /// What a second changes the variable by: the rate's size for "Add", its negative for "Subtract" (either in any
    /// letter case, blanks around allowed), the rate as it is for anything else.
    float ChangePerSecond() const;

    template <class Fields>
    void Describe(Fields& f) {
        f("variableName", variableName);
        f("ratePerSecond", ratePerSecond);
        f("operation", operation);
    }
};

}  // namespace Reelplot
