/*
 * Helpers that normalize document names, read configuration values by a numeric kind, compare
 * floats with a tolerance and parse scene text with an error message.
 */
#include "foundation/config_reading.h"

#include "engine/json/json_numbers.h"
#include "engine/text/letter_case.h"
#include "engine/text/number_parse.h"
#include "engine/text/utf8.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Reelplot {

std::string ConfigFileKey(std::string_view name) {
    std::string key = Trim(name);
    if (EndsWithIgnoreCase(key, ".json"))
        key.resize(key.size() - 5);
    const std::size_t separator = key.find_last_of("/\\");
    // A name that ends in a separator keeps its folders, since cutting there would leave an empty
    // key: "Configs/" becomes "configs/".
    if (separator != std::string::npos && separator + 1 < key.size())
        key = key.substr(separator + 1);
    return ToLower(key);
}

TypedConfigValue ReadTypedValue(const DynamicConfig& config, std::string_view path, int kind) {
    switch (kind) {
    case 0: return config.GetString(path, "");
    case 1: return config.GetInt(path, 0);
    case 2: return config.GetFloat(path, 0);
    case 3: return config.GetBool(path, false);
    default: return std::monostate();
    }
}

// The tolerance for 1000 is 0.001, so 1000 and 1000.0005 match. The tiny lower bound keeps it
// above zero, without which 0 and 0 would fail the strict comparison. A NaN on either side gives
// false.
bool Approximately(float left, float right) {
    const float tolerance =
        std::max(1e-6f * std::max(std::fabs(left), std::fabs(right)), std::numeric_limits<float>::denorm_min() * 8);
    return std::fabs(right - left) < tolerance;
}

// `error` is written on failure alone, so a caller should test the returned optional and not the
// text. The two readers below behave alike.
std::optional<int> ParseIntStrict(std::string_view text, std::string& error) {
    std::optional<int> value = ParseInt(text);
    if (!value)
        error = "输入字符串的格式不正确: \"" + std::string(text) + "\" 不是整数";
    return value;
}

std::optional<float> ParseFloatStrict(std::string_view text, std::string& error) {
    std::optional<float> value = ParseFloat(text);
    if (!value)
        error = "输入字符串的格式不正确: \"" + std::string(text) + "\" 不是数字";
    return value;
}

std::optional<bool> ParseBoolStrict(std::string_view text, std::string& error) {
    std::optional<bool> value = ParseBoolText(text);
    if (!value)
        error = "输入字符串的格式不正确: \"" + std::string(text) + "\" 不是 true 或 false";
    return value;
}

}  // namespace Reelplot
