/*
 * Checks how the playback speed is chosen, saved and shown, and how watched nodes are remembered.
 * The speed tests work either on a bare VideoSpeedModel or on a selector view with its controller,
 * and both take their starting state from StorageManager and the global configuration. Stored
 * values and settings therefore have to be in place before the model or the selector is created.
 * The last tests turn to VideoSpeedManager, whose records are kept by chapter. Restart stands for
 * closing and reopening the game, and shows what was really saved.
 */
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/game_global_config_state.h"
#include "foundation/storage_manager.h"
#include "player/video/video_speed_controller.h"
#include "player/video/video_speed_manager.h"
#include "player/video/video_speed_view.h"
#include "story/variable_fixture.h"

#include <gtest/gtest.h>

namespace Reelplot::Testing {
namespace {

class PlaybackSpeedTest : public VariableFixture {
protected:
    /// A speed button with its label below it, as the selector's template makes it.
    static Button& SpeedButton(GameObject& parent, const std::string& name) {
        GameObject& object = GameObject::Create(name, &parent);
        Image& image = object.AddComponent<Image>();
        Button& button = object.AddComponent<Button>();
        // The mark of the selected speed is a colour on the target graphic, which Tinted reads
        // back, so the button needs one.
        button.SetTargetGraphic(&image);
        GameObject::Create("Label", &object).AddComponent<Text>();
        return button;
    }

    /// A selector and its controller, started the way the scene starts them.
    VideoSpeedController& PlaceSelector() {
        // Tests that depend on a saved speed or a setting must write it before calling this,
        // because the controller starts within the frame run below.
        GameObject& root = GameObject::Create("Speed");
        selector = &GameObject::Create("Selector", &root).AddComponent<VideoSpeedView>();
        selector->btn1x = &SpeedButton(selector->Object(), "1x");
        selector->btn2x = &SpeedButton(selector->Object(), "2x");
        selector->btn3x = &SpeedButton(selector->Object(), "3x");
        selector->btnUnlock3x = &SpeedButton(selector->Object(), "Unlock");
        selector->unlock3xPanel = &GameObject::Create("UnlockPanel", &selector->Object());
        selector->txtCurrentSpeed = &GameObject::Create("Current", &selector->Object()).AddComponent<Text>();
        VideoSpeedController& controller = root.AddComponent<VideoSpeedController>();
        // Assigned before the first frame, so that the controller finds its view when it starts.
        controller.view = selector;
        run->Frames(1);
        return controller;
    }

    static std::string LabelOf(const Handle<Button>& button) {
        return button->GetComponentInChildren<Text>(true)->GetText();
    }
    // An exact colour match, so a button counts as marked only with the view's own selectedColor.
    static bool Tinted(const Handle<Button>& button, const VideoSpeedView& view) {
        return button->TargetGraphic()->GetColor() == view.selectedColor;
    }

