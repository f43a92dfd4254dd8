/*
 * Loads a chapter document and starts the story on it. LoadStoryData clears the running story,
 * gets the document from inline JSON, the chapter cache or the config manager, and hands it to the
 * player and the handlers. It then prepares variables and memories, requests the chapters that
 * jump nodes lead to, and plays the checkpoint's node or else the start node. The steps share
 * storyData, loadingStoryPath and the player's current ids, so their order matters. Failures are
 * logged, and by then the previous story has already been cleared.
 */
#include "player/story_data_handler.h"

#include "engine/base/stack_trace.h"
#include "engine/text/letter_case.h"
#include "engine/text/number_format.h"
#include "foundation/config_manager.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "foundation/storage_manager.h"
#include "loading/load_manager.h"
#include "player/handlers/checkpoint_handler.h"
#include "player/handlers/currency_view_visibility_handler.h"
#include "player/handlers/death_handler.h"
#include "player/handlers/dialog_handler.h"
#include "player/handlers/tip_handler.h"
#include "player/jump_manager.h"
#include "player/story_document_text.h"
#include "player/story_player.h"
#include "player/view/story_player_view.h"
#include "player/view/subtitle_controller.h"
#include "progress/bgm_manager.h"
#include "progress/chapter_manager.h"
#include "progress/checkpoint_manager.h"
#include "progress/memory_manager.h"
#include "story/resident_variable_manager.h"
#include "story/variable_bar_manager.h"
#include "story/variable_manager.h"

#include <algorithm>
#include <exception>

namespace Reelplot {

namespace {

constexpr const char* LoadPrefix = "【章节数据加载】";

// Removes every ".json", not only one at the end: "a/b.json.json" becomes "a/b". The search starts
// over after each cut, and as each cut takes five characters the loop ends. Upper-case extensions
// stay.
std::string RemoveJsonExtensions(std::string path) {
    for (std::size_t at; (at = path.find(".json")) != std::string::npos;)
        path.erase(at, 5);
    return path;
}

// Tells a document passed as text from a path: only a first visible character "{" counts. Empty or
// blank text counts as a path.
bool StartsWithJsonObject(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n\f\v");
    return first != std::string::npos && text[first] == '{';
}

// Serves the log line after parsing, where the document may be null; that counts as 0 nodes.
std::size_t CountOf(const std::shared_ptr<StoryData>& data, bool video) {
    if (!data)
        return 0;
    return video ? data->videoNodes.size() : data->choiceNodes.size();
}

}  // namespace

// Apart from the base's own set-up this only stores handles. Those that are empty switch off their
// part of the loading, such as jump checks or memories.
void StoryDataHandler::Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> viewRef,
                                  Handle<StoryPlayer> player, Handle<DialogHandler> dialog, Handle<JumpManager> jumps,
                                  Handle<MemoryManager> memories, Handle<ChapterSelectController> chapterSelect,
                                  Handle<CheckpointHandler> checkpoint, Handle<DeathHandler> death) {
    BaseNodeHandler::Initialize(std::move(data), std::move(viewRef));
    storyPlayer = std::move(player);
    dialogHandler = std::move(dialog);
    jumpManager = std::move(jumps);
    memoryManager = std::move(memories);
    chapterSelectController = std::move(chapterSelect);
    checkpointHandler = std::move(checkpoint);
    deathHandler = std::move(death);
}

// "Stories/ch2.json" gives "ch2". Only "/" separates folders, and a path that ends in one gives an
// empty name, which the callers have to handle.
std::string StoryDataHandler::ExtractConfigFileNameFromPath(const std::string& path) {
    if (path.empty())
        return {};
    const std::string stripped = RemoveJsonExtensions(path);
    const std::size_t slash = stripped.rfind('/');
    return slash == std::string::npos ? stripped : stripped.substr(slash + 1);
}

// The id is appended to the documents folder to form a path, so it may hold neither a separator
// nor "..": "ch2" passes, "../ch2" does not. An empty id passes too, which is why the preloading
// skips empty ones beforehand.
bool StoryDataHandler::IsSafeChapterId(const std::string& chapterId) {
    return chapterId.find('/') == std::string::npos && chapterId.find('\\') == std::string::npos &&
           chapterId.find("..") == std::string::npos;
}

// ---- Loading ----

