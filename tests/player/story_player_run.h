#pragma once

#include "engine/media/video_player.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "player/story_player.h"
#include "player/view/story_player_view.h"
#include "progress/memory_manager.h"
#include "progress/progress_run.h"

#include <string>
#include <vector>

namespace Reelplot::Testing {

/// The managers as the scene brings them up, with the real story player on the play screen's object in place of
/// the stand-in, over a small in-play screen with its own engine video player. Clips are missing unless a test
/// writes them, so video nodes are passed over as soon as they are played.
class StoryPlayerRun : public ProgressRun {
protected:
    ~StoryPlayerRun() override { run.reset(); }

    void StartGame(bool goStraightToGame = false) {
        runFirstFrame = false;
        Start(goStraightToGame);
        Port<RunningStory>::Disconnect();

        GameObject& stage = GameObject::Create("Stage", storyPanel);
        GameObject& container = GameObject::Create("Choices", &stage);
        view = &stage.AddComponent<StoryPlayerView>();
        view->videoPlayer = &stage.AddComponent<VideoPlayer>();
        view->choicesContainer = &container.Transform();
        view->choiceButtonPrefab = ObjectTemplate{"Choice", [](GameObject& root) {
                                                      root.AddComponent<Button>();
                                                      GameObject::Create("Label", &root).AddComponent<Text>();
                                                  }};
        story = &storyPanel->AddComponent<StoryPlayer>();
        story->view = view;
        story->videoPlayer = view->videoPlayer;
        story->memoryManager = MemoryManager::Instance();
        Port<RunningStory>::Connect(*story);
        run->Frames(1);
    }

    /// Chapters c1 (open) and c2 (locked after it), each with its story.
    void WriteTwoChapters(std::string_view firstStory, std::string_view secondStory) {
        WriteChapterList("[" + Chapter("c1", false) + "," + Chapter("c2") + "]", "c1");
        WriteStory("c1", firstStory);
        WriteStory("c2", secondStory);
    }

    /// The chapter selection's way in: the play screen is shown, then the chapter is entered.
    void EnterFromSelection(const std::string& chapterId) {
        storyPanel->SetActive(true);
        chapters->LoadChapter(chapterId, false);
    }

    std::string SavedNode(const std::string& chapterId) {
        return checkpoints->GetCurrentNodeId(chapterId).value_or("");
    }

    StoryPlayerView* view = nullptr;
    StoryPlayer* story = nullptr;
};

}  // namespace Reelplot::Testing
