#pragma once

#include <string>

namespace Reelplot {

/// The maximum that a node sets for a variable when it is played.
struct VariableMaxOverride {
    std::string variableName;
    std::string maxValue;

    template <class Fields>
    void Describe(Fields& f) {
        f("variableName", variableName);
        f("maxValue", maxValue);
    }
};

/// The minimum that a node sets for a variable when it is played.
struct VariableMinOverride {
    std::string variableName;
    std::string minValue;

    template <class Fields>
    void Describe(Fields& f) {
        f("variableName", variableName);
        f("minValue", minValue);
    }
};

}  // namespace Reelplot
