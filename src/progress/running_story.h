#pragma once

#include "engine/scene/event.h"
#include "story/story_data.h"

#include <memory>
#include <string>

namespace Reelplot {

/// The story being played, as chapter entry, checkpoints and memory replays reach it. The story player implements
/// it and the app connects it through `Port<RunningStory>`; the connection stands whether or not the player's object
/// is active. While it is not connected, every step that needs a running story is skipped.
class RunningStory {
public:
    virtual ~RunningStory() = default;

    /// The document the player holds, or null.
    virtual std::shared_ptr<StoryData> StoryDocument() = 0;
    /// The chapter the player believes it plays; empty for none.
    virtual std::string ChapterId() = 0;
    virtual void SetChapterId(const std::string& chapterId) = 0;
    /// The node the player plays now; empty for none.
    virtual std::string CurrentNodeId() = 0;

    /// Takes the chapter's document (found in the chapter manager's cache when it is there); with `dontAutoPlay`
    /// it plays nothing until told which node to play.
    virtual void LoadStoryData(const std::string& storyPath, bool dontAutoPlay) = 0;
    virtual void PlayNode(const std::string& nodeId, bool applyEffects) = 0;
    /// Leaves the current node for this one; `isReset` when it returns to a checkpoint.
    virtual void JumpToNode(const std::string& nodeId, bool applyEffects, bool isReset) = 0;
    /// Whether the player has already started that node since the chapter was entered.
    virtual bool IsNodeMarkedInSession(const std::string& chapterId, const std::string& nodeId) = 0;
    /// Forgets which clips were started since the chapter was entered, for the skip button.
    virtual void ClearSkipVisitedNodes() = 0;

    /// The player's object is active.
    virtual bool IsShown() = 0;
    /// Activates the player's object.
    virtual void Show() = 0;
    /// Makes the video surface visible and able to take taps, for a memory replay.
    virtual void ShowVideoSurface() = 0;
    /// Stops a playing clip and makes the video surface invisible, once a memory replay ends.
    virtual void HideVideoSurface() = 0;
    /// Tells the player that a memory replay ended.
    virtual void StopMemory() = 0;

    /// Pauses the story (clip, subtitles, dialogue, timers), and resumes it; screens over the story use them.
    virtual void PauseStory() = 0;
    virtual void ResumeStory() = 0;
    virtual bool IsStoryPaused() = 0;
    /// Raised each time a node starts to play.
    virtual Event<>& NodeStartedPlaying() = 0;

    /// Raised with the node's id when a node's playback has ended, before the story moves on from it. While a
    /// memory replays (`MemoryManager::IsPlayingMemory`), the memory manager takes the story on to the memory's
    /// next node, and the player should not route on by itself.
    virtual Event<std::string>& NodeEnded() = 0;
};

}  // namespace Reelplot
