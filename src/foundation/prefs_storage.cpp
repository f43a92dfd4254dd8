/*
 * Backs the storage interface with the engine's preferences. Each method hands its arguments to
 * the preferences call of the same name and returns what that call returns, so key handling,
 * defaults and failures follow the preferences store's own rules.
 */
#include "engine/platform/preferences.h"
#include "foundation/local_storage.h"

namespace Reelplot {

// The preferences store commits each write as it is made, which is the flush that every write here needs.

void PrefsStorage::SetString(std::string_view key, std::string_view value) {
    // The key goes through without a prefix, so these values share one key space with any code
    // that uses the preferences directly.
    Preferences::SetString(key, value);
}

std::string PrefsStorage::GetString(std::string_view key, std::string_view defaultValue) {
    return Preferences::GetString(key, defaultValue);
}

void PrefsStorage::SetInt(std::string_view key, int value) {
    Preferences::SetInt(key, value);
}

int PrefsStorage::GetInt(std::string_view key, int defaultValue) {
    return Preferences::GetInt(key, defaultValue);
}

void PrefsStorage::SetFloat(std::string_view key, float value) {
    Preferences::SetFloat(key, value);
}

float PrefsStorage::GetFloat(std::string_view key, float defaultValue) {
    return Preferences::GetFloat(key, defaultValue);
}

void PrefsStorage::SetBool(std::string_view key, bool value) {
    Preferences::SetBool(key, value);
}

bool PrefsStorage::GetBool(std::string_view key, bool defaultValue) {
    return Preferences::GetBool(key, defaultValue);
}

bool PrefsStorage::HasKey(std::string_view key) {
    return Preferences::HasKey(key);
}

void PrefsStorage::DeleteKey(std::string_view key) {
    Preferences::DeleteKey(key);
}

void PrefsStorage::DeleteAll() {
    Preferences::DeleteAll();
}

void PrefsStorage::Save() {
    Preferences::Save();
}

void PrefsStorage::BeginGroup() {
    Preferences::BeginGroup();
}

bool PrefsStorage::EndGroup() {
    // The store's answer is passed on because nothing here logs or acts on a false result; that is
    // left to the caller.
    return Preferences::EndGroup();
}

}  // namespace Reelplot
