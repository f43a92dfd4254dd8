/*
 * Checks how timed variable changes tied to a story node reach the variable store, the on-screen
 * bars, the resident entries and the choices on offer. The fixture loads a small story, builds the
 * containers and prefabs by hand, then attaches the handler to the story player. A test makes a
 * node current, announces it on the event bus, lets frames pass and reads back values and label
 * texts. Changes come in one-second steps, so the timed waits end between two steps, where a frame
 * of rounding cannot alter the result. The last test covers bounds carried by a choice.
 */
#include "engine/scene/rect_transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/game_global_config_state.h"
#include "handler_run.h"
#include "player/handlers/variable_effect_handler.h"
#include "player/story_player_event_bus.h"
#include "player/view/resident_variable_ui.h"
#include "player/view/variable_bar_controller.h"
#include "story/resident_variable_manager.h"
#include "story/variable_bar_manager.h"
#include "ui/common/common_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace Reelplot::Testing {
namespace {

/// "oil" (0 to 10, shown among the resident variables) burns while "drain" plays and keeps the real-time choice
/// "stay" only while 3 or more is left; "calm" closes its bar; "grow" raises three variables at once.
constexpr std::string_view rateVariables = R"([
    {"name": "oil", "type": 1, "defaultValue": "5", "minValue": "0", "maxValue": "10", "isResident": true},
    {"name": "half", "type": 2, "defaultValue": "0"},
    {"name": "halfInt", "type": 1, "defaultValue": "0"},
    {"name": "lost", "type": 1, "defaultValue": "4"}])";

// "grow" gathers the awkward cases: a fractional rate on a float and on an integer, an operation
// written " add " in lower case with spaces and a negative rate, an effect with no operation, and
// "ghost", which names no declared variable and must not stop the others.
constexpr std::string_view rateStory = R"({"startNodeId": "drain",
  "videoNodes": [
    {"nodeId": "drain", "nextNodeIds": ["stay", "bounded"],
     "rateEffects": [{"variableName": "oil", "ratePerSecond": 1, "operation": "Subtract"}],
     "variableBars": [{"variableName": "oil"}]},
    {"nodeId": "calm", "variableBars": [{"variableName": "oil", "barAction": "close"}]},
    {"nodeId": "grow", "rateEffects": [
       {"variableName": "half", "ratePerSecond": 0.5},
       {"variableName": "halfInt", "ratePerSecond": 0.5},
       {"variableName": "oil", "ratePerSecond": -2, "operation": " add "},
       {"variableName": "lost", "ratePerSecond": -2},
       {"variableName": "ghost", "ratePerSecond": 1}]},
    {"nodeId": "v1"}],
  "choiceNodes": [
    {"nodeId": "stay", "appearTime": 1, "realtimeConditionCheck": true,
     "conditions": [{"variableName": "oil", "operation": 4, "value": "3"}]},
    {"nodeId": "bounded", "requireAd": true, "nextNodeIds": ["v1"],
     "maxDefaultValueOverrides": [{"variableName": "oil", "maxValue": "20"}],
     "minDefaultValueOverrides": [{"variableName": "lost", "minValue": "1"}]}]})";

