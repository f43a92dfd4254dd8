/*
 * Checks still pictures in a story at three levels: a full run from loose files, the same run with
 * its content packed into bundles, and the handler alone over a document built in memory. The full
 * runs write PNGs of different sizes, so the size of the shown sprite tells which picture arrived.
 * The handler tests announce nodes on the event bus, step frames one by one and collect the
 * completion and next-node events that come back. Those two lists grow through a test, so each
 * step clears what it must not count twice.
 */
#include "engine/render/image_codec.h"
#include "engine/render/pixel_buffer.h"
#include "engine/render/window.h"
#include "engine/ui/image.h"
#include "player/handlers/image_node_handler.h"
#include "player/handlers/random_time_handler.h"
#include "player/story_player_event_bus.h"
#include "player/view/subtitle_controller.h"
#include "story_player_run.h"
#include "support/make_clip.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Reelplot::Testing {
namespace {

// The clip of "open" is missing, so it ends as soon as it plays and the picture follows.
constexpr std::string_view PictureStory = R"({"startNodeId": "open",
  "videoNodes": [
    {"nodeId": "open", "nextNodeIds": ["letter"]},
    {"nodeId": "letter", "displayType": 1, "imagePath": "GameProduceFiles/Stills/letter.png",
     "nextNodeIds": ["close"]},
    {"nodeId": "close", "isEndpoint": true}]})";

/// A chapter whose second node is a still picture, on a screen that has a still image.
class ImageNodeStoryTest : public StoryPlayerRun {
protected:
    // The content has to be on disk before the game starts. The image display hangs under the
    // running game's view, so it can only be built afterwards.
    ImageNodeStoryTest() {
        WriteTwoChapters(PictureStory, PictureStory);
        // The empty write yields the path that SavePng then fills. The first test looks for this
        // 48 by 27 size on the sprite.
        SavePng(PixelBuffer(48, 27), folder.Write("content/resources/GameProduceFiles/Stills/letter.png", ""));
        StartGame();
        window = std::make_unique<Window>();
        GameObject& still = GameObject::Create("ImageDisplay", &view->Object());
        view->imageDisplay = &still.AddComponent<Image>();
        // Starts hidden, so that finding it active later proves the story showed it.
        still.SetActive(false);
    }

    // Tests `done` before each frame, so a condition that already holds costs no frame. Running
    // into the limit is not reported: callers must check the condition again themselves.
    void FramesUntil(const std::function<bool()>& done, int limit = 300) {
        for (int frame = 0; frame < limit && !done(); ++frame)
            run->Frames(1);
    }

    // Held by pointer so that a derived fixture can destroy it, start the game again and make a
    // new one.
    std::unique_ptr<Window> window;
};

TEST_F(ImageNodeStoryTest, APictureIsShownAndTheStoryMovesOnFromItByItself) {
    EnterFromSelection("c1");
    // The node id can change before the picture is up, which is why one more frame runs before the
    // display is checked.
    FramesUntil([this] { return story->currentNodeId == "letter"; });
    ASSERT_EQ(story->currentNodeId, "letter");
    run->Frames(1);
    ASSERT_TRUE(view->imageDisplay->Object().ActiveSelf());
    EXPECT_EQ(view->imageDisplay->GetSprite().Size(), (Vector2{48, 27})) << "the real picture";

    // "close" is an endpoint without a clip, so reaching it completes the chapter and no further
    // input is needed.
    FramesUntil([this] { return chapters->IsChapterCompleted("c1"); });
    EXPECT_TRUE(chapters->IsChapterCompleted("c1"));
    EXPECT_FALSE(view->imageDisplay->Object().ActiveSelf()) << "hidden once the story left it";
}

TEST_F(ImageNodeStoryTest, APictureThatCompletesDuringAPauseMovesOnWhenTheStoryResumes) {
    EnterFromSelection("c1");
    FramesUntil([this] { return story->currentNodeId == "letter"; });
    story->PauseStory();
    // An untouched handler completes a picture in 10 frames in the handler tests below, so 60
    // frames leave ample time for a completion to fall inside the pause.
    run->Frames(60);
    EXPECT_EQ(story->currentNodeId, "letter") << "no next node while paused";

    story->ResumeStory();
    FramesUntil([this] { return chapters->IsChapterCompleted("c1"); });
    EXPECT_TRUE(chapters->IsChapterCompleted("c1"));
}

/// The same content packed into bundles, whose pictures only ever arrive asynchronously, in a later frame.
class BundledPictureTest : public ImageNodeStoryTest {
protected:
    // The base constructor has already started a game on the loose files. The extra pictures must
    // be written before the packing step, and the game is then started a second time to run on the
    // bundles.
    BundledPictureTest() {
        SavePng(PixelBuffer(20, 30), folder.Write("content/resources/GameProduceFiles/Stills/lamp.png", ""));
        SavePng(PixelBuffer(30, 20), folder.Write("content/resources/GameProduceFiles/Stills/rain.png", ""));
        SavePng(PixelBuffer(40, 20), folder.Write("content/resources/GameProduceFiles/Stills/dusk.png", ""));
        RunTool({"python3", REELPLOT_SOURCE_FOLDER "/scripts/pack-bundles", folder / "content", "--method", "local",
                 "--game-name", "Story"});
        // The first window goes before the second start and a new one follows it, which keeps the
        // order of the base constructor.
        window.reset();
        StartGame();
        window = std::make_unique<Window>();
        // The display is built again because the earlier one was attached to the view of the first
        // start.
        GameObject& still = GameObject::Create("ImageDisplay", &view->Object());
        view->imageDisplay = &still.AddComponent<Image>();
        still.SetActive(false);
    }

