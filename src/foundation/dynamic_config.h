#pragma once

#include "foundation/config_value.h"

#include <string>
#include <string_view>
#include <vector>

namespace Reelplot {

/// The main configuration document, flattened: every leaf of the JSON tree under its dotted path
/// ("danmakuFiltering.enabled"), arrays as lists. Reads never fail: an absent key, no value or a text that does not
/// parse gives the caller's default.
class DynamicConfig {
public:
    /// Clears every value, then parses and flattens the text; an empty text leaves the configuration empty. Returns
    /// the parse error, empty on success.
    [[nodiscard]] std::string LoadFromJson(std::string_view json);

    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    bool GetBool(std::string_view key, bool defaultValue = false) const;
    /// Also for a key whose value is none.
    bool HasKey(std::string_view key) const { return values.Contains(key); }
    const ConfigValue* Find(std::string_view key) const { return values.Find(key); }
    std::vector<std::string> GetAllKeys() const;
    const ConfigValueMap& GetAllValues() const { return values; }
    void SetValue(std::string key, ConfigValue value) { values.Set(std::move(key), std::move(value)); }

    /// Indented JSON of the configuration. Written into `existingConfig` when that is an object, so that members it
    /// holds and the configuration lacks stay.
    std::string ToJson(const Json* existingConfig = nullptr) const;

    /// Puts each member and array item on its own line, indented four blanks a level; strings are left alone.
    static std::string FormatJson(std::string_view json);

private:
    ConfigValueMap values;
};

}  // namespace Reelplot