void StoryDataHandler::LoadStoryData(const std::string& storyPath, bool dontAutoPlay) {
    if (storyPath.empty()) {
        LogManager::LogError("【故事系统】故事数据路径为空", LogTag::StoryPlayer);
        return;
    }
    try {
        // Read before the clearing and before StartVideoNode overwrites it; otherwise a change of
        // chapter could not be noticed.
        const std::string previousChapterId = storyPlayer ? storyPlayer->currentChapterId : std::string();
        ClearRunningStory();

        bool loadDeferred = false;
        std::shared_ptr<StoryData> document = FindDocument(storyPath, dontAutoPlay, loadDeferred);
        // Two kinds of null have to be told apart. With loadDeferred set there was no text, and
        // the load ends here. Without it the text gave no document, and the steps below still run,
        // so that the handlers let go of the old one before the error is logged.
        if (loadDeferred)
            return;

        LogManager::Info(LogTag::StoryPlayer, "【故事系统】开始设置故事数据，loadedStoryData是否为null: {0}",
                         FormatBool(document == nullptr));
        // Must be set before InitializeStoryData, because CollectMemories works out the document's
        // chapter from this path.
        loadingStoryPath = storyPath;
        InstallDocument(document);
        InitializeStoryData(document);
        if (view)
            view->ClearChoices();
        if (jumpManager) {
            jumpManager->SetStoryData(document);
            // An unmatched jump only causes a warning; the chapter is still played.
            if (!jumpManager->ValidateJumpPoints())
                LogManager::LogWarning("【跳转系统】跳转点验证失败，可能存在未匹配的跳转节点", LogTag::StoryPlayer);
        }
        PreloadTargetChaptersFromJumpNodes(document);

        if (!document) {
            LogManager::LogError("【故事系统】故事数据加载失败，storyData为null", LogTag::StoryPlayer);
            return;
        }
        if (document->startNodeId.empty()) {
            LogManager::LogError("【故事系统】未设置起始节点", LogTag::StoryPlayer);
            return;
        }
        ChooseAndPlayNode(document, previousChapterId, dontAutoPlay);
    } catch (const std::exception& failure) {
        LogManager::LogError(std::string("【故事系统】加载故事数据时发生错误：") + failure.what() + "\n" +
                                 CurrentStackTrace(),
                             LogTag::StoryPlayer);
    }
}

// Does nothing without a player, not even to the dialog state. The pause and processing flags are
// reset after the clearing, so the new story does not start with the old one's state.
void StoryDataHandler::ClearRunningStory() {
    if (!storyPlayer)
        return;
    storyPlayer->ClearCurrentStory();
    storyPlayer->isPaused = false;
    storyPlayer->ResetProcessingNodeState();
    if (dialogHandler)
        dialogHandler->ResetDialogState();
}

std::shared_ptr<StoryData> StoryDataHandler::FindDocument(const std::string& storyPath, bool dontAutoPlay,
                                                          bool& loadDeferred) {
    // Text passed in directly is parsed on every call and is neither looked up in the cache nor
    // added to it.
    if (StartsWithJsonObject(storyPath))
        return ParseStoryDocument(storyPath);

    ChapterManager* chapters = ChapterManager::Instance();
    if (chapters) {
        std::shared_ptr<StoryData> cached = chapters->TryGetCachedStoryData(storyPath);
        // A cached document without video nodes does not count as a hit; it is read again through
        // the config manager.
        if (cached && !cached->videoNodes.empty()) {
            LogManager::Log(std::string(LoadPrefix) + "命中 ChapterManager 缓存，跳过加载与解析，路径: " + storyPath,
                            LogTag::StoryPlayer);
            return cached;
        }
    }

    // Kept apart from the document because text that was found may still parse to null. Only
    // missing text defers the load.
    bool gotText = false;
    std::shared_ptr<StoryData> document = ReadThroughConfigManager(storyPath, gotText);
    if (!gotText) {
        // At most one deferred load is kept: a newer request stops the one before it.
        if (currentLoadRoutine)
            StopRoutine(currentLoadRoutine);
        currentLoadRoutine = StartRoutine(LoadStoryDataAsyncWebGL(storyPath, dontAutoPlay));
        loadDeferred = true;
        return nullptr;
    }
    // A null document is not cached, so the next request for this path tries again.
    if (document && chapters)
        chapters->AddToStoryDataCache(storyPath, document);
    return document;
}

