/*
 * Checks which tip the story player offers at a node, whether the ad badge is up, and what a tap
 * on the tip button leads to. The fixture hangs a tip view under the player's own view and enters
 * the chapter; tests then move on with PlayNode or by raising a choice. A wired tip stays until
 * another move replaces or removes it, so the order of moves within a test matters.
 */
#include "ad_network.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "player/story_document_text.h"
#include "player/view/tip_view.h"
#include "story_player_run.h"

#include <gtest/gtest.h>

namespace Reelplot::Testing {
namespace {

// Clips are missing, so "open" ends at once and offers "ask"; its tip stays on offer while "ask" waits.
constexpr std::string_view Story = R"({"startNodeId": "open",
  "videoNodes": [
    {"nodeId": "open", "nextNodeIds": ["hint", "ask"]},
    {"nodeId": "plain", "nextNodeIds": ["ask"]}],
  "choiceNodes": [
    {"nodeId": "ask", "choiceText": "走", "nextNodeIds": ["plain"]},
    {"nodeId": "door", "choiceText": "开门", "nextNodeIds": ["plain", "paid"]},
    {"nodeId": "window", "choiceText": "开窗", "nextNodeIds": ["free"]}],
  "tipNodes": [
    {"nodeId": "hint", "tipText": "看看窗外"},
    {"nodeId": "paid", "tipText": "钥匙在门垫下", "requireAd": true, "adType": "reward"},
    {"nodeId": "free", "tipText": "窗没有锁", "requireAd": true}]})";

/// The real story player over a screen with a tip button, its badge and its dialog.
class TipHandlerTest : public StoryPlayerRun {
protected:
    TipHandlerTest() {
        WriteTwoChapters(Story, Story);
        StartGame();
        GameObject& root = GameObject::Create("TipView", &view->Object());
        tips = &root.AddComponent<TipView>();
        button = &GameObject::Create("TipButton", &root).AddComponent<Button>();
        tips->tipButton = button;
        tips->adBadge = &GameObject::Create("AdBadge", &button->Object());
        tips->tipDialog = &GameObject::Create("TipDialog", &root);
        tips->tipDialogText = &GameObject::Create("Text", tips->tipDialog.Get()).AddComponent<Text>();
        // The player's view must know the tip view before the chapter starts, since the first node
        // already has a tip.
        view->tipView = tips;
        // The tip view hides its parts as it starts. That frame is spent here, before there is a
        // tip to show.
        run->Frames(1);
        EnterFromSelection("c1");
        run->Seconds(1);
    }

    bool ButtonShown() const { return button->Object().ActiveSelf(); }
    // Reads the badge's own state, apart from that of the button it sits under.
    bool BadgeShown() const { return tips->adBadge->ActiveSelf(); }
    /// Taps the button; the dialog's text, or "closed".
    std::string TapButton() {
        // The dialog is read right after the press, with no frame in between. A tip that waits for
        // a running ad therefore gives "closed", even if it opens later.
        button->Press();
        return tips->tipDialog->ActiveSelf() ? tips->tipDialogText->GetText() : "closed";
    }

    TipView* tips = nullptr;
    Button* button = nullptr;
};

TEST_F(TipHandlerTest, ANodeOffersItsTipUntilANodeWithoutOneStarts) {
    // The choice "ask" is on screen, but the current node is still "open", whose nextNodeIds list
    // the tip.
    ASSERT_EQ(story->currentNodeId, "open");
    ASSERT_TRUE(ButtonShown());
    // "hint" does not set requireAd, so it carries no badge.
    EXPECT_FALSE(BadgeShown());
    EXPECT_EQ(TapButton(), "看看窗外");
    tips->HideTipDialog();
    EXPECT_TRUE(button->IsInteractable());

    // Stands for the player picking "ask", which leads to "plain". That node lists no tip, so the
    // button goes.
    view->OnChoiceSelected.Raise(FindNodeRef<ChoiceNode>(story->storyData, "ask"), "ask");
    run->Seconds(1);
    EXPECT_EQ(story->currentNodeId, "plain");
    EXPECT_FALSE(ButtonShown());
    EXPECT_FALSE(BadgeShown());
}

