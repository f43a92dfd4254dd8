/*
 * Checks how a choice, a card, a video node and a dead point that ask for an ad behave when the ad
 * ends. SetUp joins the handlers, the ad service and one confirmation dialog to the story player.
 * A test sets the outcome on the network first, then takes the gate, then runs until the ad has
 * ended. Results are read from the current node and from the value and maximum of "hp". Choices
 * and cards depend on the outcome, a dead point waits but goes on after either outcome tried, and
 * a video node does not wait.
 */
#include "ad_network.h"
#include "ads/ad_integration_service.h"
#include "card_area.h"
#include "handler_run.h"
#include "player/handlers/card_handler.h"
#include "player/handlers/death_handler.h"
#include "player/handlers/variable_effect_handler.h"
#include "ui/common/common_dialog.h"

#include <gtest/gtest.h>

namespace Reelplot::Testing {
namespace {

using Engine::AdOutcome;

// Starting at 0 with a maximum of 10 makes both changes of a taken gate visible: the value becomes
// 1 and the maximum 3.
constexpr std::string_view gateVariables = R"([{"name": "hp", "type": 1, "defaultValue": "0", "maxValue": "10"}])";

/// Each gate adds to "hp" when taken and sets its maximum to 3: neither may happen without the ad.
constexpr std::string_view gateStory = R"({"startNodeId": "s",
  "videoNodes": [{"nodeId": "s"}, {"nodeId": "v1"}, {"nodeId": "cp", "isCheckpoint": true},
    {"nodeId": "gated", "requireAd": true, "adType": "rewarded"},
    {"nodeId": "dead", "isDeadpoint": true}],
  "choiceNodes": [
    {"nodeId": "ad", "requireAd": true, "adType": "rewarded", "nextNodeIds": ["v1"],
     "maxDefaultValueOverrides": [{"variableName": "hp", "maxValue": "3"}],
     "effects": [{"variableName": "hp", "operation": 1, "value": "1"}]}],
  "cardNodes": [
    {"nodeId": "adCard", "requireAd": true, "title": "夜行", "nextNodeIds": ["v1"],
     "maxDefaultValueOverrides": [{"variableName": "hp", "maxValue": "3"}],
     "effects": [{"variableName": "hp", "operation": 1, "value": "1"}]}]})";

/// The choice, card and death handlers with the story ad service, over the stand-in ad network; the confirmation
/// dialog is confirmed as soon as it shows.
class StoryAdGates : public HandlerRun {
protected:
    // The order matters: the story comes first because every Initialize below is given it, and
    // playback comes last because it takes the choices, effects and service set up before it.
    void SetUp() override {
        StartStory(gateStory, gateVariables);
        network = &PlaceAdNetwork(*run);
        GameObject& handlers = playback->Object();
        service = &handlers.AddComponent<AdIntegrationService>();
        effects = &handlers.AddComponent<VariableEffectHandler>();
        effects->Initialize(story, view, storyPlayer);
        // The story player, the cards and the playback share this one effect handler.
        storyPlayer->variableEffectHandler = effects;
        choices->Initialize(story, view, storyPlayer, service, nullptr);
        // The view has its card area before the card handler is initialized with that view.
        AddCardArea(*view);
        cards = &handlers.AddComponent<CardHandler>();
        cards->Initialize(story, view, storyPlayer, service, effects, playback);
        storyPlayer->cardHandler = cards;
        playback->Initialize(story, view, storyPlayer, jumps, nullptr, nullptr, nullptr, choices, effects,
                             checkpointHandler, service);
        dialog = &GameObject::Create("Dialog").AddComponent<CommonDialog>();
        // Hidden at first, so that finding it active after a tap proves that the tap showed it.
        dialog->Object().SetActive(false);
        // Set directly, without playing the node, to give the tests a known place from which the
        // story must or must not move.
        storyPlayer->currentNodeId = "s";
    }

    // Goes through the view's event, as a tapped choice does. A failed ASSERT leaves only this
    // helper, and the calling test carries on with its own checks.
    void TakeChoice() {
        view->OnChoiceSelected.Raise(Choice("ad"), "ad");
        ASSERT_TRUE(dialog->Object().ActiveSelf());
        dialog->OnConfirmClick();
    }

    // Calls the card handler directly and names the target node "v1" itself, unlike the choice,
    // which is passed with its own id.
    void TakeCard() {
        cards->OnCardSelected(FindNodeRef<CardNode>(story, "adCard"), "v1");
        ASSERT_TRUE(dialog->Object().ActiveSelf());
        dialog->OnConfirmClick();
    }