    // The size identifies the picture: letter is 48x27, lamp 20x30, rain 30x20 and dusk 40x20.
    Vector2 Shown() const { return view->imageDisplay->GetSprite().Size(); }
};

TEST_F(BundledPictureTest, OnlyTheNewestRequestShowsItsPictureAndLeavingDropsAPendingOne) {
    view->LoadAndShowImage("GameProduceFiles/Stills/letter.png");
    view->LoadAndShowImage("GameProduceFiles/Stills/lamp.png");
    EXPECT_FALSE(view->imageDisplay->GetSprite()) << "not there at once";
    // This stops at the first sprite of either request. The 30 frames after it give the older
    // "letter" time to arrive late and replace "lamp", which the size check would catch.
    FramesUntil([this] { return static_cast<bool>(view->imageDisplay->GetSprite()); });
    run->Frames(30);
    EXPECT_EQ(Shown(), (Vector2{20, 30}));

    // Drops the lamp sprite first, otherwise the check for no sprite below would fail on the old
    // picture.
    view->ClearImage();
    view->HideImage();
    view->LoadAndShowImage("GameProduceFiles/Stills/rain.png");
    // Hidden in the same frame as the request, so the picture is still on its way. Its arrival
    // must neither set the sprite nor activate the display again.
    view->HideImage();  // the story moved on to a clip
    run->Frames(60);
    EXPECT_FALSE(view->imageDisplay->Object().ActiveSelf());
    EXPECT_FALSE(view->imageDisplay->GetSprite());

    view->LoadAndShowImage("GameProduceFiles/Stills/dusk.png");
    // Clearing alone, without hiding, must also cancel a pending request. Only the sprite is
    // checked in this step.
    view->ClearImage();  // the screen was emptied
    run->Frames(60);
    EXPECT_FALSE(view->imageDisplay->GetSprite()) << "cleared, so the late picture is dropped";
}

/// The handler alone over a small document, counting what it announces frame by frame.
class ImageNodeHandlerTest : public ::testing::Test {
protected:
    ImageNodeHandlerTest() {
        document = std::make_shared<StoryData>();
        AddNode("still", VideoNodeDisplayType::Image, "", {"next"});
        AddNode("other", VideoNodeDisplayType::Auto, "");  // Auto with only a picture is a picture
        AddNode("clip", VideoNodeDisplayType::Auto, "c.mp4");
        GameObject& root = GameObject::Create("Story");
        handler = &root.AddComponent<ImageNodeHandler>();
        // No image display is set on this view, so the phases are driven by frames alone.
        handler->Initialize(document, &root.AddComponent<StoryPlayerView>());
        StoryPlayerEventBus::OnImageNodeComplete().Add(
            nullptr, [this](NodeRef<VideoNode> node) { completed.push_back(node->nodeId); });
        StoryPlayerEventBus::OnProcessNextNodeRequested().Add(
            nullptr, [this](NodeRef<VideoNode> node) { requested.push_back(node->nodeId); });
    }
    // The listeners capture this fixture, so they must be gone before it is. RemoveAll empties
    // both events.
    ~ImageNodeHandlerTest() override {
        StoryPlayerEventBus::OnImageNodeComplete().RemoveAll();
        StoryPlayerEventBus::OnProcessNextNodeRequested().RemoveAll();
    }

    // Each node gets a picture path, even one with a clip, so "clip" shows that a video path
    // outweighs the picture under Auto. The handler shares the document, so tests can add nodes
    // after Initialize.
    void AddNode(const std::string& id, VideoNodeDisplayType display, const std::string& clip,
                 std::vector<std::string> next = {}) {
        VideoNode node;
        node.nodeId = id;
        node.displayType = display;
        node.videoClipPath = clip;
        node.imagePath = id + ".png";
        node.nextNodeIds = std::move(next);
        document->videoNodes.push_back(node);
    }

    // Goes through the bus, so the handler is reached by its own subscription and not by a direct
    // call.
    void Announce(const std::string& nodeId) {
        StoryPlayerEventBus::PublishVideoNodePlayed(FindNodeRef<VideoNode>(document, nodeId));
    }

    /// Frames until the first completion, or -1.
    int FramesToComplete(int limit = 40) {
        // Counts from 1, so the result is the number of frames run. `completed` must be empty on
        // entry: a leftover entry would give 1 whatever the handler does.
        for (int frame = 1; frame <= limit; ++frame) {
            run.Frames(1);
            if (!completed.empty())
                return frame;
        }
        return -1;
    }