TEST_F(TipHandlerTest, AShownChoiceWiresItsTipAndOnlyTheLastWiredTipAnswersATap) {
    // A choice node lists its tip among its nextNodeIds too: "door" brings "paid".
    story->PlayNode("door", true);
    ASSERT_TRUE(ButtonShown());
    EXPECT_TRUE(BadgeShown());
    // Without the ad network in the scene the tip's ad fails at once: the tip stays unseen, and can be asked again.
    EXPECT_EQ(TapButton(), "closed");
    EXPECT_TRUE(button->IsInteractable());

    // Replaces the tip of "door". The tap below must give the text of "free" and nothing of
    // "paid".
    story->PlayNode("window", true);
    EXPECT_TRUE(BadgeShown());  // The tip asks for an ad, though it names none.
    // Emptied so that the log check covers the next tap alone, not the failed ad before it.
    logged.clear();
    // "free" sets requireAd but has no adType, so its text opens at once and no ad is asked for.
    EXPECT_EQ(TapButton(), "窗没有锁");
    EXPECT_FALSE(Logged("【TipHandler】广告服务未初始化"));
    tips->HideTipDialog();
    // Closing the dialog of a tip that has been seen takes its badge away.
    EXPECT_FALSE(BadgeShown());

    story->PlayNode("ask", true);
    EXPECT_FALSE(ButtonShown());
}

TEST_F(TipHandlerTest, AnAdGatedTipIsShownOnlyOnceItsAdIsWatched) {
    Engine::AdStandIn& network = PlaceAdNetwork(*run);
    story->PlayNode("door", true);
    // Close comes first: the tip must stay unseen and the button usable, so that the second pass
    // can ask for the same tip without replaying the node.
    for (const Engine::AdOutcome outcome : {Engine::AdOutcome::Close, Engine::AdOutcome::Reward}) {
        network.SetOutcome(outcome);
        run->Seconds(3);
        // Expected in both passes, as the ad is still running at this point.
        EXPECT_EQ(TapButton(), "closed");
        EXPECT_FALSE(button->IsInteractable()) << "one ad at a time";
        UntilAdEnded(*run, network);
        const bool watched = outcome == Engine::AdOutcome::Reward;
        // The ad's end alone decides: Close leaves the dialog shut, Reward opens it without
        // another tap.
        EXPECT_EQ(tips->tipDialog->ActiveSelf(), watched);
        if (watched) {
            EXPECT_EQ(tips->tipDialogText->GetText(), "钥匙在门垫下");
        }
        EXPECT_TRUE(button->IsInteractable());
    }
}

TEST_F(TipHandlerTest, ClearingTheStoryTakesTheTipAway) {
    story->PlayNode("door", true);
    ASSERT_TRUE(ButtonShown());
    // No node is played afterwards, so the clearing itself has to remove the tip.
    story->ClearCurrentStory();
    EXPECT_FALSE(ButtonShown());
    EXPECT_FALSE(BadgeShown());
}

TEST_F(TipHandlerTest, TheTipsAreThoseOfTheDocumentTheStoryPlayerHoldsNow) {
    // A chapter loaded later reaches the story player only.
    story->storyData = ParseStoryDocument(R"({"startNodeId": "gate",
      "choiceNodes": [{"nodeId": "gate", "choiceText": "推门", "nextNodeIds": ["lantern"]}],
      "tipNodes": [{"nodeId": "lantern", "tipText": "提灯在左边"}]})");
    // "gate" and "lantern" exist only in the document just assigned, so a lookup in the chapter's
    // first document would find neither.
    story->PlayNode("gate", true);
    ASSERT_TRUE(ButtonShown());
    EXPECT_EQ(TapButton(), "提灯在左边");
}

}  // namespace
}  // namespace Reelplot::Testing