// gotText is set only once there is text to parse; each early return leaves the caller's false in
// place and so leads to a deferred load. An exception from parsing is not caught here but in
// LoadStoryData.
std::shared_ptr<StoryData> StoryDataHandler::ReadThroughConfigManager(const std::string& storyPath, bool& gotText) {
    LogManager::Log(std::string(LoadPrefix) + "开始加载章节数据，路径: " + storyPath, LogTag::StoryPlayer);
    ConfigManager* config = ConfigManager::Instance();
    if (!config) {
        LogManager::LogWarning(std::string(LoadPrefix) + "ConfigManager实例不存在，跳过ConfigManager加载",
                               LogTag::StoryPlayer);
        return nullptr;
    }
    if (!config->IsInitialized()) {
        LogManager::LogWarning(std::string(LoadPrefix) + "ConfigManager未初始化，跳过ConfigManager加载",
                               LogTag::StoryPlayer);
        return nullptr;
    }
    const std::string configFileName = ExtractConfigFileNameFromPath(storyPath);
    if (configFileName.empty()) {
        LogManager::LogWarning(std::string(LoadPrefix) + "无法从路径提取配置文件名: " + storyPath, LogTag::StoryPlayer);
        return nullptr;
    }
    // The fallback keeps the folders while the name does not: "Stories/ch2.json" gives the name
    // "ch2" and the fallback "Stories/ch2".
    const std::string fallbackPath = RemoveJsonExtensions(storyPath);
    std::string text;
    const bool found = config->TryGetConfigFileText(configFileName, text, fallbackPath, false);
    if (!found || text.empty()) {
        // The file is requested, but the outcome is not used here: this call still returns without
        // text.
        config->LoadConfigFile(configFileName, {}, fallbackPath);
        LogManager::LogWarning(std::string(LoadPrefix) +
                                   (found ? "✗ ConfigManager返回成功但内容为空: " : "✗ ConfigManager无法获取配置: ") +
                                   configFileName + "，改走异步加载",
                               LogTag::StoryPlayer);
        return nullptr;
    }
    gotText = true;
    std::shared_ptr<StoryData> document = ParseStoryDocument(text);
    LogManager::Info(LogTag::StoryPlayer, "{0}✓ JSON解析成功，节点数: 视频节点={1}, 选择节点={2}", LoadPrefix,
                     CountOf(document, true), CountOf(document, false));
    return document;
}

// Loads nothing on this platform: it logs a warning, clears the stored routine handle and ends. A
// load deferred to it therefore plays no node.
Routine StoryDataHandler::LoadStoryDataAsyncWebGL(std::string /*storyPath*/, bool /*dontAutoPlay*/) {
    LogManager::LogWarning("【章节数据加载】当前平台非WebGL，跳过 LoadStoryDataAsyncWebGL 协程", LogTag::StoryPlayer);
    currentLoadRoutine = {};
    co_return;
}

// This handler, the player and the other handlers must all hold the same document. Null is passed
// on as well, which releases the previous chapter's.
void StoryDataHandler::InstallDocument(const std::shared_ptr<StoryData>& document) {
    storyData = document;
    if (storyPlayer)
        storyPlayer->storyData = document;
    HandDocumentToHandlers(document);
}

void StoryDataHandler::HandDocumentToHandlers(const std::shared_ptr<StoryData>& document) {
    // Handlers that fall back on their own document would otherwise keep the previous chapter's.
    std::vector<BaseNodeHandler*> handlers = Object().GetComponents<BaseNodeHandler>();
    // The player may sit on another object, and its wired handlers may sit anywhere, so all three
    // sources are gathered. A handler found twice just gets the same pointer again, and null
    // entries are skipped below.
    if (storyPlayer) {
        for (BaseNodeHandler* handler : storyPlayer->Object().GetComponents<BaseNodeHandler>())
            handlers.push_back(handler);
        for (BaseNodeHandler* handler : storyPlayer->WiredHandlers())
            handlers.push_back(handler);
    }
    for (BaseNodeHandler* handler : handlers)
        if (handler)
            handler->storyData = document;
}

// ---- Choosing the node to play ----