    // Declared first, so it is destroyed after the other members.
    EngineRun run;
    std::shared_ptr<StoryData> document;
    ImageNodeHandler* handler = nullptr;
    std::vector<std::string> completed, requested;
};

TEST_F(ImageNodeHandlerTest, APictureCompletesAfterItsPhasesAndAsksForTheNextNode) {
    struct Case {
        int start, mid, frames;
    };
    // The totals equal start plus mid plus five, with a negative mid counted as zero: 1+4+5 = 10,
    // 0+0+5 = 5 and 2+0+5 = 7.
    for (const Case& c : {Case{1, 4, 10}, Case{0, 0, 5}, Case{2, -1, 7}}) {
        completed.clear();
        requested.clear();
        handler->imagePhaseStartFrameCount = c.start;
        handler->imagePhaseMidFrameCount = c.mid;
        Announce("still");
        // The phase is read before a frame has run, so Announce itself must set it. With no start
        // and no mid frames the picture goes straight to End.
        EXPECT_EQ(handler->CurrentImagePhase(), c.start > 0 ? ImagePhase::Start : ImagePhase::End);
        EXPECT_EQ(FramesToComplete(), c.frames) << c.start << "/" << c.mid;
        EXPECT_EQ(requested, std::vector<std::string>{"still"});
        EXPECT_EQ(handler->CurrentImagePhase(), ImagePhase::Idle);
    }
}

TEST_F(ImageNodeHandlerTest, ADialoguePictureWhoseBoxNeverComesUpCompletesAfterItsChecks) {
    AddNode("spoken", VideoNodeDisplayType::Image, "", {"next"});
    // AddNode stores a copy, so the flag is set on the node inside the document.
    document->videoNodes.back().isDialogNode = true;
    // Ten checks a frame apart span nine frames, so the sum below is 22, well inside the limit of
    // 40.
    Announce("spoken");
    // Its phases, two frames for the dialogue to come up, ten checks a frame apart and one frame more.
    EXPECT_EQ(FramesToComplete(), 10 + 2 + 9 + 1);
    EXPECT_EQ(requested, std::vector<std::string>{"spoken"});
}

TEST_F(ImageNodeHandlerTest, ANodeThatStartsMeanwhileEndsThePictureWithoutCompletingIt) {
    Announce("still");
    run.Frames(3);
    Announce("other");
    // The 10 frames count from the announcement of "other". The three already spent on "still"
    // neither shorten nor lengthen it.
    EXPECT_EQ(FramesToComplete(), 10);
    EXPECT_EQ(completed, std::vector<std::string>{"other"});

    completed.clear();
    Announce("still");
    run.Frames(3);
    Announce("clip");
    // "clip" is a video, so all 40 frames pass without a completion, and the picture it replaced
    // must not complete either.
    EXPECT_EQ(FramesToComplete(), -1);
    // `requested` was not cleared, so its one entry comes from "other", which asks for the next
    // node even though it names none. A request from "still" would make it two.
    EXPECT_TRUE(requested.size() == 1) << "only the earlier picture asked for its next node";
    EXPECT_EQ(handler->CurrentImagePhase(), ImagePhase::Idle);
}

TEST_F(ImageNodeHandlerTest, ACompletedPictureStopsTheRandomTimerAndWaitsForItsSubtitles) {
    GameObject& siblings = GameObject::Create("Siblings");
    auto& randomTime = siblings.AddComponent<RandomTimeHandler>();
    auto& subtitles = siblings.AddComponent<SubtitleController>();
    // Initialized again with the same document and view, this time with the subtitles and the
    // random timer connected.
    handler->Initialize(document, handler->view, {}, {}, &subtitles, &randomTime, {});
    for (const bool waits : {true, false}) {
        AddNode(waits ? "voiced" : "unwaited", VideoNodeDisplayType::Image, "", {"next"});
        // One blank line is enough to give the node subtitles. The two nodes then differ only in
        // whether they wait for them.
        document->videoNodes.back().subtitles.subtitles.emplace_back();
        document->videoNodes.back().waitForSubtitles = waits;
    }

    subtitles.isComplete = false;
    randomTime.randomTimerArmed = true;
    Announce("voiced");
    ASSERT_GT(FramesToComplete(), 0);
    EXPECT_FALSE(randomTime.randomTimerArmed);
    EXPECT_TRUE(requested.empty()) << "the end of its lines goes on";
    // `requested` is left as it is from here on, so the last check sees both requests in order.
    completed.clear();
    Announce("unwaited");
    ASSERT_GT(FramesToComplete(), 0);
    EXPECT_EQ(requested, std::vector<std::string>{"unwaited"});

    // The same node now asks for its successor by itself, since its lines are already over when
    // the picture completes.
    subtitles.isComplete = true;
    completed.clear();
    Announce("voiced");
    ASSERT_GT(FramesToComplete(), 0);
    EXPECT_EQ(requested, (std::vector<std::string>{"unwaited", "voiced"}));
}

}  // namespace
}  // namespace Reelplot::Testing
