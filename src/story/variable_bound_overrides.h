#pragma once

#include <string>
#include <vector>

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

class VariableManager;

/// Sets, in order, each maximum that a node's overrides name; an entry without a variable name is passed over.
/// What goes wrong on the way is thrown, for the caller to report in its own words.
void SetOverriddenMaxima(VariableManager& variables, const std::vector<VariableMaxOverride>& overrides);
/// The same for the minima.
void SetOverriddenMinima(VariableManager& variables, const std::vector<VariableMinOverride>& overrides);

}  // namespace Reelplot