void StoryDataHandler::ChooseAndPlayNode(const std::shared_ptr<StoryData>& document,
                                         const std::string& previousChapterId, bool dontAutoPlay) {
    if (!storyPlayer)
        return;
    storyPlayer->currentNodeId.clear();
    // Both the old node id and the processing state are reset before a node is chosen, so the
    // first PlayNode does not meet leftovers of the last chapter.
    storyPlayer->ResetProcessingNodeState();
    CheckpointManager* checkpoints = CheckpointManager::Instance();
    // The checkpoint's node comes first. No checkpoint manager, no stored id and an empty id all
    // lead to the start node.
    std::string nodeToPlay = checkpoints ? checkpoints->GetCurrentNodeId().value_or(std::string()) : std::string();
    if (nodeToPlay.empty())
        nodeToPlay = document->startNodeId;

    // Only video and music nodes can begin a story. If the checkpoint's id is "v12" and this
    // document has neither kind of node by that name, for instance because it belongs to another
    // chapter, the error is logged and the start node gets the same two tests.
    if (document->FindNode<VideoNode>(nodeToPlay)) {
        StartVideoNode(nodeToPlay, previousChapterId, dontAutoPlay);
        return;
    }
    if (document->FindNode<BGMNode>(nodeToPlay)) {
        PlayBgmNodeAsStart(nodeToPlay, dontAutoPlay);
        return;
    }
    LogManager::LogError("【故事系统】无法找到目标节点：" + nodeToPlay + "，尝试使用起始节点", LogTag::StoryPlayer);
    const std::string& start = document->startNodeId;
    if (document->FindNode<VideoNode>(start))
        StartVideoNode(start, previousChapterId, dontAutoPlay);
    else if (document->FindNode<BGMNode>(start))
        PlayBgmNodeAsStart(start, dontAutoPlay);
    else
        LogManager::LogError("【故事系统】起始节点也无法找到：" + start, LogTag::StoryPlayer);
}

// Unlike StartVideoNode, this leaves the chapter ids alone and does not ask whether the player is
// initialized. The node id is set even when nothing is played.
void StoryDataHandler::PlayBgmNodeAsStart(const std::string& nodeId, bool dontAutoPlay) {
    storyPlayer->currentNodeId = nodeId;
    if (storyPlayer->Object().ActiveInHierarchy() && !dontAutoPlay)
        storyPlayer->PlayNode(nodeId, true);
}

// Node and chapter ids are set before the check for playing, so with dontAutoPlay or an inactive
// player the story is still in position and only PlayNode is left out.
void StoryDataHandler::StartVideoNode(const std::string& nodeId, const std::string& previousChapterId,
                                      bool dontAutoPlay) {
    storyPlayer->currentNodeId = nodeId;
    ChapterManager* chapters = ChapterManager::Instance();
    const ChapterData* chapter = chapters ? chapters->GetCurrentChapter() : nullptr;
    // Without a current chapter the id is empty, and the player and both handlers receive that
    // empty id.
    const std::string chapterId = chapter ? chapter->chapterId : std::string();
    storyPlayer->currentChapterId = chapterId;
    if (checkpointHandler)
        checkpointHandler->SetCurrentChapterId(chapterId);
    if (deathHandler)
        deathHandler->SetCurrentChapterId(chapterId);
    // The marks last as long as the chapter does. Going from "ch1" to "ch2" clears them; reloading
    // "ch1" keeps them, and so does a change where either id is empty.
    if (!previousChapterId.empty() && !chapterId.empty() && previousChapterId != chapterId)
        storyPlayer->ClearMarkedNodesInSession();

    const bool active = storyPlayer->Object().ActiveInHierarchy();
    const bool initialized = storyPlayer->IsInitialized();
    const bool canPlay = active && initialized && !dontAutoPlay;
    LogManager::Info(LogTag::StoryPlayer,
                     "【故事系统】播放条件检查: activeInHierarchy={0}, IsInitialized={1}, dontAutoPlay={2}, "
                     "canPlay={3}, nodeToPlay={4}",
                     FormatBool(active), FormatBool(initialized), FormatBool(dontAutoPlay), FormatBool(canPlay),
                     nodeId);
    if (!canPlay) {
        LogManager::Warning(LogTag::StoryPlayer,
                            "【故事系统】播放条件不满足，跳过自动播放。activeInHierarchy={0}, IsInitialized={1}, "
                            "dontAutoPlay={2}",
                            FormatBool(active), FormatBool(initialized), FormatBool(dontAutoPlay));
        return;
    }
    // The video container and the music state are put in order first, so that they are ready when
    // the node starts to play.
    if (view)
        view->EnsureVideoContainerVisible();
    if (BGMManager* music = BGMManager::Instance())
        music->RestoreBGMState();
    LogManager::Log("【故事系统】调用PlayNode: " + nodeId, LogTag::StoryPlayer);
    storyPlayer->PlayNode(nodeId, true);
}

