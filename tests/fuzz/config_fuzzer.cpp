// Configuration documents: one of the sample's documents replaced by the input, and the game's managers brought up
// over them, each reading its own as the game's start does.

#include "fuzz_run.h"
#include "managers_scene.h"

#include <array>
#include <string>

namespace Reelplot::Fuzzing {
namespace {

/// Below resources/: the sample's own documents, and the ones the sample leaves out but the game reads.
constexpr std::array documents = {
    "GameProduceFiles/Configs/ShopData.json",
    "GameProduceFiles/Configs/achievements_config.json",
    "GameProduceFiles/Configs/ChapterList.json",
    "GameProduceFiles/Configs/GameFuncConfig.json",
    "GameProduceFiles/Configs/Variables/Variables.json",
    "GameProduceFiles/Configs/VIPConfig.json",
    "GameProduceFiles/Configs/SignInSystemConfig.json",
    "GameProduceFiles/Configs/StoryCollectionList.json",
    "GameProduceFiles/Configs/AdConfig.json",
    "GameProduceFiles/Configs/AICharacterConfig.json",
    "GameProduceFiles/Configs/ChaptersData/Chapter1.json",
    "GameProduceFiles/Configs/SystemUIConfig.json",
    "GameProduceFiles/Configs/DataAnalyticsSettings.json",
    "StaminaConfig.json",
    "Config/DailyVariableConfig.txt",
    "Config/local_config.json",
    "Config/ad_reward_config.json",
    "Config/ConfigManagerSettings.json",
};

}  // namespace
}  // namespace Reelplot::Fuzzing

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Reelplot::Fuzzing::UseSampleContent();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Reelplot::Fuzzing;
    const auto [kind, text] = Choose(data, size, documents.size());
    const std::string document = documents[kind];
    WriteContent(document, text);
    PlayManagers();
    WriteContent(document, SampleDocument(document));
    return 0;
}
