/*
 * Turns a rate and an operation word into a signed change per second: -2 becomes 2 for "Add" and
 * stays -2 for "Subtract".
 */
#include "story/variable_rate_effect.h"

#include "engine/text/letter_case.h"
#include "engine/text/utf8.h"

#include <cmath>

namespace Reelplot {

float VariableRateEffect::ChangePerSecond() const {
    const std::string word = Trim(operation);
    if (EqualsIgnoreCase(word, "Add"))
        return std::fabs(ratePerSecond);
    if (EqualsIgnoreCase(word, "Subtract"))
        return -std::fabs(ratePerSecond);
    return ratePerSecond;
}

}  // namespace Reelplot
