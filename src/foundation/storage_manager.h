#pragma once

#include "foundation/local_storage.h"

#include <string>
#include <string_view>

namespace Reelplot {

/// The one front to the player's persistent values. It passes keys and values to its store unchanged: no cache, no
/// prefix, no checks. The store is installed on first use and tried once with a test write.
class StorageManager {
public:
    static ILocalStorage& Storage();

    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static void SetBool(std::string_view key, bool value);
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();
    /// Writes that belong together, such as a price and what it bought: see `ILocalStorage::BeginGroup`.
    static void BeginGroup();
    static bool EndGroup();

    static constexpr std::string_view smokeTestKey = "__StorageSmokeTest";
};

}  // namespace Reelplot
