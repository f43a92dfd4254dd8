/*
 * Gathers the story's variable definitions and hands them to VariableManager. The shared config
 * document comes first; if it yields none, they are collected from the chapters' own documents,
 * provided the chapters are few enough. A flag held for the length of the run turns away nested
 * calls.
 */
#include "foundation/log_manager.h"
#include "progress/chapter_manager.h"
#include "story/general_json_reader.h"
#include "story/variable_manager.h"

namespace Reelplot {
namespace {

/// Above this many chapters, the chapters' documents are not read for their definitions at start.
constexpr std::size_t maxChaptersScannedForVariables = 5;

/// Keeps `isInitializingVariables` set for one initialisation.
struct InitializingFlag {
    // Build it only while the flag is false: the destructor clears the flag whatever it held
    // before. Copying is deleted because a copy's destructor would clear it too early.
    explicit InitializingFlag(bool& flag) : flag(flag) { flag = true; }
    ~InitializingFlag() { flag = false; }
    InitializingFlag(const InitializingFlag&) = delete;
    InitializingFlag& operator=(const InitializingFlag&) = delete;
    bool& flag;
};

}  // namespace

void ChapterManager::InitializeAllChapterVariables() {
    if (isInitializingVariables) {
        LogManager::LogWarning("[Chapter] InitializeAllChapterVariables -> 正在初始化变量中，忽略重复调用");
        return;
    }
    if (!IsConfigReady() || !HasChapters()) {
        LogManager::LogWarning("[Chapter] InitializeAllChapterVariables -> 章节列表未就绪，取消初始化");
        return;
    }
    // Comes after the early returns, so a refused nested call does not clear the flag of the run
    // in progress.
    const InitializingFlag flag(isInitializingVariables);
    std::vector<VariableData> definitions;
    CollectVariableDefinitions(definitions);
    if (definitions.empty())
        return;
    if (VariableManager* variables = VariableManager::Instance())
        variables->InitializeVariables(definitions);
    else
        LogManager::LogWarning("[Chapter] VariableManager实例未就绪，跳过变量初始化");
}

void ChapterManager::CollectVariableDefinitions(std::vector<VariableData>& definitions) {
    if (const std::optional<std::string> text = LoadConfigJson(variablesConfigFile, variablesResourcePath);
        text && !text->empty()) {
        GeneralJsonResult<std::vector<VariableData>> parsed = ReadGeneralJsonText<std::vector<VariableData>>(*text);
        // A parse failure only warns; definitions stays empty and the chapters are tried next.
        if (!parsed.Ok())
            LogManager::LogWarning("加载Variables.json失败: " + parsed.error);
        else if (parsed.value && !parsed.value->empty())
            definitions = std::move(*parsed.value);
    }
    if (!definitions.empty())
        return;
    const std::size_t chapterCount = chapterList->chapters.size();
    // Five chapters are still scanned, six are not; definitions then stays empty and the caller
    // initialises nothing.
    if (chapterCount > maxChaptersScannedForVariables) {
        LogManager::Info(LogTag::StoryPlayer,
                         "{0}InitializeAllChapterVariables -> Android 且 Variables.json 为空，章节数={1}，"
                         "跳过逐章加载变量（建议配置 Variables.json 避免首启卡顿）",
                         LOG_PREFIX, chapterCount);
        return;
    }
    // The paths are copied out first, because LoadStoryData may replace the list and break a loop
    // over it. Definitions are appended in chapter order, and names repeated between chapters are
    // kept.
    std::vector<std::string> paths;
    for (const ChapterData& chapter : chapterList->chapters)
        paths.push_back(chapter.jsonFilePath);
    for (const std::string& path : paths)
        if (const std::shared_ptr<StoryData> story = LoadStoryData(path))
            definitions.insert(definitions.end(), story->variables.begin(), story->variables.end());
}

}  // namespace Reelplot