// The base class supplies the story, view, player, clip, choices and variables used below. SetUp
// adds the screen parts that bars and resident entries are placed in.
class VariableEffectHandlerTest : public HandlerRun {
protected:
    void SetUp() override {
        StartStory(rateStory, rateVariables);
        // These settings and the two managers are reached globally, so each test puts them in a
        // known state rather than rely on what ran before it.
        GlobalConfigState().displayReVariable = true;
        GlobalConfigState().displalyType = ReVariableDisPlayType::HORIZONTAL;
        ResidentVariableManager::Instance()->ClearAll();
        VariableBarManager::Instance()->ClearAll();
        GameObject& screen = view->Object();
        view->variableBarTopContainer = &GameObject::Create("Top", &screen).Transform();
        view->variableBarBottomContainer = &GameObject::Create("Bottom", &screen).Transform();
        // The prefab function builds one bar. Its references are wired here by hand, and TopBars
        // later reads the label through variableText.
        view->variableBarPrefab = {"Bar", [](GameObject& bar) {
                                       auto& controller = bar.AddComponent<VariableBarController>();
                                       controller.variableFilling =
                                           &GameObject::Create("Fill", &bar).AddComponent<Image>();
                                       controller.variableText =
                                           &GameObject::Create("Label", &bar).AddComponent<Text>();
                                   }};
        // The horizontal row needs a first child to hold its entries: ResidentOil looks for them
        // under Child(0), not directly under the row.
        GameObject& row = GameObject::Create("Hor", &screen);
        GameObject::Create("Entries", &row);
        view->HorReVariableContainer = &row.Transform();
        view->VerReVariableContainer = &GameObject::Create("Ver", &screen).Transform();
        // Unlike the bar, no reference is assigned here, so the texts must be found among these
        // children. The component is added last, when they already exist.
        view->residentVariablePrefab = {"Entry", [](GameObject& entry) {
                                            GameObject& frame = GameObject::Create("Frame", &entry);
                                            GameObject::Create("Icon", &frame).AddComponent<Image>();
                                            GameObject::Create("Name", &entry).AddComponent<Text>();
                                            GameObject::Create("Value", &entry).AddComponent<Text>();
                                            entry.AddComponent<ResidentVariableUI>();
                                        }};

        effects = &GameObject::Create("Effects").AddComponent<VariableEffectHandler>();
        effects->Initialize(story, view, storyPlayer);
        // The player gets the handler too, so both sides of the wiring are in place before a node
        // is announced.
        storyPlayer->variableEffectHandler = effects;
    }

    /// The story plays `nodeId`, as video playback announces it.
    void Play(const std::string& nodeId) {
        // The node must be current before it is announced, because the handler ignores news of a
        // node that is not the current one.
        storyPlayer->currentNodeId = nodeId;
        StoryPlayerEventBus::PublishVideoNodePlayed(Video(nodeId));
    }

    /// Game time passes with the clip of the current node playing, and the per-frame choice display runs.
    void PlayFor(float seconds) {
        clip->playing = true;
        // One pass is a sixtieth of a second, so 0.5 gives 30 passes and 2 gives 120. The clip's
        // time is moved by hand in step with the frames, since choices appear by clip time while
        // rate effects count game time.
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            clip->time += 1.0 / 60;
            run->Frames(1);
            choices->UpdateChoiceDisplay();
        }
    }

    VariableValue Value(const std::string& name) { return variables->GetVariable(name); }

    // Label texts of the bars in the top container, in child order. A bar being removed may stay a
    // child for a while, so those marked for destruction are left out.
    std::vector<std::string> TopBars() const {
        std::vector<std::string> labels;
        const GameObject& strip = view->variableBarTopContainer->Object();
        for (int index = 0; index < strip.ChildCount(); ++index)
            if (!strip.Child(index).IsMarkedForDestruction())
                labels.push_back(strip.Child(index).GetComponent<VariableBarController>()->variableText->GetText());
        return labels;
    }

    // Text of the first live entry, or an empty string if there is none. "oil" is the one resident
    // variable declared, so the first entry is its own.
    std::string ResidentOil() const {
        const GameObject& entries = view->HorReVariableContainer->Object().Child(0);
        for (int index = 0; index < entries.ChildCount(); ++index)
            if (!entries.Child(index).IsMarkedForDestruction())
                return entries.Child(index).GetComponent<ResidentVariableUI>()->currentValueText->GetText();
        return "";
    }

    VariableEffectHandler* effects = nullptr;
};

TEST_F(VariableEffectHandlerTest, ADrainingVariableMovesItsBarAndResidentEntryAndTakesItsRealTimeChoiceAway) {
    view->ShowResidentVariables();
    Play("drain");
    clip->time = 1;
    PlayFor(0.5f);  // The clip is past the choice's time.
    EXPECT_EQ(TopBars(), (std::vector<std::string>{"oil:5/10"}));
    EXPECT_EQ(ResidentOil(), "5/10.0");
    EXPECT_TRUE(choices->DisplayedChoiceNodes().contains("stay"));

    // The total is now 2.5 s: two steps took 5 to 3, which still meets the choice's condition of 3
    // or more. The next second brings 2 and fails it.
    PlayFor(2);
    EXPECT_EQ(Value("oil"), VariableValue(3));
    EXPECT_TRUE(choices->DisplayedChoiceNodes().contains("stay"));
    PlayFor(1);
    EXPECT_EQ(Value("oil"), VariableValue(2));
    EXPECT_FALSE(choices->DisplayedChoiceNodes().contains("stay")) << "gone the second its condition fails";
    PlayFor(1);
    EXPECT_EQ(TopBars(), (std::vector<std::string>{"oil:1/10"}));
    EXPECT_EQ(ResidentOil(), "1/10.0");

    storyPlayer->isPaused = true;
    PlayFor(3);
    EXPECT_EQ(Value("oil"), VariableValue(1)) << "a paused story burns nothing";
    storyPlayer->isPaused = false;
    // Three more steps are due but one unit is left, so the value goes from 1 to 0 and stays
    // there.
    PlayFor(3);
    EXPECT_EQ(Value("oil"), VariableValue(0)) << "held at the minimum";

    // "calm" has no rate effects, so playing it ends those of "drain", and its bar action closes
    // the bar.
    Play("calm");
    EXPECT_FALSE(effects->isRateEffectActive);
    run->Frames(1);
    EXPECT_TRUE(TopBars().empty());
}

