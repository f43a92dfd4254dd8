/*
 * Looks up story nodes by id and finds a way on when an id cannot be entered. A missing id either
 * goes to HandleNodeNotFound, which enters a checkpoint or the start node through ProcessNode, or
 * to TryJumpToNodeCrossChapter, which has the chapter manager search for its chapter and starts a
 * routine that switches the story over. The steps of that routine share one FoundChapterDocument:
 * while its document is null, the next source is tried. The condition formatters at the end only
 * build log text and change no state.
 */
#include "engine/text/number_format.h"
#include "engine/text/number_parse.h"
#include "engine/text/utf8.h"
#include "foundation/config_manager.h"
#include "foundation/log_manager.h"
#include "loading/load_manager.h"
#include "player/cross_chapter_story.h"
#include "player/handlers/cross_chapter_preload_helper.h"
#include "player/node_processing_handler.h"
#include "player/story_document_text.h"
#include "player/story_player.h"
#include "progress/chapter_manager.h"
#include "progress/checkpoint_manager.h"
#include "story/jump_node.h"
#include "story/variable_manager.h"

#include <algorithm>
#include <exception>
#include <regex>

namespace Reelplot {

namespace {

constexpr const char* Prefix = "[NodeProcessingHandler] ";

// Both tests must pass: the text parses as a float, and without its white space it is digits with
// an optional minus and fraction. "-3.5" fits the pattern, while "1e5" and ".5" are turned down
// whatever the parser says, so they still count as expressions.
bool IsPlainNumber(const std::string& expression) {
    if (!ParseFloat(expression))
        return false;
    std::string compact;
    for (char32_t c : DecodeUtf8(expression))
        if (!IsWhiteSpace(c))
            AppendUtf8(compact, c);
    // Static, so the pattern is compiled on the first call that gets here and then reused.
    static const std::regex number("^-?\\d+(\\.\\d+)?$");
    return std::regex_match(compact, number);
}

}  // namespace

bool NodeProcessingHandler::ValidateNodeExists(const std::string& nodeId) {
    if (nodeId.empty()) {
        LogManager::LogWarning(std::string(Prefix) + "ValidateNodeExists: 节点ID为空", LogTag::StoryPlayer);
        return false;
    }
    const std::shared_ptr<StoryData> document = CurrentDocument();
    if (!document) {
        LogManager::LogError(std::string(Prefix) + "ValidateNodeExists: storyData为null，节点ID: " + nodeId,
                             LogTag::StoryPlayer);
        return false;
    }
    // Cards, tasks, tips and hacks are not looked up here; NamesNodeOfAnyKind covers them. The
    // last test sees only the id and not the document, so an id it recognises passes even when no
    // list holds a node for it.
    if (document->FindNode<VideoNode>(nodeId) || document->FindNode<ChoiceNode>(nodeId) ||
        document->FindNode<BGMNode>(nodeId) || document->FindNode<EffectNode>(nodeId) ||
        document->FindNode<JumpNode>(nodeId) || JumpNode::IsJumpNode(nodeId)) {
        LogManager::Log(std::string(Prefix) + "ValidateNodeExists: 节点存在，节点ID: " + nodeId, LogTag::StoryPlayer);
        return true;
    }
    LogMissingNode(nodeId);
    return false;
}

// Needs a current document, since the list sizes are read without a null test; ValidateNodeExists
// calls it only after making that check.
void NodeProcessingHandler::LogMissingNode(const std::string& nodeId) const {
    const std::shared_ptr<StoryData> document = CurrentDocument();
    LogManager::Warning(LogTag::StoryPlayer,
                        "{0}ValidateNodeExists: 节点不存在，节点ID: {1}, storyData来源: storyPlayer.StoryData={2}, "
                        "base.storyData={3}, videoNodes数量: {4}, choiceNodes数量: {5}, bgmNodes数量: {6}, "
                        "effectNodes数量: {7}, jumpNodes数量: {8}",
                        Prefix, nodeId, FormatBool(storyPlayer && storyPlayer->storyData != nullptr),
                        FormatBool(storyData != nullptr), document->videoNodes.size(), document->choiceNodes.size(),
                        document->bgmNodes.size(), document->effectNodes.size(), document->jumpNodes.size());
}

// Searches just the four kinds that ValidateNodeExists leaves out. An id of a video, choice, BGM,
// effect or jump node alone gives false here.
bool NodeProcessingHandler::NamesNodeOfAnyKind(const std::string& nodeId) const {
    const std::shared_ptr<StoryData> document = CurrentDocument();
    return document && (document->FindNode<CardNode>(nodeId) || document->FindNode<TaskNode>(nodeId) ||
                        document->FindNode<TipNode>(nodeId) || document->FindNode<HackNode>(nodeId));
}

bool NodeProcessingHandler::HandleNodeNotFound(const std::string& nodeId, bool applyEffects,
                                               const std::string& context) {
    LogManager::LogError(std::string(Prefix) + "【" + context + "】未找到节点：" + nodeId + "，尝试回退到最近检查点",
                         LogTag::StoryPlayer);
    // A fallback that is missing itself would fall back to itself again: the chain ends at the first fallback.
    if (enteringFallback) {
        LogManager::LogError("【" + context + "回退】无法找到任何可用的回退节点", LogTag::StoryPlayer);
        return false;
    }
    // An empty result does not end the search: a document without video nodes or without
    // checkpoints gives one too, and its start node is then taken by the second branch below.
    const std::string fallback = GetLastCheckpointBeforeCurrent();
    LogManager::Log(std::string(Prefix) + "回退检查点: " + (fallback.empty() ? "null" : fallback), LogTag::StoryPlayer);
    const std::shared_ptr<StoryData> document = CurrentDocument();
    std::string target;
    std::string source;
    if (!fallback.empty()) {
        LogManager::Warning(LogTag::StoryPlayer, "{0}⚠ 将调用 ProcessNode({1}, {2}) 作为回退", Prefix, fallback,
                            FormatBool(applyEffects));
        target = fallback;
        source = "NodeProcessingHandler.HandleNodeNotFound.CheckpointFallback";
    } else if (document && !document->startNodeId.empty()) {
        target = document->startNodeId;
        source = "NodeProcessingHandler.HandleNodeNotFound.StartNodeFallback";
    } else {
        LogManager::LogError("【" + context + "回退】无法找到任何可用的回退节点", LogTag::StoryPlayer);
        return false;
    }
    enteringFallback = true;
    // Clears the flag however the function is left, also by an exception out of ProcessNode. A
    // flag left set would refuse a fallback to all later missing nodes.
    struct FallbackEnd {
        bool& flag;
        ~FallbackEnd() { flag = false; }
    } end{enteringFallback};
    // The flag covers only what runs inside this call, not work that is put off to a later frame.
    // True then means that the fallback was tried, whatever ProcessNode made of it.
    ProcessNode(target, applyEffects, source);
    return true;
}

// Empty when the document has no checkpoint at all, else a checkpoint or the start node. With
// start node "n1" and saved checkpoint "n5", a story at the ordinary node "n7" gets "n5", while a
// story at "n5" itself gets "n1".
std::string NodeProcessingHandler::GetLastCheckpointBeforeCurrent() {
    const std::shared_ptr<StoryData> document = CurrentDocument();
    if (!document || document->videoNodes.empty())
        return {};
    if (std::none_of(document->videoNodes.begin(), document->videoNodes.end(),
                     [](const VideoNode& node) { return node.IsCheckpoint(); }))
        return {};
    const std::string current = storyPlayer ? storyPlayer->currentNodeId : std::string();
    // A story that stands on a checkpoint is sent to the start node, because returning that
    // checkpoint would only enter the current node again.
    if (const VideoNode* node = current.empty() ? nullptr : document->FindNode<VideoNode>(current);
        node && node->IsCheckpoint())
        return document->startNodeId;
    if (CheckpointManager* checkpoints = CheckpointManager::Instance()) {
        // The saved id counts only if this document holds it as a checkpoint; any other id gives
        // way to the start node.
        const std::string saved = checkpoints->GetLastSavedCheckpointId().value_or(std::string());
        if (const VideoNode* node = saved.empty() ? nullptr : document->FindNode<VideoNode>(saved);
            node && node->IsCheckpoint())
            return saved;
    }
    return document->startNodeId;
}

// ---- Into another chapter ----

bool NodeProcessingHandler::TryJumpToNodeCrossChapter(const std::string& nodeId, bool applyEffects) {
    LogManager::Log(std::string(Prefix) + "========== TryJumpToNodeCrossChapter 开始 ========== nodeId=" + nodeId,
                    LogTag::StoryPlayer);
    ChapterManager* chapters = ChapterManager::Instance();
    if (!chapters) {
        LogManager::LogWarning(std::string(Prefix) + "ChapterManager.Instance 为空，无法进行跨章节跳转",
                               LogTag::StoryPlayer);
        return false;
    }
    const std::span<ChapterData> all = chapters->GetAllChapters();
    if (all.empty()) {
        LogManager::LogWarning(std::string(Prefix) + "未找到任何章节数据，无法进行跨章节跳转", LogTag::StoryPlayer);
        return false;
    }
    LogManager::Info(LogTag::StoryPlayer, "{0}章节总数: {1}，使用异步查找避免 WebPreview/章节多时主线程卡死", Prefix,
                     all.size());
    // Shared with the callback, which may outlive this call. The return value sees the flag as it
    // stands when the call returns: a not-found report that comes later is logged but no longer
    // changes the result.
    auto notFound = std::make_shared<bool>(false);
    // The search may answer after this handler is gone, so the callback tests a handle instead of
    // using the bare pointer.
    const Handle<NodeProcessingHandler> self(this);
    chapters->FindChapterByNodeIdAsync(
        nodeId,
        [self, nodeId, applyEffects](ChapterData* chapter) {
            NodeProcessingHandler* handler = self.Get();
            if (!handler || !chapter)
                return;
            if (!handler->storyPlayer) {
                LogManager::LogError(std::string(Prefix) + "StoryPlayer为空，无法启动跨章节跳转协程",
                                     LogTag::StoryPlayer);
                return;
            }
            LogManager::Log(std::string(Prefix) + "找到节点所在章节: " + chapter->chapterName + " (" +
                                chapter->chapterId + ")，节点: " + nodeId,
                            LogTag::StoryPlayer);
            // The routine takes its own copy of the chapter, so the pointer has to be valid only
            // during this callback.
            handler->StartRoutine(handler->JumpToNodeCrossChapterRoutine(*chapter, nodeId, applyEffects));
        },
        [notFound, nodeId] {
            *notFound = true;
            LogManager::LogWarning(std::string(Prefix) + "在所有章节中都未找到节点 '" + nodeId + "'",
                                   LogTag::StoryPlayer);
        });
    // Nothing of any kind by that id: the story would hang here, so the caller falls back. The ids of nodes that
    // are entered elsewhere (tasks, tips, hacks, cards) stay where they are.
    return !*notFound || NamesNodeOfAnyKind(nodeId);
}

// Tries direct reads first, then a background load, then the player's own load, and processes the
// node only once the player's story holds it. The parameters are values because the routine goes
// on after its caller has returned, when references could dangle.
Routine NodeProcessingHandler::JumpToNodeCrossChapterRoutine(ChapterData targetChapter, std::string nodeId,
                                                             bool applyEffects) {
    LogManager::Log(std::string(Prefix) + "开始跨章节跳转: 章节 '" + targetChapter.chapterName + "' (" +
                        targetChapter.chapterId + "), 节点 " + nodeId,
                    LogTag::StoryPlayer);
    if (!storyPlayer || targetChapter.jsonFilePath.empty()) {
        LogManager::LogError(std::string(Prefix) + "StoryPlayer为空或章节文件路径为空，无法进行跨章节跳转",
                             LogTag::StoryPlayer);
        co_return;
    }
    const std::string path = targetChapter.jsonFilePath;
    const std::string configFileName = ExtractConfigFileNameFromPath(path);
    const std::string fallbackPath = WithoutJsonExtensions(path);
    const bool canRead = ConfigManager::Instance() && !configFileName.empty();

    // Shared with InstallDocumentLoadedInBackground, which fills it on success; a document still
    // null after that call is what sends the routine on to WaitForPlayerToLoad.
    auto found = std::make_shared<FoundChapterDocument>();
    if (canRead) {
        found->document = ReadStoryDocumentHolding(configFileName, fallbackPath, nodeId);
        if (!found->document) {
            // A text that is not readable yet gets one more direct read a frame later, before the
            // slower sources are asked.
            co_await NextFrame();
            found->document = ReadStoryDocumentHolding(configFileName, fallbackPath, nodeId);
        }
    }
    // The document is null here when both reads failed, which is why the two later sources call
    // this again once they have one.
    PreloadCrossChapterTarget(storyPlayer.Get(), found->document, nodeId);
    SwitchRunningChapter(storyPlayer.Get(), targetChapter.chapterId, nodeId);
    if (!storyPlayer)
        co_return;

    if (found->document)
        InstallCrossChapterStory(*storyPlayer, Object(), found->document, targetChapter);
    else if (canRead && ConfigManager::Instance())
        co_await InstallDocumentLoadedInBackground(targetChapter, configFileName, fallbackPath, nodeId, found);
    if (!found->document && storyPlayer)
        co_await WaitForPlayerToLoad(path, nodeId);

    // Checks the story that the player really holds, whichever source brought it, so that a failed
    // load does not enter an id the story lacks.
    if (storyPlayer && HoldsVideoNode(storyPlayer->storyData, nodeId)) {
        LogManager::Log(std::string(Prefix) + "跨章节跳转完成，开始处理节点: " + nodeId, LogTag::StoryPlayer);
        ProcessNode(nodeId, applyEffects, "NodeProcessingHandler.JumpToNodeCrossChapterRoutine");
    } else {
        LogManager::LogError("[NodeProcessingHandler.CrossChapter] 目标节点 " + nodeId + " 在章节 " +
                                 targetChapter.chapterId + " 中不存在",
                             LogTag::StoryPlayer);
    }
}

Routine NodeProcessingHandler::InstallDocumentLoadedInBackground(ChapterData targetChapter, std::string configFileName,
                                                                 std::string fallbackPath, std::string nodeId,
                                                                 std::shared_ptr<FoundChapterDocument> found) {
    // An optional tells "no answer yet" from "answered with empty text", so an empty answer ends
    // the wait at once. It is shared because the callback may still write to it after this routine
    // has given up.
    auto arrived = std::make_shared<std::optional<std::string>>();
    ConfigManager::Instance()->LoadConfigFile(
        configFileName, [arrived](const std::string& text, bool /*fromServer*/) { *arrived = text; }, fallbackPath);
    // Tested before the first wait: a callback that runs during LoadConfigFile costs no frame.
    for (int frames = 0; !arrived->has_value() && frames < CrossChapterConfigWaitFrames; ++frames)
        co_await NextFrame();
    if (!arrived->has_value() || (*arrived)->empty())
        co_return;
    std::shared_ptr<StoryData> loaded = ParseStoryDocument(**arrived);
    if (HoldsVideoNode(loaded, nodeId) && storyPlayer) {
        // Setting the shared document also tells the caller that the story is installed and that
        // the player need not load it.
        found->document = loaded;
        InstallCrossChapterStory(*storyPlayer, Object(), found->document, targetChapter);
        PreloadCrossChapterTarget(storyPlayer.Get(), found->document, nodeId);
    }
}

// The caller must have checked the player, which is used at once. After that the handle is tested
// on each pass, since the player may go away while frames pass.
Routine NodeProcessingHandler::WaitForPlayerToLoad(std::string path, std::string nodeId) {
    storyPlayer->LoadStoryData(path, true);
    int frames = 0;
    while (storyPlayer && !HoldsVideoNode(storyPlayer->storyData, nodeId) && frames < CrossChapterLoadWaitFrames) {
        co_await NextFrame();
        ++frames;
    }
    if (frames >= CrossChapterLoadWaitFrames)
        LogManager::Warning(LogTag::StoryPlayer, "[NodeProcessingHandler.CrossChapter] 等待 StoryData 超时 帧数={0}",
                            frames);
    if (!storyPlayer)
        co_return;
    // Also runs after a timeout, with whatever story the player holds by then.
    PreloadCrossChapterTarget(storyPlayer.Get(), storyPlayer->storyData, nodeId);
    const VideoNode* node = storyPlayer->storyData ? storyPlayer->storyData->FindNode<VideoNode>(nodeId) : nullptr;
    // A node with a clip gets one more frame between the preload call and being processed by the
    // caller.
    if (node && !node->videoClipPath.empty() && LoadManager::Instance())
        co_await NextFrame();
}

// NodeRoutingHandler forwards to this function, so both handlers preload with the same depth
// limit.
void NodeProcessingHandler::PreloadCrossChapterTargetAndFirstVideoSuccessor(const std::shared_ptr<StoryData>& data,
                                                                            const std::string& nodeId) {
    CrossChapterPreloadHelper::PreloadCrossChapterTargetAndFirstVideoSuccessor(
        data, nodeId, CrossChapterPreloadHelper::DefaultMaxDepth);
}

// "Chapters/ch2.json" becomes "Chapters/ch2" and then "ch2". A path that ends in a slash gives an
// empty name, which makes the jump routine skip the direct reads and the background load.
std::string NodeProcessingHandler::ExtractConfigFileNameFromPath(const std::string& path) {
    if (path.empty())
        return {};
    const std::string stripped = WithoutJsonExtensions(path);
    const std::size_t slash = stripped.rfind('/');
    return slash == std::string::npos ? stripped : stripped.substr(slash + 1);
}

// ---- Conditions as log text ----

std::string NodeProcessingHandler::FormatConditionForLog(const VariableCondition* condition) {
    if (!condition)
        return {};
    const VariableCondition& c = *condition;
    std::string left;
    // A bare number says nothing as the left side, so it does not count as an expression worth
    // showing.
    const bool expressionStandsAlone = c.useExpression && !c.expression.empty() && !IsPlainNumber(c.expression);
    // An expression that merely repeats the value is passed over for the variable name. With
    // variable "gold" and both expression and value "price", the left side is "gold", where the
    // expression would have given "price" compared with "price".
    if (expressionStandsAlone && !(!c.variableName.empty() && Trim(c.expression) == Trim(c.value)))
        left = c.expression;
    else
        left = !c.variableName.empty() ? c.variableName : c.expression;
    return left + " " + OperatorSymbolOrNumber(c.operation) + " " + c.value;
}

std::string NodeProcessingHandler::FormatConditionWithCurrentValueForLog(const VariableCondition* condition) {
    std::string text = FormatConditionForLog(condition);
    if (!condition || condition->variableName.empty())
        return text;
    VariableManager* variables = VariableManager::Instance();
    if (!variables)
        return text + " (当前值: VariableManager=null)";
    // A failed read becomes part of the text, so that writing a log line does not break the
    // caller. A first value that was already appended stays in it.
    try {
        const std::string& name = condition->variableName;
        text += " (当前值: " + name + "=" + variables->GetVariable(name).TextOrNull();
        const std::string& value = condition->value;
        // A value that is not a number is tried as a variable name. For "gold" against "price" the
        // text ends in "gold=30, price=20"; against "20" only gold is shown, and a name without a
        // value adds nothing.
        if (!value.empty() && !ParseFloat(value)) {
            const VariableValue other = variables->GetVariable(value);
            if (!other.IsNothing())
                text += ", " + value + "=" + other.Text();
        }
        return text + ")";
    } catch (const std::exception& failure) {
        return text + " (当前值读取异常: " + failure.what() + ")";
    }
}

}  // namespace Reelplot
