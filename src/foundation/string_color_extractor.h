#pragma once

#include "engine/base/color.h"

#include <string>
#include <string_view>

namespace Reelplot {

/// Colours to and from six-digit hexadecimal texts, as the configuration documents write them.
class StringColorExtractor {
public:
    /// Six hexadecimal digits after dropping one leading "#" and every blank.
    static bool IsValidHexColor(std::string_view text);
    /// Without a leading "#", without blanks, in lower case.
    static std::string CleanString(std::string_view text);
    /// Opaque; (0, 0, 0, 0) for an invalid text.
    static Color ToColor(std::string_view text);
    /// "#rrggbb" in lower case, each channel clamped and truncated to a byte; alpha is not written.
    static std::string ToString(Color color);
};

/// The text without a single Unicode blank, wherever it stood; colour texts are read so.
std::string WithoutBlanks(std::string_view text);

}  // namespace Reelplot
