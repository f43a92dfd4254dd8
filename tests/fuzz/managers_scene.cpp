/*
 * Builds the game's managers and its play screen in code and plays them for a fixed number of
 * frames over the fuzz folders. UseSampleContent first copies the sample's documents to disk and
 * keeps them in memory; a fuzzer then overwrites one, calls PlayManagers, and puts the kept text
 * back. PlayManagers starts a new engine run on each call, so managers do not carry over from one
 * input to the next, while the content folder does.
 */
#include "managers_scene.h"

#include "ads/ad_manager.h"
#include "ads/ad_reward_config_manager.h"
#include "economy/currency_manager.h"
#include "economy/inventory_manager.h"
#include "economy/sign_in_manager_installer.h"
#include "economy/sign_in_system_manager.h"
#include "economy/stamina_manager.h"
#include "economy/task_manager.h"
#include "economy/time_manager.h"
#include "economy/vip_manager.h"
#include "engine/media/video_player.h"
#include "engine/scene/game_object.h"
#include "engine/scene/lifecycle.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "foundation/config_manager.h"
#include "foundation/data_analytics_manager.h"
#include "foundation/log_manager.h"
#include "foundation/open_log_and_local_config.h"
#include "foundation/port.h"
#include "foundation/storage_manager.h"
#include "fuzz_run.h"
#include "player/cards/card_system_manager.h"
#include "player/story_player.h"
#include "player/video/video_speed_manager.h"
#include "player/view/story_player_view.h"
#include "progress/achievement_manager.h"
#include "progress/chapter_manager.h"
#include "progress/game_managers.h"
#include "progress/memory_manager.h"
#include "progress/story_collection_manager.h"
#include "progress/system_activation_manager.h"
#include "shop/shop_manager.h"
#include "story/daily_variable_manager.h"
#include "story/resident_variable_manager.h"
#include "story/variable_bar_manager.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace Reelplot::Fuzzing {
namespace {

namespace fs = std::filesystem;

// Filled by UseSampleContent and read by SampleDocument. The keys are paths below resources/ with
// forward slashes, the same form that WriteContent takes.
std::map<std::string, std::string>& SampleDocuments() {
    static std::map<std::string, std::string> documents;
    return documents;
}

// For managers that need nothing set from here; each gets an object of its own.
template <class Manager>
void Add(const char* name) {
    GameObject::Create(name).AddComponent<Manager>();
}

/// The real story player on the play screen, over an in-play screen with its own video player. Clips are missing,
/// so each video node is passed over as soon as it plays.
void PlaceStoryPlayer(GameObject& panel) {
    GameObject& stage = GameObject::Create("Stage", &panel);
    GameObject& choices = GameObject::Create("Choices", &stage);
    StoryPlayerView& view = stage.AddComponent<StoryPlayerView>();
    // The view and the story player must share this one video player; it is handed on to the story
    // below.
    view.videoPlayer = &stage.AddComponent<VideoPlayer>();
    view.choicesContainer = &choices.Transform();
    // The prefab is a function that fills a fresh object: a button on the root, with its text on a
    // child.
    view.choiceButtonPrefab = ObjectTemplate{"Choice", [](GameObject& root) {
                                                 root.AddComponent<Button>();
                                                 GameObject::Create("Label", &root).AddComponent<Text>();
                                             }};
    StoryPlayer& story = panel.AddComponent<StoryPlayer>();
    story.view = &view;
    story.videoPlayer = view.videoPlayer;
    // Gives the manager only if it has been added already, which is why the story player is placed
    // after all the managers.
    story.memoryManager = MemoryManager::Instance();
    Port<RunningStory>::Connect(story);
}

/// In the order of the game's scene: the log and the configuration first, then the core managers, then the rest,
/// then the play screen. Gives the play screen.
GameObject& BringUpManagers() {
    GameObject& scene = GameObject::Create("Scene");
    // Every line is let through: the log's own handling of what the documents hold is fuzzed as well.
    Testing::PlaceOpenLogAndLocalConfig(scene);
    scene.AddComponent<DataAnalyticsManager>();
    SignInManagerInstaller& signIn = scene.AddComponent<SignInManagerInstaller>();
    Port<SignInManagerSetup>::Connect(signIn);
    // Both panels are made ahead of GameManagers, which receives pointers to them. The play screen
    // stays inactive until PlayManagers shows it.
    GameObject& selector = GameObject::Create("ChapterSelector");
    GameObject& panel = GameObject::Create("StoryPanel");
    panel.SetActive(false);
    {
        // Both panels are assigned before this scope closes, in the same way as the
        // configuration's flags are set in PlaceOpenLogAndLocalConfig.
        ConstructionScope scope;
        GameManagers& managers = GameObject::Create("GameManagers").AddComponent<GameManagers>();
        managers.chapterSelectorPanel = &selector;
        managers.storyPlayerPanel = &panel;
    }
    Add<AdManager>("AdManager");
    Add<AdRewardConfigManager>("AdRewardConfigManager");
    Add<CurrencyManager>("CurrencyManager");
    Add<TimeManager>("TimeManager");
    Add<StaminaManager>("StaminaManager");
    Add<VIP::VIPManager>("VIPManager");
    Add<TaskManager>("TaskManager");
    Add<InventoryManager>("InventoryManager");
    Add<AchievementManager>("AchievementManager");
    Add<MemoryManager>("MemoryManager");
    Add<StoryCollectionManager>("StoryCollectionManager");
    Add<SystemActivationManager>("SystemActivationManager");
    Add<DailyVariableManager>("DailyVariableManager");
    Add<VariableBarManager>("VariableBarManager");
    Add<ResidentVariableManager>("ResidentVariableManager");
    Add<VideoSpeedManager>("VideoSpeedManager");
    Add<CardSystemManager>("CardSystemManager");
    Add<ShopManager>("ShopManager");
    PlaceStoryPlayer(panel);
    return panel;
}

}  // namespace

