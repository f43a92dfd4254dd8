#pragma once

#include "foundation/dynamic_config.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Reelplot {

/// A value of the main configuration read as one of the four kinds a scene can ask for.
using TypedConfigValue = std::variant<std::monostate, std::string, int, float, bool>;

/// 0 text, 1 integer, 2 float, 3 boolean; any other kind reads as no value. A missing key reads as the kind's
/// default.
TypedConfigValue ReadTypedValue(const DynamicConfig& config, std::string_view path, int kind);

/// The key under which the configuration manager is asked for a document named `name`: trimmed, without a final
/// ".json" (any letter case) and the folders before it, in lower case. "Configs/SignInSystemConfig.json" gives
/// "signinsystemconfig".
std::string ConfigFileKey(std::string_view name);

/// Equal within a millionth of the larger magnitude, or within a few of the smallest float steps near zero.
bool Approximately(float left, float right);

/// Strict readings of a value written as text in a scene: the error text when it does not parse.
std::optional<int> ParseIntStrict(std::string_view text, std::string& error);
std::optional<float> ParseFloatStrict(std::string_view text, std::string& error);
std::optional<bool> ParseBoolStrict(std::string_view text, std::string& error);

}  // namespace Reelplot
