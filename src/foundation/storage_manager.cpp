/*
 * Owns the one store behind the persistent values and forwards calls to it. Each static method
 * goes through `Storage()`, which makes the preferences-backed store on first use, tries it once
 * and from then on returns the same object. No set-up call is needed, and whichever call comes
 * first pays for the test.
 */
#include "foundation/storage_manager.h"

#include "engine/base/run_state.h"

#include <exception>
#include <memory>

namespace Reelplot {
namespace {

struct StorageState {
    // Owned here and not replaced once made, so a reference from `Storage()` lasts as long as this
    // state does.
    std::unique_ptr<ILocalStorage> _storage;
    bool _isInitialized = false;
};

// Reads and then writes one reserved key. The value read is ignored and nothing is compared, so
// this exercises the store without judging it, and the test key stays behind among the saved
// values.
void RunSmokeTest(ILocalStorage& storage) {
    try {
        (void)storage.GetString(StorageManager::smokeTestKey, "");
        storage.SetString(StorageManager::smokeTestKey, "aabc");
    } catch (const std::exception&) {
        // The store stays in use; what fails here fails again where it matters, and is reported there.
    }
}

}  // namespace

ILocalStorage& StorageManager::Storage() {
    StorageState& state = RunState<StorageState>();
    if (!state._storage) {
        state._storage = std::make_unique<PrefsStorage>();
        if (!state._isInitialized) {
            // Kept apart from the store pointer, so the test would still run just once if the
            // store were ever made anew.
            state._isInitialized = true;
            RunSmokeTest(*state._storage);
        }
    }
    return *state._storage;
}

void StorageManager::SetString(std::string_view key, std::string_view value) {
    Storage().SetString(key, value);
}

std::string StorageManager::GetString(std::string_view key, std::string_view defaultValue) {
    return Storage().GetString(key, defaultValue);
}

void StorageManager::SetInt(std::string_view key, int value) {
    Storage().SetInt(key, value);
}

int StorageManager::GetInt(std::string_view key, int defaultValue) {
    return Storage().GetInt(key, defaultValue);
}

void StorageManager::SetFloat(std::string_view key, float value) {
    Storage().SetFloat(key, value);
}

float StorageManager::GetFloat(std::string_view key, float defaultValue) {
    return Storage().GetFloat(key, defaultValue);
}

void StorageManager::SetBool(std::string_view key, bool value) {
    Storage().SetBool(key, value);
}

bool StorageManager::GetBool(std::string_view key, bool defaultValue) {
    return Storage().GetBool(key, defaultValue);
}

bool StorageManager::HasKey(std::string_view key) {
    return Storage().HasKey(key);
}

void StorageManager::DeleteKey(std::string_view key) {
    Storage().DeleteKey(key);
}

void StorageManager::DeleteAll() {
    Storage().DeleteAll();
}

void StorageManager::Save() {
    Storage().Save();
}

void StorageManager::BeginGroup() {
    // The group opens on the same store object that the writes and `EndGroup` reach later, which
    // is what lets calls made through this class fall inside it.
    Storage().BeginGroup();
}

bool StorageManager::EndGroup() {
    return Storage().EndGroup();
}

}  // namespace Reelplot