// ---- Preparing a document ----

void StoryDataHandler::InitializeStoryData(const std::shared_ptr<StoryData>& data) {
    if (!data) {
        LogManager::LogError("故事数据解析失败，请检查JSON文件格式是否正确", LogTag::StoryPlayer);
        return;
    }
    // The variable list comes first. Storage and memories follow, and both rely on the null check
    // above, as neither tests the document itself.
    EnsureVariableListInitialized(data);
    KeepStoredVariableValues(data);
    CollectMemories(data);
}

void StoryDataHandler::EnsureVariableListInitialized(const std::shared_ptr<StoryData>& data) {
    VariableManager* variables = VariableManager::Instance();
    // Only an empty list is filled. Once variables exist, loading another chapter keeps them with
    // their current values instead of starting over from that chapter's definitions.
    if (!variables || !data || data->variables.empty() || !variables->GetVariableDataList().empty())
        return;
    // A copy is handed over, so the document keeps its own definitions.
    variables->InitializeVariables(std::vector<VariableData>(data->variables));
}

void StoryDataHandler::KeepStoredVariableValues(const std::shared_ptr<StoryData>& data) {
    for (const VariableData& variable : data->variables) {
        if (variable.name.empty() || !variable.usePlayerPrefs)
            continue;
        // Writes back what was read, so that the key exists afterwards. With a default of "10", a
        // missing entry becomes "10", while a stored "35" stays "35". The key is the bare variable
        // name, so chapters that use the same name share one value.
        StorageManager::SetString(variable.name, StorageManager::GetString(variable.name, variable.defaultValue));
    }
}

void StoryDataHandler::CollectMemories(const std::shared_ptr<StoryData>& data) {
    // Both are required, although the chapter selection is only tested here and not called.
    if (!memoryManager || !chapterSelectController)
        return;
    ChapterManager* chapters = ChapterManager::Instance();
    if (!chapters)
        return;
    // The memories are the document's own chapter's, whichever chapter the player was on before.
    if (const ChapterData* chapter = chapters->GetChapter(ChapterOfDocument(loadingStoryPath))) {
        // The chapter is set before its nodes are collected. The collector gets a plain pointer;
        // ownership stays with the shared document.
        memoryManager->SetChapterData(chapter);
        memoryManager->CollectMemoryNodes(data.get());
    }
}

// Tries the path first, then the current chapter, then the player's last id. The path is compared
// in full and by bare name, so "Stories/ch2.json" also finds a chapter listed as "ch2". The first
// match in the chapter list wins. Empty names are not compared, since two paths without a name
// would otherwise match each other.
std::string StoryDataHandler::ChapterOfDocument(const std::string& storyPath) const {
    ChapterManager* chapters = ChapterManager::Instance();
    if (!chapters)
        return {};
    if (!storyPath.empty()) {
        const std::string name = ExtractConfigFileNameFromPath(storyPath);
        for (const ChapterData& chapter : chapters->GetAllChapters())
            if (chapter.jsonFilePath == storyPath ||
                (!name.empty() && ExtractConfigFileNameFromPath(chapter.jsonFilePath) == name))
                return chapter.chapterId;
    }
    if (const ChapterData* current = chapters->GetCurrentChapter())
        return current->chapterId;
    return storyPlayer ? storyPlayer->currentChapterId : std::string();
}

// ---- Chapters that jump nodes lead to ----

void StoryDataHandler::PreloadTargetChaptersFromJumpNodes(const std::shared_ptr<StoryData>& data) {
    // Called before the null check in LoadStoryData, so it tests the document itself.
    if (!data || data->jumpNodes.empty() || !ConfigManager::Instance())
        return;
    std::vector<std::string> seen;
    for (const JumpNode& jump : data->jumpNodes) {
        const std::string& target = jump.targetChapterId;
        if (target.empty())
            continue;
        if (!IsSafeChapterId(target)) {
            LogManager::LogWarning("【跳转系统】目标章节ID含有非法路径字符，已忽略: " + target, LogTag::StoryPlayer);
            continue;
        }
        // Each chapter is requested once, and case does not matter: jumps to "Ch2" and "ch2" count
        // as one. Only the first jump's point is then preloaded.
        if (std::any_of(seen.begin(), seen.end(), [&](const std::string& id) { return EqualsIgnoreCase(id, target); }))
            continue;
        seen.push_back(target);
        const std::string fallbackPath = std::string(ChapterDocumentsFolder) + target;
        ConfigManager* config = ConfigManager::Instance();
        std::string text;
        config->TryGetConfigFileText(target, text, fallbackPath, false);
        // The request goes out first; the routine started after it asks for the text again until
        // it is there or the attempts run out.
        config->LoadConfigFile(target, {}, fallbackPath);
        StartRoutine(PreloadTargetChapterVideoWhenReady(target, jump.jumpPointId, fallbackPath));
    }
}