    // Null until PlaceSelector has run.
    VideoSpeedView* selector = nullptr;
};

// A speed close to an available one is accepted without being rounded: 1.505 is 0.005 away from
// 1.5 and stays 1.505. A speed that is locked or matches none, such as 2.2, falls back to 1.
TEST_F(PlaybackSpeedTest, AcceptsOnlyAvailableSpeedsKeepingTheGivenValueAndSavesEveryTime) {
    struct Case {
        float asked;
        bool tripleUnlocked;
        float expected;
    };
    const std::vector<Case> cases = {
        {1.505f, false, 1.505f},  // near the second speed: kept as given
        {3, false, 1},            // the third speed while locked
        {3, true, 3},
        {2.2f, true, 1},  // no speed at all
        {0.995f, false, 0.995f},
    };
    for (const Case& test : cases) {
        // Both keys are set up before the model is created, so no case inherits the speed saved by
        // the one before.
        StorageManager::DeleteKey(VideoSpeedModel::SpeedKey);
        StorageManager::SetInt(VideoSpeedModel::TripleSpeedKey, test.tripleUnlocked ? 1 : 0);
        VideoSpeedModel model;
        model.SetSpeed(test.asked);
        EXPECT_FLOAT_EQ(model.CurrentSpeed(), test.expected) << test.asked;
        // The default of -1 tells a missing entry from a saved 1, so the fallback is shown to be
        // saved too.
        EXPECT_FLOAT_EQ(StorageManager::GetFloat(VideoSpeedModel::SpeedKey, -1), test.expected) << test.asked;
    }
}

// Creating the model lowers the speed in memory from 3 to 1.5 but leaves 3 in the store. The
// unlock then saves the speed in force: after the restart the third speed is available, yet the
// model starts at 1.5, where a stored 3 would have been taken up.
TEST_F(PlaybackSpeedTest, AStoredThirdSpeedStartsAtTheSecondWhileLockedAndTheStoreKeepsItUntilSaved) {
    StorageManager::SetFloat(VideoSpeedModel::SpeedKey, 3);
    VideoSpeedModel model;
    EXPECT_FLOAT_EQ(model.CurrentSpeed(), 1.5f);
    EXPECT_FLOAT_EQ(StorageManager::GetFloat(VideoSpeedModel::SpeedKey), 3);
    EXPECT_EQ(model.AvailableSpeeds(), (std::vector<float>{1, 1.5f}));
    model.UnlockTripleSpeed();
    EXPECT_EQ(model.AvailableSpeeds(), (std::vector<float>{1, 1.5f, 3}));
    Restart();
    VideoSpeedModel reopened;
    EXPECT_TRUE(reopened.HasTripleSpeed());
    EXPECT_FLOAT_EQ(reopened.CurrentSpeed(), 1.5f);
}

// The saved 1.5 has no effect while selection is off; otherwise the player would be held at a
// speed with no selector to change it.
TEST_F(PlaybackSpeedTest, SelectionSwitchedOffHidesTheSelectorAndPlaysAtNormalSpeed) {
    GlobalConfigState().videoAcc = false;
    StorageManager::SetFloat(VideoSpeedModel::SpeedKey, 1.5f);
    VideoSpeedController& controller = PlaceSelector();
    EXPECT_FALSE(selector->Object().ActiveSelf());
    EXPECT_FLOAT_EQ(controller.GetCurrentSpeed(), 1);
}

TEST_F(PlaybackSpeedTest, PressingASpeedButtonReportsTheSpeedAndMarksItsButton) {
    VideoSpeedController& controller = PlaceSelector();
    std::vector<float> reported;
    // Added after the controller has started, so the list holds only speeds reported from here on.
    controller.OnSpeedChanged.Add(nullptr, [&](float speed) { reported.push_back(speed); });
    EXPECT_EQ(LabelOf(selector->btn1x), "1x");
    // The button's name is fixed, but its label follows the configured second speed, here 1.5.
    EXPECT_EQ(LabelOf(selector->btn2x), "1.5x");
    EXPECT_FALSE(selector->btn3x->Interactable());
    EXPECT_TRUE(selector->unlock3xPanel->ActiveSelf());
    EXPECT_TRUE(Tinted(selector->btn1x, *selector));

    selector->btn2x->onClick.Raise();
    EXPECT_EQ(reported, (std::vector<float>{1.5f}));
    EXPECT_FLOAT_EQ(controller.GetCurrentSpeed(), 1.5f);
    EXPECT_EQ(selector->txtCurrentSpeed->GetText(), "1.5x");
    EXPECT_TRUE(Tinted(selector->btn2x, *selector));
    EXPECT_FALSE(Tinted(selector->btn1x, *selector));

    // Raising the event directly does not depend on the button being interactable, so this shows
    // that no handler answers it.
    selector->btn3x->onClick.Raise();  // not bound while locked
    EXPECT_EQ(reported.size(), 1u);
}

// Pressing the unlock button only reports the wish through OnUnlockTriple. The unlock itself is
// the separate call below, which also refreshes the selector.
TEST_F(PlaybackSpeedTest, TheUnlockOffersTheThirdSpeedForGood) {
    VideoSpeedController& controller = PlaceSelector();
    int unlockAsked = 0;
    controller.OnUnlockTriple.Add(nullptr, [&] { ++unlockAsked; });
    selector->btnUnlock3x->onClick.Raise();
    EXPECT_EQ(unlockAsked, 1);

    bool succeeded = false;
    // The callback runs before the call returns, as the flag is checked straight away without
    // running a frame.
    controller.TryUnlockTripleSpeedByAd([&] { succeeded = true; });
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(LabelOf(selector->btn3x), "3x");
    EXPECT_TRUE(selector->btn3x->Interactable());
    EXPECT_FALSE(selector->unlock3xPanel->ActiveSelf());
    selector->btn3x->onClick.Raise();
    EXPECT_FLOAT_EQ(controller.GetCurrentSpeed(), 3);
    Restart();
    EXPECT_EQ(StorageManager::GetInt(VideoSpeedModel::TripleSpeedKey), 1);
}

// The stored 1.5 lies between the available speeds 1 and 2. It is kept and shown as the current
// speed, but it belongs to neither button, so neither is marked.
TEST_F(PlaybackSpeedTest, ASecondSpeedOfTwoRelabelsTheButtonsAndAStoredSpeedBetweenStaysInForce) {
    GlobalConfigState().videoAccSecondSpeed = 2;
    StorageManager::SetFloat(VideoSpeedModel::SpeedKey, 1.5f);
    VideoSpeedController& controller = PlaceSelector();
    EXPECT_EQ(LabelOf(selector->btn2x), "2x");
    EXPECT_FLOAT_EQ(controller.GetCurrentSpeed(), 1.5f);
    EXPECT_EQ(selector->txtCurrentSpeed->GetText(), "1.5x");
    EXPECT_FALSE(Tinted(selector->btn1x, *selector));
    EXPECT_FALSE(Tinted(selector->btn2x, *selector));
}

// The node id "a" is used in two chapters to show that records are kept apart by chapter. A mark
// with an empty chapter id is dropped, which is why its count is 0 later.
TEST_F(PlaybackSpeedTest, WatchedNodesPersistPerChapterWhileSkipRecordsLastOneRun) {
    VideoSpeedManager* watched = VideoSpeedManager::Instance();
    ASSERT_NE(watched, nullptr);
    run->Frames(1);
    watched->MarkNodeAsVisited("ch1", "a");
    watched->MarkNodeAsVisited("ch1", "b");
    watched->MarkNodeAsVisited("ch2", "a");
    watched->MarkNodeAsVisited("", "c");
    watched->MarkNodeAsVisitedForSkip("ch1", "a");
    EXPECT_TRUE(watched->IsNodeVisitedForSkip("ch1", "a"));
    EXPECT_FALSE(watched->IsNodeVisitedForSkip("ch2", "a"));

    Restart();
    // Fetched again because the earlier pointer belongs to the run before the restart.
    watched = VideoSpeedManager::Instance();
    run->Frames(1);
    EXPECT_TRUE(watched->IsNodeVisited("ch1", "b"));
    EXPECT_TRUE(watched->IsNodeVisited("ch2", "a"));
    EXPECT_EQ(watched->GetVisitedNodeCount("ch1"), 2);
    EXPECT_EQ(watched->GetVisitedNodeCount(""), 0);
    // The same node was marked for skipping before the restart; unlike the watched record, that
    // mark is gone.
    EXPECT_FALSE(watched->IsNodeVisitedForSkip("ch1", "a"));
    watched->ClearChapterVisitedNodes("ch1");
    EXPECT_FALSE(watched->IsNodeVisited("ch1", "b"));
}

// The stored text is valid JSON of the wrong shape: the chapter id is a number and the node list
// is a string. Loading logs an error and leaves the manager usable, with nothing recorded for "5".
TEST_F(PlaybackSpeedTest, UnreadableWatchedNodesGiveEmptySets) {
    StorageManager::SetString(VideoSpeedManager::VideoSpeedStateKey,
                              R"({"chapterData": [{"chapterId": 5, "visitedNodes": "x"}]})");
    VideoSpeedManager* watched = VideoSpeedManager::Instance();
    run->Frames(1);
    EXPECT_EQ(watched->GetVisitedNodeCount("5"), 0);
    EXPECT_TRUE(Logged("【视频加速】加载状态时出错: "));
}

// The first manager exists before the extra one is added, so the newcomer is the one that goes,
// within one frame.
TEST_F(PlaybackSpeedTest, ASecondManagerDestroysItsOwnObject) {
    VideoSpeedManager* first = VideoSpeedManager::Instance();
    GameObject& extra = GameObject::Create("Extra");
    extra.AddComponent<VideoSpeedManager>();
    run->Frames(1);
    EXPECT_EQ(VideoSpeedManager::Instance(), first);
    EXPECT_EQ(FindObjectsOfType<VideoSpeedManager>(true).size(), 1u);
}

}  // namespace
}  // namespace Reelplot::Testing
