/*
 * Resolves story node ids and jump points to chapters by searching the chapters' story documents.
 * Both lookups start from a chapter and its document path, take the document from the story cache
 * or load it, and look the chapter up once more before handing out a pointer into the chapter
 * list. One reports failure through a callback, the other through a false result with cleared
 * outputs on the early exits.
 */
#include "engine/text/utf8.h"
#include "foundation/config_manager.h"
#include "foundation/single_instance.h"
#include "progress/chapter_manager.h"
#include "story/general_json_reader.h"
#include "story/json_loader.h"

namespace Reelplot {
bool ChapterManager::NodeExistsInStoryData(const StoryData* storyData, const std::string& nodeId) {
    if (!storyData || nodeId.empty())
        return false;
    return storyData->FindNode<VideoNode>(nodeId) || storyData->FindNode<ChoiceNode>(nodeId) ||
           storyData->FindNode<BGMNode>(nodeId) || storyData->FindNode<CardNode>(nodeId) ||
           storyData->FindNode<JumpNode>(nodeId) || storyData->FindNode<TipNode>(nodeId);
}

// Searches the current chapter only, and calls one of the two callbacks before it returns; an
// empty callback is skipped. The pointer given to onFound goes into the chapter list, so it must
// not be kept across a reload of that list.
void ChapterManager::FindChapterByNodeIdAsync(const std::string& nodeId,
                                              const std::function<void(ChapterData*)>& onFound,
                                              const std::function<void()>& onNotFound) {
    const auto notFound = [&onNotFound] {
        if (onNotFound)
            onNotFound();
    };
    if (nodeId.empty()) {
        notFound();
        return;
    }
    ChapterData* chapter = GetCurrentChapter();
    if (!chapter || chapter->jsonFilePath.empty()) {
        notFound();
        return;
    }
    const std::string chapterId = chapter->chapterId;
    const std::shared_ptr<StoryData> story = LoadStoryData(chapter->jsonFilePath);
    // Looked up again: loading the document may have loaded the list afresh.
    chapter = GetChapter(chapterId);
    if (!chapter || !NodeExistsInStoryData(story.get(), nodeId)) {
        notFound();
        return;
    }
    if (onFound)
        onFound(chapter);
}

bool ChapterManager::TryGetJumpPointInChapter(const std::string& chapterId, const std::string& jumpPointId,
                                              ChapterData*& chapter, std::string& targetNodeId) {
    chapter = nullptr;
    targetNodeId.clear();
    if (chapterId.empty() || jumpPointId.empty())
        return false;
    ChapterData* found = GetChapter(chapterId);
    if (!found || found->jsonFilePath.empty())
        return false;
    const std::string path = found->jsonFilePath;
    std::shared_ptr<StoryData> story = TryGetCachedStoryData(path);
    // A cached record without video nodes counts as absent and is fetched again.
    if (!story || story->videoNodes.empty()) {
        // With a config manager the text comes from there and is parsed here; otherwise
        // LoadStoryData does the work. For the path "Story/ch2.json" the third argument becomes
        // "Story/ch2", and the chapter id stands in when the path yields no file name.
        if (ConfigManager* manager = SingleInstance<ConfigManager>::Find()) {
            std::string name = JsonLoader::ExtractConfigFileNameFromPath(path).value_or("");
            if (name.empty())
                name = chapterId;
            std::string text;
            if (!manager->TryGetConfigFileText(name, text, ReplaceAll(path, ".json", ""), false) || text.empty())
                return false;
            GeneralJsonResult<StoryData> parsed = ReadGeneralJsonText<StoryData>(text);
            if (!parsed.Ok() || !parsed.value)
                return false;
            story = std::shared_ptr<StoryData>(std::move(parsed.value));
            AddToStoryDataCache(path, story);
        } else {
            story = LoadStoryData(path);
            if (!story || story->videoNodes.empty())
                return false;
        }
    }
    // The first match in document order wins, so a repeated jump point id resolves to its earliest
    // node.
    for (const VideoNode& node : story->videoNodes) {
        if (node.isJumpPoint && node.jumpPointId == jumpPointId) {
            chapter = GetChapter(chapterId);
            targetNodeId = node.nodeId;
            return chapter != nullptr;
        }
    }
    return false;
}

}  // namespace Reelplot