// The strings are taken by value because the routine can outlive the loop and the document they
// come from; references could dangle after the first wait.
Routine StoryDataHandler::PreloadTargetChapterVideoWhenReady(std::string chapterId, std::string jumpPointId,
                                                             std::string fallbackPath) {
    for (int attempt = 0; attempt < TargetChapterPreloadAttempts; ++attempt) {
        // The first attempt runs without waiting and each further one a frame later, so N attempts
        // span N - 1 frames. After that the routine ends without a message.
        if (attempt > 0)
            co_await NextFrame();
        ConfigManager* config = ConfigManager::Instance();
        if (!config)
            co_return;
        std::string text;
        if (!config->TryGetConfigFileText(chapterId, text, fallbackPath, false) || text.empty())
            continue;
        try {
            PreloadJumpPointClips(ParseStoryDocument(text), jumpPointId);
        } catch (const std::exception&) {
            // A target chapter that cannot be read is only not preloaded.
        }
        // The first text found settles it, whether or not it could be parsed; a broken document is
        // not tried again.
        co_return;
    }
}

void StoryDataHandler::PreloadJumpPointClips(const std::shared_ptr<StoryData>& target, const std::string& jumpPointId) {
    if (!target)
        return;
    // Points into the target's own node list, so it is valid only while the caller holds the
    // document.
    const VideoNode* point = nullptr;
    for (const VideoNode& node : target->videoNodes)
        if (node.isJumpPoint && node.jumpPointId == jumpPointId) {
            point = &node;
            break;
        }
    LoadManager* loader = LoadManager::Instance();
    if (!point || point->videoClipPath.empty() || !loader)
        return;
    loader->PreloadVideo(point->videoClipPath);
    // Besides the jump point's own clip, only the first following video with a clip is loaded.
    // With the successors "", a choice and two videos, the first of these videos is taken and the
    // second is not.
    for (const std::string& nextId : point->nextNodeIds) {
        if (nextId.empty())
            continue;
        if (const VideoNode* next = target->FindNode<VideoNode>(nextId); next && !next->videoClipPath.empty()) {
            loader->PreloadVideo(next->videoClipPath);
            return;
        }
    }
}

// ---- Clearing ----

void StoryDataHandler::ClearCurrentStoryWithoutStoppingRoutines() {
    // Takes much the same steps as ResourceCleanupHandler::ClearCurrentStory but does not call
    // StopAllRoutines, so a caller that runs as one of the player's routines is not ended by it.
    // Pause flag, processing and dialog state, random pools and session marks are not reset here
    // either.
    if (view) {
        view->StopVideo();
        view->ClearVideoPlayerState();
        view->ClearAllUIState();
        view->ForceCleanupAllDialogs();
    }
    if (VariableBarManager* bars = VariableBarManager::Instance())
        bars->ClearAll();
    if (ResidentVariableManager* resident = ResidentVariableManager::Instance())
        resident->ClearAll();
    if (storyPlayer) {
        if (auto* currency = storyPlayer->Object().GetComponent<CurrencyViewVisibilityHandler>())
            currency->ResetForStoryClear();
        // The tip of the story left behind must not stay on offer.
        if (storyPlayer->tipHandler)
            storyPlayer->tipHandler->HideTipButton();
    }
    if (storyPlayer && storyPlayer->subtitleController)
        storyPlayer->subtitleController->Clear();
    if (BGMManager* music = BGMManager::Instance())
        music->StopBGM(0.5f);
    if (storyPlayer) {
        // Only the player's reference is dropped. This handler's own storyData stays until the
        // next document is installed.
        storyPlayer->currentNodeId.clear();
        storyPlayer->storyData = nullptr;
    }
    // The choices and cards are reset last, after the player has let go of its node and document.
    if (view) {
        view->ResetChoicesContainerState();
        view->ClearCardOptions();
    }
}

}  // namespace Reelplot
