#include "progress/chapter_manager.h"

#include "engine/scene/game_object.h"
#include "foundation/config_manager.h"
#include "foundation/log_manager.h"
#include "foundation/port.h"
#include "foundation/single_instance.h"
#include "progress/chapter_controller.h"
#include "progress/checkpoint_manager.h"

namespace Reelplot {

ChapterManager::ChapterManager() = default;
ChapterManager::~ChapterManager() = default;

ChapterManager* ChapterManager::Instance() {
    if (ChapterManager* found = SingleInstance<ChapterManager>::Find())
        return found;
    LogManager::LogWarning("[Chapter] 未在场景中找到ChapterManager实例，请确认其已放置并启用");
    return nullptr;
}

void ChapterManager::Awake() {
    if (!SingleInstance<ChapterManager>::Register(*this)) {
        duplicate = true;
        Destroy(&Object());
        return;
    }
    if (!Object().Parent())
        DontDestroyOnLoad(Object());
    // The start-up below may initialise the variables within this call, and they need the chapters to load each
    // chapter's stored values: the variables' source of chapters is connected before anything else.
    if (!Port<StoryChapterSource>::Get())
        Port<StoryChapterSource>::Connect(*this);
    configManager = ConfigManager::Instance();
    if (configManager) {
        configManager->InitializeConfig();
        configManager->OnConfigFileLoaded.Add(this, &ChapterManager::HandleExternalConfigReload);
    }
    StartRoutine(StartupRoutine());
}

void ChapterManager::OnDestroy() {
    if (duplicate)
        return;
    if (configManager)
        configManager->OnConfigFileLoaded.Remove(this, &ChapterManager::HandleExternalConfigReload);
    if (Port<StoryChapterSource>::Get() == this)
        Port<StoryChapterSource>::Disconnect();
    SingleInstance<ChapterManager>::Unregister(*this);
}

Routine ChapterManager::StartupRoutine() {
    // The configuration manager may come up later than this component: it is awaited without limit.
    while (!IsConfigReady())
        co_await NextFrame();
    if (!chapterController)
        CreateChapterController();
    LoadChapterList();
    LogManager::Log("[Chapter] 章节列表初始化完成");
    InitializeAllChapterVariables();
    LogManager::Log("[Chapter] 章节变量初始化完成");
    // Brings the checkpoint manager up, should the scene lack it.
    CheckpointManager::Instance();
}

void ChapterManager::CreateChapterController() {
    chapterController = std::make_unique<ChapterController>();
    chapterController->OnChapterUnlocked.Add(this, &ChapterManager::HandleChapterUnlocked);
    LogManager::Log("[Chapter] ChapterController 已创建（ConfigManager 初始化完成后）");
}

bool ChapterManager::IsConfigReady() const {
    const ConfigManager* manager = SingleInstance<ConfigManager>::Find();
    return manager && manager->IsInitialized();
}

std::optional<std::string> ChapterManager::CurrentChapterId() {
    if (const ChapterData* chapter = GetCurrentChapter())
        return chapter->chapterId;
    return std::nullopt;
}

std::vector<std::string> ChapterManager::ChapterIds() {
    std::vector<std::string> ids;
    for (const ChapterData& chapter : GetAllChapters())
        ids.push_back(chapter.chapterId);
    return ids;
}

}  // namespace Reelplot