    int Hp() { return variables->GetVariable("hp").AsInt(); }
    // Read as the text kept in the variable's data, hence the comparison with "3" and "10" rather
    // than with numbers. The variable must exist, as the result of the lookup is used unchecked.
    std::string HpMaximum() { return variables->FindVariableData("hp")->maxValue; }

    // SetUp fills these pointers anew for each test; the components belong to scene objects, not
    // to the fixture.
    Engine::AdStandIn* network = nullptr;
    AdIntegrationService* service = nullptr;
    VariableEffectHandler* effects = nullptr;
    CardHandler* cards = nullptr;
    CommonDialog* dialog = nullptr;
};

struct GateCase {
    bool card;
    AdOutcome outcome;
    // The expected result: true means node "v1", value 1 and maximum 3; false means node "s",
    // value 0 and maximum 10.
    bool taken;
};

// The fixture is already a test class, so only the parameter interface is added to it.
class GateOutcomes : public StoryAdGates, public ::testing::WithParamInterface<GateCase> {};

// A gate is taken once its ad is watched, with its effects and its bounds; any other end plays the current node
// again with neither, and the gate can be tapped again.
TEST_P(GateOutcomes, AnAdGatedChoiceOrCardIsTakenOnlyOnceItsAdIsWatched) {
    const GateCase& test = GetParam();
    network->SetOutcome(test.outcome);
    test.card ? TakeCard() : TakeChoice();
    EXPECT_EQ(storyPlayer->currentNodeId, "s") << "nothing moves while the ad plays";
    EXPECT_EQ(Hp(), 0);
    UntilAdEnded(*run, *network);
    EXPECT_EQ(storyPlayer->currentNodeId, test.taken ? "v1" : "s");
    EXPECT_EQ(Hp(), test.taken ? 1 : 0);
    EXPECT_EQ(HpMaximum(), test.taken ? "3" : "10");
    EXPECT_FALSE(choices->IsChoiceFlowPending());
    EXPECT_FALSE(service->HasPendingRequest());
}

INSTANTIATE_TEST_SUITE_P(Outcomes, GateOutcomes,
                         ::testing::Values(GateCase{false, AdOutcome::Reward, true},
                                           GateCase{false, AdOutcome::Close, false},
                                           GateCase{false, AdOutcome::Error, false},
                                           GateCase{true, AdOutcome::Reward, true},
                                           GateCase{true, AdOutcome::Close, false}));

TEST_F(StoryAdGates, AnAdGatedVideoNodePlaysWithoutWaitingForItsAd) {
    // Closing the ad would turn a choice or a card away, so staying on "gated" afterwards shows
    // that the video node ignores the outcome.
    network->SetOutcome(AdOutcome::Close);
    storyPlayer->PlayNode("gated", true);
    EXPECT_EQ(storyPlayer->currentNodeId, "gated");
    // The ad has been asked for if it is on screen or if its request has been recorded; either is
    // enough.
    EXPECT_TRUE(network->IsShowingAd() || !network->Requests().empty());
    UntilAdEnded(*run, *network);
    EXPECT_EQ(storyPlayer->currentNodeId, "gated");
}

TEST_F(StoryAdGates, ADeadPointWaitsForItsAdAndGoesOnWhateverItsEnd) {
    GameObject& own = GameObject::Create("Death");
    DeathHandler& death = own.AddComponent<DeathHandler>();
    death.Initialize(story, view, storyPlayer, service, true, DeathAdType::Rewarded);
    storyPlayer->deathHandler = &death;
    // Both passes use the same handler, so the second also shows that the first death left nothing
    // behind that blocks another.
    for (const AdOutcome outcome : {AdOutcome::Reward, AdOutcome::Close}) {
        SCOPED_TRACE(std::string(Engine::AdOutcomeName(outcome)));
        network->SetOutcome(outcome);
        run->Seconds(3);
        // The previous pass ended on "s", so the story is put back on the dead point each time.
        storyPlayer->currentNodeId = "dead";
        death.HandleDeadpoint();
        EXPECT_TRUE(death.IsHandlingDeadpoint()) << "the death waits for its ad";
        UntilAdEnded(*run, *network);
        EXPECT_FALSE(death.IsHandlingDeadpoint());
        EXPECT_EQ(storyPlayer->currentNodeId, "s") << "no checkpoint yet: the chapter starts over";
    }
}

}  // namespace
}  // namespace Reelplot::Testing
