#include "dialog_box.h"
#include "engine/media/media_services.h"
#include "engine/media/video_player.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "player/pause_handler.h"
#include "player/story_player.h"
#include "player/view/story_player_view.h"
#include "story/json_loader.h"
#include "story/variable_fixture.h"
#include "support/make_clip.h"

#include <gtest/gtest.h>

namespace Reelplot::Testing {
namespace {

constexpr std::string_view Chapter = R"({
  "startNodeId": "dark",
  "videoNodes": [{"nodeId": "dark", "isBlackScreen": true}, {"nodeId": "street"}, {"nodeId": "rain", "loop": true}]
})";

constexpr std::string_view FinishedWarning = "【TriggerVideoFinished】VideoPlaybackHandler 未初始化";

/// A pause handler over a story player whose object stays inactive; the screen is absent, so the only trace of
/// ending the current node is the player's warning that it has no video playback to end.
class PauseHandlerTest : public VariableFixture {
protected:
    PauseHandlerTest() {
        story = JsonLoader::Instance()->LoadStoryDataSync(std::string(Chapter), false);
        GameObject& playerObject = GameObject::Create("StoryPlayer");
        playerObject.SetActive(false);
        player = &playerObject.AddComponent<StoryPlayer>();
        player->storyData = story;
        pause = &GameObject::Create("Pause").AddComponent<PauseHandler>();
        pause->Initialize(story, {}, player, {}, {}, {});
    }

    int FinishedCount() const {
        int count = 0;
        for (const std::string& line : logged)
            count += line.find(FinishedWarning) != std::string::npos;
        return count;
    }

    std::shared_ptr<StoryData> story;
    StoryPlayer* player = nullptr;
    PauseHandler* pause = nullptr;
};

TEST_F(PauseHandlerTest, PauseAndResumeAreIdempotent) {
    player->currentNodeId = "dark";
    pause->ResumeStory();  // Not paused: not even the black screen is looked at.
    EXPECT_EQ(FinishedCount(), 0);

    pause->PauseStory();
    pause->PauseStory();
    EXPECT_TRUE(player->isPaused);
    pause->ResumeStory();
    EXPECT_FALSE(player->isPaused);
    EXPECT_EQ(FinishedCount(), 1);  // A black-screen node ends on resume.

    player->currentNodeId = "street";
    pause->PauseStory();
    pause->ResumeStory();
    EXPECT_EQ(FinishedCount(), 1);
}

TEST_F(PauseHandlerTest, WithoutAPlayerNothingIsPaused) {
    pause->Initialize(story, {}, {}, {}, {}, {});
    pause->PauseStory();
    pause->ResumeStory();
    EXPECT_TRUE(Logged("【PauseHandler】StoryPlayer为空，无法暂停"));
    EXPECT_TRUE(Logged("【PauseHandler】StoryPlayer为空，无法恢复"));
}

/// The same over a screen that plays a real clip of half a second.
class PausedClipTest : public PauseHandlerTest {
protected:
    PausedClipTest() {
        StartMediaServices();
        GameObject& root = GameObject::Create("View");
        root.SetActive(false);
        view = &root.AddComponent<StoryPlayerView>();
        view->videoPlayer = &root.AddComponent<VideoPlayer>();
        GameObject& container = GameObject::Create("VideoContainer", &root);
        view->videoContainer = &container.AddComponent<CanvasGroup>();
        view->videoDisplay = &GameObject::Create("VideoDisplay", &container).AddComponent<RawImage>();
        root.SetActive(true);
        view->InitializeVideoPlayer();
        pause->Initialize(story, view, player, {}, {}, {});
    }

    /// Plays the node's clip from `fromEnd` frames before its end, and pauses the story one frame later.
    void PauseNear(const std::string& nodeId, int fromEnd) {
        player->currentNodeId = nodeId;
        const std::string path = MakeClip(folder, {.name = nodeId + ".mp4", .seconds = 0.5f});
        view->LoadVideoClip(std::make_shared<const VideoClip>(VideoClip::FromFile(path)), false, 1);
        view->PrepareVideo();
        for (int frame = 0; frame < 300 && !view->IsPrepared(); ++frame)
            run->Frames(1);
        ASSERT_TRUE(view->IsPrepared());
        view->SetVideoFrame(view->FrameCount() - fromEnd);
        view->PlayVideo();
        run->Frames(1);
        ASSERT_TRUE(view->IsPlaying());
        pause->PauseStory();
        run->Frames(3);
        ASSERT_FALSE(view->IsPlaying());
    }

    StoryPlayerView* view = nullptr;
};

TEST_F(PausedClipTest, AClipPausedInItsLastFramesIsTakenOnWhenTheStoryResumes) {
    PauseNear("street", 3);
    pause->ResumeStory();
    EXPECT_EQ(FinishedCount(), 1);  // Its end had not come: the node ends now.
    EXPECT_FALSE(view->IsPlaying());

    PauseNear("rain", 3);
    pause->ResumeStory();
    EXPECT_TRUE(view->IsPlaying());  // A loop plays on to its loop point.
    EXPECT_EQ(FinishedCount(), 1);

    PauseNear("street", 12);
    pause->ResumeStory();
    EXPECT_TRUE(view->IsPlaying());
    EXPECT_EQ(FinishedCount(), 1);
}

// ---- The dialogue box ----

TEST_F(PausedClipTest, TheStorysPauseHoldsTheDialogueBoxUntilItResumes) {
    DialogPopup* box = &ShowDialogBox(*view, "一二三四五六七八九十");
    run->Seconds(0.6f);
    ASSERT_TRUE(box->IsInState(DialogPopup::DialogState::Typing));

    pause->PauseStory();
    EXPECT_TRUE(box->IsPaused());
    const std::string held = box->dialogText->GetText();
    run->Seconds(1);
    EXPECT_EQ(box->dialogText->GetText(), held);
    pause->ResumeStory();
    EXPECT_FALSE(box->IsPaused());
    run->Seconds(0.3f);
    EXPECT_NE(box->dialogText->GetText(), held);
}

}  // namespace
}  // namespace Reelplot::Testing
