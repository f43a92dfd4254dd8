/*
 * Stands in for the running story where a test cares about pausing alone: PauseStory and
 * ResumeStory count their calls and set one flag, and the other methods do nothing or return fixed
 * answers.
 */
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "progress/running_story.h"

#include <memory>
#include <string>

namespace Reelplot::Testing {

/// The running story as a screen over it sees it: it counts how it was paused and resumed, and nothing plays.
class CountedStory : public Component, public RunningStory {
public:
    // Each call counts, even a repeated one, and pauses do not nest: two pauses and one resume
    // give 2 and 1 with paused false.
    int pauses = 0;
    int resumes = 0;
    bool paused = false;

    // Code under test gets a null document here and has to cope with that.
    std::shared_ptr<StoryData> StoryDocument() override { return nullptr; }
    std::string ChapterId() override { return {}; }
    void SetChapterId(const std::string&) override {}
    std::string CurrentNodeId() override { return {}; }
    void LoadStoryData(const std::string&, bool) override {}
    void PlayNode(const std::string&, bool) override {}
    void JumpToNode(const std::string&, bool, bool) override {}
    bool IsNodeMarkedInSession(const std::string&, const std::string&) override { return false; }
    void ClearSkipVisitedNodes() override {}
    bool IsShown() override { return true; }
    void Show() override {}
    void ShowVideoSurface() override {}
    void HideVideoSurface() override {}
    void StopMemory() override {}
    void PauseStory() override {
        ++pauses;
        paused = true;
    }
    void ResumeStory() override {
        ++resumes;
        paused = false;
    }
    bool IsStoryPaused() override { return paused; }
    Event<>& NodeStartedPlaying() override { return started; }
    Event<std::string>& NodeEnded() override { return ended; }

private:
    // Not raised by this class; a test can raise them through the references returned above.
    Event<> started;
    Event<std::string> ended;
};

}  // namespace Reelplot::Testing
