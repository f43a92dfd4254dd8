#pragma once

#include "engine/base/names.h"

#include <cstdint>
#include <string>

namespace Reelplot::Engine {

// Numbers as the game's documents write them, whatever the user's locale: "." for the decimal mark and no grouping.

/// The shortest digits that read back as the same float: "3", "0.5", "-1.25", "1E+07", "1.5E-05", "NaN",
/// "Infinity". An exponent is written from 10^7 up, unless the digits reach the point themselves (16777216), and
/// below 10^-4.
std::string FormatFloat(float value);
/// As `FormatFloat`, with exponents from 10^15 up.
std::string FormatDouble(double value);

/// A fixed number of decimals, as "F2" gives "1.50". A tie rounds away from zero; the value is taken exactly, so
/// 2.675, which is a little less in binary, gives "2.67". No sign is kept on a result that shows as zero.
std::string FormatFixed(double value, int decimals);

/// A flag as the documents and the log lines write it: "True" or "False".
const char* FormatBool(bool value);

std::string FormatInt(std::int32_t value);
std::string FormatInt(std::int64_t value);

}  // namespace Reelplot::Engine
