/*
 * Opens the checkpoint panel over a running story and checks its list, the sliding entries, the
 * pictures drawn from clips, and what follows when a checkpoint is chosen or cannot be loaded.
 * SetUp brings the story to its start node, builds the panel inactive and hands it to the story
 * view, whose ShowCheckpointView and HideCheckpointView open and close it and pause and resume the
 * story. A choice travels from an entry's button through the panel to the story, with a
 * confirmation dialog in between unless it is the start. Several tests compare counts of players
 * and textures from before and after, because leftovers would not be visible on the panel.
 */
#include "engine/media/media_services.h"
#include "engine/media/render_texture.h"
#include "engine/render/window.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "live_figures.h"
#include "menus/checkpoint_item.h"
#include "menus/simple_checkpoint_view.h"
#include "player/story_player_run.h"
#include "support/make_clip.h"
#include "ui/common/common_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Reelplot::Testing {
namespace {

// The start "s" waits on its looping clip; the other checkpoints are listed in document order 10, 2, b, a, y2, y1,
// where y1 and y2 reach each other and nothing else reaches anything. "2" and the start have clips to draw from.
constexpr std::string_view Story = R"({"startNodeId": "s",
  "videoNodes": [
    {"nodeId": "s", "nodeName": "开始", "videoClipPath": "Clips/a.mp4", "loop": true, "isCheckpoint": true,
     "thumbnailPath": "Pictures/none", "nextNodeIds": ["pick"]},
    {"nodeId": "10", "nodeName": "十", "description": "第十个", "isCheckpoint": true},
    {"nodeId": "2", "nodeName": "二", "videoClipPath": "Clips/a.mp4", "isCheckpoint": true},
    {"nodeId": "b", "nodeName": "乙", "isCheckpoint": true},
    {"nodeId": "a", "nodeName": "甲", "isCheckpoint": true},
    {"nodeId": "y2", "isCheckpoint": true, "nextNodeIds": ["y1"]},
    {"nodeId": "y1", "isCheckpoint": true, "nextNodeIds": ["y2"]},
    {"nodeId": "plain"}],
  "choiceNodes": [{"nodeId": "pick", "choiceText": "走", "nextNodeIds": ["plain"]}]})";

class CheckpointPanelTest : public StoryPlayerRun {
protected:
    // The clip and the chapters are written before StartGame, so they are there when the game
    // looks for them. The panel comes last, since it needs the story panel and a story that
    // already stands at a node.
    void SetUp() override {
        std::filesystem::create_directories(folder / "content/resources/Clips");
        MakeClip(folder, {.name = "content/resources/Clips/a.mp4", .seconds = 2, .audioCodec = ""});
        WriteTwoChapters(Story, R"({"startNodeId": "z", "videoNodes": [{"nodeId": "z"}]})");
        StartGame();
        Engine::StartMediaServices();
        // Frames are read back from the GPU.
        window = std::make_unique<Window>();
        EnterFromSelection("c1");
        run->Seconds(1);
        // A fatal failure here keeps the test body from running, so a story that did not start is
        // reported once and not as a string of odd results.
        ASSERT_EQ(story->currentNodeId, "s");
        GameObject::Create(std::string(SimpleCheckpointView::DialogCanvasName));
        panelObject = &GameObject::Create("CheckpointView", storyPanel);
        // Switched off before the component is added, so the panel is not enabled while its
        // content parent and templates are still unset.
        panelObject->SetActive(false);
        // Lasts to the end of SetUp, so adding the component and assigning its fields both fall
        // within it.
        ConstructionScope scope;
        panel = &panelObject->AddComponent<SimpleCheckpointView>();
        panel->contentParent = GameObject::Create("Content", panelObject).Transform();
        panel->itemTemplate = EntryTemplate();
        panel->dialogTemplate = DialogTemplate();
        view->checkpointView = panelObject;
    }
    // The run goes first, so that what it holds is released while the window still exists.
    void TearDown() override {
        run.reset();
        window.reset();
    }

