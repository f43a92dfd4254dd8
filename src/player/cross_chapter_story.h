#pragma once

#include "engine/scene/game_object.h"
#include "story/chapter_data.h"
#include "story/story_data.h"

#include <memory>
#include <string>

namespace Reelplot {

class StoryPlayer;

/// The target chapter's document as a jump into another chapter finds it; null while none holds the node.
struct FoundChapterDocument {
    std::shared_ptr<StoryData> document;
};

/// The path without any ".json" in it, as chapter documents are asked for.
std::string WithoutJsonExtensions(std::string path);

/// Whether the document has a video node of this id.
bool HoldsVideoNode(const std::shared_ptr<StoryData>& document, const std::string& nodeId);

/// The chapter document the configuration holds at hand, when it parses and has the video node; null otherwise.
std::shared_ptr<StoryData> ReadStoryDocumentHolding(const std::string& configFileName, const std::string& fallbackPath,
                                                    const std::string& nodeId);

/// Makes the chapter the running one for the player (when there is one), the chapters and the checkpoints, which
/// record the node as the chapter's current node; the chapter is not entered the usual way.
void SwitchRunningChapter(StoryPlayer* player, const std::string& chapterId, const std::string& nodeId);

/// Loads the landing clip and its first playable successor ahead and hands the clip to the player's video playback.
void PreloadCrossChapterTarget(StoryPlayer* player, const std::shared_ptr<StoryData>& document,
                               const std::string& nodeId);

/// Makes the chapter's document the running story during a jump into it: the player and every wired handler on
/// `handlersObject` take the document, the checkpoints are saved under the chapter's id and the chapter's memories
/// are collected. The screen and the music stay as they are.
void InstallCrossChapterStory(StoryPlayer& player, GameObject& handlersObject,
                              const std::shared_ptr<StoryData>& document, const ChapterData& chapter);

}  // namespace Reelplot
