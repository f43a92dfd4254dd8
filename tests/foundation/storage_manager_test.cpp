/*
 * Checks the key-value front against the preferences beneath it, in runs that the shared fixture
 * starts. Values are written and read through StorageManager, while Preferences is read directly
 * where a test must see what really lies in the store. One test starts a second run midway, so
 * that its reads depend on what the first run left.
 */
#include "engine/platform/preferences.h"
#include "foundation/storage_manager.h"
#include "foundation_run.h"

namespace Reelplot::Testing {
namespace {

using StorageManagerTest = FoundationRun;

TEST_F(StorageManagerTest, TheFirstCallInstallsTheStoreAndLeavesTheTestValue) {
    // Read through Preferences, because a call on StorageManager would itself be the first call
    // and leave the test value.
    EXPECT_FALSE(Preferences::HasKey("__StorageSmokeTest"));
    EXPECT_FALSE(StorageManager::HasKey("anything"));
    EXPECT_EQ(Preferences::GetString("__StorageSmokeTest"), "aabc");
}

TEST_F(StorageManagerTest, GivesDefaultsForMissingKeysAndKeepsAnEmptyText) {
    EXPECT_EQ(StorageManager::GetInt("missing"), 0);
    EXPECT_EQ(StorageManager::GetFloat("missing"), 0);
    EXPECT_FALSE(StorageManager::GetBool("missing"));
    EXPECT_EQ(StorageManager::GetString("missing"), "");
    EXPECT_EQ(StorageManager::GetString("missing", "fallback"), "fallback");
    EXPECT_EQ(StorageManager::GetInt("missing", 7), 7);

    StorageManager::SetString("empty", "");
    EXPECT_TRUE(StorageManager::HasKey("empty"));
    // A stored empty text counts as present, so the fallback must not replace it.
    EXPECT_EQ(StorageManager::GetString("empty", "fallback"), "");
}

TEST_F(StorageManagerTest, KeepsEveryKindAcrossRunsUntilDeleted) {
    StorageManager::SetString("ShopItem_a_Count", "三");
    StorageManager::SetInt("Chapter_c1_AdWatched", -5);
    // 0.25 has an exact binary form, so the equality check after the restart needs no tolerance.
    StorageManager::SetFloat("volume", 0.25f);
    StorageManager::SetBool("SignInSystem.signed", true);
    StartRun();
    EXPECT_EQ(StorageManager::GetString("ShopItem_a_Count"), "三");
    EXPECT_EQ(StorageManager::GetInt("Chapter_c1_AdWatched"), -5);
    EXPECT_EQ(StorageManager::GetFloat("volume"), 0.25f);
    EXPECT_TRUE(StorageManager::GetBool("SignInSystem.signed"));

    StorageManager::DeleteKey("volume");
    EXPECT_FALSE(StorageManager::HasKey("volume"));
    EXPECT_EQ(StorageManager::GetFloat("volume", 1), 1);
}

TEST_F(StorageManagerTest, DeleteAllEmptiesTheStoreAndTheFrontKeepsWorking) {
    StorageManager::SetInt("a", 1);
    StorageManager::DeleteAll();
    EXPECT_FALSE(StorageManager::HasKey("a"));
    EXPECT_FALSE(StorageManager::HasKey("__StorageSmokeTest"));  // Not written again in the same run.
    StorageManager::SetInt("b", 2);
    StorageManager::Save();
    EXPECT_EQ(StorageManager::GetInt("b"), 2);
    // The whole key list is compared, which also shows that Save adds no key of its own.
    EXPECT_EQ(Preferences::Keys(), std::vector<std::string>{"b"});
}

}  // namespace
}  // namespace Reelplot::Testing
