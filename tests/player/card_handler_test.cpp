/*
 * Runs a real CardHandler over a small story whose cards lead to a video, another card, a
 * checkpoint or nowhere, and checks what taking one does. SetUp ties the handler to the screen,
 * the story player and the event bus. A test offers cards, takes one through its button or by
 * raising the screen's event, lets simulated time pass where an animation is involved, then reads
 * the current node, "trust", the cards on screen and the checkpoint requests.
 */
#include "ad_network.h"
#include "card_area.h"
#include "handler_run.h"
#include "player/handlers/card_handler.h"
#include "player/story_player_event_bus.h"
#include "player/video/video_playback_handler.h"
#include "ui/common/common_dialog.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr std::string_view cardVariables = R"([{"name": "trust", "type": 1, "defaultValue": "0"}])";

/// Each card adds to "trust" when taken; "locked" needs more of it than anyone has.
constexpr std::string_view cardStory = R"({"startNodeId": "s",
  "videoNodes": [{"nodeId": "s"}, {"nodeId": "next"}, {"nodeId": "cp", "isCheckpoint": true},
    {"nodeId": "loop", "loop": true, "nextNodeIds": ["take", "locked", "other"]}],
  "cardNodes": [
    {"nodeId": "take", "nextNodeIds": ["next"], "effects": [{"variableName": "trust", "operation": 1, "value": "1"}]},
    {"nodeId": "toCard", "nextNodeIds": ["other"], "effects": [{"variableName": "trust", "operation": 1, "value": "1"}]},
    {"nodeId": "toCp", "nextNodeIds": ["cp"], "effects": [{"variableName": "trust", "operation": 1, "value": "1"}]},
    {"nodeId": "none", "effects": [{"variableName": "trust", "operation": 1, "value": "1"}]},
    {"nodeId": "ad", "requireAd": true, "title": "夜行", "nextNodeIds": ["next"],
     "effects": [{"variableName": "trust", "operation": 1, "value": "1"}]},
    {"nodeId": "locked", "nextNodeIds": ["next"], "showWhenUnavailable": true,
     "conditions": [{"variableName": "trust", "operation": 4, "value": "5"}],
     "effects": [{"variableName": "trust", "operation": 1, "value": "10"}]},
    {"nodeId": "dead", "isDeadpoint": true, "nextNodeIds": ["next"],
     "effects": [{"variableName": "trust", "operation": 1, "value": "1"}]},
    {"nodeId": "other", "nextNodeIds": ["s"]}]})";

/// The card handler among the real node handlers, over a screen with a card area.
class CardHandlerTest : public HandlerRun {
protected:
    void SetUp() override {
        StartStory(cardStory, cardVariables);
        AddCardArea(*view);
        cards = &playback->Object().AddComponent<CardHandler>();
        cards->Initialize(story, view, storyPlayer, nullptr, nullptr, playback);
        storyPlayer->cardHandler = cards;
        storyPlayer->currentNodeId = "s";
        StoryPlayerEventBus::OnCheckpointNodeRequested().Add(
            nullptr, [this](NodeRef<VideoNode> node, NodeRef<BaseNode> source) {
                // One string holds both ids, as in "cp<toCp"; a request without a source node
                // reads "none" instead of dereferencing null.
                checkpointRequests.push_back(node->nodeId + "<" + (source ? source->nodeId : "none"));
            });
    }

    NodeRef<CardNode> Card(std::string_view id) const { return FindNodeRef<CardNode>(story, id); }

    void Offer(std::initializer_list<std::string_view> ids) {
        std::vector<NodeRef<CardNode>> nodes;
        for (std::string_view id : ids)
            nodes.push_back(Card(id));
        cards->ShowCardNodes(nodes);
        // A card takes about 0.25 s to land and the next waits for it, so one second lets the two
        // cards of the largest offer here settle before a tap.
        run->Seconds(1);
    }

    /// The screen's report of a tap, as the card widget raises it.
    void Take(std::string_view id) {
        // Raising the event directly skips the button, so neither the select animation nor a
        // disabled button holds the report back. A card with no next node reports an empty id.
        const NodeRef<CardNode> card = Card(id);
        view->OnCardSelected.Raise(card, card->nextNodeIds.empty() ? std::string() : card->nextNodeIds.front());
    }

    int Trust() { return variables->GetVariable("trust").AsInt(); }

    CardHandler* cards = nullptr;
    std::vector<std::string> checkpointRequests;
};

TEST_F(CardHandlerTest, ATappedCardAppliesItsEffectsOnceClearsTheCardsAndPlaysItsNextNode) {
    processing->ProcessNode("take", true, "test");  // A card node entered on its own.
    run->Seconds(0.5f);
    ASSERT_THAT(CardsOn(*view), ElementsAre("take"));

    CardOn(*view, "take").cardButton->Press();
    // The select animation and the pause after it add up to 1.85 s, so the tap has not been
    // reported at 1 s and has been at 2 s.
    run->Seconds(1);
    EXPECT_EQ(storyPlayer->currentNodeId, "s") << "the select animation runs first";
    run->Seconds(1);
    EXPECT_EQ(storyPlayer->currentNodeId, "next");
    EXPECT_EQ(Trust(), 1);
    EXPECT_THAT(CardsOn(*view), IsEmpty());
    EXPECT_FALSE(view->cardScrollView->Object().ActiveSelf());
}