TEST_F(VariableEffectHandlerTest, EachOperationMovesItsVariableOncePerSecondWithinItsBounds) {
    Play("grow");
    // 0.6 s here and 0.5 s below make 1.1 s, so one step falls due. Had the second announcement
    // reset the time, 0.5 s would give none.
    PlayFor(0.6f);
    Play("grow");  // Announced again: neither restarted nor its time reset.
    // With "v1" current, the news of "calm" does not match. Were it accepted, the effects of
    // "grow" would stop before their first step.
    storyPlayer->currentNodeId = "v1";
    StoryPlayerEventBus::PublishVideoNodePlayed(Video("calm"));  // Late news of another node changes nothing.
    PlayFor(0.5f);
    EXPECT_EQ(Value("half"), VariableValue(0.5f));
    EXPECT_EQ(Value("oil"), VariableValue(7)) << "\"Add\" raises whatever the rate's sign";
    EXPECT_EQ(Value("lost"), VariableValue(2)) << "no operation follows the rate's sign";

    // The total is 3.1 s, three steps: "half" reaches 1.5, and "oil" goes 7, 9 and then 10 instead
    // of 11.
    PlayFor(2);
    EXPECT_EQ(Value("half"), VariableValue(1.5f));
    EXPECT_EQ(Value("halfInt"), VariableValue(0)) << "an integer truncates each step, so half a unit never adds up";
    EXPECT_EQ(Value("oil"), VariableValue(10));

    // A long frame's time is spent one step a frame: this frame brings the sum to 2.5 s.
    effects->rateEffectTimer = 2.5f - 1.0f / 60;
    // The sum goes from 2.5 to 1.5 after the first step and to about 0.52 after the second, so the
    // third frame has too little left for another.
    const std::vector<float> halves = {2, 2.5f, 2.5f};
    for (const float expected : halves) {
        run->Frames(1);
        EXPECT_EQ(Value("half"), VariableValue(expected));
    }

    effects->Object().SetActive(false);
    EXPECT_FALSE(effects->isRateEffectActive) << "switched off with its component";
}

TEST_F(VariableEffectHandlerTest, AChoicesBoundsChangeOnlyWhenItIsCarriedOut) {
    CommonDialog& dialog = GameObject::Create("Dialog").AddComponent<CommonDialog>();
    dialog.Object().SetActive(false);
    storyPlayer->currentNodeId = "drain";
    // Shows the declared maximum at work first: 15 is cut to 10, so a later 15 can only come from
    // the override.
    variables->SetVariable("oil", 15);
    ASSERT_EQ(Value("oil"), VariableValue(10));

    view->OnChoiceSelected.Raise(Choice("bounded"), "bounded");
    dialog.OnCancelClick();
    variables->SetVariable("oil", 15);
    EXPECT_EQ(Value("oil"), VariableValue(10)) << "a cancelled confirmation leaves the bounds as they were";

    view->OnChoiceSelected.Raise(Choice("bounded"), "bounded");
    dialog.OnConfirmClick();
    EXPECT_EQ(storyPlayer->currentNodeId, "v1");
    // Confirming raised the maximum of "oil" to 20, so 15 now fits. "lost" had no minimum before;
    // it now has 1, which lifts the 0.
    variables->SetVariable("oil", 15);
    variables->SetVariable("lost", 0);
    EXPECT_EQ(Value("oil"), VariableValue(15));
    EXPECT_EQ(Value("lost"), VariableValue(1));
}

}  // namespace
}  // namespace Reelplot::Testing