    // The card sits between the root and the visible parts. The slide moves only the card, while
    // the root keeps its place in the list.
    static ObjectTemplate EntryTemplate() {
        return {"Entry", [](GameObject& root) {
                    CheckpointItem& item = root.AddComponent<CheckpointItem>();
                    GameObject& card = GameObject::Create("Card", &root);
                    item.animParent = card.Transform();
                    item.titleText = GameObject::Create("Title", &card).AddComponent<Text>();
                    item.descriptionText = GameObject::Create("Description", &card).AddComponent<Text>();
                    item.staminaCostText = GameObject::Create("Cost", &card).AddComponent<Text>();
                    GameObject& picture = GameObject::Create("Picture", &card);
                    item.thumbnailImage = picture.AddComponent<Image>();
                    // Starts hidden, so an entry that never gets a picture shows no empty frame.
                    picture.SetActive(false);
                    item.useButton = GameObject::Create("Use", &card).AddComponent<Button>();
                    item.lockedOverlay = GameObject::Create("Locked", &card);
                }};
    }
    static ObjectTemplate DialogTemplate() {
        return {"Dialog", [](GameObject& root) {
                    CommonDialog& dialog = root.AddComponent<CommonDialog>();
                    dialog.confirmButton = GameObject::Create("Confirm", &root).AddComponent<Button>();
                    dialog.cancelButton = GameObject::Create("Cancel", &root).AddComponent<Button>();
                }};
    }

    // Returns the entries in list order. An object marked for destruction can still be among the
    // children, so it is skipped; otherwise a list that was just rebuilt would seem to hold the
    // old entries as well.
    std::vector<CheckpointItem*> Entries() const {
        std::vector<CheckpointItem*> entries;
        GameObject& content = panel->contentParent->Object();
        for (int i = 0; i < content.ChildCount(); ++i)
            if (!content.Child(i).IsMarkedForDestruction())
                entries.push_back(content.Child(i).GetComponent<CheckpointItem>());
        return entries;
    }
    // Takes the first entry with that title, so the second of the two unnamed checkpoints cannot
    // be reached this way. A title that is not found throws, which fails the test before anything
    // is dereferenced.
    CheckpointItem& Entry(const std::string& title) const {
        for (CheckpointItem* entry : Entries())
            if (entry->titleText->GetText() == title)
                return *entry;
        throw std::runtime_error("no entry " + title);
    }
    // The players are roots of the scene, not children of their entries. They do not disappear
    // with an entry by themselves, which is why the tests count them.
    static int TemporaryPlayers() {
        int count = 0;
        for (GameObject* root : SceneObjects::Roots())
            count += root->Name() == "TempVideoPlayer" && !root->IsMarkedForDestruction() ? 1 : 0;
        return count;
    }
    // Counts 60 frames to a second and returns quietly at the limit, so the caller has to check
    // the count afterwards.
    void FramesUntilNoTemporaryPlayer(float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && TemporaryPlayers() > 0; ++frame)
            run->Frames(1);
    }
    // The two frames let the list settle, so the entries looked up afterwards belong to the final
    // list.
    void Open() {
        view->ShowCheckpointView();
        run->Frames(2);
    }
    // Returns on the first turn of the loop, or null if no dialog exists.
    CommonDialog* OpenDialog() const {
        for (CommonDialog* dialog : FindObjectsOfType<CommonDialog>())
            return dialog;
        return nullptr;
    }

    std::unique_ptr<Window> window;
    GameObject* panelObject = nullptr;
    SimpleCheckpointView* panel = nullptr;
};

TEST_F(CheckpointPanelTest, ListsEveryCheckpointAlongTheStoryAndLocksTheOnesNotReached) {
    Open();
    std::vector<std::string> titles;
    for (CheckpointItem* entry : Entries())
        titles.push_back(entry->titleText->GetText());
    // The start first; then numbers by value and other ids as text; the loop ends and keeps document order.
    EXPECT_EQ(titles, (std::vector<std::string>{"开始", "二", "十", "甲", "乙", "未命名检查点", "未命名检查点"}));
    // The story stands at the start, which therefore counts as reached; nothing has led to 十 yet.
    EXPECT_FALSE(Entry("开始").lockedOverlay->ActiveSelf());
    EXPECT_TRUE(Entry("开始").useButton->IsInteractable());
    EXPECT_TRUE(Entry("十").lockedOverlay->ActiveSelf());
    EXPECT_FALSE(Entry("十").useButton->IsInteractable());
    EXPECT_EQ(Entry("十").staminaCostText->GetText(), "免费");
    EXPECT_TRUE(Entry("十").descriptionText->Object().ActiveSelf());
    // An entry without a description hides the field instead of leaving it blank.
    EXPECT_FALSE(Entry("二").descriptionText->Object().ActiveSelf());
}