// Copies once per process; later calls do nothing. Documents that ClearRunFiles has removed
// therefore do not come back through here, only through WriteContent.
void UseSampleContent() {
    static const bool copied = [] {
        const fs::path from = fs::path(REELPLOT_SAMPLE_FOLDER) / "resources";
        for (const auto& entry : fs::recursive_directory_iterator(from)) {
            if (!entry.is_regular_file())
                continue;
            // Written with forward slashes on every platform, so that the fuzzers' document names
            // match the keys.
            const std::string relative = entry.path().lexically_relative(from).generic_string();
            std::ifstream file(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << file.rdbuf();
            // The copy in memory is what allows a document to be restored after an input has
            // overwritten it on disk.
            SampleDocuments()[relative] = text.str();
            WriteContent(relative, text.str());
        }
        return true;
    }();
    (void)copied;
}

// A document the sample lacks gives an empty text. It is static because the result is a reference,
// which must stay valid after the return.
const std::string& SampleDocument(const std::string& relative) {
    static const std::string none;
    const auto found = SampleDocuments().find(relative);
    return found == SampleDocuments().end() ? none : found->second;
}

// Empties the data folder but leaves the content alone, since the document under test has just
// been written there. The folder is cleared before the run starts its services, so that nothing
// stored by an earlier input is found.
void PlayManagers(const std::vector<std::pair<std::string, std::string>>& storedValues) {
    std::error_code ignored;
    fs::remove_all(Folders().data, ignored);
    fs::create_directories(Folders().data, ignored);
    SteppedRun run;
    // Stored after the run has started, as the store belongs to it, and before the managers come
    // up, so that they find the values as if left by an earlier session.
    for (const auto& [key, value] : storedValues)
        StorageManager::SetString(key, value);
    GameObject& panel = BringUpManagers();
    // The managers get these frames to start and read their documents while the play screen is
    // still hidden.
    run.Frames(30);
    // The chapter selection's way in: the play screen is shown, then the sample's first chapter is entered.
    panel.SetActive(true);
    if (ChapterManager* chapters = ChapterManager::Instance())
        chapters->LoadChapter("Chapter1", false);
    // The fixed count is the limit for stories that lead back to their own start: with clips
    // missing, video nodes pass at once and such a story would go round from frame to frame
    // without end.
    run.Frames(120);
}

}  // namespace Reelplot::Fuzzing
