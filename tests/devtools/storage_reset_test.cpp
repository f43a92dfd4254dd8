/*
 * Presses a reset button twice in quick succession and checks that the store is wiped, the scene
 * reloads once and no surviving object restores old data. The scene builder counts its own loads
 * and makes a new button each time.
 */
#include "devtools/storage_reset_button.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "foundation/storage_manager.h"
#include "support/engine_run.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace Reelplot::Testing {
namespace {

/// A manager kept across scene loads that writes what it holds back to the store as it goes, as the game's do.
class KeepsItsState : public Component {
public:
    void OnDestroy() override {
        StorageManager::SetString("HeldState", "old");
        StorageManager::Save();
    }
};

TEST(StorageReset, TwoQuickTapsWipeTheStoreOnceAndNothingKeptAcrossLoadsWritesItsOldStateBack) {
    TempFolder folder;
    // The folder is declared before the run, so it is destroyed after it and outlives any write
    // made during shutdown.
    EngineRun run({.dataFolder = folder / "data"});
    int loads = 0;
    Engine::SceneManager::Register("Game", [&loads] {
        ++loads;
        GameObject& button = GameObject::Create("Reset");
        button.AddComponent<Engine::Button>();
        button.AddComponent<StorageResetButton>();
    });
    Engine::SceneManager::Load("Game");
    run.Frames(1);
    GameObject& keeper = GameObject::Create("Keeper");
    keeper.AddComponent<KeepsItsState>();
    DontDestroyOnLoad(keeper);
    StorageManager::SetString("Progress", "chapter two");
    ASSERT_EQ(loads, 1);

    auto* reset = Engine::FindObjectOfType<Engine::Button>();
    ASSERT_NE(reset, nullptr);
    reset->Press();
    EXPECT_FALSE(StorageManager::HasKey("Progress"));
    run.Seconds(0.1f);
    // The reload may already have replaced the button or be under way, so it is looked up again
    // instead of reusing `reset`.
    if (auto* again = Engine::FindObjectOfType<Engine::Button>())
        again->Press();
    run.Seconds(0.3f);

    EXPECT_EQ(loads, 2) << "one reload, without a variable manager in the scene";
    // Surviving loads does not spare the keeper from a reset. Its OnDestroy saves `HeldState`, yet
    // the key must be absent afterwards.
    EXPECT_EQ(Engine::GameObject::Find("Keeper", true), nullptr);
    EXPECT_FALSE(StorageManager::HasKey("HeldState"));
    EXPECT_FALSE(StorageManager::HasKey("Progress"));
    ASSERT_NE(Engine::FindObjectOfType<StorageResetButton>(), nullptr);
    EXPECT_FALSE(Engine::FindObjectOfType<StorageResetButton>()->IsProcessing());
}

}  // namespace
}  // namespace Reelplot::Testing