TEST_F(CheckpointPanelTest, EntriesSlideInOneAfterAnotherAndThePlayedOneRestsFurtherRight) {
    Open();
    CheckpointItem& current = Entry("开始");
    // 十 is third in the list, so two steps of 0.1 seconds pass before it moves.
    CheckpointItem& third = Entry("十");
    EXPECT_FLOAT_EQ(third.animParent->AnchoredPosition().x, third.RestingPosition().x - 100);
    // With the two frames from Open, about 0.18 seconds have passed, just short of the 0.2 at
    // which the third entry sets off.
    run->Seconds(0.15f);
    EXPECT_FLOAT_EQ(third.animParent->AnchoredPosition().x, third.RestingPosition().x - 100)
        << "the third entry waits 0.2 s";
    run->Seconds(1);
    EXPECT_FLOAT_EQ(third.animParent->AnchoredPosition().x, third.RestingPosition().x);
    // The entry of the node being played comes to rest 20 units to the right of its usual place.
    EXPECT_FLOAT_EQ(current.animParent->AnchoredPosition().x, current.RestingPosition().x + 20);
}

TEST_F(CheckpointPanelTest, PicturesAreFramesOfTheClipsAndTheirPlayersGoOnceTaken) {
    // Taken before the panel opens, so the comparison at the end covers the targets that the
    // pictures are drawn into.
    const int texturesBefore = LiveRenderTextureCount();
    Open();
    // The first opening lists twice; the entries of the first list took their players with them.
    run->Seconds(3);
    // The start names a picture file that does not exist and must still show one, taken from its
    // clip.
    for (const char* title : {"开始", "二"}) {
        const Image& picture = *Entry(title).thumbnailImage;
        EXPECT_TRUE(picture.Object().ActiveSelf()) << title;
        EXPECT_EQ(picture.GetSprite().Size().x, CheckpointItem::THUMBNAIL_WIDTH) << title;
        EXPECT_EQ(picture.GetSprite().Size().y, CheckpointItem::THUMBNAIL_HEIGHT) << title;
    }
    EXPECT_FALSE(Entry("十").thumbnailImage->Object().ActiveSelf()) << "no clip, no picture";
    EXPECT_EQ(LiveRenderTextureCount(), texturesBefore);
}

TEST_F(CheckpointPanelTest, ClosingBeforeAFrameIsTakenFreesItsPlayerAndTarget) {
    const int texturesBefore = LiveRenderTextureCount();
    // Does not use Open, because a second frame would bring the pictures closer to being finished,
    // and the test needs them pending.
    view->ShowCheckpointView();
    run->Frames(1);
    // Without a player at work the rest of the test would prove nothing.
    ASSERT_GT(TemporaryPlayers(), 0);
    // Entries of a list built again go with their players.
    for (int rebuild = 0; rebuild < 3; ++rebuild)
        panel->RefreshCheckpoints();
    run->Frames(1);
    // Only the start and 二 have clips, so one list needs two players at most. If replaced entries
    // left theirs behind, the number would grow with every rebuild.
    EXPECT_LE(TemporaryPlayers(), 2);
    view->HideCheckpointView();
    run->Frames(1);
    EXPECT_EQ(TemporaryPlayers(), 0);
    EXPECT_EQ(LiveRenderTextureCount(), texturesBefore);
}

TEST_F(CheckpointPanelTest, AClipThatCannotPlayFreesItsPlayer) {
    // The file exists but holds no video, so it is found and fails only when it is played.
    folder.Write("content/resources/Clips/broken.mp4", "not a clip");
    // Both nodes with clips are changed, and before opening, so that no entry has a clip that
    // works.
    story->StoryData()->FindNode<VideoNode>("2")->videoClipPath = "Clips/broken.mp4";
    story->StoryData()->FindNode<VideoNode>("s")->videoClipPath = "Clips/broken.mp4";
    const int texturesBefore = LiveRenderTextureCount();
    Open();
    FramesUntilNoTemporaryPlayer(5);
    EXPECT_EQ(TemporaryPlayers(), 0);
    EXPECT_EQ(LiveRenderTextureCount(), texturesBefore);
}