// The target "other" is a card node, not a video. It has no effects, which leaves "trust" at the 1
// that "toCard" added.
TEST_F(CardHandlerTest, ACardLeadingToAnotherCardShowsItRatherThanFallingBack) {
    Offer({"toCard"});
    Take("toCard");
    run->Seconds(0.5f);
    EXPECT_THAT(CardsOn(*view), ElementsAre("other"));
    EXPECT_EQ(Trust(), 1);
}

TEST_F(CardHandlerTest, ACheckpointTargetIsRequestedWithTheCardAsItsSource) {
    Offer({"toCp"});
    // No time passes after this, so the effect, the request and the clearing of the cards are
    // finished before the event returns.
    Take("toCp");
    EXPECT_THAT(checkpointRequests, ElementsAre("cp<toCp"));
    EXPECT_EQ(Trust(), 1);
    EXPECT_THAT(CardsOn(*view), IsEmpty());
}

TEST_F(CardHandlerTest, ACardWithoutANextNodeTakesEffectAndStopsThere) {
    Offer({"none"});
    Take("none");
    EXPECT_EQ(Trust(), 1);
    EXPECT_TRUE(Logged("【卡牌系统】下一节点ID为空"));
    EXPECT_EQ(storyPlayer->currentNodeId, "s");
}

TEST_F(CardHandlerTest, ADeadPointCardBecomesTheCurrentNodeWithoutItsEffects) {
    Offer({"dead"});
    // The card names "next" as its target, yet a dead point is itself the place where the story
    // stops: neither its route nor its effect of 1 is used.
    Take("dead");
    EXPECT_EQ(storyPlayer->currentNodeId, "dead");
    EXPECT_EQ(Trust(), 0);
    EXPECT_THAT(CardsOn(*view), ElementsAre("dead")) << "the death handling clears the screen, not the card";
}

TEST_F(CardHandlerTest, ALockedCardStaysLockedAfterACancelledAdConfirmation) {
    PlaceAdNetwork(*run);  // The ad-gated card can be tapped while an ad can be shown.
    GameObject& dialogObject = GameObject::Create("Dialog");
    CommonDialog& dialog = dialogObject.AddComponent<CommonDialog>();
    GameObject& message = GameObject::Create("Message", &dialogObject);
    dialog.messageBar = &message;
    dialog.messageText = &message.AddComponent<Text>();
    dialogObject.SetActive(false);
    Offer({"ad", "locked"});

    CardOn(*view, "ad").cardButton->Press();
    ASSERT_TRUE(dialog.Object().ActiveSelf());
    EXPECT_EQ(dialog.messageText->GetText(), "选择「夜行」需要先观看广告。\n是否立即播放广告？");
    dialog.OnCancelClick();
    // Cancelling makes the ad card tappable again, but a card whose conditions fail has to be left
    // out: "trust" is 0 and "locked" compares it with 5.
    EXPECT_TRUE(CardOn(*view, "ad").cardButton->Interactable());
    EXPECT_FALSE(CardOn(*view, "locked").cardButton->Interactable());

    // A report of the locked card, however it came, is not taken.
    Take("locked");
    EXPECT_EQ(Trust(), 0);
    EXPECT_THAT(CardsOn(*view), ElementsAre("ad", "locked"));

    // Confirmed, the ad-gated card goes on; without an ad service it is taken as if watched.
    CardOn(*view, "ad").cardButton->Press();
    dialog.OnConfirmClick();
    EXPECT_EQ(Trust(), 1);
    EXPECT_EQ(storyPlayer->currentNodeId, "next");
}

TEST_F(CardHandlerTest, ALoopingClipOffersItsCardsOnceWhateverTheNumberOfLoopPoints) {
    VideoPlaybackHandler& video = playback->Object().AddComponent<VideoPlaybackHandler>();
    video.Initialize(story, view, storyPlayer, nullptr, nullptr, {}, {}, choices, cards, {}, {}, {}, {}, {}, {}, {});
    // The loop points come at 0, 0.1, 0.2 and 0.3 s. "take" lands at about 0.25 s, so the first
    // repeats meet "other" still waiting its turn and the last meets it on screen; neither may add
    // a second copy.
    for (int loopPoint = 0; loopPoint < 4; ++loopPoint) {
        video.ShowEndOfVideoChoicesForLoopNode(Video("loop"), story);
        run->Seconds(0.1f);
    }
    run->Seconds(1);
    EXPECT_THAT(CardsOn(*view), ElementsAre("take", "other")) << "a locked card is not offered at a loop point";
}

TEST_F(CardHandlerTest, ContinuingAfterACardFindsItByItsNextNodeWhenItsIdIsUnknown) {
    // "take", "ad", "locked" and "dead" lead to "next", in that document order. Picking "locked"
    // would have given 10 rather than 1.
    storyPlayer->PlayNextNode("next", "no-such-card");
    EXPECT_EQ(Trust(), 1) << "\"take\" is the first card leading there";
    EXPECT_EQ(storyPlayer->currentNodeId, "next");

    // An empty id is searched by next node in the same way, and "other" is the one card leading to
    // "s".
    storyPlayer->PlayNextNode("s", "");
    EXPECT_EQ(Trust(), 1) << "\"other\" has no effects";
    EXPECT_EQ(storyPlayer->currentNodeId, "s");
}

}  // namespace
}  // namespace Reelplot::Testing
