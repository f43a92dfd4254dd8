// Saved state: the store's values that are documents, one of them the input, read back by the game's managers as
// they start over the sample's content.

#include "fuzz_run.h"
#include "managers_scene.h"

#include <array>
#include <string>

namespace Reelplot::Fuzzing {
namespace {

constexpr std::array storedDocuments = {
    "GameState",
    "ChapterStatus",
    "UnlockedMemories",
    "StoryCollectionStatus",
    "UnlockedItems",
    "VariableManager_ShopVarNames",
    "VariableBar_ActiveBars",
    "ResidentVariable_ActiveSet",
    "VideoSpeed_VisitedNodes",
    "LastDailyRewardTime",
    "UnlockedAchievements",
    "ClaimedAchievementRewards",
};

}  // namespace
}  // namespace Reelplot::Fuzzing

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Reelplot::Fuzzing::UseSampleContent();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Reelplot::Fuzzing;
    const auto [kind, text] = Choose(data, size, storedDocuments.size());
    PlayManagers({{storedDocuments[kind], std::string(text)}});
    return 0;
}