TEST_F(CheckpointPanelTest, OpeningAndClosingFiftyTimesLeavesNothingBehind) {
    const auto cycle = [&] {
        view->ShowCheckpointView();
        run->Seconds(2);  // the pictures are taken meanwhile
        view->HideCheckpointView();
        run->Frames(2);
    };
    // The first cycle stays outside the comparison, since things created once and then kept would
    // otherwise look like leftovers.
    cycle();
    // Holds the figures as they are now; the object made after the loop holds those after 49 more
    // cycles.
    const LiveFigures first;
    for (int time = 1; time < 50; ++time)
        cycle();
    EXPECT_EQ(LiveFigures(), first);
}

TEST_F(CheckpointPanelTest, OpeningPausesAndClosingResumesTheStory) {
    Open();
    EXPECT_TRUE(story->isPaused);
    view->HideCheckpointView();
    EXPECT_FALSE(story->isPaused);
}

TEST_F(CheckpointPanelTest, TheStartIsTakenAtOnceAndClosesThePanelWithoutResuming) {
    Open();
    std::vector<std::string> loaded;
    panel->OnCheckpointLoaded.Add(panel, [&](std::string nodeId) { loaded.push_back(nodeId); });
    // No frame runs between the press and the checks, so loading and closing both happen within
    // the call.
    Entry("开始").useButton->Press();
    EXPECT_EQ(loaded, std::vector<std::string>{"s"});
    EXPECT_FALSE(panelObject->ActiveSelf());
    EXPECT_EQ(OpenDialog(), nullptr) << "no confirmation for the start";
    EXPECT_FALSE(panel->UserConfirmedCheckpoint());
}

TEST_F(CheckpointPanelTest, AnotherCheckpointIsConfirmedFirst) {
    // Saved before the panel opens, so the entry is already unlocked when the list is built.
    checkpoints->SaveCheckpoint("10");
    Open();
    ASSERT_TRUE(Entry("十").useButton->IsInteractable());
    Entry("十").useButton->Press();
    CommonDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    // The panel stays open behind the question and closes only with the answer.
    EXPECT_TRUE(panelObject->ActiveSelf());
    dialog->OnConfirmClick();
    EXPECT_FALSE(panelObject->ActiveSelf());
    // The move to the chosen node takes some time, and the answered dialog disappears in the same
    // span.
    run->Seconds(1);
    EXPECT_EQ(story->currentNodeId, "10");
    EXPECT_EQ(OpenDialog(), nullptr) << "the answered dialog goes";
}

TEST_F(CheckpointPanelTest, AFailedLoadKeepsThePanelOpenAndItsClosingResumesTheStory) {
    checkpoints->SaveCheckpoint("10");
    Open();
    Entry("十").useButton->Press();
    CommonDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    // Cut off only after the dialog is open, so the failure strikes the load itself and not the
    // steps before it.
    Port<RunningStory>::Disconnect();  // the load finds no story to move
    dialog->OnConfirmClick();
    EXPECT_TRUE(panelObject->ActiveSelf());
    // The choice failed, so it must not count as confirmed: closing the panel has to resume the
    // story just as it does when nothing was chosen.
    EXPECT_FALSE(panel->UserConfirmedCheckpoint());
    view->HideCheckpointView();
    EXPECT_FALSE(story->isPaused);
}

TEST_F(CheckpointPanelTest, AFailedLoadByIdLeavesTheStoryToResumeOnClosing) {
    checkpoints->SaveCheckpoint("10");
    Open();
    Port<RunningStory>::Disconnect();
    // Goes straight to the panel by id, without an entry or a dialog, so the failure has to be
    // handled on this path as well.
    panel->OnCheckpointButtonClicked("10");
    EXPECT_TRUE(panelObject->ActiveSelf());
    EXPECT_FALSE(panel->UserConfirmedCheckpoint());
    view->HideCheckpointView();
    EXPECT_FALSE(story->isPaused);
}

TEST_F(CheckpointPanelTest, WithoutADialogTemplateOnlyTheStartCanBeTaken) {
    panel->dialogTemplate = {};
    checkpoints->SaveCheckpoint("10");
    Open();
    // The entry is unlocked and the press gets through, but with no way to ask for confirmation
    // the checkpoint is not taken.
    Entry("十").useButton->Press();
    EXPECT_TRUE(panelObject->ActiveSelf());
    EXPECT_EQ(OpenDialog(), nullptr);
}

}  // namespace
}  // namespace Reelplot::Testing
